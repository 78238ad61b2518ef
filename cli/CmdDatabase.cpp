// The database commands of qm72tr-cli: info, dump, convert, check, delete, move.
#include "CliCommands.h"
#include "Json.h"

#include "uDatabase.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace cli {
namespace {

std::string NameText(const TName16& name) {
    return JsonString(Windows1252ToUtf8(Name16ToStr(name)));
}
std::string Text(const std::string& bytes) {
    return JsonString(Windows1252ToUtf8(bytes));
}

// Writes `"key": value` pairs of one JSON object on one line.
class TObject {
public:
    TObject& Num(const char* key, unsigned value) { return Raw(key, std::to_string(value)); }
    TObject& Str(const char* key, const std::string& json) { return Raw(key, json); }
    TObject& Raw(const char* key, const std::string& json) {
        Out << (First ? "" : ", ") << '"' << key << "\": " << json;
        First = false;
        return *this;
    }
    std::string Done() { return "{" + Out.str() + "}"; }

private:
    std::ostringstream Out;
    bool First = true;
};

template <typename T, size_t N> std::string NumArray(const std::array<T, N>& values) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + std::to_string(unsigned(values[i]));
    return out + "]";
}

void PrintArray(std::ostream& out, const char* name, const std::vector<std::string>& items,
                bool last = false) {
    out << "  \"" << name << "\": [";
    for (size_t i = 0; i < items.size(); ++i)
        out << (i ? ",\n    " : "\n    ") << items[i];
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

std::string FileBytesOf(size_t from, size_t size, const std::vector<uint8_t>& file) {
    return JsonString(HexString(file.data() + from, size));
}

int RunDump(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    const bool old = ReadDatabaseFile(args[0], TReader::ByContent);
    std::ostream& out = std::cout;
    out << "{\n  \"Format\": \"" << (old ? "old" : "current") << "\",\n";
    out << "  \"LNBCount\": " << unsigned(LNBCount) << ",\n  \"SATCount\": " << unsigned(SATCount)
        << ",\n  \"TPCount\": " << TPCount << ",\n  \"CHCount\": " << CHCount
        << ",\n  \"EncryptCount\": " << unsigned(EncryptCount) << ",\n";

    std::vector<std::string> items;
    for (unsigned i = 0; i < LNBCount; ++i) {
        const TLNBRec& l = LNBList[i];
        items.push_back(TObject()
                            .Str("Descr", NameText(l.Descr))
                            .Num("LNBType", l.LNBType)
                            .Num("SwitchFreq", l.SwitchFreq)
                            .Num("LO1Freq", l.LO1Freq)
                            .Num("LO2Freq", l.LO2Freq)
                            .Num("LO3Freq", l.LO3Freq)
                            .Num("LO4Freq", l.LO4Freq)
                            .Num("Circular", l.Circular)
                            .Num("LNBPower", l.LNBPower)
                            .Str("LNBPowerText", Text(LNBPowerText(l.LNBPower)))
                            .Num("Editable", l.Editable)
                            .Done());
    }
    PrintArray(out, "LNBList", items);

    items.clear();
    for (unsigned i = 0; i < SATCount; ++i) {
        const TSATRec& s = SATList[i];
        items.push_back(TObject()
                            .Str("Descr", NameText(s.Descr))
                            .Num("LNB", s.LNB)
                            .Num("DiseqcType", s.DiseqcType)
                            .Str("DiseqcTypeText", Text(DiseqcTypeText(s.DiseqcType)))
                            .Num("DiseqcPort", s.DiseqcPort)
                            .Str("DiseqcPortText", Text(DiseqcPortText(s.DiseqcType, s.DiseqcPort)))
                            .Num("LNBPower", s.LNBPower)
                            .Str("LNBPowerText", Text(LNBPowerText(s.LNBPower)))
                            .Num("Orbit", s.Orbit)
                            .Str("OrbitText", Text(OrbitText(s.Orbit)))
                            .Done());
    }
    PrintArray(out, "SATList", items);

    items.clear();
    for (unsigned i = 0; i < TPCount; ++i) {
        const TTPRec& t = TPList[i];
        items.push_back(TObject()
                            .Num("Satellite", t.Satellite)
                            .Str("Network", NameText(t.Network))
                            .Num("Frequency", t.Frequency)
                            .Num("SymbolRate", t.SymbolRate)
                            .Num("Polarity", t.Polarity)
                            .Str("PolarityText", Text(PolarityText(t.Polarity)))
                            .Done());
    }
    PrintArray(out, "TPList", items);

    items.clear();
    for (unsigned i = 0; i < CHCount; ++i) {
        const TChannelRec& c = CHList[i];
        items.push_back(TObject()
                            .Num("TP", c.TP)
                            .Str("TPText", Text(TPText(c.TP)))
                            .Num("SID", c.SID)
                            .Str("Channel", NameText(c.Channel))
                            .Num("VideoPID", c.VideoPID)
                            .Num("AudioPID", c.AudioPID)
                            .Num("PCRPID", c.PCRPID)
                            .Num("Encrypted", c.Encrypted)
                            .Num("Radio", c.Radio)
                            .Num("VideoCodec", c.VideoCodec)
                            .Str("VideoCodecText", Text(VideoCodecText(c.VideoCodec)))
                            .Num("AudioCodec", c.AudioCodec)
                            .Str("AudioCodecText", Text(AudioCodecText(c.AudioCodec)))
                            .Done());
    }
    PrintArray(out, "CHList", items);

    // The spectrum and encrypt records as the bytes they take in a current-format file.
    const std::vector<uint8_t> file = SaveDatabaseToBuffer();
    size_t spectStart = 2 + 2 + LNBRecSize * LNBCount + 2 + SATRecSize * SATCount + 3 +
                        TPRecSize * TPCount + 3 + CHRecSize * CHCount + 1;
    items.clear();
    for (unsigned i = 0; i < MaxSpect; ++i)
        items.push_back(FileBytesOf(spectStart + i * SpectRecSize, SpectRecSize, file));
    PrintArray(out, "SpectList", items);
    size_t encryptStart = spectStart + MaxSpect * SpectRecSize + 2;
    items.clear();
    for (unsigned i = 0; i < EncryptCount; ++i)
        items.push_back(FileBytesOf(encryptStart + i * EncryptRecSize, EncryptRecSize, file));
    PrintArray(out, "EncryptList", items);

    const TDeviceSettings& d = DevSettings;
    std::string settings = TObject()
                               .Num("AutoPowerOff", d.AutoPowerOff)
                               .Num("Backlit", d.Backlit)
                               .Num("PowerDisplay", d.PowerDisplay)
                               .Num("Language", d.Language)
                               .Num("OSDDelay", d.OSDDelay)
                               .Num("Transparency", d.Transparency)
                               .Raw("AuxWords", NumArray(d.AuxWords))
                               .Raw("ListWords", NumArray(d.ListWords))
                               .Raw("ListBytes", NumArray(d.ListBytes))
                               .Num("AuxWordA", d.AuxWordA)
                               .Num("AuxWordB", d.AuxWordB)
                               .Num("Contrast", d.Contrast)
                               .Num("Color", d.Color)
                               .Num("Brightness", d.Brightness)
                               .Num("Volume", d.Volume)
                               .Num("SoundEffects", d.SoundEffects)
                               .Num("AutoLoopCount", d.AutoLoopCount)
                               .Num("RfLevelAdj", d.RfLevelAdj)
                               .Num("LNBBoost", d.LNBBoost)
                               .Num("Aspect", d.Aspect)
                               .Num("Dolby", d.Dolby)
                               .Num("ExtWordA", d.ExtWordA)
                               .Num("ExtWordB", d.ExtWordB)
                               .Num("ExtByteA", d.ExtByteA)
                               .Num("ExtByteB", d.ExtByteB)
                               .Done();
    out << "  \"DevSettings\": " << settings << "\n}\n";
    return ExitOk;
}

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    const bool old = ReadDatabaseFile(args[0], TReader::ByContent);
    struct stat st {};
    ::stat(args[0].c_str(), &st);
    std::cout << "format: " << (old ? "old" : "current") << '\n'
              << "LNBs: " << unsigned(LNBCount) << '\n'
              << "satellites: " << unsigned(SATCount) << '\n'
              << "transponders: " << TPCount << '\n'
              << "channels: " << CHCount << '\n'
              << "encrypt entries: " << unsigned(EncryptCount) << '\n'
              << "file size: " << st.st_size << " bytes\n";
    return ExitOk;
}

int RunConvert(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw TUsageError("expects an input and an output file");
    ReadDatabaseFile(args[0], TReader::ByExtension);
    WriteDatabaseFile(args[1]);
    return ExitOk;
}

// Number of entries in the device settings editor's list of each coded settings field.
struct TSettingRange {
    const char* Name;
    uint8_t TDeviceSettings::*Field;
    unsigned Entries;
};
const TSettingRange SettingRanges[] = {
    {"AutoPowerOff", &TDeviceSettings::AutoPowerOff, 6},
    {"Backlit", &TDeviceSettings::Backlit, 5},
    {"PowerDisplay", &TDeviceSettings::PowerDisplay, 3},
    {"Language", &TDeviceSettings::Language, 15},
    {"OSDDelay", &TDeviceSettings::OSDDelay, 6},
    {"Transparency", &TDeviceSettings::Transparency, 21},
    {"Contrast", &TDeviceSettings::Contrast, 21},
    {"Color", &TDeviceSettings::Color, 21},
    {"Brightness", &TDeviceSettings::Brightness, 21},
    {"Volume", &TDeviceSettings::Volume, 21},
    {"SoundEffects", &TDeviceSettings::SoundEffects, 4},
    {"AutoLoopCount", &TDeviceSettings::AutoLoopCount, 29},
    {"RfLevelAdj", &TDeviceSettings::RfLevelAdj, 3},
    {"LNBBoost", &TDeviceSettings::LNBBoost, 2},
    {"Aspect", &TDeviceSettings::Aspect, 3},
    {"Dolby", &TDeviceSettings::Dolby, 2},
};

// Entries of the satellite editor's port list for each DiSEqC type.
unsigned PortEntries(unsigned diseqcType) {
    static const unsigned Entries[] = {1, 2, 4, 16, 16, 16, 16, 64};
    return diseqcType < 8 ? Entries[diseqcType] : 1;
}

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw TUsageError("expects one database file");
    ReadDatabaseFile(args[0], TReader::ByContent);
    std::vector<std::string> problems;
    auto add = [&](const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    };
    auto code = [&](const std::string& where, const char* field, unsigned value, unsigned entries) {
        if (value >= entries)
            add(where,
                std::string(field) + " " + std::to_string(value) + " has no text of its own");
    };
    for (unsigned i = 0; i < LNBCount; ++i) {
        const TLNBRec& l = LNBList[i];
        std::string where = "LNB " + std::to_string(i);
        code(where, "LNBType", l.LNBType, 3);
        code(where, "Circular", l.Circular, 2);
        code(where, "LNBPower", l.LNBPower, 7);
        code(where, "Editable", l.Editable, 2);
    }
    for (unsigned i = 0; i < SATCount; ++i) {
        const TSATRec& s = SATList[i];
        std::string where = "satellite " + std::to_string(i);
        if (s.LNB >= LNBCount)
            add(where, "LNB " + std::to_string(s.LNB) + " is not below LNBCount " +
                           std::to_string(LNBCount));
        code(where, "DiseqcType", s.DiseqcType, 8);
        if (s.DiseqcType < 8)
            code(where, "DiseqcPort", s.DiseqcPort, PortEntries(s.DiseqcType));
        code(where, "LNBPower", s.LNBPower, 7);
        if ((s.Orbit & 0x7FFF) > 1800)
            add(where, "Orbit " + std::to_string(s.Orbit & 0x7FFF) + " is above 1800");
    }
    for (unsigned i = 0; i < TPCount; ++i) {
        const TTPRec& t = TPList[i];
        std::string where = "transponder " + std::to_string(i);
        if (t.Satellite >= SATCount)
            add(where, "Satellite " + std::to_string(t.Satellite) + " is not below SATCount " +
                           std::to_string(SATCount));
        code(where, "Polarity", t.Polarity, 4);
    }
    for (unsigned i = 0; i < CHCount; ++i) {
        const TChannelRec& c = CHList[i];
        std::string where = "channel " + std::to_string(i);
        if (c.TP >= TPCount)
            add(where,
                "TP " + std::to_string(c.TP) + " is not below TPCount " + std::to_string(TPCount));
        code(where, "Radio", c.Radio, 2);
        code(where, "VideoCodec", c.VideoCodec, 2);
        code(where, "AudioCodec", c.AudioCodec, 8);
    }
    for (const auto& r : SettingRanges)
        code("settings", r.Name, DevSettings.*r.Field, r.Entries);
    for (const auto& p : problems)
        std::cout << p << '\n';
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) found\n";
        return ExitIoError;
    }
    return ExitOk;
}

enum class TKind { Satellite, Transponder, Channel };

TKind ParseKind(const std::string& text) {
    if (text == "satellite")
        return TKind::Satellite;
    if (text == "transponder")
        return TKind::Transponder;
    if (text == "channel")
        return TKind::Channel;
    throw TUsageError("unknown record kind '" + text + "' (satellite, transponder or channel)");
}

unsigned CountOf(TKind kind) {
    switch (kind) {
    case TKind::Satellite:
        return SATCount;
    case TKind::Transponder:
        return TPCount;
    case TKind::Channel:
        return CHCount;
    }
    return 0;
}

void CheckIndex(TKind kind, unsigned index) {
    if (index >= CountOf(kind))
        throw TUsageError("index " + std::to_string(index) + " is not below the count " +
                          std::to_string(CountOf(kind)));
}

int RunDelete(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() < 3)
        throw TUsageError("expects a file, a record kind, indices and -o OUT");
    TKind kind = ParseKind(args[1]);
    std::vector<unsigned> indices;
    for (size_t i = 2; i < args.size(); ++i)
        indices.push_back(ParseIndex(args[i]));
    ReadDatabaseFile(args[0], TReader::ByContent);
    for (unsigned i : indices)
        CheckIndex(kind, i);
    if (kind == TKind::Channel) {
        DeleteChannels(indices);
    } else {
        // Highest first, so the indices given keep naming the records they named.
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
            if (kind == TKind::Satellite)
                DeleteSatellite(*it);
            else
                DeleteTP(*it);
        }
    }
    WriteDatabaseFile(out);
    return ExitOk;
}

int RunMove(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    std::string out = TakeOutputOption(args);
    if (out.empty() || args.size() != 4)
        throw TUsageError("expects a file, a record kind, FROM, TO and -o OUT");
    TKind kind = ParseKind(args[1]);
    unsigned from = ParseIndex(args[2]);
    unsigned to = ParseIndex(args[3]);
    ReadDatabaseFile(args[0], TReader::ByContent);
    CheckIndex(kind, from);
    CheckIndex(kind, to);
    switch (kind) {
    case TKind::Satellite:
        MoveSatellite(from, to);
        break;
    case TKind::Transponder:
        MoveTP(from, to);
        break;
    case TKind::Channel:
        MoveChannel(from, to);
        break;
    }
    WriteDatabaseFile(out);
    return ExitOk;
}

TRegisterCommand RegInfo(
    {"info", "FILE", "format (told by the first byte), record counts and size of a database file",
     RunInfo});
TRegisterCommand RegDump({"dump", "FILE", "the whole database as JSON on stdout", RunDump});
TRegisterCommand RegConvert({"convert", "IN OUT",
                             "reads IN (old format when its extension is .qmd) and writes OUT in "
                             "the current format",
                             RunConvert});
TRegisterCommand RegCheck({"check", "FILE",
                           "lists references past their table's count and codes without a text; "
                           "exit 1 when it lists anything",
                           RunCheck});
TRegisterCommand RegDelete({"delete", "FILE (satellite|transponder|channel) INDEX... -o OUT",
                            "removes the records at those 0-based indices with all that depends "
                            "on them",
                            RunDelete});
TRegisterCommand RegMove({"move", "FILE (satellite|transponder|channel) FROM TO -o OUT",
                          "moves one record to another position, renumbering the references",
                          RunMove});

} // namespace
} // namespace cli
