// Receivers' channel lists as text: Enigma2 lamedb (versions 4 and 5), the video
// recorder's channels.conf and the dvbv5 channel files of Linux DVB scanners; and the
// recognition of every list the program reads by its content. Each reader gives the
// satellites with their transponders (kHz, symbols per second, as the transponder lists)
// and the services with the values the meter holds; transponders of other delivery systems
// (terrestrial, cable, ATSC) and their services are passed over.
#include "uChannelLists.h"
#include "uTransponderList.h"

#include "uListText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <unordered_map>

using namespace listtext;

namespace channellists {

// Views the bytes as characters without copying, so the view is valid only while the span's
// storage lives.
std::string_view AsText(std::span<const uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Every separator starts a new field and empty fields are kept: "a::b" gives "a", "", "b", a
// trailing separator adds an empty last field, and an empty input gives one empty field.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t at; (at = s.find(separator, start)) != std::string_view::npos; start = at + 1)
        fields.push_back(s.substr(start, at - start));
    fields.push_back(s.substr(start));
    return fields;
}

// Takes only 1 to 16 hex digits with no sign or prefix, so the result cannot overflow 64 bits;
// "1F" gives 31. On failure `value` is left as it was.
bool ParseHex(std::string_view s, uint64_t& value) {
    if (s.empty() || s.size() > 16)
        return false;
    uint64_t v = 0;
    for (char c : s) {
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        v = v * 16 + d;
    }
    value = v;
    return true;
}

// The minus is stripped before the unsigned parse and the magnitude is capped at INT32_MAX, so
// callers can convert to int without overflow; "-192" gives -192. On failure `value` is unchanged.
bool ParseSigned(std::string_view s, int64_t& value) {
    const bool minus = !s.empty() && s.front() == '-';
    uint64_t v = 0;
    if (!ParseUnsigned(minus ? s.substr(1) : s, v) || v > uint64_t(INT32_MAX))
        return false;
    value = minus ? -int64_t(v) : int64_t(v);
    return true;
}

// A PID: 13 bits; anything larger is no PID (as if it were absent).
bool FitsPid(uint64_t v) {
    return v <= 0x1FFF;
}

// The same test, but each out-of-range PID adds one to the list's PidsOutOfRange. Callers use the
// one-argument form where that PID was already counted.
bool FitsPid(uint64_t v, TTransponderList& list) {
    if (FitsPid(v))
        return true;
    ++list.PidsOutOfRange;
    return false;
}

// A SID above 16 bits becomes 0x10000, one past the range, so it can never equal a real SID:
// 0x12345 gives 65536.
uint32_t SidOf(uint64_t v) {
    return v > 0xFFFF ? uint32_t(0x10000) : uint32_t(v);
}

// Finds or creates the satellite for a position and returns its index. The key doubles the tenths
// and adds the west flag, so 0.0W stays apart from 0.0E: 0E gives key 0, 0W key 1, 19.2E key 384,
// 5.0W key -100.
uint32_t TSatelliteGroups::Of(int tenths, bool westZero, const QString& name, unsigned line) {
    const int64_t key = int64_t(tenths) * 2 + (westZero ? 1 : 0);
    if (auto it = ByPosition.find(key); it != ByPosition.end())
        return it->second;
    TSourceSatellite sat;
    // The magnitude is checked so the same limit holds east and west.
    const unsigned a = unsigned(tenths < 0 ? -tenths : tenths);
    sat.Position = tenths;
    sat.WestZero = westZero;
    sat.Line = line;
    // A position beyond the list's range is still grouped by its number, but is kept as written
    // text and marked unusable.
    if (a > MaxListPosition) {
        sat.PositionUsable = false;
        sat.PositionWritten = std::to_string(tenths);
    }
    sat.Name = name.isEmpty() ? QString::fromStdString(PositionText(tenths)) : name;
    List.Satellites.push_back(std::move(sat));
    // The new satellite is the last element, so its index is the size minus one.
    const uint32_t index = uint32_t(List.Satellites.size() - 1);
    ByPosition.emplace(key, index);
    return index;
}

// Satellites whose position could not be read are grouped by the exact text written, so lines with
// the same text share one satellite; an empty text is a group of its own.
uint32_t TSatelliteGroups::WithoutPosition(const std::string& written, unsigned line) {
    if (auto it = Unplaced.find(written); it != Unplaced.end())
        return it->second;
    TSourceSatellite sat;
    sat.PositionUsable = false;
    sat.PositionWritten = written;
    sat.Line = line;
    sat.Name = QString::fromStdString(written);
    List.Satellites.push_back(std::move(sat));
    const uint32_t index = uint32_t(List.Satellites.size() - 1);
    Unplaced.emplace(written, index);
    return index;
}

// Run on every service just before it is stored. Only radio services change, and their Carried
// flags are left as set.
void FinishService(TSourceService& s) {
    if (s.Kind != TServiceKind::Radio)
        return;
    // A radio channel has no video.
    s.VideoPID = 0;
    s.PCRPID = 0;
    s.VideoCodec = 0;
}

} // namespace channellists

using namespace channellists;

namespace {

// Drops a UTF-8 byte order mark so the first line compares equal to its expected header.
std::string_view WithoutBom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// ---------------------------------------------------------------------------------------
// lamedb

// The delivery system of a lamedb transponder: 's' satellite, 't', 'c', 'a' others.
struct TLamedbTransponder {
    // False for a transponder of another delivery system; the services that point to it are then
    // dropped.
    bool Satellite = false;
    // Indexes into List.Satellites and that satellite's Transponders, valid only when Satellite is
    // true.
    uint32_t SatIndex = 0;
    uint32_t TpIndex = 0;
};

// Packs the 32-bit namespace and the 16-bit TSID and ONID into one map key; the masks keep each
// part in its own bits. Namespace 0x00C00000, TSID 1, ONID 0x85 give 0x00C0000000010085.
uint64_t TransponderKey(uint64_t ns, uint64_t tsid, uint64_t onid) {
    return (ns & 0xFFFFFFFFu) << 32 | (tsid & 0xFFFFu) << 16 | (onid & 0xFFFFu);
}

// "NAMESPACE:TSID:ONID" (hex), false when it is not one.
bool ParseTransponderKey(const std::vector<std::string_view>& f, size_t first, uint64_t& key) {
    uint64_t ns = 0, tsid = 0, onid = 0;
    // The range checks make sure the masks in TransponderKey drop no bits, so two different keys
    // never pack to the same value.
    if (f.size() < first + 3 || !ParseHex(f[first], ns) || !ParseHex(f[first + 1], tsid) ||
        !ParseHex(f[first + 2], onid) || ns > 0xFFFFFFFFu || tsid > 0xFFFF || onid > 0xFFFF)
        return false;
    key = TransponderKey(ns, tsid, onid);
    return true;
}

class TLamedbReader {
public:
    // Groups writes into result.List through the reference, so the reader must not outlive the
    // result it fills.
    explicit TLamedbReader(TListReadResult& result) : Result(result), Groups(result.List) {}

    // `s FREQ:SR:POL:FEC:ORBIT:...` (the letter and blank or colon already checked).
    void Transponder(uint64_t key, char system, std::string_view params, unsigned line) {
        // A non-satellite transponder is still entered in the map, so its services are recognised
        // and skipped instead of being stored without a transponder.
        TLamedbTransponder t;
        if (system != 's') {
            Transponders[key] = t; // passed over with its services, counted nowhere
            return;
        }
        const std::vector<std::string_view> f = Split(params, ':');
        TSourceTransponder tp;
        tp.Line = line;
        int64_t orbit = 0;
        uint64_t pol = 0;
        // ORBIT is the fifth field. When it is missing or not an integer, the transponder goes to
        // a satellite named by the raw text, which is empty when there are fewer than five fields.
        if (f.size() < 5 || !ParseSigned(Trim(f[4]), orbit)) {
            t.Satellite = true;
            t.SatIndex = Groups.WithoutPosition(f.size() >= 5 ? std::string(f[4]) : "", line);
        } else {
            t.Satellite = true;
            // The orbit is signed, with west negative, so the west-zero flag is never set here.
            t.SatIndex = Groups.Of(int(orbit), false, {}, line);
        }
        // A field that does not parse leaves 0, which stands for an unknown frequency or symbol
        // rate.
        if (!f.empty() && !ParseUnsigned(Trim(f[0]), tp.FrequencyKHz))
            tp.FrequencyKHz = 0;
        if (f.size() > 1 && !ParseUnsigned(Trim(f[1]), tp.SymbolRate))
            tp.SymbolRate = 0;
        // Codes 0 to 3 map in order to horizontal, vertical, left and right; any other value keeps
        // the transponder's default polarity.
        if (f.size() > 2 && ParseUnsigned(Trim(f[2]), pol) && pol < 4) {
            constexpr int Codes[4] = {PolarityHorizontal, PolarityVertical, PolarityLeft,
                                      PolarityRight};
            tp.Polarity = Codes[pol];
        }
        auto& list = Result.List.Satellites[t.SatIndex].Transponders;
        // The index is taken before the push, so it is the new transponder's position within its
        // satellite.
        t.TpIndex = uint32_t(list.size());
        list.push_back(std::move(tp));
        // A repeated key replaces the earlier entry, so services read afterwards attach to the
        // newer transponder.
        Transponders[key] = t;
    }

    // `SID:NAMESPACE:TSID:ONID:TYPE:NUMBER[:SOURCE]` with the name and the data tokens
    // (`p:provider`, `c:CCpid`, `C:caid`, `f:flags`).
    void Service(const std::vector<std::string_view>& key, const QString& name,
                 const std::vector<std::string_view>& data, unsigned line) {
        // The key fields are SID, namespace, TSID, ONID and service type, in that order.
        uint64_t sid = 0, tk = 0, type = 0;
        if (key.size() < 5 || !ParseHex(Trim(key[0]), sid) || !ParseTransponderKey(key, 1, tk) ||
            !ParseUnsigned(Trim(key[4]), type))
            return; // not a service line
        TSourceService s;
        s.Line = line;
        s.SID = SidOf(sid);
        s.Name = name;
        // A service whose transponder key never appeared keeps the Satellite and Transponder
        // values it was created with.
        if (auto it = Transponders.find(tk); it != Transponders.end()) {
            if (!it->second.Satellite)
                return; // of another delivery system
            s.Satellite = it->second.SatIndex;
            s.Transponder = it->second.TpIndex;
        }
        // Any "C:" token marks the service scrambled. A "c:" token is a two-digit decimal entry
        // and a hex PID: "c:000200" gives entry 0 and PID 0x200 = 512. try_emplace keeps the first
        // value of a repeated entry.
        bool scrambled = false;
        std::map<unsigned, uint64_t> cached;
        for (std::string_view token : data) {
            token = Trim(token);
            if (token.size() >= 2 && token.substr(0, 2) == "C:") {
                scrambled = true;
            } else if (token.size() >= 5 && token.substr(0, 2) == "c:") {
                uint64_t entry = 0, pid = 0;
                if (ParseUnsigned(token.substr(2, 2), entry) && ParseHex(token.substr(4), pid))
                    cached.try_emplace(unsigned(entry), pid);
            }
        }
        // The PIDs the meter takes: video, PCR and the four kinds of audio; one above 13 bits
        // is taken as absent, and counted once.
        for (const auto& [entry, pid] : cached)
            if ((entry <= 4 && entry != 2) || entry == 12 || entry == 13)
                FitsPid(pid, Result.List);
        // Fails when the entry is missing or above 13 bits and then leaves `pid` unchanged.
        auto cachedPid = [&](unsigned entry, uint16_t& pid) {
            auto it = cached.find(entry);
            if (it == cached.end() || !FitsPid(it->second))
                return false;
            pid = uint16_t(it->second);
            return true;
        };
        s.Encrypted = scrambled ? 1 : 0;
        s.Carried = CarriesEncrypted;
        const auto videoType = cached.find(5);
        // Types 1, 17, 22 and 25 count as TV. Type 31 is always HEVC, and so is a TV type whose
        // entry 5 holds 7.
        const bool tvType = type == 1 || type == 17 || type == 22 || type == 25;
        if (type == 31 || (tvType && videoType != cached.end() && videoType->second == 7))
            s.Kind = TServiceKind::Hevc;
        else if (tvType)
            s.Kind = TServiceKind::Tv;
        else if (type == 2 || type == 10)
            s.Kind = TServiceKind::Radio;
        else
            s.Kind = TServiceKind::NotTvOrRadio;
        if (cachedPid(0, s.VideoPID))
            s.Carried |= CarriesVideoPID;
        // The PCR comes from entry 3; without it the video PID stands in for the PCR.
        if (cachedPid(3, s.PCRPID) || cachedPid(0, s.PCRPID))
            s.Carried |= CarriesPCRPID;
        // An entry-5 value of 0 or 1 is used as the codec directly; otherwise types 22 and 25 give
        // 1 and all others 0. The codec is always marked carried.
        if (videoType != cached.end() && videoType->second <= 1)
            s.VideoCodec = uint8_t(videoType->second);
        else
            s.VideoCodec = type == 22 || type == 25 ? 1 : 0;
        s.Carried |= CarriesVideoCodec;
        constexpr struct {
            unsigned Entry;
            uint8_t Codec;
        } Audio[] = {{1, 1}, {4, 2}, {13, 6}, {12, 5}};
        for (const auto& a : Audio)
            if (cachedPid(a.Entry, s.AudioPID)) {
                s.AudioCodec = a.Codec;
                s.Carried |= CarriesAudio;
                break;
            }
        FinishService(s);
        Result.List.Services.push_back(std::move(s));
    }

private:
    TListReadResult& Result;
    TSatelliteGroups Groups;
    std::unordered_map<uint64_t, TLamedbTransponder> Transponders;
};

// A version 5 service's name: `"NAME"` up to the quote that ends the line or is followed
// by a comma and a data token.
bool SplitQuotedName(std::string_view rest, std::string_view& name, std::string_view& data) {
    // Text after the key's comma must open with a quote, otherwise the line is no service.
    if (rest.empty() || rest.front() != '"')
        return false;
    rest.remove_prefix(1);
    for (size_t q = rest.find('"'); q != std::string_view::npos; q = rest.find('"', q + 1)) {
        const std::string_view after = rest.substr(q + 1);
        // A quote ends the name when it ends the text or is followed by a comma and a token such
        // as "p:". For `"A"B",p:X` the inner quote fails the test, the name is `A"B` and the data
        // is `p:X`.
        if (after.empty() || (after.size() >= 3 && after[0] == ',' && after[2] == ':')) {
            name = rest.substr(0, q);
            data = after.empty() ? after : after.substr(1);
            return true;
        }
    }
    // With no quote that qualifies, the whole rest, including any final quote, is the name and
    // there is no data.
    name = rest;
    data = {};
    return true;
}

// A list with no satellite transponder at all (cable or terrestrial only) has nothing for
// the meter.
TListReadResult Checked(TListReadResult result) {
    if (result.List.Satellites.empty())
        return Refused(TListErrorKind::NoSatellites, 0);
    return result;
}

} // namespace

TListReadResult ReadLamedb(std::span<const uint8_t> data) {
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0);
    TListReadResult result;
    result.List.Format = TListFormat::Lamedb;
    const std::vector<std::string_view> lines = SplitLines(WithoutBom(AsText(data)));
    const std::string_view first = lines.empty() ? std::string_view() : Trim(lines[0]);
    const bool v5 = first == "eDVB services /5/";
    if (!v5 && first != "eDVB services /4/")
        return Refused(TListErrorKind::UnknownFormat, 1);
    TLamedbReader reader(result);
    if (v5) {
        // In version 5 each line stands alone. The hex key sits between the two-letter tag and the
        // first comma.
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = Trim(lines[i]);
            const unsigned lineNo = unsigned(i + 1);
            if (line.size() < 2 || line.front() == '#')
                continue;
            const size_t comma = line.find(',');
            // "t:" lines are `t:NS:TSID:ONID,X:params`, where X is the system letter. A line whose
            // key or letter-colon pair does not fit is skipped.
            if (line.substr(0, 2) == "t:" && comma != std::string_view::npos) {
                uint64_t key = 0;
                const std::string_view params = line.substr(comma + 1);
                if (ParseTransponderKey(Split(line.substr(2, comma - 2), ':'), 0, key) &&
                    params.size() >= 2 && params[1] == ':')
                    reader.Transponder(key, params[0], params.substr(2), lineNo);
            } else if (line.substr(0, 2) == "s:" && comma != std::string_view::npos) {
                std::string_view name, rest;
                if (!SplitQuotedName(line.substr(comma + 1), name, rest))
                    continue;
                // The data after the name is split on commas into tokens such as "p:provider" and
                // "c:...".
                reader.Service(Split(line.substr(2, comma - 2), ':'), DecodeText(name),
                               Split(rest, ','), lineNo);
            }
        }
        return Checked(std::move(result));
    }
    // Version 4 works in sections opened by "transponders" or "services" and closed by "end";
    // lines outside a section are ignored.
    enum { None, Transponders, Services } section = None;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        const unsigned lineNo = unsigned(i + 1);
        if (line == "transponders" || line == "services") {
            section = line == "services" ? Services : Transponders;
            continue;
        }
        if (line == "end") {
            section = None;
            continue;
        }
        if (section == Transponders) {
            uint64_t key = 0;
            // A transponder spans two lines: its key, then the system letter, a blank and the
            // parameters. The second line is consumed only when it has that shape, so otherwise it
            // is tried as a key itself.
            if (!ParseTransponderKey(Split(line, ':'), 0, key) || i + 1 >= lines.size())
                continue;
            const std::string_view params = Trim(lines[i + 1]);
            if (params.size() >= 2 && (params[1] == ' ' || params[1] == '\t')) {
                // The transponder's line number is that of its parameter line.
                reader.Transponder(key, params[0], Trim(params.substr(2)), lineNo + 1);
                ++i;
            }
        } else if (section == Services) {
            // A service spans three lines: a key of at least six fields, the name and the data.
            // Missing trailing lines read as empty, and the two lines after a key are always
            // skipped.
            const std::vector<std::string_view> key = Split(line, ':');
            uint64_t sid = 0;
            if (key.size() < 6 || !ParseHex(Trim(key[0]), sid))
                continue;
            // The name line is not trimmed, so its leading and trailing blanks stay in the name.
            const std::string_view name = i + 1 < lines.size() ? lines[i + 1] : std::string_view();
            const std::string_view rest = i + 2 < lines.size() ? lines[i + 2] : std::string_view();
            reader.Service(key, DecodeText(name), Split(rest, ','), lineNo);
            i += 2;
        }
    }
    return Checked(std::move(result));
}

// ---------------------------------------------------------------------------------------
// channels.conf

namespace {

// A satellite source ("S19.2E", "S5W"), in tenths; false for anything else.
bool ParseVdrSource(std::string_view source, int& tenths, bool& west) {
    // Needs at least "S", one digit and the side letter. The number is read in thousandths, and
    // dividing by 100 gives tenths: "S19.2E" gives 19200, then 192, and "S5W" gives -50. More than
    // one digit after the dot is refused.
    if (source.size() < 3 || (source[0] != 'S' && source[0] != 's'))
        return false;
    source.remove_prefix(1);
    const char side = char(std::toupper(static_cast<unsigned char>(source.back())));
    if (side != 'E' && side != 'W')
        return false;
    uint64_t value = 0;
    const std::string_view number = source.substr(0, source.size() - 1);
    const size_t dot = number.find('.');
    if ((dot != std::string_view::npos && number.size() - dot > 2) ||
        !ParseThousandths(number, value) || value > 1000000)
        return false;
    west = side == 'W';
    tenths = int(value / 100) * (west ? -1 : 1);
    return true;
}

// Scans the whole parameter string, and the first H, V, L or R in either case wins; other letters
// are skipped.
int VdrPolarity(std::string_view params) {
    for (char c : params) {
        switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'H':
            return PolarityHorizontal;
        case 'V':
            return PolarityVertical;
        case 'L':
            return PolarityLeft;
        case 'R':
            return PolarityRight;
        default:
            break;
        }
    }
    return NoPolarity;
}

// `pid[=lang][@type]`: the PID and the stream type (0 when not given). A PID above 13 bits
// is taken as absent and counted.
bool VdrAudio(std::string_view item, uint64_t& pid, uint64_t& type, TTransponderList& list) {
    // "101=deu@17" gives PID 101 and type 17. A PID of 0 is rejected without being counted; a PID
    // above 13 bits is rejected and counted.
    type = 0;
    const size_t at = item.find('@');
    if (at != std::string_view::npos && !ParseUnsigned(Trim(item.substr(at + 1)), type))
        type = 0;
    const size_t end = item.find_first_of("=@");
    return ParseUnsigned(Trim(item.substr(0, end)), pid) && pid != 0 && FitsPid(pid, list);
}

} // namespace

TListReadResult ReadVdrChannels(std::span<const uint8_t> data) {
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0);
    // A zero byte means binary data, which is refused before any line splitting.
    if (HasZeroByte(data))
        return Refused(TListErrorKind::NotText, 0);
    TListReadResult result;
    result.List.Format = TListFormat::Vdr;
    TSatelliteGroups groups(result.List);
    // A transponder once per satellite, frequency, polarity and symbol rate.
    std::map<std::tuple<uint32_t, uint64_t, int, uint64_t>, uint32_t> transponders;
    const std::vector<std::string_view> lines = SplitLines(WithoutBom(AsText(data)));
    for (size_t i = 0; i < lines.size(); ++i) {
        const unsigned lineNo = unsigned(i + 1);
        const std::string_view line = Trim(lines[i]);
        // Lines starting with ':' are group separators in channels.conf and carry no channel.
        if (line.empty() || line.front() == ':' || line.front() == '#')
            continue;
        const std::vector<std::string_view> f = Split(line, ':');
        // Fewer than 13 fields means no channel line; it is skipped silently.
        if (f.size() < 13)
            continue;
        const std::string_view source = Trim(f[3]);
        int tenths = 0;
        bool west = false;
        uint32_t sat;
        uint64_t number = 0;
        // The west flag is passed only at 0, where the sign cannot show it. A purely numeric or
        // empty source goes to a satellite grouped by its text; any other source is skipped.
        if (ParseVdrSource(source, tenths, west))
            sat = groups.Of(tenths, west && tenths == 0, {}, lineNo);
        else if (!source.empty() && (source[0] == 'C' || source[0] == 'T' || source[0] == 'A'))
            continue; // cable, terrestrial, ATSC
        else if (ParseUnsigned(source, number) || source.empty())
            sat = groups.WithoutPosition(std::string(source), lineNo);
        else
            continue;

        TSourceTransponder tp;
        tp.Line = lineNo;
        uint64_t mhz = 0;
        // A frequency in MHz, "11494", reads as 11494000 kHz. A frequency written in kHz,
        // "11494000", reads above the limit and is divided: 11494000000 becomes 11494000.
        if (ParseThousandths(Trim(f[1]), mhz))
            tp.FrequencyKHz = mhz > 100000000 ? mhz / 1000 : mhz; // some files give kHz
        uint64_t sr = 0;
        // "27500" reads as 27500000 symbols per second.
        if (ParseThousandths(Trim(f[4]), sr))
            tp.SymbolRate = sr;
        tp.Polarity = VdrPolarity(f[2]);
        const auto key = std::make_tuple(sat, tp.FrequencyKHz, tp.Polarity, tp.SymbolRate);
        auto found = transponders.find(key);
        if (found == transponders.end()) {
            auto& list = result.List.Satellites[sat].Transponders;
            found = transponders.emplace(key, uint32_t(list.size())).first;
            list.push_back(tp);
        }

        TSourceService s;
        s.Line = lineNo;
        s.Satellite = sat;
        s.Transponder = found->second;
        // Name[,ShortName][;Provider], '|' standing for ':'.
        std::string name(f[0].substr(0, f[0].find_first_of(",;")));
        for (char& c : name)
            if (c == '|')
                c = ':';
        s.Name = DecodeText(name);
        uint64_t sid = 0;
        // SID is the tenth field; a field that does not parse gives 0.
        s.SID = ParseUnsigned(Trim(f[9]), sid) ? SidOf(sid) : 0;
        // VPID: pid[+pcr][=streamtype]
        const std::string_view vpidField = Trim(f[5]);
        const size_t eq = vpidField.find('=');
        const size_t plus = vpidField.find('+');
        uint64_t vpid = 0, pcr = 0, streamType = 0;
        // "511+8190=2" gives video PID 511, PCR 8190 and stream type 2; the video PID ends at
        // whichever of '+' or '=' comes first.
        if (!ParseUnsigned(Trim(vpidField.substr(0, std::min(eq, plus))), vpid))
            vpid = 0;
        // A video PID above 13 bits: a TV service whose video PID is absent.
        const bool video = vpid != 0;
        const bool videoPid = video && FitsPid(vpid, result.List);
        // The PCR lies between '+' and '=' (or the end) and counts only when it is in range; one
        // out of range is counted and dropped.
        const bool hasPcr =
            plus != std::string_view::npos &&
            ParseUnsigned(Trim(vpidField.substr(plus + 1, eq == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : eq - plus - 1)),
                          pcr) &&
            FitsPid(pcr, result.List);
        if (eq != std::string_view::npos &&
            !ParseUnsigned(Trim(vpidField.substr(eq + 1)), streamType))
            streamType = 0;
        // APID: MPEG/AAC audio before ';', AC-3/E-AC-3 after it.
        const std::string_view apidField = Trim(f[6]);
        const size_t semicolon = apidField.find(';');
        uint64_t apid = 0, atype = 0;
        bool haveAudio = false;
        // The counter is kept so that afterwards it shows whether audio items were dropped as out
        // of range.
        const unsigned outOfRangeBefore = result.List.PidsOutOfRange;
        for (std::string_view item : Split(apidField.substr(0, semicolon), ','))
            if (VdrAudio(item, apid, atype, result.List)) {
                // Before ';', stream type 15 gives codec 5, 17 gives 4 and anything else 1; after
                // it, 122 gives 6 and anything else 2. Only the first usable item is taken.
                s.AudioCodec = atype == 15 ? 5 : atype == 17 ? 4 : 1;
                haveAudio = true;
                break;
            }
        if (!haveAudio && semicolon != std::string_view::npos)
            for (std::string_view item : Split(apidField.substr(semicolon + 1), ','))
                if (VdrAudio(item, apid, atype, result.List)) {
                    s.AudioCodec = atype == 122 ? 6 : 2;
                    haveAudio = true;
                    break;
                }
        s.AudioPID = haveAudio ? uint16_t(apid) : 0;
        if (!haveAudio)
            s.AudioCodec = 0;
        const std::string_view caid = Trim(f[8]);
        // An empty CAID field or "0" means free to air; anything else means encrypted.
        s.Encrypted = !caid.empty() && caid != "0" ? 1 : 0;
        // The audio PIDs written were all out of range: the audio is absent.
        const bool audioAbsent = !haveAudio && result.List.PidsOutOfRange > outOfRangeBefore;
        s.VideoPID = videoPid ? uint16_t(vpid) : 0;
        // Without a PCR of its own, the PCR is the video PID, or 0 when there is no video PID.
        s.PCRPID = hasPcr ? uint16_t(pcr) : s.VideoPID;
        // Only stream type 27 gives codec 1; all others, 36 included, give 0.
        s.VideoCodec = streamType == 27 ? 1 : 0;
        // An absent PID is not carried: a matched channel keeps its own.
        s.Carried = CarriesEncrypted | CarriesVideoCodec;
        // A video PID of 9000 sets `video` but not `videoPid`, so the video PID is not carried,
        // and the PCR is carried only when a '+pcr' in range was written.
        if (videoPid || !video)
            s.Carried |= CarriesVideoPID;
        if (hasPcr || videoPid || !video)
            s.Carried |= CarriesPCRPID;
        if (!audioAbsent)
            s.Carried |= CarriesAudio;
        // Stream type 36 makes the service HEVC even when its video PID was absent or out of
        // range.
        if (streamType == 36)
            s.Kind = TServiceKind::Hevc;
        else if (video)
            s.Kind = TServiceKind::Tv;
        else if (haveAudio || audioAbsent)
            s.Kind = TServiceKind::Radio;
        else
            s.Kind = TServiceKind::NotTvOrRadio;
        FinishService(s);
        result.List.Services.push_back(std::move(s));
    }
    if (result.List.Satellites.empty())
        return Refused(TListErrorKind::NoSatellites, 0);
    return result;
}

// ---------------------------------------------------------------------------------------
// dvbv5 channel files

namespace {

// The first of the blank-separated decimal PIDs of a value; false when there is none.
// `written` tells whether the value gives a PID at all: one above 13 bits is taken as
// absent (and counted).
bool FirstPid(std::string_view value, uint16_t& pid, bool& written, TTransponderList& list) {
    // "0 9000 300" skips the 0, counts 9000 as out of range and sets `written`, then takes 300.
    // `written` stays true even when every PID was out of range.
    written = false;
    for (std::string_view item : Split(Trim(value), ' ')) {
        uint64_t v = 0;
        if (!ParseUnsigned(Trim(item), v) || v == 0)
            continue;
        written = true;
        if (FitsPid(v, list)) {
            pid = uint16_t(v);
            return true;
        }
    }
    return false;
}

struct TDvbv5Section {
    TSourceTransponder Transponder;
    TSourceService Service;
    bool Satellite = true;
    // One section per bracketed channel name in the file. These flags record what was written, so
    // that once the whole section is read the service kind and the carried values can be derived.
    bool HasVideo = false; // a video PID written (the service is TV)
    bool HasAudio = false; // an audio PID written (radio, without video)
    bool VideoPid = false; // the video PID in range
    bool AudioPid = false;
    bool Hevc = false;
    // -1 means no video stream-type key was seen. PID_1b sets 1 whatever came before, and PID_02
    // sets 0 only when nothing was set.
    int Codec = -1;
};

} // namespace

TListReadResult ReadDvbv5Channels(std::span<const uint8_t> data) {
    // UTF-16 as the scan-table reader takes it.
    std::string converted;
    std::string_view text;
    // A returned value is a refusal. Otherwise `text` views either the input or `converted`, which
    // must stay alive while `text` is in use.
    if (std::optional<TListReadResult> refused = ListText(data, converted, text))
        return *refused;
    TListReadResult result;
    result.List.Format = TListFormat::Dvbv5Channels;
    TSourceSatellite sat;
    // All satellite sections go to this one satellite without a position, which becomes the list's
    // only satellite, so services refer to index 0.
    sat.HasPosition = false;
    std::vector<TDvbv5Section> sections;
    const auto section = [&](std::string_view name, unsigned line) {
        TDvbv5Section s;
        s.Transponder.Line = line;
        s.Service.Line = line;
        s.Service.Name = DecodeText(name);
        sections.push_back(std::move(s));
    };
    const auto pair = [&](std::string_view key, std::string_view value) {
        // Writes into the most recent section, so a key is meaningful only after a section has
        // been opened.
        TDvbv5Section& s = sections.back();
        uint64_t n = 0;
        // Keys compare without case, and any key not listed is ignored.
        if (EqualsNoCase(key, "FREQUENCY")) {
            s.Transponder.FrequencyKHz = ParseUnsigned(value, n) ? n : 0;
        } else if (EqualsNoCase(key, "SYMBOL_RATE")) {
            s.Transponder.SymbolRate = ParseUnsigned(value, n) ? n : 0;
        } else if (EqualsNoCase(key, "POLARIZATION")) {
            s.Transponder.Polarity = PolarityOfWord(value);
        } else if (EqualsNoCase(key, "DELIVERY_SYSTEM")) {
            // Only DVBS and DVBS2 count as satellite. A section without this key keeps the default
            // and counts as satellite.
            s.Satellite = EqualsNoCase(value, "DVBS") || EqualsNoCase(value, "DVBS2");
        } else if (EqualsNoCase(key, "SERVICE_ID")) {
            s.Service.SID = ParseUnsigned(value, n) ? SidOf(n) : 0;
        } else if (EqualsNoCase(key, "VIDEO_PID")) {
            s.VideoPid = FirstPid(value, s.Service.VideoPID, s.HasVideo, result.List);
        } else if (EqualsNoCase(key, "AUDIO_PID")) {
            s.AudioPid = FirstPid(value, s.Service.AudioPID, s.HasAudio, result.List);
        } else if (EqualsNoCase(key, "PID_24")) {
            s.Hevc = true;
        } else if (EqualsNoCase(key, "PID_1b")) {
            s.Codec = 1;
        } else if (EqualsNoCase(key, "PID_02") && s.Codec < 0) {
            s.Codec = 0;
        }
        return true;
    };
    if (std::optional<TListReadResult> refused = WalkDvbv5(WithoutBom(text), sat, section, pair))
        return *refused;
    for (TDvbv5Section& s : sections) {
        if (!s.Satellite)
            continue; // terrestrial or cable: passed over with its service
        // Below 3000 MHz the scanner wrote the intermediate frequency: no place for it.
        if (s.Transponder.FrequencyKHz < 3000000)
            s.Transponder.FrequencyKHz = 0;
        TSourceService& svc = s.Service;
        svc.Satellite = 0;
        // Each satellite section adds exactly one transponder, without merging, so the current
        // count is the index it will get.
        svc.Transponder = uint32_t(sat.Transponders.size());
        svc.Kind = s.Hevc       ? TServiceKind::Hevc
                   : s.HasVideo ? TServiceKind::Tv
                   : s.HasAudio ? TServiceKind::Radio
                                : TServiceKind::NotTvOrRadio;
        // The PCR is taken to be the video PID.
        if (s.VideoPid) {
            svc.PCRPID = svc.VideoPID;
            svc.Carried |= CarriesVideoPID | CarriesPCRPID;
        }
        if (s.Codec >= 0) {
            svc.VideoCodec = uint8_t(s.Codec);
            svc.Carried |= CarriesVideoCodec;
        }
        if (s.AudioPid) {
            svc.AudioCodec = 1;
            svc.Carried |= CarriesAudio;
        }
        FinishService(svc);
        sat.Transponders.push_back(std::move(s.Transponder));
        result.List.Services.push_back(std::move(svc));
    }
    // The satellite is added even when it holds no transponder, so this reader never refuses a
    // list for having no satellites.
    result.List.Satellites.push_back(std::move(sat));
    return result;
}

// ---------------------------------------------------------------------------------------
// Recognition by content

namespace {

// The name of the root element of an XML text, empty when there is none.
std::string_view XmlRootName(std::string_view text) {
    // Skips whitespace, comments, declarations and processing instructions; the first other tag
    // gives the name. `<?xml version="1.0"?><zapit>` gives "zapit", and text before any '<' gives
    // an empty name.
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        if (i >= text.size() || text[i] != '<')
            return {};
        if (text.substr(i, 4) == "<!--") {
            const size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos)
                return {};
            i = end + 3;
        } else if (text.substr(i, 2) == "<?" || text.substr(i, 2) == "<!") {
            const size_t end = text.find('>', i + 2);
            if (end == std::string_view::npos)
                return {};
            i = end + 1;
        } else {
            const size_t start = i + 1;
            size_t end = start;
            while (end < text.size() && text[end] != '>' && text[end] != '/' && text[end] != ' ' &&
                   text[end] != '\t' && text[end] != '\r' && text[end] != '\n')
                ++end;
            return text.substr(start, end - start);
        }
    }
    return {};
}

bool IsSection(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace

std::optional<TListFormat> ListFormatOfContent(std::span<const uint8_t> data) {
    // UTF-16 (a list saved as "Unicode") is looked at as the text it is.
    std::string converted;
    std::string_view decoded;
    // When ListText refuses, the raw bytes are examined; otherwise the decoded text is used.
    const std::string_view text =
        WithoutBom(ListText(data, converted, decoded) ? AsText(data) : decoded);
    // The lamedb header, the XML root and the channels.conf test look only at the first
    // DetectionBytes; the section scan below reads the whole text.
    const std::string_view head = text.substr(0, DetectionBytes);
    const std::vector<std::string_view> lines = SplitLines(head);
    if (!lines.empty()) {
        const std::string_view first = Trim(lines[0]);
        if (first == "eDVB services /4/" || first == "eDVB services /5/")
            return TListFormat::Lamedb;
    }
    const std::string_view root = XmlRootName(head);
    if (root == "zapit")
        return TListFormat::Neutrino;
    if (root == "satellites")
        return TListFormat::SatellitesXml;
    bool sections = false, iniSection = false;
    // A SERVICE_ID key in any section decides for a dvbv5 channel file at once, even when a
    // SATTYPE section also appears.
    for (std::string_view line : SplitLines(text)) {
        line = Trim(line);
        if (IsSection(line)) {
            sections = true;
            iniSection =
                iniSection || EqualsNoCase(Trim(line.substr(1, line.size() - 2)), "SATTYPE");
            continue;
        }
        // Keys are looked for only once a section has been seen; comment lines starting with '#'
        // or ';' are skipped.
        if (!sections || line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, eq)), "SERVICE_ID"))
            return TListFormat::Dvbv5Channels;
    }
    if (iniSection)
        return TListFormat::SatIni;
    // Without sections the only remaining candidate is channels.conf; with sections but no
    // SERVICE_ID or SATTYPE, the text is taken as a dvbv5 scan table.
    if (!sections) {
        // channels.conf: a line of at least 13 fields with a satellite source.
        for (std::string_view line : lines) {
            line = Trim(line);
            if (line.empty() || line.front() == ':')
                continue;
            const std::vector<std::string_view> f = Split(line, ':');
            int tenths = 0;
            bool west = false;
            if (f.size() >= 13 && ParseVdrSource(Trim(f[3]), tenths, west))
                return TListFormat::Vdr;
        }
        return std::nullopt;
    }
    return TListFormat::Dvbv5;
}

std::optional<TListFormat> ListFormatOfFile(std::span<const uint8_t> data,
                                            const std::string& fileName) {
    // A channel format found by content is trusted over the file name.
    const std::optional<TListFormat> byContent = ListFormatOfContent(data);
    if (byContent && TTransponderList::IsChannelFormat(*byContent))
        return byContent;
    // The transponder lists keep going by their extension: a broken .xml or .ini file is
    // refused by its reader, which says what is wrong.
    const TListFormat byName = ListFormatOfFileName(fileName);
    // A name pointing to a dvbv5 scan table yields to whatever the content showed, which may be no
    // format at all.
    if (byName != TListFormat::Dvbv5)
        return byName;
    return byContent;
}
