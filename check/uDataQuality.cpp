// The data-quality rules and their fixes.
#include "uDataQuality.h"

#include "uTableName.h"

#include "uCodedFields.h"
#include "uTransponderPairing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

struct TKindInfo {
    const char* Id;
    TSeverity Severity;
    bool HasFix;
};

// In the order of TProblemKind.
constexpr TKindInfo Kinds[] = {
    {"dangling-reference", TSeverity::Error, true},
    {"code-without-text", TSeverity::Warning, false},
    {"orbit-out-of-range", TSeverity::Warning, false},
    {"duplicate-transponder", TSeverity::Warning, true},
    {"duplicate-channel", TSeverity::Warning, true},
    {"same-orbit", TSeverity::Warning, false},
    {"same-switching", TSeverity::Warning, false},
    {"frequency-outside-lnb", TSeverity::Warning, false},
    {"symbol-rate-out-of-range", TSeverity::Warning, false},
    {"frequency-zero", TSeverity::Warning, false},
    {"satellite-without-transponder", TSeverity::Information, false},
    {"transponder-without-channel", TSeverity::Information, false},
    {"channel-without-name", TSeverity::Warning, false},
    {"tv-channel-without-pids", TSeverity::Warning, false},
};
static_assert(std::size(Kinds) == size_t(ProblemKindCount));

// In the order of TCheckTextId.
constexpr const char* Patterns[] = {
    "refers to LNB %1, but the LNB List has %2",
    "refers to satellite %1, but the Satellite List has %2",
    "refers to TP %1, but the TP List has %2",
    "the %1 value %2 is not one the meter knows",
    "Orbit %1 is above %2",
    "same satellite %1, polarity %2 and frequency %3 MHz",
    "same satellite %1 and polarity %2, frequencies %3 to %4 MHz",
    "same TP %1 and SID %2",
    "same orbital position %1 %2",
    "Frequency %1 MHz is outside %2 to %3 MHz of LNB %4",
    "SymbolRate %1 is outside %2 to %3",
    "Frequency is 0",
    "no transponder refers to it",
    "no channel refers to it",
    "the name is empty",
    "TV channel with video, audio and PCR PID 0",
    "channel %1 deleted: same TP %2 and SID %3 as channel %4",
    "transponder %1 deleted, its %2 channel moved to transponder %3",
    "transponder %1 deleted, its %2 channels moved to transponder %3",
    "satellite %1: LNB %2 replaced by LNB 1",
    "transponder %1 deleted with its %2 channel: it refers to satellite %3, but the Satellite "
    "List has %4",
    "transponder %1 deleted with its %2 channels: it refers to satellite %3, but the Satellite "
    "List has %4",
    "channel %1 deleted: it refers to TP %2, but the TP List has %3",
    "transponder %1 deleted (it had no channels), transponder %2 stays",
    "transponder %1 deleted (it had no channels): it refers to satellite %2, but the Satellite "
    "List has %3",
    "same DiSEqC type %1 and port %2",
};
static_assert(std::size(Patterns) == size_t(CheckTextIdCount));

// The limits the transponder editor gives a symbol rate.
constexpr unsigned MinSymbolRate = 1000;
constexpr unsigned MaxSymbolRate = 45000;
constexpr unsigned MaxOrbitTenths = 1800;
// What the meter's tuner takes from an LNB (intermediate frequency, MHz).
constexpr unsigned IFLow = 950;
constexpr unsigned IFHigh = 2150;

std::string N(unsigned value) {
    return std::to_string(value);
}

// A record as people count it: the number of its row in its list's "No" column (the
// table index plus one). A reference that points nowhere is shown the same way.
std::string No(unsigned index) {
    return N(index + 1);
}

TRecordRef Ref(TTable table, unsigned index) {
    return {table, index};
}

TCheckText Text(TCheckTextId id, std::vector<std::string> values = {}) {
    return {id, std::move(values)};
}

// The problems found so far. Rules that walk several tables add their kinds
// interleaved; InKindOrder places each problem once by counting the kinds (a table full
// of faults gives tens of thousands, too many to sort as objects), keeping each kind's
// table order.
class TProblems {
public:
    void Add(TProblemKind kind, std::vector<TRecordRef> records, TCheckText text) {
        List.push_back({kind, std::move(records), std::move(text)});
    }
    void Add(TProblemKind kind, TRecordRef record, TCheckText text) {
        Add(kind, std::vector<TRecordRef>{record}, std::move(text));
    }
    std::vector<TProblem> InKindOrder() {
        std::array<size_t, ProblemKindCount + 1> next{};
        for (const TProblem& p : List)
            ++next[size_t(p.Kind) + 1];
        for (size_t k = 1; k < next.size(); ++k)
            next[k] += next[k - 1];
        std::vector<TProblem> ordered(List.size());
        for (TProblem& p : List)
            ordered[next[size_t(p.Kind)]++] = std::move(p);
        return ordered;
    }

private:
    std::vector<TProblem> List;
};

// Groups of records that share a key: each key holds the group's sort key in its high
// bits and the record's index in its low 16 bits. `same` tells whether two sorted
// neighbours belong to one group. Groups come in the order of their first record.
template <typename TSame>
std::vector<std::vector<unsigned>> Groups(std::vector<uint64_t>& keys, TSame same) {
    std::sort(keys.begin(), keys.end());
    std::vector<std::vector<unsigned>> groups;
    size_t i = 0;
    while (i < keys.size()) {
        size_t j = i + 1;
        while (j < keys.size() && same(keys[j - 1], keys[j]))
            ++j;
        if (j - i > 1) {
            std::vector<unsigned> group;
            for (size_t k = i; k < j; ++k)
                group.push_back(unsigned(keys[k] & 0xFFFF));
            std::sort(group.begin(), group.end());
            groups.push_back(std::move(group));
        }
        i = j;
    }
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.front() < b.front(); });
    return groups;
}

std::vector<std::vector<unsigned>> DuplicateTransponders(const TDatabase& db) {
    std::vector<uint64_t> keys(db.TPCount);
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const TTPRec& t = db.TPList[i];
        keys[i] = uint64_t(t.Satellite) << 40 | uint64_t(t.Polarity) << 32 |
                  uint64_t(t.Frequency) << 16 | i;
    }
    // Same satellite and polarity, and a frequency that pairs with its neighbour's: one
    // transponder for the import and the compare.
    return Groups(keys, [](uint64_t a, uint64_t b) {
        return a >> 32 == b >> 32 &&
               WithinPairing(unsigned(a >> 16 & 0xFFFF), unsigned(b >> 16 & 0xFFFF));
    });
}

std::vector<std::vector<unsigned>> DuplicateChannels(const TDatabase& db) {
    std::vector<uint64_t> keys(db.CHCount);
    for (unsigned i = 0; i < db.CHCount; ++i)
        keys[i] = uint64_t(db.CHList[i].TP) << 32 | uint64_t(db.CHList[i].SID) << 16 | i;
    return Groups(keys, [](uint64_t a, uint64_t b) { return a >> 16 == b >> 16; });
}

TCheckText SameOrbitText(unsigned orbit) {
    unsigned tenths = orbit & 0x7FFF;
    return Text(TCheckTextId::SameOrbit, {N(tenths / 10) + "." + N(tenths % 10),
                                          CodeText(TCodedFieldId::OrbitDirection, orbit >> 15)});
}

std::vector<TRecordRef> Refs(TTable table, const std::vector<unsigned>& indices) {
    std::vector<TRecordRef> refs;
    for (unsigned i : indices)
        refs.push_back(Ref(table, i));
    return refs;
}

TCheckText TransponderGroupText(const TDatabase& db, const std::vector<unsigned>& group) {
    const TTPRec& first = db.TPList[group.front()];
    unsigned low = first.Frequency, high = first.Frequency;
    for (unsigned i : group) {
        low = std::min<unsigned>(low, db.TPList[i].Frequency);
        high = std::max<unsigned>(high, db.TPList[i].Frequency);
    }
    const std::string sat = No(first.Satellite), pol = PolarityText(first.Polarity);
    if (low == high)
        return Text(TCheckTextId::SameTransponderFrequency, {sat, pol, N(low)});
    return Text(TCheckTextId::SameTransponderRange, {sat, pol, N(low), N(high)});
}

// A coded field in the words of the meter's menus and the program's editors, for the
// texts a person reads; the field's own name where none is known.
std::string FieldWords(const TCodedField& field) {
    struct TWords {
        std::string_view Name;
        const char* Words;
    };
    static constexpr TWords Table[] = {
        {"LNBType", "LNB type"},
        {"Circular", "circular"},
        {"LNBPower", "LNB power"},
        {"Editable", "editable"},
        {"DiseqcType", "DiSEqC type"},
        {"DiseqcPort", "DiSEqC port"},
        {"OrbitDirection", "orbit direction"},
        {"Polarity", "polarity"},
        {"Radio", "TV/radio"},
        {"VideoCodec", "video codec"},
        {"AudioCodec", "audio codec"},
        {"AutoPowerOff", "auto power off"},
        {"Backlit", "backlight"},
        {"PowerDisplay", "power display"},
        {"Language", "language"},
        {"OSDDelay", "OSD delay"},
        {"Transparency", "transparency"},
        {"Contrast", "contrast"},
        {"Color", "color"},
        {"Brightness", "brightness"},
        {"Volume", "volume"},
        {"SoundEffects", "sound effects"},
        {"AutoLoopCount", "auto loop count"},
        {"RfLevelAdj", "RF level adjustment"},
        {"LNBBoost", "LNB boost"},
        {"Aspect", "aspect"},
        {"Dolby", "Dolby"},
    };
    for (const TWords& w : Table)
        if (w.Name == field.Name)
            return w.Words;
    return field.Name;
}

void CodeRule(TProblems& out, TRecordRef where, const TCodedField& field, unsigned code) {
    if (!HasTextOfItsOwn(field, code))
        out.Add(TProblemKind::CodeWithoutText, where,
                Text(TCheckTextId::CodeWithoutText, {FieldWords(field), N(code)}));
}

template <typename TRecord, size_t K>
void CodeRules(TProblems& out, TRecordRef where, const TRecord& record,
               const TCodedMember<TRecord> (&members)[K]) {
    for (const auto& m : members)
        CodeRule(out, where, CodedField(m.Id), record.*m.Member);
}

void DanglingRules(const TDatabase& db, TProblems& out) {
    for (unsigned i = 0; i < db.SATCount; ++i)
        if (db.SATList[i].LNB >= db.LNBCount)
            out.Add(TProblemKind::DanglingReference, Ref(TTable::SAT, i),
                    Text(TCheckTextId::DanglingLNB, {No(db.SATList[i].LNB), N(db.LNBCount)}));
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Satellite >= db.SATCount)
            out.Add(TProblemKind::DanglingReference, Ref(TTable::TP, i),
                    Text(TCheckTextId::DanglingSatellite,
                         {No(db.TPList[i].Satellite), N(db.SATCount)}));
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP >= db.TPCount)
            out.Add(TProblemKind::DanglingReference, Ref(TTable::Channel, i),
                    Text(TCheckTextId::DanglingTP, {No(db.CHList[i].TP), N(db.TPCount)}));
}

void CodeRules(const TDatabase& db, TProblems& out) {
    for (unsigned i = 0; i < db.LNBCount; ++i)
        CodeRules(out, Ref(TTable::LNB, i), db.LNBList[i], LNBCodedMembers);
    for (unsigned i = 0; i < db.SATCount; ++i) {
        const TSATRec& s = db.SATList[i];
        const TRecordRef where = Ref(TTable::SAT, i);
        const TCodedField& type = CodedField(TCodedFieldId::DiseqcType);
        CodeRule(out, where, type, s.DiseqcType);
        if (HasTextOfItsOwn(type, s.DiseqcType))
            CodeRule(out, where, DiseqcPortField(s.DiseqcType), s.DiseqcPort);
        CodeRule(out, where, CodedField(TCodedFieldId::LNBPower), s.LNBPower);
    }
    for (unsigned i = 0; i < db.TPCount; ++i)
        CodeRules(out, Ref(TTable::TP, i), db.TPList[i], TPCodedMembers);
    for (unsigned i = 0; i < db.CHCount; ++i)
        CodeRules(out, Ref(TTable::Channel, i), db.CHList[i], ChannelCodedMembers);
    CodeRules(out, Ref(TTable::Settings, 0), db.DevSettings, SettingsCodedMembers);

    for (unsigned i = 0; i < db.SATCount; ++i)
        if ((db.SATList[i].Orbit & 0x7FFF) > MaxOrbitTenths)
            out.Add(TProblemKind::OrbitOutOfRange, Ref(TTable::SAT, i),
                    Text(TCheckTextId::OrbitAbove,
                         {N(db.SATList[i].Orbit & 0x7FFF), N(MaxOrbitTenths)}));
}

// DiSEqC types whose satellites share a switch input without the meter telling them
// apart: NONE (no command: whatever the cable brings, the usual way of aligning one dish
// at a time, and what every satellite of a fresh database has; it names no input, so it
// claims none), the two motor types (the motor turns the dish to the satellite's
// position, so one port serves every satellite), and types without a text (the code
// rule reports them; what the meter sends for them is unknown).
bool SwitchingTellsApart(unsigned diseqcType) {
    const bool motor = diseqcType == 4 || diseqcType == 5; // DISEQC 1.2 MOTOR, USALS MOTOR
    return diseqcType != 0 && !motor &&
           HasTextOfItsOwn(CodedField(TCodedFieldId::DiseqcType), diseqcType);
}

// The port as the meter reads it: a code beyond the type's list means the port its bits
// select, as the lists show it (DISEQC 1.0 port 5 is PORT B).
unsigned PortAsRead(unsigned diseqcType, unsigned port) {
    const TCodedField& field = DiseqcPortField(diseqcType);
    if (port < field.Count || !field.Wraps)
        return port;
    return port & (field.Count - 1);
}

// One number a position: 0.0E is 0.0W, 180.0E is 180.0W.
int PositionKey(uint16_t orbit) {
    const int tenths = orbit & 0x7FFF;
    const int east = orbit & 0x8000 ? tenths : -tenths;
    return east == -1800 ? 1800 : east;
}

// Satellites whose switching sends the same command (same DiSEqC type and port): the
// meter reaches the same input for each, so at most one of them is really there. A group
// of records at one position is one satellite kept twice, which SameOrbit reports.
void SameSwitchingRule(const TDatabase& db, TProblems& out) {
    std::vector<uint64_t> keys;
    for (unsigned i = 0; i < db.SATCount; ++i) {
        const TSATRec& s = db.SATList[i];
        if (SwitchingTellsApart(s.DiseqcType))
            keys.push_back(uint64_t(s.DiseqcType) << 24 |
                           uint64_t(PortAsRead(s.DiseqcType, s.DiseqcPort)) << 16 | i);
    }
    for (const auto& group :
         Groups(keys, [](uint64_t a, uint64_t b) { return a >> 16 == b >> 16; })) {
        const int first = PositionKey(db.SATList[group.front()].Orbit);
        if (std::all_of(group.begin(), group.end(),
                        [&](unsigned i) { return PositionKey(db.SATList[i].Orbit) == first; }))
            continue;
        const TSATRec& s = db.SATList[group.front()];
        out.Add(TProblemKind::SameSwitching, Refs(TTable::SAT, group),
                Text(TCheckTextId::SameSwitching,
                     {CodeText(TCodedFieldId::DiseqcType, s.DiseqcType),
                      CodeText(DiseqcPortField(s.DiseqcType), s.DiseqcPort)}));
    }
}

void DuplicateRules(const TDatabase& db, TProblems& out) {
    for (const auto& group : DuplicateTransponders(db))
        out.Add(TProblemKind::DuplicateTransponder, Refs(TTable::TP, group),
                TransponderGroupText(db, group));
    for (const auto& group : DuplicateChannels(db))
        out.Add(TProblemKind::DuplicateChannel, Refs(TTable::Channel, group),
                Text(TCheckTextId::SameChannel,
                     {No(db.CHList[group.front()].TP), N(db.CHList[group.front()].SID)}));
    std::vector<uint64_t> keys(db.SATCount);
    for (unsigned i = 0; i < db.SATCount; ++i)
        keys[i] = uint64_t(db.SATList[i].Orbit) << 16 | i;
    for (const auto& group :
         Groups(keys, [](uint64_t a, uint64_t b) { return a >> 16 == b >> 16; }))
        out.Add(TProblemKind::SameOrbit, Refs(TTable::SAT, group),
                SameOrbitText(db.SATList[group.front()].Orbit));
    SameSwitchingRule(db, out);
}

// The band of input frequencies an LNB can bring to the tuner for a transponder at
// `frequency`, or false when the LNB is not judged (its oscillator is 0).
bool LNBBand(const TLNBRec& lnb, unsigned frequency, unsigned& low, unsigned& high) {
    const unsigned lo1 = lnb.LO1Freq, lo2 = lnb.LO2Freq;
    if (lo1 == 0)
        return false;
    const bool twoBands = lnb.LNBType <= 1 && lo2 != 0; // UNIVERSAL or MDU
    if (twoBands) { // universal: from the lower band's start to the upper band's end
        low = std::min(lo1, lo2) + IFLow;
        high = std::max(lo1, lo2) + IFHigh;
    } else if (frequency >= lo1) {
        low = lo1 + IFLow;
        high = lo1 + IFHigh;
    } else { // the oscillator above the band, as in C band
        low = lo1 > IFHigh ? lo1 - IFHigh : 0;
        high = lo1 > IFLow ? lo1 - IFLow : 0;
    }
    return true;
}

void TransponderRules(const TDatabase& db, TProblems& out) {
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const TTPRec& t = db.TPList[i];
        if (t.Frequency == 0 || t.Satellite >= db.SATCount)
            continue;
        const unsigned lnbIndex = db.SATList[t.Satellite].LNB;
        unsigned low = 0, high = 0;
        if (lnbIndex >= db.LNBCount || !LNBBand(db.LNBList[lnbIndex], t.Frequency, low, high))
            continue;
        if (t.Frequency < low || t.Frequency > high)
            out.Add(TProblemKind::FrequencyOutsideLNB, Ref(TTable::TP, i),
                    Text(TCheckTextId::FrequencyOutsideLNB,
                         {N(t.Frequency), N(low), N(high), No(lnbIndex)}));
    }
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const unsigned rate = db.TPList[i].SymbolRate;
        if (rate < MinSymbolRate || rate > MaxSymbolRate)
            out.Add(TProblemKind::SymbolRateOutOfRange, Ref(TTable::TP, i),
                    Text(TCheckTextId::SymbolRateOutside,
                         {N(rate), N(MinSymbolRate), N(MaxSymbolRate)}));
    }
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Frequency == 0)
            out.Add(TProblemKind::FrequencyZero, Ref(TTable::TP, i),
                    Text(TCheckTextId::FrequencyZero));
}

void UnusedRules(const TDatabase& db, TProblems& out) {
    std::vector<uint8_t> satelliteUsed(db.SATCount, 0), transponderUsed(db.TPCount, 0);
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Satellite < db.SATCount)
            satelliteUsed[db.TPList[i].Satellite] = 1;
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP < db.TPCount)
            transponderUsed[db.CHList[i].TP] = 1;
    for (unsigned i = 0; i < db.SATCount; ++i)
        if (!satelliteUsed[i])
            out.Add(TProblemKind::SatelliteWithoutTransponder, Ref(TTable::SAT, i),
                    Text(TCheckTextId::NoTransponder));
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (!transponderUsed[i])
            out.Add(TProblemKind::TransponderWithoutChannel, Ref(TTable::TP, i),
                    Text(TCheckTextId::NoChannel));
}

void ChannelRules(const TDatabase& db, TProblems& out) {
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].Channel[0] == 0)
            out.Add(TProblemKind::ChannelWithoutName, Ref(TTable::Channel, i),
                    Text(TCheckTextId::EmptyName));
    for (unsigned i = 0; i < db.CHCount; ++i) {
        const TChannelRec& c = db.CHList[i];
        if (c.Radio == 0 && c.VideoPID == 0 && c.AudioPID == 0 && c.PCRPID == 0)
            out.Add(TProblemKind::TVChannelWithoutPIDs, Ref(TTable::Channel, i),
                    Text(TCheckTextId::TVWithoutPIDs));
    }
}

// ---------------------------------------------------------------------------
// Fixes: a plan made from the tables as they stand, then carried out at once.

struct TFixPlan {
    std::vector<TCheckText> Lines;
    std::vector<std::pair<unsigned, uint16_t>> ChannelTP; // channel, its new TP
    std::vector<unsigned> DeletedChannels;
    std::vector<unsigned> DeletedTPs; // with whatever channels still refer to them
    std::vector<unsigned> SatellitesToLNB0;
};

std::vector<unsigned> ChannelCounts(const TDatabase& db) {
    std::vector<unsigned> counts(db.TPCount, 0);
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP < db.TPCount)
            ++counts[db.CHList[i].TP];
    return counts;
}

// The shape for one channel or for another number of them.
TCheckTextId ForChannels(unsigned n, TCheckTextId one, TCheckTextId many) {
    return n == 1 ? one : many;
}

TFixPlan PlanDuplicateChannels(const TDatabase& db) {
    TFixPlan plan;
    for (const auto& group : DuplicateChannels(db))
        for (size_t k = 1; k < group.size(); ++k) {
            plan.DeletedChannels.push_back(group[k]);
            plan.Lines.push_back(Text(TCheckTextId::FixChannelDuplicate,
                                      {No(group[k]), No(db.CHList[group[k]].TP),
                                       N(db.CHList[group[k]].SID), No(group[0])}));
        }
    return plan;
}

TFixPlan PlanDuplicateTransponders(const TDatabase& db) {
    TFixPlan plan;
    std::vector<int> keptOf(db.TPCount, -1);
    const std::vector<unsigned> counts = ChannelCounts(db);
    for (const auto& group : DuplicateTransponders(db))
        for (size_t k = 1; k < group.size(); ++k) {
            keptOf[group[k]] = int(group[0]);
            plan.DeletedTPs.push_back(group[k]);
            const unsigned channels = counts[group[k]];
            if (channels == 0)
                plan.Lines.push_back(
                    Text(TCheckTextId::FixTransponderMergedNone, {No(group[k]), No(group[0])}));
            else
                plan.Lines.push_back(
                    Text(ForChannels(channels, TCheckTextId::FixTransponderMergedOne,
                                     TCheckTextId::FixTransponderMergedMany),
                         {No(group[k]), N(channels), No(group[0])}));
        }
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP < db.TPCount && keptOf[db.CHList[i].TP] >= 0)
            plan.ChannelTP.push_back({i, uint16_t(keptOf[db.CHList[i].TP])});
    return plan;
}

TFixPlan PlanDanglingReferences(const TDatabase& db) {
    TFixPlan plan;
    const std::vector<unsigned> counts = ChannelCounts(db);
    for (unsigned i = 0; i < db.SATCount; ++i)
        if (db.SATList[i].LNB >= db.LNBCount) {
            plan.SatellitesToLNB0.push_back(i);
            plan.Lines.push_back(
                Text(TCheckTextId::FixSatelliteLNB0, {No(i), No(db.SATList[i].LNB)}));
        }
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Satellite >= db.SATCount) {
            plan.DeletedTPs.push_back(i);
            if (counts[i] == 0)
                plan.Lines.push_back(Text(TCheckTextId::FixTransponderDeletedNone,
                                          {No(i), No(db.TPList[i].Satellite), N(db.SATCount)}));
            else
                plan.Lines.push_back(
                    Text(ForChannels(counts[i], TCheckTextId::FixTransponderDeletedOne,
                                     TCheckTextId::FixTransponderDeletedMany),
                         {No(i), N(counts[i]), No(db.TPList[i].Satellite), N(db.SATCount)}));
        }
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP >= db.TPCount) {
            plan.DeletedChannels.push_back(i);
            plan.Lines.push_back(Text(TCheckTextId::FixChannelDangling,
                                      {No(i), No(db.CHList[i].TP), N(db.TPCount)}));
        }
    return plan;
}

TFixPlan Plan(const TDatabase& db, TProblemKind kind) {
    switch (kind) {
    case TProblemKind::DuplicateChannel:
        return PlanDuplicateChannels(db);
    case TProblemKind::DuplicateTransponder:
        return PlanDuplicateTransponders(db);
    case TProblemKind::DanglingReference:
        return PlanDanglingReferences(db);
    default:
        return {};
    }
}

// Channel indices first (they do not change the transponders), then the transponders,
// whose removal renumbers the channels' TP.
void Carry(TDatabase& db, const TFixPlan& plan) {
    for (const auto& [channel, tp] : plan.ChannelTP)
        db.CHList[channel].TP = tp;
    DeleteChannels(db, plan.DeletedChannels);
    DeleteTPs(db, plan.DeletedTPs);
    for (unsigned s : plan.SatellitesToLNB0)
        db.SATList[s].LNB = 0;
}

} // namespace

const char* CheckTextPattern(TCheckTextId id) {
    return Patterns[size_t(id)];
}

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size() + 16 * values.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = size_t(pattern[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

const char* ProblemKindId(TProblemKind kind) {
    return Kinds[size_t(kind)].Id;
}

std::optional<TProblemKind> ProblemKindFromId(std::string_view id) {
    for (int k = 0; k < ProblemKindCount; ++k)
        if (id == Kinds[k].Id)
            return TProblemKind(k);
    return std::nullopt;
}

TSeverity SeverityOf(TProblemKind kind) {
    return Kinds[size_t(kind)].Severity;
}

const char* SeverityId(TSeverity severity) {
    static constexpr const char* Ids[] = {"error", "warning", "information"};
    return Ids[size_t(severity)];
}

const char* RecordTableId(TTable table) {
    return TableRecordName(table); // the checker names only LNBs .. channels and settings
}

std::string RecordsText(const std::vector<TRecordRef>& records) {
    std::string out;
    for (const TRecordRef& r : records) {
        if (!out.empty())
            out += ", ";
        out += RecordTableId(r.Table);
        if (r.Table != TTable::Settings)
            out += " " + No(r.Index);
    }
    return out;
}

std::vector<TProblem> CheckDatabase(const TDatabase& db) {
    TProblems problems;
    DanglingRules(db, problems);
    CodeRules(db, problems);
    DuplicateRules(db, problems);
    TransponderRules(db, problems);
    UnusedRules(db, problems);
    ChannelRules(db, problems);
    return problems.InKindOrder();
}

bool HasFix(TProblemKind kind) {
    return Kinds[size_t(kind)].HasFix;
}

std::vector<TCheckText> PlanFix(const TDatabase& db, TProblemKind kind) {
    return Plan(db, kind).Lines;
}

std::vector<TCheckText> ApplyFix(TDatabase& db, TProblemKind kind) {
    TFixPlan plan = Plan(db, kind);
    Carry(db, plan);
    return std::move(plan.Lines);
}
