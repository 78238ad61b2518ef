// Neutrino's services.xml: <zapit> holding <sat name position> holding <TS frq sr pol>
// holding <S i n t s v a p vt>. Read as a stream as satellites.xml is (uListXml.h); cable
// and terrestrial sections are other elements and are passed over.
#include "uChannelLists.h"
#include "uListText.h"
#include "uListXml.h"
#include "uTransponderList.h"

using namespace channellists;
using namespace listtext;
using namespace listxml;

namespace {

// Reads the attribute's trimmed text as hexadecimal; false when it is absent or ParseHex refuses
// it.
bool HexAttribute(xmlNodePtr n, const char* name, uint64_t& value) {
    std::string text;
    return Attribute(n, name, text) && ParseHex(Trim(text), value);
}

// A PID attribute: false when it is absent, not a number or above 13 bits (counted).
bool PidAttribute(xmlNodePtr n, const char* name, uint64_t& value, TTransponderList& list) {
    // The && stops at a missing or unreadable attribute, so FitsPid only sees a parsed value.
    return HexAttribute(n, name, value) && FitsPid(value, list);
}

// Only "vt", "s", "frq", "sr" and "pol" are read as decimal; the other service attributes are
// hexadecimal.
bool DecimalAttribute(xmlNodePtr n, const char* name, uint64_t& value) {
    std::string text;
    return Attribute(n, name, text) && ParseUnsigned(Trim(text), value);
}

// Builds one service from an <S> element; sat and tp are the indexes of its satellite in the list
// and of its transponder within that satellite.
TSourceService Service(xmlNodePtr e, uint32_t sat, uint32_t tp, TTransponderList& list) {
    TSourceService s;
    s.Line = LineOf(e);
    s.Satellite = sat;
    s.Transponder = tp;
    uint64_t v = 0;
    // An absent or unreadable "i" leaves the SID at 0.
    s.SID = HexAttribute(e, "i", v) ? SidOf(v) : 0;
    std::string text;
    if (Attribute(e, "n", text))
        s.Name = QString::fromUtf8(text);
    uint64_t type = 0;
    // A missing or unreadable "t" becomes 0, which matches no kind below and so gives
    // NotTvOrRadio.
    if (!HexAttribute(e, "t", type))
        type = 0;
    uint64_t videoType = 0;
    const bool hasVideoType = DecimalAttribute(e, "vt", videoType);
    const bool tvType = type == 0x01 || type == 0x11 || type == 0x16 || type == 0x19;
    // For example t="19" with vt="2" gives Hevc, t="1" without vt gives Tv, and t="1F" is Hevc
    // whatever vt says.
    if (type == 0x1F || (tvType && hasVideoType && videoType == 2))
        s.Kind = TServiceKind::Hevc;
    else if (tvType)
        s.Kind = TServiceKind::Tv;
    else if (type == 0x02 || type == 0x0A)
        s.Kind = TServiceKind::Radio;
    else
        s.Kind = TServiceKind::NotTvOrRadio;
    if (DecimalAttribute(e, "s", v)) {
        s.Encrypted = v != 0 ? 1 : 0;
        s.Carried |= CarriesEncrypted;
    }
    // The video PID also stands as the PCR PID; "p" is read afterwards so that it overrides it
    // (v="100" p="101" ends with PCR 0x101).
    if (PidAttribute(e, "v", v, list)) {
        s.VideoPID = uint16_t(v);
        s.PCRPID = uint16_t(v);
        s.Carried |= CarriesVideoPID | CarriesPCRPID;
    }
    if (PidAttribute(e, "p", v, list)) {
        s.PCRPID = uint16_t(v);
        s.Carried |= CarriesPCRPID;
    }
    // A vt of 0 or 1 is taken as the codec; otherwise the service type decides, 0x16 and 0x19
    // giving 1.
    if (hasVideoType && videoType <= 1)
        s.VideoCodec = uint8_t(videoType);
    else
        s.VideoCodec = type == 0x16 || type == 0x19 ? 1 : 0;
    s.Carried |= CarriesVideoCodec;
    // Any audio PID is given codec 1.
    if (PidAttribute(e, "a", v, list)) {
        s.AudioPID = uint16_t(v);
        s.AudioCodec = 1;
        s.Carried |= CarriesAudio;
    }
    FinishService(s);
    return s;
}

} // namespace

// Walk hands each element below <zapit> to the lambda in document order; the flags and indexes it
// keeps tie every <TS> and <S> to the most recent <sat> above it.
TListReadResult ReadNeutrino(std::span<const uint8_t> data) {
    TListReadResult result;
    result.List.Format = TListFormat::Neutrino;
    TSatelliteGroups groups(result.List);
    // Where the stream is: within a <sat> of the root, and its <TS> (with the satellite and
    // the transponder's index there), whose <S> are the services.
    bool inSat = false, inTs = false;
    uint32_t sat = 0, tpIndex = 0;
    const bool read = Walk(data, "zapit", result, [&](xmlNodePtr e, int depth) {
        if (depth == 1) {
            // A new depth-1 element clears inTs, so <S> elements are never attached to a <TS> of
            // an earlier <sat>.
            inSat = IsElement(e, "sat");
            inTs = false;
            if (!inSat)
                return;
            std::string name, position;
            Attribute(e, "name", name);
            TSourceSatellite place;
            if (Attribute(e, "position", position) && ParsePosition(position, place))
                sat = groups.Of(place.Position, place.WestZero, QString::fromUtf8(name), LineOf(e));
            else
                sat = groups.WithoutPosition(position, LineOf(e));
        } else if (depth == 2) {
            inTs = inSat && IsElement(e, "TS");
            if (!inTs)
                return;
            TSourceTransponder tp;
            tp.Line = LineOf(e);
            uint64_t v = 0;
            tp.FrequencyKHz = DecimalAttribute(e, "frq", v) ? v : 0;
            tp.SymbolRate = DecimalAttribute(e, "sr", v) ? v : 0;
            // Codes 0 to 3 map as in satellites.xml; any other or missing value leaves the
            // transponder's default polarity.
            if (DecimalAttribute(e, "pol", v) && v < 4) {
                constexpr int Codes[4] = {PolarityHorizontal, PolarityVertical, PolarityLeft,
                                          PolarityRight};
                tp.Polarity = Codes[v];
            }
            // sat comes from groups, so it indexes result.List.Satellites.
            auto& transponders = result.List.Satellites[sat].Transponders;
            // The index is taken before push_back, so it names the transponder just added.
            tpIndex = uint32_t(transponders.size());
            transponders.push_back(std::move(tp));
        } else if (depth == 3 && inTs && IsElement(e, "S")) {
            result.List.Services.push_back(Service(e, sat, tpIndex, result.List));
        }
    });
    // On refusal only the error is passed on, and whatever the lambda had gathered is dropped.
    if (!read)
        return Refused(result.Error.Kind, result.Error.Line, result.Error.Column,
                       result.Error.Detail);
    if (result.List.Satellites.empty())
        return Refused(TListErrorKind::NoSatellites, 0, 0, {});
    return result;
}
