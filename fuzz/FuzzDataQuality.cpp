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

void Fill(TBytes& in) {
    ClearDatabase();
    const unsigned lnbs = in.Byte(), sats = in.Byte(), tps = in.Word(), chs = in.Word();
    LNBCount = uint8_t(in.Count(lnbs, MaxLNB + 1, 8));
    SATCount = uint8_t(in.Count(sats, MaxSAT + 1, 6));
    TPCount = uint16_t(in.Count(tps, MaxTP + 1, 6));
    CHCount = uint16_t(in.Count(chs, MaxCH + 1, 11));
    for (unsigned i = 0; i < LNBCount; ++i) {
        TLNBRec& l = LNBList[i];
        l.LNBType = in.Byte();
        l.LO1Freq = in.Word();
        l.LO2Freq = in.Word();
        l.Circular = in.Byte();
        l.LNBPower = in.Byte();
        l.Editable = in.Byte();
    }
    for (unsigned i = 0; i < SATCount; ++i) {
        TSATRec& s = SATList[i];
        s.LNB = in.Byte();
        s.DiseqcType = in.Byte();
        s.DiseqcPort = in.Byte();
        s.LNBPower = in.Byte();
        s.Orbit = in.Word();
    }
    for (unsigned i = 0; i < TPCount; ++i) {
        TTPRec& t = TPList[i];
        t.Satellite = in.Byte();
        t.Frequency = in.Word();
        t.SymbolRate = in.Word();
        t.Polarity = in.Byte();
    }
    for (unsigned i = 0; i < CHCount; ++i) {
        TChannelRec& c = CHList[i];
        c.TP = in.Word();
        c.SID = in.Word();
        c.Channel[0] = in.Byte();
        c.VideoPID = in.Word();
        c.Radio = in.Byte();
        c.VideoCodec = in.Byte();
        c.AudioCodec = in.Byte();
    }
    DevSettings.Language = in.Byte();
    DevSettings.Volume = in.Byte();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBytes in(data, std::min(size, MaxInput));
    Fill(in);
    (void)CheckDatabase();
    for (TProblemKind kind : {TProblemKind::DanglingReference, TProblemKind::DuplicateTransponder,
                              TProblemKind::DuplicateChannel})
        (void)ApplyFix(kind);
    for (const TProblem& p : CheckDatabase()) {
        const bool noLNB = p.Kind == TProblemKind::DanglingReference && LNBCount == 0 &&
                           p.Records.front().Table == TRecordTable::SAT;
        if (!noLNB && (p.Kind == TProblemKind::DanglingReference ||
                       p.Kind == TProblemKind::DuplicateTransponder ||
                       p.Kind == TProblemKind::DuplicateChannel))
            std::abort();
    }
    return 0;
}
