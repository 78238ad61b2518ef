// Builds tables from arbitrary bytes (counts within the rooms, every field as the bytes
// give it), runs every data-quality rule and the three fixes: nothing may read or write
// outside a table, and after the fixes no problem of their kinds may remain (a
// satellite's LNB 0 stays dangling only while there is no LNB at all). A table holds the
// records the input describes and a few more: were the counts taken from the first bytes
// alone, nearly every input would give thousands of empty records and tens of thousands
// of problems, and the target would run a few inputs a second (full tables are the
// benchmark's worst shape). For the same reason only the first MaxInput bytes count: a
// real list or database as a seed (hundreds of KB) would fill the tables and run a few
// dozen inputs a second, while up to a hundred records or so reach every rule.
#include "uDataQuality.h"
#include "uDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr size_t MaxInput = 1024;

class TBytes {
public:
    TBytes(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    // A count below `room`, at most the records of `recordBytes` bytes that the input still
    // holds, plus a few.
    unsigned Count(unsigned value, unsigned room, size_t recordBytes) const {
        const size_t left = (Size > At ? Size - At : 0) / recordBytes + 4;
        return unsigned(std::min<size_t>(value % room, left));
    }
    void Name(TName16& name) {
        for (uint8_t& b : name)
            b = Byte();
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
};

void Fill(TDatabase& db, TBytes& in) {
    const unsigned lnbs = in.Byte(), sats = in.Byte(), tps = in.Word(), chs = in.Word();
    db.LNBCount = uint8_t(in.Count(lnbs, MaxLNB + 1, 8));
    db.SATCount = uint8_t(in.Count(sats, MaxSAT + 1, 6));
    db.TPCount = uint16_t(in.Count(tps, MaxTP + 1, 6));
    db.CHCount = uint16_t(in.Count(chs, MaxCH + 1, 11));
    for (unsigned i = 0; i < db.LNBCount; ++i) {
        TLNBRec& l = db.LNBList[i];
        l.LNBType = in.Byte();
        l.LO1Freq = in.Word();
        l.LO2Freq = in.Word();
        l.Circular = in.Byte();
        l.LNBPower = in.Byte();
        l.Editable = in.Byte();
    }
    for (unsigned i = 0; i < db.SATCount; ++i) {
        TSATRec& s = db.SATList[i];
        s.LNB = in.Byte();
        s.DiseqcType = in.Byte();
        s.DiseqcPort = in.Byte();
        s.LNBPower = in.Byte();
        s.Orbit = in.Word();
    }
    for (unsigned i = 0; i < db.TPCount; ++i) {
        TTPRec& t = db.TPList[i];
        t.Satellite = in.Byte();
        t.Frequency = in.Word();
        t.SymbolRate = in.Word();
        t.Polarity = in.Byte();
    }
    for (unsigned i = 0; i < db.CHCount; ++i) {
        TChannelRec& c = db.CHList[i];
        c.TP = in.Word();
        c.SID = in.Word();
        c.Channel[0] = in.Byte();
        c.VideoPID = in.Word();
        c.Radio = in.Byte();
        c.VideoCodec = in.Byte();
        c.AudioCodec = in.Byte();
    }
    db.DevSettings.Language = in.Byte();
    db.DevSettings.Volume = in.Byte();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBytes in(data, std::min(size, MaxInput));
    // One database for every input, cleared first: a new half-megabyte value for each
    // input would cost the fuzzer most of its speed under the address sanitizer.
    static const auto database = std::make_unique<TDatabase>();
    TDatabase& db = *database;
    db.Clear();
    Fill(db, in);
    (void)CheckDatabase(db);
    for (TProblemKind kind : {TProblemKind::DanglingReference, TProblemKind::DuplicateTransponder,
                              TProblemKind::DuplicateChannel})
        (void)ApplyFix(db, kind);
    for (const TProblem& p : CheckDatabase(db)) {
        const bool noLNB = p.Kind == TProblemKind::DanglingReference && db.LNBCount == 0 &&
                           p.Records.front().Table == TTable::SAT;
        if (!noLNB && (p.Kind == TProblemKind::DanglingReference ||
                       p.Kind == TProblemKind::DuplicateTransponder ||
                       p.Kind == TProblemKind::DuplicateChannel))
            std::abort();
    }
    return 0;
}
