#include "uCompare.h"

#include "uTableName.h"

#include "uTransponderPairing.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>
#include <optional>

namespace {

// The used part of each table of a database, as the comparison walks it.
struct TUsedTables {
    std::span<const TLNBRec> LNBs;
    std::span<const TSATRec> SATs;
    std::span<const TTPRec> TPs;
    std::span<const TChannelRec> CHs;
    std::span<const TSpectRec> Spects;
    std::span<const TEncryptRec> Encrypts;
    const TDeviceSettings& Settings;

    explicit TUsedTables(const TDatabase& db)
        : LNBs(db.LNBList.data(), std::min<size_t>(db.LNBCount, MaxLNB)),
          SATs(db.SATList.data(), std::min<size_t>(db.SATCount, MaxSAT)),
          TPs(db.TPList.data(), std::min<size_t>(db.TPCount, MaxTP)),
          CHs(db.CHList.data(), std::min<size_t>(db.CHCount, MaxCH)), Spects(db.SpectList),
          Encrypts(db.EncryptList.data(), std::min<size_t>(db.EncryptCount, MaxEncrypt)),
          Settings(db.DevSettings) {}
};

} // namespace

// ---------------------------------------------------------------------------------
// Fields

namespace {

constexpr TCompareField LNBFields[] = {
    {"name", "CompareFieldName"},
    {"LNB type", "CompareFieldLNBType"},
    {"switch frequency", "CompareFieldSwitchFreq"},
    {"LO1", "CompareFieldLO1"},
    {"LO2", "CompareFieldLO2"},
    {"LO3", "CompareFieldLO3"},
    {"LO4", "CompareFieldLO4"},
    {"circular", "CompareFieldCircular"},
    {"LNB power", "CompareFieldLNBPower"},
    {"editable", "CompareFieldEditable"},
};
constexpr TCompareField SATFields[] = {
    {"name", "CompareFieldName"},
    {"LNB", "CompareFieldLNB"},
    {"DiSEqC type", "CompareFieldDiseqcType"},
    {"DiSEqC port", "CompareFieldDiseqcPort"},
    {"LNB power", "CompareFieldLNBPower"},
};
constexpr TCompareField TPFields[] = {
    {"network", "CompareFieldNetwork"},
    {"frequency", "CompareFieldFrequency"},
    {"symbol rate", "CompareFieldSymbolRate"},
};
constexpr TCompareField CHFields[] = {
    {"name", "CompareFieldName"},
    {"video PID", "CompareFieldVideoPID"},
    {"audio PID", "CompareFieldAudioPID"},
    {"PCR PID", "CompareFieldPCRPID"},
    {"encrypted", "CompareFieldEncrypted"},
    {"radio", "CompareFieldRadio"},
    {"video codec", "CompareFieldVideoCodec"},
    {"audio codec", "CompareFieldAudioCodec"},
};

// The settings block field by field: where each byte or word lies in the struct.
struct TSettingsField {
    std::string Name;
    size_t Offset;
    size_t Size; // 1 or 2
};

const std::vector<TSettingsField>& SettingsFields() {
    static const std::vector<TSettingsField> fields = [] {
        std::vector<TSettingsField> f;
        auto one = [&](const char* name, size_t offset, size_t size) {
            f.push_back({name, offset, size});
        };
        auto many = [&](const char* name, size_t offset, size_t size, size_t count) {
            for (size_t i = 0; i < count; ++i)
                f.push_back(
                    {std::string(name) + "[" + std::to_string(i) + "]", offset + i * size, size});
        };
#define QM72TR_FIELD(n) one(#n, offsetof(TDeviceSettings, n), sizeof(TDeviceSettings::n))
#define QM72TR_ARRAY(n)                                                                            \
    many(#n, offsetof(TDeviceSettings, n), sizeof(TDeviceSettings::n[0]),                          \
         std::tuple_size_v<decltype(TDeviceSettings::n)>)
        QM72TR_FIELD(AutoPowerOff);
        QM72TR_FIELD(Backlit);
        QM72TR_FIELD(PowerDisplay);
        QM72TR_FIELD(Language);
        QM72TR_FIELD(OSDDelay);
        QM72TR_FIELD(Transparency);
        QM72TR_ARRAY(AuxWords);
        QM72TR_ARRAY(ListWords);
        QM72TR_ARRAY(ListBytes);
        QM72TR_FIELD(AuxWordA);
        QM72TR_FIELD(AuxWordB);
        QM72TR_FIELD(Contrast);
        QM72TR_FIELD(Color);
        QM72TR_FIELD(Brightness);
        QM72TR_FIELD(Volume);
        QM72TR_FIELD(SoundEffects);
        QM72TR_FIELD(AutoLoopCount);
        QM72TR_FIELD(RfLevelAdj);
        QM72TR_FIELD(LNBBoost);
        QM72TR_FIELD(Aspect);
        QM72TR_FIELD(Dolby);
        QM72TR_FIELD(ExtWordA);
        QM72TR_FIELD(ExtWordB);
        QM72TR_FIELD(ExtByteA);
        QM72TR_FIELD(ExtByteB);
#undef QM72TR_FIELD
#undef QM72TR_ARRAY
        return f;
    }();
    return fields;
}

unsigned SettingsValue(const TDeviceSettings& s, unsigned field) {
    const TSettingsField& f = SettingsFields()[field];
    const auto* bytes = reinterpret_cast<const uint8_t*>(&s) + f.Offset;
    if (f.Size == 1)
        return *bytes;
    uint16_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

void CopySettingsField(TDeviceSettings& to, const TDeviceSettings& from, unsigned field) {
    const TSettingsField& f = SettingsFields()[field];
    std::memcpy(reinterpret_cast<uint8_t*>(&to) + f.Offset,
                reinterpret_cast<const uint8_t*>(&from) + f.Offset, f.Size);
}

uint32_t ChangedFields(const TLNBRec& a, const TLNBRec& b) {
    const bool differs[] = {a.Descr != b.Descr,           a.LNBType != b.LNBType,
                            a.SwitchFreq != b.SwitchFreq, a.LO1Freq != b.LO1Freq,
                            a.LO2Freq != b.LO2Freq,       a.LO3Freq != b.LO3Freq,
                            a.LO4Freq != b.LO4Freq,       a.Circular != b.Circular,
                            a.LNBPower != b.LNBPower,     a.Editable != b.Editable};
    uint32_t bits = 0;
    for (size_t i = 0; i < std::size(differs); ++i)
        bits |= uint32_t(differs[i]) << i;
    return bits;
}

uint32_t ChangedFields(const TSATRec& a, const TSATRec& b) {
    return uint32_t(a.Descr != b.Descr) | uint32_t(a.LNB != b.LNB) << 1 |
           uint32_t(a.DiseqcType != b.DiseqcType) << 2 |
           uint32_t(a.DiseqcPort != b.DiseqcPort) << 3 | uint32_t(a.LNBPower != b.LNBPower) << 4;
}

uint32_t ChangedFields(const TTPRec& a, const TTPRec& b) {
    return uint32_t(a.Network != b.Network) | uint32_t(a.Frequency != b.Frequency) << 1 |
           uint32_t(a.SymbolRate != b.SymbolRate) << 2;
}

uint32_t ChangedFields(const TChannelRec& a, const TChannelRec& b) {
    return uint32_t(a.Channel != b.Channel) | uint32_t(a.VideoPID != b.VideoPID) << 1 |
           uint32_t(a.AudioPID != b.AudioPID) << 2 | uint32_t(a.PCRPID != b.PCRPID) << 3 |
           uint32_t(a.Encrypted != b.Encrypted) << 4 | uint32_t(a.Radio != b.Radio) << 5 |
           uint32_t(a.VideoCodec != b.VideoCodec) << 6 |
           uint32_t(a.AudioCodec != b.AudioCodec) << 7;
}

// ---------------------------------------------------------------------------------
// Pairing

class TCompare {
public:
    TCompare(const TDatabase& a, const TDatabase& b, const TCompareScope* scope = nullptr)
        : A(a), B(b), Scope(scope) {}

    // Empty when a scope was given and the pairing shows B does not keep what it says.
    std::optional<TComparison> Run() {
        ByIndex(TTable::LNB, A.LNBs, B.LNBs);
        Satellites();
        if (!Transponders() || !Channels())
            return std::nullopt;
        Settings();
        ByIndex(TTable::Spectrum, A.Spects, B.Spects);
        ByIndex(TTable::Encrypt, A.Encrypts, B.Encrypts);
        return std::move(R);
    }

private:
    void Add(TTable kind, TCompareStatus status, int a, int b, uint32_t fields = 0) {
        TCompareCounts& c = R.Counts[size_t(kind)];
        switch (status) {
        case TCompareStatus::Same:
            ++c.Same;
            return;
        case TCompareStatus::Changed:
            ++c.Changed;
            break;
        case TCompareStatus::OnlyInA:
            ++c.OnlyInA;
            break;
        case TCompareStatus::OnlyInB:
            ++c.OnlyInB;
            break;
        }
        R.Differences.push_back({kind, status, a, b, fields});
    }

    template <typename TRec>
    void Pair(TTable kind, std::span<const TRec> a, std::span<const TRec> b, int ia, int ib) {
        const TRec& ra = a[size_t(ia)];
        const TRec& rb = b[size_t(ib)];
        // The fields of a record leave out its key (paired already) and the reference to
        // its parent (which pairing follows): a record moved elsewhere is the same.
        if constexpr (requires { ChangedFields(ra, rb); }) {
            if (const uint32_t bits = ChangedFields(ra, rb)) {
                Add(kind, TCompareStatus::Changed, ia, ib, bits);
                return;
            }
        } else if (!(ra == rb)) {
            Add(kind, TCompareStatus::Changed, ia, ib);
            return;
        }
        Add(kind, TCompareStatus::Same, ia, ib);
    }

    template <typename TRec>
    void ByIndex(TTable kind, std::span<const TRec> a, std::span<const TRec> b) {
        const size_t both = std::min(a.size(), b.size());
        if (Scope) // kept as they are
            R.Counts[size_t(kind)].Same += unsigned(both);
        else
            for (size_t i = 0; i < both; ++i)
                Pair(kind, a, b, int(i), int(i));
        for (size_t i = both; i < a.size(); ++i)
            Add(kind, TCompareStatus::OnlyInA, int(i), -1);
        for (size_t i = both; i < b.size(); ++i)
            Add(kind, TCompareStatus::OnlyInB, -1, int(i));
    }

    // Walks two sorted key lists whose top bits (above `low`) are the pairing key: equal
    // keys pair in order (k-th with k-th), the rest are only in their side.
    template <typename FPair>
    static void Join(const std::vector<uint64_t>& ka, const std::vector<uint64_t>& kb, unsigned low,
                     FPair pair) {
        size_t i = 0, j = 0;
        const uint64_t mask = (uint64_t(1) << low) - 1;
        while (i < ka.size() && j < kb.size()) {
            const uint64_t x = ka[i] >> low, y = kb[j] >> low;
            if (x == y)
                pair(int(ka[i++] & mask), int(kb[j++] & mask));
            else if (x < y)
                ++i;
            else
                ++j;
        }
    }

    void Satellites() {
        R.SatBOfA.assign(A.SATs.size(), -1);
        R.SatAOfB.assign(B.SATs.size(), -1);
        auto keys = [](std::span<const TSATRec> sats) {
            std::vector<uint64_t> k(sats.size());
            for (size_t i = 0; i < sats.size(); ++i)
                k[i] = uint64_t(sats[i].Orbit) << 16 | i;
            std::sort(k.begin(), k.end());
            return k;
        };
        Join(keys(A.SATs), keys(B.SATs), 16, [&](int a, int b) {
            R.SatBOfA[size_t(a)] = b;
            R.SatAOfB[size_t(b)] = a;
        });
        for (size_t i = 0; i < A.SATs.size(); ++i) {
            const int b = R.SatBOfA[i];
            if (b >= 0)
                Pair(TTable::SAT, A.SATs, B.SATs, int(i), b);
            else
                Add(TTable::SAT, TCompareStatus::OnlyInA, int(i), -1);
        }
        for (size_t i = 0; i < B.SATs.size(); ++i)
            if (R.SatAOfB[i] < 0)
                Add(TTable::SAT, TCompareStatus::OnlyInB, -1, int(i));
    }

    // The paired satellite (in A) of a transponder of B, -1 when there is none.
    int PairedSatelliteOfB(const TTPRec& tp) const {
        return tp.Satellite < B.SATs.size() ? R.SatAOfB[tp.Satellite] : -1;
    }

    // Sorts `items` by bucket and within each bucket by key; `keys` gets the keys in that
    // order and `starts` each bucket's first place, with one more entry for the end. The
    // low 16 bits of a key are the record's index, rising through `items`, so a stable
    // radix sort of the bits above them (11 at a time) and then a counting sort by bucket
    // give that order in a few passes, however the records lie and however large a bucket
    // is.
    template <typename TKey>
    static void BucketSort(std::vector<std::pair<uint32_t, TKey>>& items, size_t buckets,
                           std::vector<TKey>& keys, std::vector<uint32_t>& starts) {
        constexpr unsigned DigitBits = 11, Digits = 1u << DigitBits;
        TKey high = 0;
        for (const auto& item : items)
            high |= item.second;
        high >>= 16;
        std::vector<std::pair<uint32_t, TKey>> sorted(items.size());
        std::vector<uint32_t> at(std::max<size_t>(Digits, buckets) + 1);
        for (unsigned shift = 16; high != 0; shift += DigitBits, high >>= DigitBits) {
            std::fill(at.begin(), at.begin() + Digits + 1, 0u);
            for (const auto& item : items)
                ++at[((item.second >> shift) & (Digits - 1)) + 1];
            for (unsigned d = 1; d <= Digits; ++d)
                at[d] += at[d - 1];
            for (const auto& item : items)
                sorted[at[(item.second >> shift) & (Digits - 1)]++] = item;
            items.swap(sorted);
        }
        starts.assign(buckets + 1, 0);
        for (const auto& item : items)
            ++starts[item.first + 1];
        for (size_t i = 1; i <= buckets; ++i)
            starts[i] += starts[i - 1];
        std::copy(starts.begin(), starts.end() - 1, at.begin());
        keys.resize(items.size());
        for (const auto& [bucket, key] : items)
            keys[at[bucket]++] = key;
    }

    // The records of a table with a flag and those without, each in table order. About
    // as many may be flagged as not, in no order (the transponders an import removes and
    // their channels), so they are gathered without a branch per record.
    template <typename FFlag>
    static void Split(size_t count, FFlag flag, std::vector<uint32_t>& with,
                      std::vector<uint32_t>& without) {
        with.resize(count);
        without.resize(count);
        size_t n = 0, m = 0;
        for (size_t i = 0; i < count; ++i) {
            const bool f = flag(i);
            with[n] = uint32_t(i);
            without[m] = uint32_t(i);
            n += f ? 1 : 0;
            m += f ? 0 : 1;
        }
        with.resize(n);
        without.resize(m);
    }

    // A scope's satellites of A whose transponders B keeps: those it does not name as
    // changed that are paired.
    bool KeptSatellite(size_t a) const {
        return Scope && R.SatBOfA[a] >= 0 &&
               (a < Scope->Satellites.size() ? !Scope->Satellites[a] : false);
    }

    // Pairs the records of A and of B that the scope says B keeps (`a` and `b`, each in
    // table order): the k-th of A with the k-th of B. False when the two do not pair that
    // way (`same` says whether two records are what pairing would match).
    template <typename FSame, typename FPair>
    static bool PairInOrder(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            FSame same, FPair pair) {
        if (a.size() != b.size())
            return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!same(a[k], b[k]))
                return false;
        for (size_t k = 0; k < a.size(); ++k)
            pair(a[k], b[k]);
        return true;
    }

    bool Transponders() {
        R.TPBOfA.assign(A.TPs.size(), -1);
        R.TPAOfB.assign(B.TPs.size(), -1);
        // The transponders of kept satellites pair in order, as the search below would
        // pair equal lists.
        KeptTP.assign(A.TPs.size(), 0);
        // Per satellite number a transponder can hold (one byte): paired, and kept.
        std::array<uint8_t, 256> pairedSat{}, keptSat{}, keptSatOfB{};
        for (size_t s = 0; s < std::min<size_t>(A.SATs.size(), 256); ++s) {
            pairedSat[s] = R.SatBOfA[s] >= 0;
            keptSat[s] = KeptSatellite(s);
        }
        for (size_t s = 0; s < std::min<size_t>(B.SATs.size(), 256); ++s)
            keptSatOfB[s] = R.SatAOfB[s] >= 0 && keptSat[size_t(R.SatAOfB[s])];
        std::vector<uint32_t> kept, rest;
        if (Scope) {
            for (size_t i = 0; i < A.TPs.size(); ++i)
                KeptTP[i] = keptSat[A.TPs[i].Satellite];
            std::vector<uint32_t> keptB, restB;
            Split(
                A.TPs.size(), [&](size_t i) { return KeptTP[i] != 0; }, kept, rest);
            Split(
                B.TPs.size(), [&](size_t j) { return keptSatOfB[B.TPs[j].Satellite] != 0; }, keptB,
                restB);
            const bool paired = PairInOrder(
                kept, keptB,
                [&](size_t i, size_t j) {
                    const TTPRec &x = A.TPs[i], &y = B.TPs[j];
                    return R.SatBOfA[x.Satellite] == int(y.Satellite) && x.Polarity == y.Polarity &&
                           x.Frequency == y.Frequency;
                },
                [&](size_t i, size_t j) {
                    R.TPBOfA[i] = int(j);
                    R.TPAOfB[j] = int(i);
                });
            if (!paired)
                return false;
        } else {
            rest.resize(A.TPs.size());
            std::iota(rest.begin(), rest.end(), 0u);
        }
        // A's transponders of paired satellites by satellite, then polarity, frequency and
        // index; `next` skips the ones already paired (with path compression), so that
        // every search costs a binary search within one satellite and a few steps.
        std::vector<std::pair<uint32_t, uint64_t>> items(rest.size());
        size_t n = 0;
        for (const uint32_t i : rest) {
            const TTPRec& tp = A.TPs[i];
            items[n] = {tp.Satellite,
                        uint64_t(tp.Polarity) << 32 | uint64_t(tp.Frequency) << 16 | i};
            n += pairedSat[tp.Satellite];
        }
        items.resize(n);
        std::vector<uint64_t> keys;
        std::vector<uint32_t> starts;
        BucketSort(items, A.SATs.size(), keys, starts);
        std::vector<uint32_t> next(keys.size() + 1);
        std::iota(next.begin(), next.end(), 0u);
        auto untaken = [&](uint32_t p) {
            uint32_t root = p;
            while (next[root] != root)
                root = next[root];
            while (next[p] != root) {
                const uint32_t up = next[p];
                next[p] = root;
                p = up;
            }
            return root;
        };
        for (size_t j = 0; j < B.TPs.size(); ++j) {
            const TTPRec& tp = B.TPs[j];
            const int sat = PairedSatelliteOfB(tp);
            if (sat < 0 || R.TPAOfB[j] >= 0)
                continue;
            // The nearest unpaired transponder of the same polarity: the untaken keys of
            // the satellite from the lowest frequency that pairs on, in order (a key of
            // another polarity counts as beyond the highest).
            const uint64_t group = uint64_t(tp.Polarity) << 32;
            const unsigned f = tp.Frequency;
            const uint64_t from = group | uint64_t(LowestPairingFrequency(f)) << 16;
            const auto first = keys.begin() + starts[size_t(sat)];
            const auto last = keys.begin() + starts[size_t(sat) + 1];
            const uint32_t end = starts[size_t(sat) + 1];
            const auto step = [&](uint32_t p) { return std::min(untaken(p), end); };
            const uint32_t best = NearestTransponder(
                f, step(uint32_t(std::lower_bound(first, last, from) - keys.begin())), end,
                [&](uint32_t p) {
                    // Another polarity's keys lie above this polarity's.
                    const unsigned g = keys[p] >> 32 == tp.Polarity
                                           ? unsigned(keys[p] >> 16 & 0xFFFF)
                                           : HighestPairingFrequency(f) + 1;
                    return TPairingCandidate{g, unsigned(keys[p] & 0xFFFF)};
                },
                [&](uint32_t p) { return step(p + 1); });
            if (best == end)
                continue;
            next[best] = best + 1;
            const unsigned index = unsigned(keys[best] & 0xFFFF);
            R.TPBOfA[index] = int(j);
            R.TPAOfB[j] = int(index);
        }
        // Transponders whose satellite is not in their table pair by that same reference,
        // polarity and frequency, so that a file compared with itself is the same.
        auto dangling = [](const TUsedTables& db) {
            std::vector<uint64_t> keys;
            for (size_t i = 0; i < db.TPs.size(); ++i) {
                const TTPRec& tp = db.TPs[i];
                if (tp.Satellite >= db.SATs.size())
                    keys.push_back(uint64_t(tp.Satellite) << 40 | uint64_t(tp.Polarity) << 32 |
                                   uint64_t(tp.Frequency) << 16 | i);
            }
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        Join(dangling(A), dangling(B), 16, [&](int a, int b) {
            R.TPBOfA[size_t(a)] = b;
            R.TPAOfB[size_t(b)] = a;
        });
        R.Counts[size_t(TTable::TP)].Same += unsigned(kept.size());
        for (const uint32_t i : rest) {
            const int b = R.TPBOfA[i];
            if (b >= 0)
                Pair(TTable::TP, A.TPs, B.TPs, int(i), b);
            else
                Add(TTable::TP, TCompareStatus::OnlyInA, int(i), -1);
        }
        for (size_t j = 0; j < B.TPs.size(); ++j)
            if (R.TPAOfB[j] < 0)
                Add(TTable::TP, TCompareStatus::OnlyInB, -1, int(j));
        return true;
    }

    bool Channels() {
        std::vector<int> partnerA(A.CHs.size(), -1);
        std::vector<uint8_t> pairedB(B.CHs.size(), 0);
        // The channels of the transponders whose channels B keeps pair in order, as the
        // join by SID below would pair equal lists. Per transponder of A and of B (one more
        // for a reference beyond the table): whether B keeps its channels, and A's
        // transponder's partner.
        std::vector<uint8_t> keptTP(A.TPs.size() + 1, 0), keptTPOfB(B.TPs.size() + 1, 0);
        std::vector<int> partnerTP(R.TPBOfA);
        partnerTP.push_back(-1);
        if (Scope) {
            for (size_t t = 0; t < A.TPs.size(); ++t)
                keptTP[t] = R.TPBOfA[t] >= 0 && (KeptTP[t] || !Scope->Channels);
            for (size_t t = 0; t < B.TPs.size(); ++t)
                keptTPOfB[t] = R.TPAOfB[t] >= 0 && keptTP[size_t(R.TPAOfB[t])];
        }
        // One pass over each table (the largest ones; an import leaves about half of the
        // channels in no order): the kept channels with their keys (B's transponder and
        // the SID), the others, and whether any channel is on a transponder beyond its
        // table. Every place is written and moves on only for its own kind, without a
        // branch per channel.
        const size_t nA = A.CHs.size(), nB = B.CHs.size();
        std::vector<uint32_t> kept(nA), keyA(nA), rest(nA), keptB(nB), keyB(nB);
        size_t n = 0, m = 0, nb = 0;
        bool danglingA = false, danglingB = false;
        for (size_t i = 0; i < nA; ++i) {
            const TChannelRec& ch = A.CHs[i];
            const size_t at = std::min<size_t>(ch.TP, A.TPs.size());
            const unsigned k = keptTP[at];
            kept[n] = uint32_t(i);
            keyA[n] = uint32_t(partnerTP[at]) << 16 | ch.SID;
            rest[m] = uint32_t(i);
            n += k;
            m += 1 - k;
            danglingA |= at == A.TPs.size();
        }
        for (size_t j = 0; j < nB; ++j) {
            const TChannelRec& ch = B.CHs[j];
            const size_t at = std::min<size_t>(ch.TP, B.TPs.size());
            keptB[nb] = uint32_t(j);
            keyB[nb] = uint32_t(ch.TP) << 16 | ch.SID;
            nb += keptTPOfB[at];
            danglingB |= at == B.TPs.size();
        }
        kept.resize(n);
        rest.resize(m);
        if (n != nb || !std::equal(keyA.begin(), keyA.begin() + ptrdiff_t(n), keyB.begin()))
            return false;
        for (size_t k = 0; k < n; ++k) {
            partnerA[kept[k]] = int(keptB[k]);
            pairedB[keptB[k]] = 1;
        }
        // The other channels of paired transponders bucketed by A's transponder, sorted by
        // (SID, index) within; then each transponder's two lists are joined by SID. (None
        // when the scope keeps the channels of every transponder in both: a channel on a
        // paired transponder is kept then.)
        std::vector<std::pair<uint32_t, uint32_t>> items;
        if (!Scope || Scope->Channels) {
            items.reserve(std::max(A.CHs.size(), B.CHs.size()));
            for (const uint32_t i : rest) {
                const TChannelRec& ch = A.CHs[i];
                if (ch.TP < A.TPs.size() && R.TPBOfA[ch.TP] >= 0)
                    items.emplace_back(ch.TP, uint32_t(ch.SID) << 16 | i);
            }
        }
        const bool join = !items.empty();
        std::vector<uint32_t> ka, kb, sa, sb;
        if (join)
            BucketSort(items, A.TPs.size(), ka, sa);
        items.clear();
        for (size_t j = 0; j < B.CHs.size() && join; ++j) {
            const TChannelRec& ch = B.CHs[j];
            if (ch.TP < B.TPs.size() && R.TPAOfB[ch.TP] >= 0 && !pairedB[j])
                items.emplace_back(uint32_t(R.TPAOfB[ch.TP]), uint32_t(ch.SID) << 16 | uint32_t(j));
        }
        if (join)
            BucketSort(items, A.TPs.size(), kb, sb);
        for (size_t t = 0; t < A.TPs.size() && join; ++t) {
            uint32_t i = sa[t], j = sb[t];
            while (i < sa[t + 1] && j < sb[t + 1]) {
                const uint32_t x = ka[i] >> 16, y = kb[j] >> 16;
                if (x == y) {
                    partnerA[ka[i] & 0xFFFF] = int(kb[j] & 0xFFFF);
                    pairedB[kb[j] & 0xFFFF] = 1;
                    ++i;
                    ++j;
                } else if (x < y) {
                    ++i;
                } else {
                    ++j;
                }
            }
        }
        // Channels whose transponder is not in their table pair by that same reference
        // and SID.
        auto dangling = [](const TUsedTables& db) {
            std::vector<uint64_t> keys;
            for (size_t i = 0; i < db.CHs.size(); ++i)
                if (db.CHs[i].TP >= db.TPs.size())
                    keys.push_back(uint64_t(db.CHs[i].TP) << 32 | uint64_t(db.CHs[i].SID) << 16 |
                                   i);
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        if (danglingA && danglingB)
            Join(dangling(A), dangling(B), 16, [&](int a, int b) {
                partnerA[size_t(a)] = b;
                pairedB[size_t(b)] = 1;
            });
        R.Counts[size_t(TTable::Channel)].Same += unsigned(kept.size());
        for (const uint32_t i : rest) {
            if (partnerA[i] >= 0)
                Pair(TTable::Channel, A.CHs, B.CHs, int(i), partnerA[i]);
            else
                Add(TTable::Channel, TCompareStatus::OnlyInA, int(i), -1);
        }
        for (size_t j = 0; j < B.CHs.size(); ++j)
            if (!pairedB[j])
                Add(TTable::Channel, TCompareStatus::OnlyInB, -1, int(j));
        return true;
    }

    void Settings() {
        if (Scope) { // kept as they are
            R.Counts[size_t(TTable::Settings)].Same += SettingsFieldCount();
            return;
        }
        for (unsigned f = 0; f < SettingsFieldCount(); ++f)
            Add(TTable::Settings,
                SettingsValue(A.Settings, f) == SettingsValue(B.Settings, f)
                    ? TCompareStatus::Same
                    : TCompareStatus::Changed,
                int(f), int(f));
    }

    const TUsedTables A;
    const TUsedTables B;
    const TCompareScope* Scope;
    std::vector<uint8_t> KeptTP; // per transponder of A: of a kept satellite
    TComparison R;
};

// A name in quotes; a quote or backslash in it escaped, a control byte as \xNN.
std::string Quoted(const TName16& name) {
    static const char* const Hex = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : Name16ToStr(name)) {
        const auto b = uint8_t(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += Hex[b >> 4];
            out += Hex[b & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// All 16 bytes of a name field in hex: "43 48 20 30 00 00 ...".
std::string HexBytes(const TName16& name) {
    static const char* const Hex = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : name) {
        if (!out.empty())
            out += ' ';
        out += Hex[b >> 4];
        out += Hex[b & 15];
    }
    return out;
}

template <typename TRec> const TRec* At(std::span<const TRec> table, int index) {
    return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

std::string SatelliteRef(const TUsedTables& db, unsigned satellite) {
    const TSATRec* s = At(db.SATs, int(satellite));
    return s ? OrbitShortText(s->Orbit) : "satellite " + std::to_string(satellite) + "?";
}

std::string TransponderRef(const TUsedTables& db, unsigned tp) {
    const TTPRec* t = At(db.TPs, int(tp));
    if (!t)
        return "transponder " + std::to_string(tp) + "?";
    const std::string pol = PolarityText(t->Polarity);
    return SatelliteRef(db, t->Satellite) + " " + std::to_string(t->Frequency) + " " +
           (pol.empty() ? std::to_string(t->Polarity) : pol.substr(0, 1));
}

} // namespace

unsigned SettingsFieldCount() {
    return unsigned(SettingsFields().size());
}

std::string SettingsFieldName(unsigned field) {
    return field < SettingsFieldCount() ? SettingsFields()[field].Name : std::string();
}

std::span<const TCompareField> RecordFields(TTable kind) {
    switch (kind) {
    case TTable::LNB:
        return LNBFields;
    case TTable::SAT:
        return SATFields;
    case TTable::TP:
        return TPFields;
    case TTable::Channel:
        return CHFields;
    default:
        return {};
    }
}

TComparison CompareDatabases(const TDatabase& a, const TDatabase& b) {
    return *TCompare(a, b).Run();
}

TComparison CompareDatabases(const TDatabase& a, const TDatabase& b, const TCompareScope& scope) {
    if (std::optional<TComparison> cmp = TCompare(a, b, &scope).Run())
        return std::move(*cmp);
    return CompareDatabases(a, b);
}

// ---------------------------------------------------------------------------------
// Texts

std::string OrbitShortText(unsigned orbit) {
    const unsigned tenths = orbit & 0x7FFF;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
           (orbit & 0x8000 ? "E" : "W");
}

const char* StatusName(TCompareStatus status) {
    switch (status) {
    case TCompareStatus::Same:
        return "same";
    case TCompareStatus::Changed:
        return "changed";
    case TCompareStatus::OnlyInA:
        return "only in A";
    case TCompareStatus::OnlyInB:
        return "only in B";
    }
    return "";
}

const char* KindName(TTable kind) {
    return TableRecordName(kind);
}

std::string RecordText(const TDifference& d, const TDatabase& a, const TDatabase& b) {
    const bool inA = d.A >= 0;
    const TUsedTables db(inA ? a : b);
    const int index = inA ? d.A : d.B;
    switch (d.Kind) {
    case TTable::LNB:
        return "LNB " + std::to_string(index) + " " + Quoted(db.LNBs[size_t(index)].Descr);
    case TTable::SAT: {
        const TSATRec& s = db.SATs[size_t(index)];
        return "satellite " + OrbitShortText(s.Orbit) + " " + Quoted(s.Descr);
    }
    case TTable::TP:
        return "transponder " + TransponderRef(db, unsigned(index));
    case TTable::Channel: {
        const TChannelRec& c = db.CHs[size_t(index)];
        return "channel " + TransponderRef(db, c.TP) + " SID " + std::to_string(c.SID) + " " +
               Quoted(c.Channel);
    }
    case TTable::Settings:
        return "settings";
    case TTable::Spectrum:
    case TTable::Encrypt:
        return std::string(KindName(d.Kind)) + " " + std::to_string(index);
    }
    return {};
}

namespace {

// A field's value as the lists name it, and what it is stored as (the code of a coded
// field, the bytes of a name; empty where the text is the stored number itself).
struct TFieldValue {
    std::string Text;
    std::string Code;
};

TFieldValue FieldValue(TTable kind, unsigned field, const TDatabase& database, int index) {
    const TUsedTables db(database);
    auto num = [](unsigned v) { return TFieldValue{std::to_string(v), {}}; };
    auto name = [](const TName16& n) { return TFieldValue{Quoted(n), HexBytes(n)}; };
    // A code without a text of its own shows its number.
    auto coded = [&](const std::string& text, unsigned code) {
        return text.empty() ? num(code) : TFieldValue{text, std::to_string(code)};
    };
    switch (kind) {
    case TTable::LNB: {
        const TLNBRec& r = db.LNBs[size_t(index)];
        const unsigned values[] = {0,         r.LNBType, r.SwitchFreq, r.LO1Freq, r.LO2Freq,
                                   r.LO3Freq, r.LO4Freq, r.Circular,   0,         r.Editable};
        if (field == 0)
            return name(r.Descr);
        if (field == 8)
            return coded(LNBPowerText(r.LNBPower), r.LNBPower);
        return field < std::size(values) ? num(values[field]) : TFieldValue{};
    }
    case TTable::SAT: {
        const TSATRec& r = db.SATs[size_t(index)];
        switch (field) {
        case 0:
            return name(r.Descr);
        case 1:
            return num(r.LNB);
        case 2:
            return coded(DiseqcTypeText(r.DiseqcType), r.DiseqcType);
        case 3: {
            // Without a DiSEqC type the port is not used: it reads as the type does.
            const std::string port = DiseqcPortText(r.DiseqcType, r.DiseqcPort);
            return TFieldValue{port.empty() ? DiseqcTypeText(0) : port,
                               std::to_string(r.DiseqcPort)};
        }
        case 4:
            return coded(LNBPowerText(r.LNBPower), r.LNBPower);
        }
        return {};
    }
    case TTable::TP: {
        const TTPRec& r = db.TPs[size_t(index)];
        return field == 0 ? name(r.Network) : num(field == 1 ? r.Frequency : r.SymbolRate);
    }
    case TTable::Channel: {
        const TChannelRec& r = db.CHs[size_t(index)];
        switch (field) {
        case 0:
            return name(r.Channel);
        case 1:
            return num(r.VideoPID);
        case 2:
            return num(r.AudioPID);
        case 3:
            return num(r.PCRPID);
        case 4:
            return num(r.Encrypted);
        case 5:
            return num(r.Radio);
        case 6:
            return coded(VideoCodecText(r.VideoCodec), r.VideoCodec);
        case 7:
            return coded(AudioCodecText(r.AudioCodec), r.AudioCodec);
        }
        return {};
    }
    case TTable::Settings:
        return field < SettingsFieldCount() ? num(SettingsValue(db.Settings, field))
                                            : TFieldValue{};
    default:
        return {};
    }
}

} // namespace

std::string FieldValueText(TTable kind, unsigned field, const TDatabase& database, int index) {
    return FieldValue(kind, field, database, index).Text;
}

std::array<std::string, 2> FieldChangeTexts(const TDifference& d, unsigned field,
                                            const TDatabase& a, const TDatabase& b) {
    const TFieldValue old = FieldValue(d.Kind, field, a, d.A);
    const TFieldValue now = FieldValue(d.Kind, field, b, d.B);
    if (old.Text != now.Text || old.Code == now.Code)
        return {old.Text, now.Text};
    return {old.Text + " (" + old.Code + ")", now.Text + " (" + now.Code + ")"};
}

std::string DifferenceLine(const TDifference& d, const TDatabase& a, const TDatabase& b) {
    std::string line = RecordText(d, a, b) + ": ";
    if (d.Status != TCompareStatus::Changed)
        return line + StatusName(d.Status);
    auto change = [&](unsigned field) {
        const std::array<std::string, 2> texts = FieldChangeTexts(d, field, a, b);
        return texts[0] + " -> " + texts[1];
    };
    if (d.Kind == TTable::Settings)
        return line + SettingsFieldName(unsigned(d.A)) + " " + change(unsigned(d.A));
    const std::span<const TCompareField> fields = RecordFields(d.Kind);
    if (fields.empty())
        return line + StatusName(d.Status);
    bool first = true;
    for (unsigned f = 0; f < fields.size(); ++f) {
        if (!(d.Fields >> f & 1))
            continue;
        line += (first ? "" : ", ") + std::string(fields[f].Name) + " " + change(f);
        first = false;
    }
    return line;
}

// ---------------------------------------------------------------------------------
// Taking differences into the tables

bool CanTake(const TDifference& d, const TDatabase& database) {
    const TUsedTables b(database);
    switch (d.Kind) {
    case TTable::Spectrum:
    case TTable::Encrypt:
        return false;
    case TTable::LNB:
        return d.Status == TCompareStatus::Changed;
    case TTable::TP:
        return d.Status != TCompareStatus::OnlyInB || b.TPs[size_t(d.B)].Satellite < b.SATs.size();
    case TTable::Channel: {
        if (d.Status != TCompareStatus::OnlyInB)
            return true;
        const TChannelRec& c = b.CHs[size_t(d.B)];
        return c.TP < b.TPs.size() && b.TPs[c.TP].Satellite < b.SATs.size();
    }
    default:
        return true;
    }
}

TTakePlan PlanTake(const TDatabase& a, const TComparison& cmp, const TDatabase& database,
                   std::span<const uint8_t> taken) {
    const TUsedTables b(database);
    TTakePlan plan;
    std::vector<uint8_t> addSat(b.SATs.size()), addTP(b.TPs.size()), addCH(b.CHs.size());
    std::vector<uint8_t> delSat(MaxSAT), delTP(MaxTP), delCH(MaxCH);
    for (size_t i = 0; i < cmp.Differences.size() && i < taken.size(); ++i) {
        const TDifference& d = cmp.Differences[i];
        if (!taken[i] || !CanTake(d, database))
            continue;
        if (d.Status == TCompareStatus::Changed) {
            plan.Changes.push_back(d);
            continue;
        }
        const bool add = d.Status == TCompareStatus::OnlyInB;
        switch (d.Kind) {
        case TTable::SAT:
            (add ? addSat : delSat)[size_t(add ? d.B : d.A)] = 1;
            break;
        case TTable::TP:
            (add ? addTP : delTP)[size_t(add ? d.B : d.A)] = 1;
            break;
        case TTable::Channel:
            (add ? addCH : delCH)[size_t(add ? d.B : d.A)] = 1;
            break;
        default:
            break;
        }
    }
    // The missing parents of what is added come along.
    for (size_t j = 0; j < b.CHs.size(); ++j)
        if (addCH[j] && cmp.TPAOfB[b.CHs[j].TP] < 0)
            addTP[b.CHs[j].TP] = 1;
    for (size_t j = 0; j < b.TPs.size(); ++j)
        if (addTP[j] && cmp.SatAOfB[b.TPs[j].Satellite] < 0)
            addSat[b.TPs[j].Satellite] = 1;
    // What a delete takes with it, counted as the deletes do.
    const unsigned satCount = a.SATCount, tpCount = a.TPCount, chCount = a.CHCount;
    unsigned satsGone = 0, tpsGone = 0, chsGone = 0;
    for (unsigned s = 0; s < satCount && s < MaxSAT; ++s)
        if (delSat[s]) {
            plan.DeleteSATs.push_back(s);
            ++satsGone;
        }
    for (unsigned t = 0; t < tpCount && t < MaxTP; ++t) {
        const unsigned sat = a.TPList[t].Satellite;
        const bool withSatellite = sat < MaxSAT && delSat[sat];
        if (delTP[t] && !withSatellite)
            plan.DeleteTPs.push_back(t);
        if (delTP[t] || withSatellite) {
            delTP[t] = 1;
            ++tpsGone;
        }
    }
    for (unsigned c = 0; c < chCount && c < MaxCH; ++c) {
        const unsigned tp = a.CHList[c].TP;
        const bool withTP = tp < MaxTP && delTP[tp];
        if (delCH[c] && !withTP)
            plan.DeleteCHs.push_back(c);
        if (delCH[c] || withTP)
            ++chsGone;
    }
    for (size_t j = 0; j < b.SATs.size(); ++j)
        if (addSat[j])
            plan.AddSATs.push_back(int(j));
    for (size_t j = 0; j < b.TPs.size(); ++j)
        if (addTP[j])
            plan.AddTPs.push_back(int(j));
    for (size_t j = 0; j < b.CHs.size(); ++j)
        if (addCH[j])
            plan.AddCHs.push_back(int(j));
    // The records to append, their references turned into A's indices: a paired parent,
    // or one appended before them.
    std::vector<int> satAt(b.SATs.size(), -1), tpAt(b.TPs.size(), -1);
    for (int j : plan.AddSATs) {
        satAt[size_t(j)] = int(satCount + plan.NewSATs.size());
        plan.NewSATs.push_back(b.SATs[size_t(j)]);
    }
    for (int j : plan.AddTPs) {
        TTPRec t = b.TPs[size_t(j)];
        const int paired = cmp.SatAOfB[t.Satellite];
        t.Satellite = uint8_t(paired >= 0 ? paired : satAt[t.Satellite]);
        tpAt[size_t(j)] = int(tpCount + plan.NewTPs.size());
        plan.NewTPs.push_back(t);
    }
    for (int j : plan.AddCHs) {
        TChannelRec c = b.CHs[size_t(j)];
        const int paired = cmp.TPAOfB[c.TP];
        c.TP = uint16_t(paired >= 0 ? paired : tpAt[c.TP]);
        plan.NewCHs.push_back(c);
    }
    // The room: the first additions that fit are fine, the rest are listed.
    auto room = [&](TTable kind, unsigned count, unsigned gone, unsigned limit,
                    const std::vector<int>& adds) {
        const unsigned kept = count - gone;
        if (adds.empty() || kept + adds.size() <= limit)
            return;
        const size_t fit = kept < limit ? limit - kept : 0;
        for (size_t k = fit; k < adds.size(); ++k)
            plan.DoNotFit.push_back({kind, adds[k]});
    };
    room(TTable::SAT, satCount, satsGone, SATInsertLimit, plan.AddSATs);
    room(TTable::TP, tpCount, tpsGone, TPInsertLimit, plan.AddTPs);
    room(TTable::Channel, chCount, chsGone, CHInsertLimit, plan.AddCHs);
    return plan;
}

bool ApplyTake(TDatabase& a, const TTakePlan& plan, const TDatabase& database) {
    const TUsedTables b(database);
    if (!plan.Fits())
        return false;
    // Changed records take B's fields; the references to their parents stay A's.
    for (const TDifference& d : plan.Changes) {
        const size_t ia = size_t(d.A), ib = size_t(d.B);
        switch (d.Kind) {
        case TTable::LNB:
            a.LNBList[ia] = b.LNBs[ib];
            break;
        case TTable::SAT:
            a.SATList[ia] = b.SATs[ib];
            break;
        case TTable::TP: {
            const uint8_t satellite = a.TPList[ia].Satellite;
            a.TPList[ia] = b.TPs[ib];
            a.TPList[ia].Satellite = satellite;
            break;
        }
        case TTable::Channel: {
            const uint16_t tp = a.CHList[ia].TP;
            a.CHList[ia] = b.CHs[ib];
            a.CHList[ia].TP = tp;
            break;
        }
        case TTable::Settings:
            CopySettingsField(a.DevSettings, b.Settings, unsigned(d.B));
            break;
        default:
            break;
        }
    }
    // Where each satellite and transponder of the plan's numbering (A's records, then the
    // additions) ends up once the deletes are made; -1 for those that go.
    const unsigned satCount = a.SATCount, tpCount = a.TPCount;
    std::vector<int> satTo(satCount + plan.NewSATs.size(), 0);
    for (unsigned s : plan.DeleteSATs)
        if (s < satCount)
            satTo[s] = -1;
    int kept = 0;
    for (int& to : satTo)
        to = to < 0 ? -1 : kept++;
    const int satsGone = int(satTo.size()) - kept;
    std::vector<int> tpTo(tpCount + plan.NewTPs.size(), 0);
    for (unsigned t : plan.DeleteTPs)
        if (t < tpCount)
            tpTo[t] = -1;
    const auto satelliteGoes = [&](unsigned s) { return s < satTo.size() && satTo[s] < 0; };
    for (unsigned t = 0; t < tpCount; ++t)
        if (satelliteGoes(a.TPList[t].Satellite))
            tpTo[t] = -1;
    for (size_t k = 0; k < plan.NewTPs.size(); ++k)
        if (satelliteGoes(plan.NewTPs[k].Satellite))
            tpTo[tpCount + k] = -1;
    kept = 0;
    for (int& to : tpTo)
        to = to < 0 ? -1 : kept++;
    const int tpsGone = int(tpTo.size()) - kept;
    // A reference past the records moves down by the number that went, as the deletes
    // move it.
    const auto renumbered = [](const std::vector<int>& to, unsigned ref, int gone) {
        return ref < to.size() ? to[ref] : int(ref) - gone;
    };
    // The deletes first, so that a table at its room takes the additions in the room they
    // free: channels, transponders, then satellites from the last one, so that every
    // index still names the record it named when planned.
    DeleteChannels(a, plan.DeleteCHs);
    DeleteTPs(a, plan.DeleteTPs);
    for (auto s = plan.DeleteSATs.rbegin(); s != plan.DeleteSATs.rend(); ++s)
        DeleteSatellite(a, *s);
    // Then the additions, their references renumbered as the deletes renumbered the
    // records that stay (an addition whose parent went, goes with it).
    for (const TSATRec& s : plan.NewSATs)
        a.SATList[a.SATCount++] = s;
    for (size_t k = 0; k < plan.NewTPs.size(); ++k) {
        if (tpTo[tpCount + k] < 0)
            continue;
        TTPRec t = plan.NewTPs[k];
        t.Satellite = uint8_t(renumbered(satTo, t.Satellite, satsGone));
        a.TPList[a.TPCount++] = t;
    }
    for (TChannelRec c : plan.NewCHs) {
        const int tp = renumbered(tpTo, c.TP, tpsGone);
        if (tp < 0)
            continue;
        c.TP = uint16_t(tp);
        a.CHList[a.CHCount++] = c;
    }
    return true;
}
