// The meter's database files: the current format (read and written) and the old
// format (read only). Files are read with one read and parsed from memory, field by
// field, so that a file ending early leaves the tables exactly as far as it got.
#include "uDatabase.h"
#include "uSafeFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Reads little-endian fields from a buffer; running out raises "Read beyond end of file".
class TByteReader {
public:
    // The reader keeps a view of the caller's buffer, not a copy, so that buffer must outlive it.
    // Pos starts at 0 and only moves forward, always after Need has passed.
    explicit TByteReader(std::span<const uint8_t> data) : Data(data) {}

    uint8_t U8() {
        Need(1);
        return Data[Pos++];
    }
    uint16_t U16() {
        Need(2);
        // Little-endian, low byte first: the bytes 0x34, 0x12 give 0x1234.
        uint16_t v = uint16_t(Data[Pos] | (Data[Pos + 1] << 8));
        Pos += 2;
        return v;
    }
    // N is fixed at compile time, so each fixed-width field, such as a 16-byte name or the
    // 4800-byte spectrum data, is copied into an array of exactly its size.
    template <size_t N> std::array<uint8_t, N> Bytes() {
        Need(N);
        std::array<uint8_t, N> out;
        std::memcpy(out.data(), Data.data() + Pos, N);
        Pos += N;
        return out;
    }
    void Skip(size_t n) {
        Need(n);
        Pos += n;
    }

private:
    // Compares the bytes left with n, not Pos + n with the size, so a large n cannot wrap around.
    // Pos never passes the size because every read calls this first. With 3 bytes left, a U16
    // passes and a 4-byte read raises.
    void Need(size_t n) const {
        if (Data.size() - Pos < n)
            RaiseReadBeyondEnd();
    }
    std::span<const uint8_t> Data;
    size_t Pos = 0;
};

// Writes into a buffer of the file's exact size, computed beforehand.
class TByteWriter {
public:
    // Out is sized once and never grows, so P stays valid. Each write only advances P, so the size
    // given here must equal what the caller writes in total.
    explicit TByteWriter(size_t size) : Out(size), P(Out.data()) {}
    void U8(uint8_t v) { *P++ = v; }
    void U16(uint16_t v) {
        *P++ = uint8_t(v & 0xFF);
        *P++ = uint8_t(v >> 8);
    }
    template <size_t N> void Bytes(const std::array<uint8_t, N>& b) {
        std::memcpy(P, b.data(), N);
        P += N;
    }
    std::vector<uint8_t> Take() {
        // Aborting means no buffer from a mismatched size formula and layout is handed out,
        // whether the writer stopped short or ran over.
        if (P != Out.data() + Out.size())
            std::abort(); // the size formula and the writer disagree
        return std::move(Out);
    }

private:
    std::vector<uint8_t> Out;
    uint8_t* P;
};

// Current files start with a two-byte header and use 'a' and 'b' for the spectrum and settings
// markers. Old files have no header, use 'I' and 'K', carry two extra bytes per satellite and have
// shorter settings.
enum class TFormat { Current, Old };

// A section marker; a wrong one ends the read.
bool Marker(TByteReader& r, char expected) {
    // The byte is consumed whether or not it matches. A file that ends before the marker raises
    // instead of returning false.
    return r.U8() == uint8_t(expected);
}

// A count above the table's room is refused before the counter is replaced.
bool CountFits(unsigned count, unsigned room) {
    // In Parse this comes before the counter is assigned, so a refused count leaves the table's
    // previous counter and records untouched.
    return count <= room;
}

void ReadLNB(TByteReader& r, TLNBRec& rec) {
    rec.Descr = r.Bytes<16>();
    rec.LNBType = r.U8();
    rec.SwitchFreq = r.U16();
    rec.LO1Freq = r.U16();
    rec.LO2Freq = r.U16();
    rec.LO3Freq = r.U16();
    rec.LO4Freq = r.U16();
    rec.Circular = r.U8();
    rec.LNBPower = r.U8();
    rec.Editable = r.U8();
}

// An old satellite record is two bytes longer than a current one; the dropped bytes sit between
// LNBPower and Orbit.
void ReadSAT(TByteReader& r, TSATRec& rec, TFormat format) {
    rec.Descr = r.Bytes<16>();
    rec.LNB = r.U8();
    rec.DiseqcType = r.U8();
    rec.DiseqcPort = r.U8();
    rec.LNBPower = r.U8();
    if (format == TFormat::Old)
        r.Skip(2); // a field the current model no longer has
    rec.Orbit = r.U16();
}

void ReadTP(TByteReader& r, TTPRec& rec) {
    rec.Satellite = r.U8();
    rec.Network = r.Bytes<16>();
    rec.Frequency = r.U16();
    rec.SymbolRate = r.U16();
    rec.Polarity = r.U8();
}

void ReadChannel(TByteReader& r, TChannelRec& rec) {
    rec.TP = r.U16();
    rec.SID = r.U16();
    rec.Channel = r.Bytes<16>();
    rec.VideoPID = r.U16();
    rec.AudioPID = r.U16();
    rec.PCRPID = r.U16();
    rec.Encrypted = r.U16();
    rec.Radio = r.U8();
    rec.VideoCodec = r.U8();
    rec.AudioCodec = r.U8();
}

void ReadSpect(TByteReader& r, TSpectRec& rec) {
    rec.SpectHead = r.Bytes<16>();
    rec.SpectByte = r.U8();
    rec.SpectData = r.Bytes<4800>();
}

void ReadEncrypt(TByteReader& r, TEncryptRec& rec) {
    rec.EncWord1 = r.U16();
    rec.EncWord2 = r.U16();
    rec.EncByte = r.U8();
    rec.EncWord3 = r.U16();
    rec.EncBytes = r.Bytes<8>();
}

// The old format has no ListWords, ListBytes or Ext fields. They are zeroed so that no value from
// an earlier load survives.
void ReadSettings(TByteReader& r, TDeviceSettings& s, TFormat format) {
    s.AutoPowerOff = r.U8();
    s.Backlit = r.U8();
    s.PowerDisplay = r.U8();
    s.Language = r.U8();
    s.OSDDelay = r.U8();
    s.Transparency = r.U8();
    for (auto& w : s.AuxWords)
        w = r.U16();
    if (format == TFormat::Current) {
        for (auto& w : s.ListWords)
            w = r.U16();
        for (auto& b : s.ListBytes)
            b = r.U8();
    } else {
        s.ListWords.fill(0);
        s.ListBytes.fill(0);
    }
    s.AuxWordA = r.U16();
    s.AuxWordB = r.U16();
    s.Contrast = r.U8();
    s.Color = r.U8();
    s.Brightness = r.U8();
    s.Volume = r.U8();
    s.SoundEffects = r.U8();
    s.AutoLoopCount = r.U8();
    s.RfLevelAdj = r.U8();
    s.LNBBoost = r.U8();
    s.Aspect = r.U8();
    s.Dolby = r.U8();
    if (format == TFormat::Current) {
        s.ExtWordA = r.U16();
        s.ExtWordB = r.U16();
        s.ExtByteA = r.U8();
        s.ExtByteB = r.U8();
    } else {
        s.ExtWordA = s.ExtWordB = 0;
        s.ExtByteA = s.ExtByteB = 0;
    }
}

// Both formats, section by section, straight into the tables of `db`. Returns the message of a
// malformed file, or nullptr when every section was read.
const char* Parse(TDatabase& db, std::span<const uint8_t> data, TFormat format) {
    namespace T = FileErrorText;
    TByteReader r(data);
    // Only the current format has the header. Old files begin directly with the 'E' marker, which
    // DatabaseFormatOf uses to tell the formats apart.
    if (format == TFormat::Current) {
        uint8_t h0 = r.U8();
        uint8_t h1 = r.U8();
        if (h0 != 160 || h1 != 35)
            return T::WrongFileType;
    }

    if (!Marker(r, 'E'))
        return T::LNBSection;
    // The LNB, SAT and encrypt counts are one byte each, while the TP and channel counts further
    // on are two bytes.
    unsigned n = r.U8();
    if (!CountFits(n, MaxLNB))
        return T::LNBSection;
    // The count is stored before its records are read. A file that ends inside this section raises
    // with the new count already set and only the leading records replaced.
    db.LNBCount = uint8_t(n);
    for (unsigned i = 0; i < n; ++i)
        ReadLNB(r, db.LNBList[i]);

    if (!Marker(r, 'F'))
        return T::SATSection;
    n = r.U8();
    if (!CountFits(n, MaxSAT))
        return T::SATSection;
    db.SATCount = uint8_t(n);
    for (unsigned i = 0; i < n; ++i)
        ReadSAT(r, db.SATList[i], format);

    if (!Marker(r, 'G'))
        return T::TPSection;
    n = r.U16();
    if (!CountFits(n, MaxTP))
        return T::TPSection;
    db.TPCount = uint16_t(n);
    for (unsigned i = 0; i < n; ++i)
        ReadTP(r, db.TPList[i]);

    if (!Marker(r, 'H'))
        return T::CHSection;
    n = r.U16();
    if (!CountFits(n, MaxCH))
        return T::CHSection;
    db.CHCount = uint16_t(n);
    for (unsigned i = 0; i < n; ++i)
        ReadChannel(r, db.CHList[i]);

    // The spectrum section has no count. Every entry of SpectList is read, so both formats hold a
    // fixed number of spectrum records.
    if (!Marker(r, format == TFormat::Current ? 'a' : 'I'))
        return T::SpectSection;
    for (auto& spect : db.SpectList)
        ReadSpect(r, spect);

    if (!Marker(r, 'J'))
        return T::EncryptSection;
    n = r.U8();
    if (!CountFits(n, MaxEncrypt))
        return T::EncryptSection;
    db.EncryptCount = uint8_t(n);
    for (unsigned i = 0; i < n; ++i)
        ReadEncrypt(r, db.EncryptList[i]);

    if (!Marker(r, format == TFormat::Current ? 'b' : 'K'))
        return T::SettingsSection;
    ReadSettings(r, db.DevSettings, format);
    // Bytes after the settings block are not read.
    return nullptr;
}

// Parse returns a message when it finds a structural problem. A file that runs out of bytes raises
// EInOutError from the reader instead, which is reported here as InOutError with its error code.
TLoadOutcome LoadFromBuffer(TDatabase& db, std::span<const uint8_t> data, TFormat format) {
    try {
        if (const char* message = Parse(db, data, format))
            return {TLoadOutcome::FormatError, message, 0};
        return {};
    } catch (const EInOutError& e) {
        return {TLoadOutcome::InOutError, e.what(), e.ErrorCode};
    }
}

TLoadOutcome LoadFile(TDatabase& db, const std::string& fileName, TFormat format) {
    std::vector<uint8_t> data;
    try {
        // A failure to open or read the file returns before db is touched. Only a successful read
        // goes on to parsing.
        data = ReadFileStart(fileName, DatabaseReadLimit);
    } catch (const EInOutError& e) {
        return {TLoadOutcome::InOutError, e.what(), e.ErrorCode};
    }
    return LoadFromBuffer(db, data, format);
}

} // namespace

std::vector<uint8_t> SaveDatabaseToBuffer(const TDatabase& db) {
    // No term scales with the spectrum or the settings, so EmptyDatabaseFileSize must cover them
    // along with the header, markers and counts. Each counted record adds its own size, and Take
    // verifies the total.
    TByteWriter w(EmptyDatabaseFileSize + LNBRecSize * db.LNBCount + SATRecSize * db.SATCount +
                  TPRecSize * db.TPCount + CHRecSize * db.CHCount +
                  EncryptRecSize * db.EncryptCount);
    // These are the two header bytes that Parse requires of a current file.
    w.U8(160);
    w.U8(35);
    w.U8('E');
    w.U8(db.LNBCount);
    for (unsigned i = 0; i < db.LNBCount && i < MaxLNB; ++i) {
        const TLNBRec& l = db.LNBList[i];
        w.Bytes(l.Descr);
        w.U8(l.LNBType);
        w.U16(l.SwitchFreq);
        w.U16(l.LO1Freq);
        w.U16(l.LO2Freq);
        w.U16(l.LO3Freq);
        w.U16(l.LO4Freq);
        w.U8(l.Circular);
        w.U8(l.LNBPower);
        w.U8(l.Editable);
    }
    w.U8('F');
    w.U8(db.SATCount);
    for (unsigned i = 0; i < db.SATCount && i < MaxSAT; ++i) {
        const TSATRec& s = db.SATList[i];
        w.Bytes(s.Descr);
        w.U8(s.LNB);
        w.U8(s.DiseqcType);
        w.U8(s.DiseqcPort);
        w.U8(s.LNBPower);
        w.U16(s.Orbit);
    }
    w.U8('G');
    // The TP and channel counts are written as two bytes, matching Parse's U16 reads; the others
    // are one byte.
    w.U16(db.TPCount);
    for (unsigned i = 0; i < db.TPCount && i < MaxTP; ++i) {
        const TTPRec& t = db.TPList[i];
        w.U8(t.Satellite);
        w.Bytes(t.Network);
        w.U16(t.Frequency);
        w.U16(t.SymbolRate);
        w.U8(t.Polarity);
    }
    w.U8('H');
    w.U16(db.CHCount);
    for (unsigned i = 0; i < db.CHCount && i < MaxCH; ++i) {
        const TChannelRec& c = db.CHList[i];
        w.U16(c.TP);
        w.U16(c.SID);
        w.Bytes(c.Channel);
        w.U16(c.VideoPID);
        w.U16(c.AudioPID);
        w.U16(c.PCRPID);
        w.U16(c.Encrypted);
        w.U8(c.Radio);
        w.U8(c.VideoCodec);
        w.U8(c.AudioCodec);
    }
    // The current-format markers 'a' and 'b' are always written, because only the current format
    // is ever saved.
    w.U8('a');
    for (const TSpectRec& s : db.SpectList) {
        w.Bytes(s.SpectHead);
        w.U8(s.SpectByte);
        w.Bytes(s.SpectData);
    }
    w.U8('J');
    w.U8(db.EncryptCount);
    for (unsigned i = 0; i < db.EncryptCount && i < MaxEncrypt; ++i) {
        const TEncryptRec& e = db.EncryptList[i];
        w.U16(e.EncWord1);
        w.U16(e.EncWord2);
        w.U8(e.EncByte);
        w.U16(e.EncWord3);
        w.Bytes(e.EncBytes);
    }
    w.U8('b');
    const TDeviceSettings& s = db.DevSettings;
    w.U8(s.AutoPowerOff);
    w.U8(s.Backlit);
    w.U8(s.PowerDisplay);
    w.U8(s.Language);
    w.U8(s.OSDDelay);
    w.U8(s.Transparency);
    // The settings are written in the order ReadSettings reads the current format, including
    // ListWords, ListBytes and the Ext fields.
    for (uint16_t v : s.AuxWords)
        w.U16(v);
    for (uint16_t v : s.ListWords)
        w.U16(v);
    for (uint8_t v : s.ListBytes)
        w.U8(v);
    w.U16(s.AuxWordA);
    w.U16(s.AuxWordB);
    w.U8(s.Contrast);
    w.U8(s.Color);
    w.U8(s.Brightness);
    w.U8(s.Volume);
    w.U8(s.SoundEffects);
    w.U8(s.AutoLoopCount);
    w.U8(s.RfLevelAdj);
    w.U8(s.LNBBoost);
    w.U8(s.Aspect);
    w.U8(s.Dolby);
    w.U16(s.ExtWordA);
    w.U16(s.ExtWordB);
    w.U8(s.ExtByteA);
    w.U8(s.ExtByteB);
    return w.Take();
}

void SaveDatabase(const TDatabase& db, const std::string& fileName) {
    // The whole file is built in memory before any writing starts, and the size check in Take runs
    // before SafeWriteFile is called.
    SafeWriteFile(fileName, SaveDatabaseToBuffer(db));
}

TLoadOutcome LoadDatabaseFromBuffer(TDatabase& db, std::span<const uint8_t> data) {
    return LoadFromBuffer(db, data, TFormat::Current);
}
TLoadOutcome LoadOldDatabaseFromBuffer(TDatabase& db, std::span<const uint8_t> data) {
    return LoadFromBuffer(db, data, TFormat::Old);
}

// This loads straight into db, so a file that fails partway can leave some tables replaced.
// ReadWholeDatabase avoids this.
TLoadOutcome LoadDatabase(TDatabase& db, const std::string& fileName) {
    return LoadFile(db, fileName, TFormat::Current);
}

TLoadOutcome LoadOldDatabase(TDatabase& db, const std::string& fileName) {
    return LoadFile(db, fileName, TFormat::Old);
}

TLoadOutcome ReadWholeDatabase(std::span<const uint8_t> data, TDatabaseFormat format,
                               TDatabase& db) {
    // Parsing into a fresh database and copying it only on Loaded leaves db unchanged after any
    // failed or partial read. Allocating on the heap keeps the tables off the stack.
    auto read = std::make_unique<TDatabase>();
    const TLoadOutcome outcome = LoadFromBuffer(
        *read, data, format == TDatabaseFormat::Old ? TFormat::Old : TFormat::Current);
    if (outcome.Kind == TLoadOutcome::Loaded)
        db = *read;
    return outcome;
}

// The format is chosen by the first byte. 160 is the current header's first byte, and 'E' is the
// LNB marker an old file opens with. An empty buffer or any other byte gives no format.
std::optional<TDatabaseFormat> DatabaseFormatOf(std::span<const uint8_t> data) {
    if (data.empty())
        return std::nullopt;
    if (data[0] == 160)
        return TDatabaseFormat::Current;
    if (data[0] == 'E')
        return TDatabaseFormat::Old;
    return std::nullopt;
}

// Only the text after the last dot counts, and only if that dot follows the last '/'. For example,
// "a/b.qmd" becomes ".QMD", which is Old, while "dir.x/list" has no extension and is Current.
TDatabaseFormat DatabaseFormatOfName(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return TDatabaseFormat::Current;
    std::string ext = fileName.substr(dot);
    for (char& c : ext)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return ext == ".QMD" ? TDatabaseFormat::Old : TDatabaseFormat::Current;
}
