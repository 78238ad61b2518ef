#include "uImportMerge.h"

#include "uCodePage.h"
#include "uDatabase.h"

#include <array>
#include <set>
#include <unordered_map>
#include <utility>

uint16_t OrbitOfPosition(int tenths, bool westZero) {
    const unsigned a = unsigned(tenths < 0 ? -tenths : tenths) & 0x7FFFu;
    return uint16_t(tenths >= 0 && !westZero ? a | 0x8000u : a);
}

uint16_t ThousandsRounded(uint64_t value) {
    constexpr uint64_t Largest = 65535u * 1000u + 499u; // still rounds to 65535
    if (value > Largest)
        return 0;
    return uint16_t((value + 500) / 1000);
}

namespace {

constexpr unsigned Polarities = 4;
constexpr uint16_t NearMHz = 2;

// Table transponders no entry has matched yet, by satellite and polarity, sorted by
// frequency and then by table index.
using TCandidates = std::set<std::pair<uint16_t, uint16_t>>;

struct TUpdate {
    unsigned Index;
    uint16_t Frequency;
    uint16_t SymbolRate;
};

class TMerge {
public:
    TMerge(const TTransponderList& list, const TImportOptions& options)
        : List(list), Options(options),
          CodePage(options.CodePage ? options.CodePage : AnsiCodePage()), SatCount(SATCount),
          TpCount(TPCount), FirstTpCount(TPCount), Candidates(MaxSAT * Polarities),
          Taken(MaxTP, 0) {
        for (unsigned s = 0; s < SATCount; ++s)
            SatOfOrbit.try_emplace(SATList[s].Orbit, int(s));
        for (unsigned t = 0; t < TPCount; ++t) {
            const TTPRec& tp = TPList[t];
            if (tp.Satellite < SATCount && tp.Polarity < Polarities)
                Candidates[tp.Satellite * Polarities + tp.Polarity].emplace(tp.Frequency,
                                                                            uint16_t(t));
        }
    }

    TImportPlan Run() {
        std::vector<int> removalRow(MaxSAT, -1); // the plan row that reports a satellite's removals
        for (size_t i = 0; i < List.Satellites.size(); ++i) {
            const TSourceSatellite& sat = List.Satellites[i];
            TSatellitePlan row;
            row.Selected =
                Options.Selected.empty() || (i < Options.Selected.size() && Options.Selected[i]);
            Resolve(sat, row);
            if (row.Selected) {
                if (row.Target < 0) {
                    ++Plan.SatellitesSkipped;
                    row.Transponders.Skipped = unsigned(sat.Transponders.size());
                } else {
                    row.IsNew ? ++Plan.SatellitesAdded : ++Plan.SatellitesMatched;
                    MergeTransponders(sat, unsigned(row.Target), row.Transponders);
                    if (removalRow[size_t(row.Target)] < 0)
                        removalRow[size_t(row.Target)] = int(i);
                }
            }
            Plan.Satellites.push_back(row);
        }
        if (Options.RemoveMissing) {
            for (unsigned t = 0; t < FirstTpCount; ++t) {
                const unsigned s = TPList[t].Satellite;
                if (Taken[t] || s >= MaxSAT || removalRow[s] < 0)
                    continue;
                Removals.push_back(t);
                ++Plan.Satellites[size_t(removalRow[s])].Transponders.Removed;
            }
        }
        for (const TSatellitePlan& row : Plan.Satellites) {
            TImportCounts& sum = Plan.Transponders;
            sum.Added += row.Transponders.Added;
            sum.Updated += row.Transponders.Updated;
            sum.Unchanged += row.Transponders.Unchanged;
            sum.Removed += row.Transponders.Removed;
            sum.Skipped += row.Transponders.Skipped;
        }
        return Plan;
    }

    // Makes the changes Run worked out.
    void Apply() const {
        for (const TSATRec& s : NewSatellites)
            SATList[SATCount++] = s;
        for (const TUpdate& u : Updates) {
            TPList[u.Index].Frequency = u.Frequency;
            TPList[u.Index].SymbolRate = u.SymbolRate;
        }
        for (const TTPRec& t : NewTransponders)
            TPList[TPCount++] = t;
        DeleteTPs(Removals);
    }

private:
    void Resolve(const TSourceSatellite& sat, TSatellitePlan& row) {
        if (!sat.HasPosition) {
            const int t = Options.TargetSatellite;
            row.Target = t >= 0 && unsigned(t) < SATCount ? t : -1;
            return;
        }
        const uint16_t orbit = OrbitOfPosition(sat.Position, sat.WestZero);
        if (auto it = SatOfOrbit.find(orbit); it != SatOfOrbit.end()) {
            row.Target = it->second;
            return;
        }
        row.IsNew = true;
        if (!row.Selected || SatCount >= SATInsertLimit)
            return; // an unselected new satellite is shown without an index
        TSATRec rec;
        StrToName16(TextToBytesTransliterated(sat.Name, CodePage), rec.Descr);
        rec.Orbit = orbit;
        NewSatellites.push_back(rec);
        row.Target = int(SatCount++);
        SatOfOrbit.emplace(orbit, row.Target);
    }

    void MergeTransponders(const TSourceSatellite& sat, unsigned target, TImportCounts& counts) {
        std::array<std::set<uint16_t>, Polarities> taken; // frequencies taken from this satellite
        for (const TSourceTransponder& src : sat.Transponders) {
            const uint16_t f = ThousandsRounded(src.FrequencyKHz);
            const uint16_t sr = ThousandsRounded(src.SymbolRate);
            if (f == 0 || sr == 0 || src.Polarity < 0 || unsigned(src.Polarity) >= Polarities) {
                ++counts.Skipped;
                continue;
            }
            const unsigned pol = unsigned(src.Polarity);
            if (IsNear(taken[pol], f))
                continue; // a multistream variant of an entry taken before
            taken[pol].insert(f);
            TCandidates& candidates = Candidates[target * Polarities + pol];
            if (auto match = Nearest(candidates, f); match != candidates.end()) {
                const unsigned index = match->second;
                candidates.erase(match);
                Taken[index] = 1;
                Match(index, f, sr, counts);
            } else if (TpCount < TPInsertLimit) {
                TTPRec rec;
                rec.Satellite = uint8_t(target);
                StrToName16(TextToBytesTransliterated(src.Network, CodePage), rec.Network);
                rec.Frequency = f;
                rec.SymbolRate = sr;
                rec.Polarity = uint8_t(pol);
                NewTransponders.push_back(rec);
                Taken[TpCount] = 1;
                candidates.emplace(f, uint16_t(TpCount));
                ++TpCount;
                ++counts.Added;
            } else {
                ++counts.Skipped;
            }
        }
    }

    static bool IsNear(const std::set<uint16_t>& frequencies, uint16_t f) {
        auto it = frequencies.lower_bound(f >= NearMHz ? uint16_t(f - NearMHz) : uint16_t(0));
        return it != frequencies.end() && *it <= unsigned(f) + NearMHz;
    }

    static TCandidates::iterator Nearest(TCandidates& candidates, uint16_t f) {
        auto best = candidates.end();
        unsigned bestDiff = NearMHz + 1;
        auto it = candidates.lower_bound({f >= NearMHz ? uint16_t(f - NearMHz) : uint16_t(0), 0});
        for (; it != candidates.end() && it->first <= unsigned(f) + NearMHz; ++it) {
            const unsigned diff = it->first > f ? it->first - f : f - it->first;
            if (diff < bestDiff || (diff == bestDiff && it->second < best->second)) {
                best = it;
                bestDiff = diff;
            }
        }
        return best;
    }

    void Match(unsigned index, uint16_t f, uint16_t sr, TImportCounts& counts) {
        if (index >= FirstTpCount) { // appended by this import
            TTPRec& rec = NewTransponders[index - FirstTpCount];
            if (rec.Frequency == f && rec.SymbolRate == sr) {
                ++counts.Unchanged;
            } else {
                rec.Frequency = f;
                rec.SymbolRate = sr;
                ++counts.Updated;
            }
            return;
        }
        const TTPRec& rec = TPList[index];
        if (rec.Frequency == f && rec.SymbolRate == sr) {
            ++counts.Unchanged;
        } else {
            Updates.push_back({index, f, sr});
            ++counts.Updated;
        }
    }

    const TTransponderList& List;
    const TImportOptions& Options;
    const int CodePage;
    unsigned SatCount;
    unsigned TpCount;
    const unsigned FirstTpCount;
    std::unordered_map<uint16_t, int> SatOfOrbit;
    std::vector<TCandidates> Candidates;
    std::vector<uint8_t> Taken; // per table index: matched or appended by this import

    TImportPlan Plan;
    std::vector<TSATRec> NewSatellites;
    std::vector<TUpdate> Updates;
    std::vector<TTPRec> NewTransponders;
    std::vector<unsigned> Removals;
};

} // namespace

TImportPlan PlanImport(const TTransponderList& list, const TImportOptions& options) {
    return TMerge(list, options).Run();
}

TImportPlan ApplyImport(const TTransponderList& list, const TImportOptions& options) {
    TMerge merge(list, options);
    TImportPlan plan = merge.Run();
    merge.Apply();
    return plan;
}
