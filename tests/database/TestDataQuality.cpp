// The data-quality rules and fixes on small databases: one case a rule, with the exact
// problems found, and one case a fix, with the tables after it.
#include "DatabaseState.h"
#include "uDataQuality.h"
#include "uDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

// A small database without any problem: a universal and a single LNB, two satellites,
// three transponders, three channels, the settings all at their first entry.
void FillCleanDatabase(TDatabase& db) {
    // Each test refills the same database between cases, so clearing first means no record a
    // previous case set or appended survives into the next case.
    db.Clear();
    db.LNBCount = 2;
    StrToName16("UNIVERSAL", db.LNBList[0].Descr);
    // With oscillators 9750 and 10600 this LNB is the universal one, whose range the frequency
    // rule gives as 10700 to 12750 MHz.
    db.LNBList[0].LO1Freq = 9750;
    db.LNBList[0].LO2Freq = 10600;
    StrToName16("SINGLE", db.LNBList[1].Descr);
    // The tests treat type 2 as a single LNB. With one oscillator at 10750 its range comes out as
    // 11700 to 12900 MHz in the frequency case.
    db.LNBList[1].LNBType = 2;
    db.LNBList[1].LO1Freq = 10750;

    db.SATCount = 2;
    StrToName16("Astra 19.2E", db.SATList[0].Descr);
    // The high bit marks East and the rest counts tenths of a degree. So 0x8000 | 192 shows as
    // "19.2 E", as the SameOrbit text expects.
    db.SATList[0].Orbit = 0x8000 | 192;
    StrToName16("Hot Bird", db.SATList[1].Descr);
    db.SATList[1].Orbit = 0x8000 | 130;

    // Resetting the record with {} first leaves every field not passed here at zero, so no value
    // from an earlier fill or case leaks in.
    auto tp = [&db](unsigned i, uint8_t sat, uint16_t freq, uint8_t pol, uint16_t rate) {
        db.TPList[i] = {};
        db.TPList[i].Satellite = sat;
        db.TPList[i].Frequency = freq;
        db.TPList[i].Polarity = pol;
        db.TPList[i].SymbolRate = rate;
    };
    db.TPCount = 3;
    // Transponders 0 and 1 share satellite and polarity but lie 132 MHz apart, far more than the 2
    // MHz that makes duplicates.
    tp(0, 0, 11362, 1, 22000);
    tp(1, 0, 11494, 1, 22000);
    tp(2, 1, 10992, 0, 27500);

    auto ch = [&db](unsigned i, uint16_t tpIndex, uint16_t sid, const char* name) {
        db.CHList[i] = {};
        db.CHList[i].TP = tpIndex;
        db.CHList[i].SID = sid;
        StrToName16(name, db.CHList[i].Channel);
        // The PIDs follow the index, so every channel starts with nonzero video, audio and PCR
        // PIDs. For example, channel 1 gets 101, 201 and 101.
        db.CHList[i].VideoPID = uint16_t(100 + i);
        db.CHList[i].AudioPID = uint16_t(200 + i);
        db.CHList[i].PCRPID = uint16_t(100 + i);
    };
    db.CHCount = 3;
    // Channel i sits on transponder i, so each transponder has exactly one channel and each
    // satellite at least one transponder.
    ch(0, 0, 28106, "Das Erste");
    ch(1, 1, 28006, "ZDF");
    ch(2, 2, 3401, "Rai 1");
}

// Appends a copy of channel `from` with another TP and SID.
void AppendChannel(TDatabase& db, unsigned from, uint16_t tp, uint16_t sid) {
    // The copy keeps name and PIDs, so it differs from channel `from` only in TP and SID. The
    // caller must keep CHCount below the table's room.
    db.CHList[db.CHCount] = db.CHList[from];
    db.CHList[db.CHCount].TP = tp;
    db.CHList[db.CHCount].SID = sid;
    ++db.CHCount;
}

void AppendTP(TDatabase& db, uint8_t sat, uint16_t freq, uint8_t pol) {
    // Copying transponder 0 keeps its valid symbol rate of 22000, so appended transponders add no
    // SymbolRateOutOfRange problem.
    db.TPList[db.TPCount] = db.TPList[0];
    db.TPList[db.TPCount].Satellite = sat;
    db.TPList[db.TPCount].Frequency = freq;
    db.TPList[db.TPCount].Polarity = pol;
    ++db.TPCount;
}

// Record indexes here are zero-based, while problem and fix texts count from 1. So S(1) is the
// satellite the text calls "satellite 2".
TRecordRef L(unsigned i) {
    return {TTable::LNB, i};
}
TRecordRef S(unsigned i) {
    return {TTable::SAT, i};
}
TRecordRef T(unsigned i) {
    return {TTable::TP, i};
}
TRecordRef C(unsigned i) {
    return {TTable::Channel, i};
}
// The settings form a single record, always at index 0.
const TRecordRef Settings{TTable::Settings, 0};

using K = TProblemKind;

// A problem as the command line prints it, with its English text.
struct TShownProblem {
    TProblemKind Kind;
    std::vector<TRecordRef> Records;
    std::string Text;
};

// Each problem becomes one "id: records: text" line. A whole list then compares as one string, in
// order, and a failing test prints both lists readably.
std::string Show(const std::vector<TShownProblem>& problems) {
    std::string out;
    for (const TShownProblem& p : problems)
        out += std::string(ProblemKindId(p.Kind)) + ": " + RecordsText(p.Records) + ": " + p.Text +
               "\n";
    return out;
}

// Real problems go through the same formatting as the expected ones. Only kind, records and
// English text are compared.
std::string Show(const std::vector<TProblem>& problems) {
    std::vector<TShownProblem> shown;
    for (const TProblem& p : problems)
        shown.push_back({p.Kind, p.Records, p.Text.English()});
    return Show(shown);
}

std::vector<std::string> English(const std::vector<TCheckText>& lines) {
    std::vector<std::string> out;
    for (const TCheckText& line : lines)
        out.push_back(line.English());
    return out;
}

} // namespace

// The clean fill is the baseline of every other case, so it must raise nothing, not even an
// informational problem.
TEST(DataQuality, TheCleanDatabaseHasNoProblem) {
    TDatabase db;
    FillCleanDatabase(db);
    EXPECT_EQ(Show(CheckDatabase(db)), "");
}

// Each case starts again from the clean database and applies only its change. The full problem
// list, in its exact order, must then equal the wanted one.
TEST(DataQuality, EachRuleOnASmallDatabase) {
    TDatabase db;
    const struct {
        const char* Name;
        std::function<void()> Change;
        std::vector<TShownProblem> Want;
    } cases[] = {
        {"references at or beyond the counts",
         [&db] {
             // Each reference equals its table's count, the first index past the end. LNB index 2
             // with 2 LNBs shows as "LNB 3".
             db.SATList[1].LNB = 2;
             // Moving transponder 2 off satellite 1 also leaves that satellite with no
             // transponder, hence the informational problem on S(1).
             db.TPList[2].Satellite = 2;
             // Channel 0 leaving TP 0 is why T(0) is reported without a channel.
             db.CHList[0].TP = 3;
         },
         {{K::DanglingReference, {S(1)}, "refers to LNB 3, but the LNB List has 2"},
          {K::DanglingReference, {T(2)}, "refers to satellite 3, but the Satellite List has 2"},
          {K::DanglingReference, {C(0)}, "refers to TP 4, but the TP List has 3"},
          {K::SatelliteWithoutTransponder, {S(1)}, "no transponder refers to it"},
          {K::TransponderWithoutChannel, {T(0)}, "no channel refers to it"}}},
        {"codes without a text of their own, in record order",
         [&db] {
             // The wanted list is in record order: LNB, satellites, transponders, channels, then
             // the settings, whatever order the values are set in here.
             db.LNBList[1].Circular = 2;
             db.LNBList[1].Editable = 9;
             db.SATList[0].DiseqcType = 1;
             db.SATList[0].DiseqcPort = 2; // tone burst has A and B
             db.SATList[1].DiseqcType = 8;
             db.SATList[1].DiseqcPort = 5; // no port judged for a type without text
             db.TPList[1].Polarity = 4;
             db.CHList[2].Radio = 2;
             db.CHList[2].AudioCodec = 8;
             // This is set before Volume, yet its problem is expected after Volume's. The order
             // within a record comes from the check, not from these assignments.
             db.DevSettings.AutoLoopCount = 29;
             db.DevSettings.Volume = 21;
         },
         {{K::CodeWithoutText, {L(1)}, "the circular value 2 is not one the meter knows"},
          {K::CodeWithoutText, {L(1)}, "the editable value 9 is not one the meter knows"},
          {K::CodeWithoutText, {S(0)}, "the DiSEqC port value 2 is not one the meter knows"},
          {K::CodeWithoutText, {S(1)}, "the DiSEqC type value 8 is not one the meter knows"},
          {K::CodeWithoutText, {T(1)}, "the polarity value 4 is not one the meter knows"},
          {K::CodeWithoutText, {C(2)}, "the TV/radio value 2 is not one the meter knows"},
          {K::CodeWithoutText, {C(2)}, "the audio codec value 8 is not one the meter knows"},
          {K::CodeWithoutText, {Settings}, "the volume value 21 is not one the meter knows"},
          {K::CodeWithoutText,
           {Settings},
           "the auto loop count value 29 is not one the meter knows"}}},
        {"an orbit above 180.0 degrees",
         [&db] { db.SATList[1].Orbit = 0x8000 | 1801; },
         {{K::OrbitOutOfRange, {S(1)}, "Orbit 1801 is above 1800"}}},
        {"duplicate transponders: within 2 MHz of the next, same satellite and polarity",
         [&db] {
             // Grouping chains from neighbour to neighbour. 11365 is 3 MHz above transponder 0 but
             // only 1 above 11364, so transponders 0, 3 and 4 form one group spanning 11362 to
             // 11365.
             AppendTP(db, 0, 11364, 1); // 3: 2 MHz above transponder 0
             AppendTP(db, 0, 11365, 1); // 4: chained to 3
             AppendTP(db, 0, 11368, 1); // 5: 3 MHz above 4, not a duplicate
             AppendTP(db, 0, 11494, 0); // 6: transponder 1's frequency, other polarity
             AppendTP(db, 1, 11494, 1); // 7: transponder 1's frequency, other satellite
             AppendTP(db, 0, 11494, 1); // 8: transponder 1 again
             // Every new transponder gets a channel with its own SID. Otherwise
             // TransponderWithoutChannel or DuplicateChannel problems would join the expected
             // list.
             for (uint16_t t = 3; t <= 8; ++t)
                 AppendChannel(db, 0, t, uint16_t(t));
         },
         {{K::DuplicateTransponder,
           {T(0), T(3), T(4)},
           "same satellite 1 and polarity HOR, frequencies 11362 to 11365 MHz"},
          {K::DuplicateTransponder,
           {T(1), T(8)},
           "same satellite 1, polarity HOR and frequency 11494 MHz"}}},
        {"duplicate channels: same TP and SID",
         [&db] {
             // Groups come ordered by their lowest member. The group of channel 0 is expected
             // before that of channel 1, though channel 3 was appended first.
             AppendChannel(db, 1, 1, 28006); // 3: channel 1 again
             AppendChannel(db, 2, 0, 3401);  // 4: channel 2's SID on another TP
             AppendChannel(db, 0, 0, 28106); // 5: channel 0 again
             AppendChannel(db, 0, 0, 28106); // 6: and again
         },
         {{K::DuplicateChannel, {C(0), C(5), C(6)}, "same TP 1 and SID 28106"},
          {K::DuplicateChannel, {C(1), C(3)}, "same TP 2 and SID 28006"}}},
        {"satellites at the same orbital position",
         [&db] {
             // Satellite 2 copies satellite 0 exactly. Satellite 3 drops the East bit, which makes
             // it 19.2 W, a different position.
             db.SATCount = 4;
             db.SATList[2] = db.SATList[0];
             db.SATList[3] = db.SATList[0];
             db.SATList[3].Orbit = 192; // West: another position
             // The new satellites each get a transponder and that a channel, so only the SameOrbit
             // problem remains.
             AppendTP(db, 2, 11000, 0);
             AppendTP(db, 3, 11000, 0);
             AppendChannel(db, 0, 3, 1);
             AppendChannel(db, 0, 4, 1);
         },
         {{K::SameOrbit, {S(0), S(2)}, "same orbital position 19.2 E"}}},
        {"satellites at other positions with the same DiSEqC type and port",
         [&db] {
             // type, port, position (tenths, East positive)
             const struct {
                 uint8_t Type, Port;
                 int Position;
             } sats[] = {
                 {2, 0, 192},   // 0: DISEQC 1.0 PORT A
                 {2, 1, 130},   // 1: PORT B
                 {2, 0, 235},   // 2: PORT A again
                 {2, 5, 280},   // 3: port 5 is read as PORT B
                 {3, 0, 90},    // 4: DISEQC 1.1 PORT 1: another type than PORT A
                 {1, 1, 70},    // 5: TONE B
                 {1, 1, -50},   // 6: TONE B again
                 {4, 0, 100},   // 7: a motor turns to each position on one port
                 {4, 0, 160},   // 8
                 {5, 2, 390},   // 9: USALS likewise
                 {5, 2, 420},   // 10
                 {0, 0, 30},    // 11: NONE names no input
                 {0, 0, 48},    // 12
                 {6, 3, 330},   // 13: UNICABLE SAT A MODE 4
                 {6, 3, 360},   // 14: the same slot
                 {7, 3, 450},   // 15: UNICABLE II SAT A MODE 4: another type
                 {9, 0, 500},   // 16: a type without a text: the code rule's
                 {9, 0, 510},   // 17
                 {3, 7, 600},   // 18: PORT 8 at 60.0E
                 {3, 7, 600},   // 19: the same position kept twice (SameOrbit)
                 {7, 40, 1800}, // 20: SAT B MODE 9 at 180.0E
                 {7, 40, -1800} // 21: the same at 180.0W: one position
             };
             // Satellites 18 and 19 share position and switching but are expected only under
             // SameOrbit. SameSwitching is for satellites at other positions.
             db.SATCount = uint8_t(std::size(sats));
             for (unsigned i = 0; i < db.SATCount; ++i) {
                 db.SATList[i] = db.SATList[0];
                 db.SATList[i].DiseqcType = sats[i].Type;
                 db.SATList[i].DiseqcPort = sats[i].Port;
                 const int p = sats[i].Position;
                 // East positions set the high bit and West ones keep only the magnitude. For
                 // example, -50 becomes 50, which is 5.0 W.
                 db.SATList[i].Orbit = uint16_t((p > 0 ? 0x8000 : 0) | (p < 0 ? -p : p));
                 // Satellites 0 and 1 already own transponders 0 to 2. Each later one gets a
                 // single transponder at 11000 MHz, which is not a duplicate because the
                 // satellites differ.
                 if (i >= 2)
                     AppendTP(db, uint8_t(i), 11000, 0);
             }
             // Each transponder from index 3 on gets a channel whose SID is its own index, so none
             // is left without a channel and no two channels collide.
             for (uint16_t t = 3; t < db.TPCount; ++t)
                 AppendChannel(db, 0, t, t);
         },
         {{K::CodeWithoutText, {S(3)}, "the DiSEqC port value 5 is not one the meter knows"},
          {K::CodeWithoutText, {S(16)}, "the DiSEqC type value 9 is not one the meter knows"},
          {K::CodeWithoutText, {S(17)}, "the DiSEqC type value 9 is not one the meter knows"},
          {K::SameOrbit, {S(18), S(19)}, "same orbital position 60.0 E"},
          {K::SameSwitching, {S(0), S(2)}, "same DiSEqC type DISEQC 1.0 and port PORT A"},
          {K::SameSwitching, {S(1), S(3)}, "same DiSEqC type DISEQC 1.0 and port PORT B"},
          {K::SameSwitching, {S(5), S(6)}, "same DiSEqC type TONE BURST and port TONE B"},
          {K::SameSwitching, {S(13), S(14)}, "same DiSEqC type UNICABLE and port SAT A MODE 4"}}},
        {"frequencies outside what the LNB receives",
         [&db] {
             // The limits are inclusive. 10699 and 12751 lie one step outside, while 12900 on
             // transponder 6 and 3000 on transponder 3 sit exactly on an edge and pass.
             db.TPList[0].Frequency = 10699; // universal: 10700 to 12750
             db.TPList[1].Frequency = 12751;
             db.SATList[1].LNB = 1; // single 10750: 11700 to 12900
             db.TPList[2].Frequency = 11699;
             db.LNBCount = 4;
             db.SATCount = 4;
             StrToName16("C BAND", db.LNBList[2].Descr); // single 5150: 3000 to 4200
             db.LNBList[2].LNBType = 2;
             db.LNBList[2].LO1Freq = 5150;
             db.SATList[2].LNB = 2;
             // Orbits 1 and 2 are unique values, so these extra satellites add no SameOrbit
             // problem.
             db.SATList[2].Orbit = 1;
             // An LNB with both oscillators at 0 has no range, so transponder 5 at 500 MHz raises
             // nothing.
             db.LNBList[3] = {}; // oscillators 0: not judged
             db.SATList[3].LNB = 3;
             db.SATList[3].Orbit = 2;
             AppendTP(db, 2, 3000, 0);  // 3: inside
             AppendTP(db, 2, 4201, 0);  // 4: outside
             AppendTP(db, 3, 500, 0);   // 5: not judged
             AppendTP(db, 1, 12900, 0); // 6: inside
             // The new channels share SID 1 but sit on different transponders, so they are no
             // duplicates.
             for (uint16_t t = 3; t <= 6; ++t)
                 AppendChannel(db, 0, t, 1);
         },
         {{K::FrequencyOutsideLNB,
           {T(0)},
           "Frequency 10699 MHz is outside 10700 to 12750 MHz of LNB 1"},
          {K::FrequencyOutsideLNB,
           {T(1)},
           "Frequency 12751 MHz is outside 10700 to 12750 MHz of LNB 1"},
          {K::FrequencyOutsideLNB,
           {T(2)},
           "Frequency 11699 MHz is outside 11700 to 12900 MHz of LNB 2"},
          {K::FrequencyOutsideLNB,
           {T(4)},
           "Frequency 4201 MHz is outside 3000 to 4200 MHz of LNB 3"}}},
        {"an MDU LNB receives both bands, as a universal one does",
         [&db] {
             db.LNBCount = 3;
             StrToName16("MDU", db.LNBList[2].Descr);
             // Type 1 with the two universal oscillators gets the universal range. 12700 passes,
             // and 12751 fails against the same 10700 to 12750.
             db.LNBList[2].LNBType = 1;
             db.LNBList[2].LO1Freq = 9750;
             db.LNBList[2].LO2Freq = 10600;
             db.SATList[0].LNB = 2;
             db.TPList[0].Frequency = 12700; // the upper band: inside
             db.TPList[1].Frequency = 12751; // beyond the upper band
         },
         {{K::FrequencyOutsideLNB,
           {T(1)},
           "Frequency 12751 MHz is outside 10700 to 12750 MHz of LNB 3"}}},
        {"symbol rates and frequencies of 0",
         [&db] {
             // Both ends are inclusive. 999 and 45001 fail, but transponder 2's rate of 1000
             // passes, leaving only its zero frequency.
             db.TPList[0].SymbolRate = 999;
             db.TPList[1].SymbolRate = 45001;
             db.TPList[2].SymbolRate = 1000;
             // A frequency of 0 is reported only as FrequencyZero, not also as outside the LNB's
             // range.
             db.TPList[2].Frequency = 0;
         },
         {{K::SymbolRateOutOfRange, {T(0)}, "SymbolRate 999 is outside 1000 to 45000"},
          {K::SymbolRateOutOfRange, {T(1)}, "SymbolRate 45001 is outside 1000 to 45000"},
          {K::FrequencyZero, {T(2)}, "Frequency is 0"}}},
        {"satellites without a transponder, transponders without a channel",
         [&db] {
             // Transponder 0 now holds two channels, but their SIDs differ, so no DuplicateChannel
             // appears.
             db.TPList[2].Satellite = 0;
             db.CHList[1].TP = 0;
         },
         {{K::SatelliteWithoutTransponder, {S(1)}, "no transponder refers to it"},
          {K::TransponderWithoutChannel, {T(1)}, "no channel refers to it"}}},
        {"channels without a name, TV channels without PIDs",
         [&db] {
             // An all-zero name array counts as an empty name.
             db.CHList[0].Channel = {};
             db.CHList[1].VideoPID = db.CHList[1].AudioPID = db.CHList[1].PCRPID = 0;
             db.CHList[2].VideoPID = db.CHList[2].AudioPID = db.CHList[2].PCRPID = 0;
             // Channel 2 also has all PIDs at 0, yet nothing is expected for it: the PID rule
             // applies to TV channels only.
             db.CHList[2].Radio = 1; // a radio channel has no video, but an audio PID
         },
         {{K::ChannelWithoutName, {C(0)}, "the name is empty"},
          {K::TVChannelWithoutPIDs, {C(1)}, "TV channel with video, audio and PCR PID 0"}}},
    };
    // The case name rides on each failure message, since one test covers every rule.
    for (const auto& c : cases) {
        FillCleanDatabase(db);
        c.Change();
        EXPECT_EQ(Show(CheckDatabase(db)), Show(c.Want)) << c.Name;
    }
}

// DanglingReference is the only kind checked as an Error. The two "without" kinds are Information,
// and every other kind must be a Warning.
TEST(DataQuality, KindsSeveritiesAndIdentifiers) {
    EXPECT_EQ(SeverityOf(K::DanglingReference), TSeverity::Error);
    EXPECT_EQ(SeverityOf(K::SatelliteWithoutTransponder), TSeverity::Information);
    EXPECT_EQ(SeverityOf(K::TransponderWithoutChannel), TSeverity::Information);
    std::set<std::string> ids;
    // Every kind must map to an id and back again. The set then proves that no two kinds share an
    // id.
    for (int k = 0; k < ProblemKindCount; ++k) {
        const TProblemKind kind = TProblemKind(k);
        ids.insert(ProblemKindId(kind));
        EXPECT_EQ(ProblemKindFromId(ProblemKindId(kind)), kind);
        const bool informational =
            kind == K::SatelliteWithoutTransponder || kind == K::TransponderWithoutChannel;
        // DanglingReference was already checked above as an Error, so the Warning/Information test
        // skips it.
        if (kind != K::DanglingReference) {
            EXPECT_EQ(SeverityOf(kind), informational ? TSeverity::Information : TSeverity::Warning)
                << ProblemKindId(kind);
        }
        // Exactly these three kinds have a fix, the same three that the fix tests below exercise.
        const bool fixable = kind == K::DanglingReference || kind == K::DuplicateTransponder ||
                             kind == K::DuplicateChannel;
        EXPECT_EQ(HasFix(kind), fixable) << ProblemKindId(kind);
    }
    EXPECT_EQ(ids.size(), size_t(ProblemKindCount));
    // Because every kind round-trips, this id belongs to no kind, and an unknown id must give
    // nullopt.
    EXPECT_EQ(ProblemKindFromId("duplicate-channels"), std::nullopt);
}

// Values go in once, where their number stands; what is not a number with a value stays.
TEST(DataQuality, FillPatternPutsEachValueInItsPlaceOnce) {
    // Values are put in in one pass: a value "%2" stays as it is. A placeholder without a value,
    // %0, or a lone % stays in the text. A single digit selects a value, so "%9" takes the ninth
    // value.
    const struct {
        const char* Pattern;
        std::vector<std::string> Values;
        const char* Want;
    } cases[] = {
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1 holds %2", {"%2", "v"}, "%2 holds v"},
        {"%1 of %3", {"one", "two"}, "one of %3"},
        {"100% sure, %0 and %", {"a"}, "100% sure, %0 and %"},
        {"no values", {}, "no values"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPattern(c.Pattern, c.Values), c.Want) << c.Pattern;
}

// Want builds the expected end state on a clean database. Lines are the fix's English texts, with
// records counted from 1.
TEST(DataQuality, EachFixOnASmallDatabase) {
    TDatabase db;
    const struct {
        const char* Name;
        TProblemKind Kind;
        std::function<void()> Change;
        std::vector<std::string> Lines;
        std::function<void()> Want; // applied to the clean database
    } cases[] = {
        {"duplicate channels: the first of each stays",
         K::DuplicateChannel,
         [&db] {
             // Channel 3 repeats channel 1, and channels 4 and 5 repeat channel 0. The lines come
             // grouped by the first channel, so channel 4's deletion is listed last.
             AppendChannel(db, 1, 1, 28006); // 3
             AppendChannel(db, 0, 0, 28106); // 4
             AppendChannel(db, 0, 0, 28106); // 5
             // After three deletions this channel becomes channel 3, which Want builds by a single
             // append.
             AppendChannel(db, 2, 0, 77);    // 6: kept, another SID
         },
         {"channel 5 deleted: same TP 1 and SID 28106 as channel 1",
          "channel 6 deleted: same TP 1 and SID 28106 as channel 1",
          "channel 4 deleted: same TP 2 and SID 28006 as channel 2"},
         [&db] { AppendChannel(db, 2, 0, 77); }},
        {"duplicate transponders: channels move to the first, then the others go",
         K::DuplicateTransponder,
         [&db] {
             // 10993 is 1 MHz above transponder 2 on the same satellite and polarity, and 11363 is
             // likewise 1 MHz above transponder 0.
             AppendTP(db, 1, 10993, 0);  // 3: duplicate of transponder 2
             AppendTP(db, 0, 11363, 1);  // 4: duplicate of transponder 0
             AppendChannel(db, 1, 3, 5); // 3: on transponder 3
             AppendChannel(db, 1, 4, 6); // 4: on transponder 4
             AppendChannel(db, 1, 3, 7); // 5: on transponder 3
             // Transponders 3 and 4 go, so this one moves from index 5 to index 3, and channel 6's
             // TP must change from 5 to 3 with it.
             AppendTP(db, 1, 12000, 0);  // 5: stays, its channel follows its new number
             AppendChannel(db, 2, 5, 8); // 6
         },
         {"transponder 5 deleted, its 1 channel moved to transponder 1",
          "transponder 4 deleted, its 2 channels moved to transponder 3"},
         [&db] {
             // No channel is lost. Channels 3 and 5 move to transponder 2 and channel 4 to
             // transponder 0, keeping their SIDs, which differ from those already there.
             AppendChannel(db, 1, 2, 5);
             AppendChannel(db, 1, 0, 6);
             AppendChannel(db, 1, 2, 7);
             AppendTP(db, 1, 12000, 0);
             AppendChannel(db, 2, 3, 8);
         }},
        {"dangling references: channels and transponders go, satellites get LNB 0",
         K::DanglingReference,
         [&db] {
             // The satellite keeps its record but gets LNB 0, written "LNB 1" in the line.
             db.SATList[1].LNB = 7;
             AppendTP(db, 5, 11000, 0);  // 3: satellite 5 does not exist
             AppendChannel(db, 0, 3, 1); // 3: on that transponder
             // Its line says the TP List has 5: the texts quote the tables as they were before the
             // fix removed transponder 3.
             AppendChannel(db, 0, 9, 2); // 4: transponder 9 does not exist
             AppendChannel(db, 0, 3, 3); // 5: on transponder 3
             AppendTP(db, 1, 12000, 0);  // 4: stays, renumbered to 3
             AppendChannel(db, 0, 4, 4); // 6: follows it
         },
         {"satellite 2: LNB 8 replaced by LNB 1",
          "transponder 4 deleted with its 2 channels: it refers to satellite 6, but the "
          "Satellite List has 2",
          "channel 5 deleted: it refers to TP 10, but the TP List has 5"},
         [&db] {
             // Only the transponder at 12000 and channel 6, renumbered to channel 3 on transponder
             // 3, remain beyond the clean fill.
             AppendTP(db, 1, 12000, 0);
             AppendChannel(db, 0, 3, 4);
         }},
        {"transponders without channels: the lines say so instead of \"its 0 channels\"",
         K::DuplicateTransponder,
         [&db] { AppendTP(db, 1, 10993, 0); }, // 3: duplicate of transponder 2, no channel on it
         {"transponder 4 deleted (it had no channels), transponder 3 stays"},
         [] {}},
        {"a dangling transponder without channels",
         K::DanglingReference,
         [&db] { AppendTP(db, 7, 11000, 0); }, // 3: satellite 7 does not exist
         {"transponder 4 deleted (it had no channels): it refers to satellite 8, but the "
          "Satellite List has 2"},
         [] {}},
    };
    // Want is applied first and copied, because the database is refilled for the change.
    for (const auto& c : cases) {
        FillCleanDatabase(db);
        c.Want();
        const TDatabase want = db;
        FillCleanDatabase(db);
        c.Change();
        const TDatabase before = db;
        // PlanFix must describe the same lines as ApplyFix but leave every table as it was.
        EXPECT_EQ(English(PlanFix(db, c.Kind)), c.Lines) << c.Name;
        EXPECT_EQ(db, before) << c.Name << ": planning changes nothing";
        EXPECT_EQ(English(ApplyFix(db, c.Kind)), c.Lines) << c.Name;
        EXPECT_EQ(db, want) << c.Name;
        // After the fix no problem of its kind may remain, and running the fix again must find
        // nothing to do.
        for (const TProblem& p : CheckDatabase(db))
            EXPECT_NE(p.Kind, c.Kind) << c.Name << ": " << p.Text.English();
        EXPECT_TRUE(ApplyFix(db, c.Kind).empty()) << c.Name << ": a second fix finds nothing";
    }
}

TEST(DataQuality, KindsWithoutAFixChangeNothing) {
    TDatabase db;
    FillCleanDatabase(db);
    // FrequencyZero is a kind without a fix, so ApplyFix must return no line and leave the
    // database untouched.
    db.TPList[0].Frequency = 0;
    const TDatabase before = db;
    EXPECT_TRUE(ApplyFix(db, K::FrequencyZero).empty());
    EXPECT_EQ(db, before);
}

// On random databases with dangling references and many duplicates, the three fixes
// leave no problem of their kinds, and merging transponders loses no channel.
TEST(DataQuality, FixesOnRandomDatabases) {
    TDatabase db;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        FillRandomDatabase(db, 20, 300, 900, seed, true);
        for (unsigned i = 0; i < db.TPCount; ++i)
            db.TPList[i].Frequency = uint16_t(11000 + i % 40); // many duplicates
        for (unsigned i = 0; i < db.CHCount; ++i)
            db.CHList[i].SID = uint16_t(i % 300);
        // The order matters. Merging transponders moves channels onto one TP, where equal SIDs
        // become new duplicate channels that the channel fix, run last, then removes.
        for (TProblemKind kind :
             {K::DanglingReference, K::DuplicateTransponder, K::DuplicateChannel}) {
            const unsigned channelsBefore = db.CHCount;
            EXPECT_FALSE(ApplyFix(db, kind).empty()) << seed << ' ' << ProblemKindId(kind);
            // Merging transponders moves channels rather than deleting them, so the channel count
            // must stay the same.
            if (kind == K::DuplicateTransponder) {
                EXPECT_EQ(db.CHCount, channelsBefore) << seed;
            }
        }
        for (const TProblem& p : CheckDatabase(db))
            EXPECT_TRUE(p.Kind != K::DanglingReference && p.Kind != K::DuplicateTransponder &&
                        p.Kind != K::DuplicateChannel)
                << seed << ": " << ProblemKindId(p.Kind) << ": " << RecordsText(p.Records);
    }
}

namespace {

// The worst shape: every table at its room and every record empty (about 38,000
// problems). They come grouped in the order of the kinds, each kind in table order.
TEST(DataQuality, TablesFullOfEmptyRecords) {
    // With everything zero, all transponders are identical, all channels share TP 0 and SID 0, and
    // all satellites share orbit 0. So each table forms one duplicate group.
    TDatabase db;
    db.LNBCount = MaxLNB;
    db.SATCount = MaxSAT;
    db.TPCount = MaxTP;
    db.CHCount = MaxCH;
    // No DanglingReference is expected, since every reference is 0 and lies within its count.
    // Oscillators of 0 are not judged, so no frequency problem appears either.
    const std::vector<TProblem> problems = CheckDatabase(db);
    std::map<TProblemKind, size_t> perKind;
    for (size_t i = 0; i < problems.size(); ++i) {
        ++perKind[problems[i].Kind];
        if (i == 0)
            continue;
        const TProblem& before = problems[i - 1];
        // ASSERT stops at the first record out of order, instead of reporting thousands of
        // failures.
        ASSERT_LE(before.Kind, problems[i].Kind) << "#" << i;
        if (before.Kind == problems[i].Kind) {
            ASSERT_LT(before.Records.front().Index, problems[i].Records.front().Index)
                << ProblemKindId(problems[i].Kind) << " #" << i;
        }
    }
    const std::map<TProblemKind, size_t> want = {
        {K::DuplicateTransponder, 1}, // one group of every transponder
        {K::DuplicateChannel, 1},     // one group of every channel
        {K::SameOrbit, 1},            // one group of every satellite
        {K::SymbolRateOutOfRange, MaxTP},
        {K::FrequencyZero, MaxTP},
        {K::SatelliteWithoutTransponder, MaxSAT - 1},
        {K::TransponderWithoutChannel, MaxTP - 1},
        {K::ChannelWithoutName, MaxCH},
        {K::TVChannelWithoutPIDs, MaxCH},
    };
    EXPECT_EQ(perKind, want);
    // The second problem is the duplicate channel group, and it must hold every channel in one
    // problem, not split or cut short.
    EXPECT_EQ(problems[1].Records.size(), size_t(MaxCH)); // the channel group, whole
}

} // namespace
