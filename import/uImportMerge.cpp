/*
 * Plans and applies the merge of a transponder list into the satellite, transponder and channel
 * tables. TMerge only reads the database. Its constructor indexes the existing satellites by Orbit
 * and the existing transponders by satellite and polarity. Run walks the list's satellites, then
 * their entries, then the services, and records every change in its own vectors while counting it
 * in the plan. Apply replays those vectors on a database, so it must come after Run and be given
 * the tables in the state Run saw, because appended records take the indices Run assigned.
 */
#include "uImportMerge.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uTransponderPairing.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// The magnitude is kept to 15 bits and bit 15 marks East; westZero lets position 0 count as West.
// Example: 192 (19.2E) gives 0x80C0 = 32960, -50 gives 50, and 0 gives 32768 unless westZero is
// set.
uint16_t OrbitOfPosition(int tenths, bool westZero) {
    const unsigned a = unsigned(tenths < 0 ? -tenths : tenths) & 0x7FFFu;
    return uint16_t(tenths >= 0 && !westZero ? a | 0x8000u : a);
}

bool TargetFromListName(const TDatabase& db, const TTransponderList& list,
                        std::string_view fileName, TImportOptions& options, int& tenths,
                        bool& west) {
    // The outputs are reset even when no position is found.
    tenths = 0;
    west = false;
    const TSourceSatellite* sat = list.Satellites.empty() ? nullptr : &list.Satellites[0];
    // The file name wins. The first satellite's hint is used only when the name gives no position,
    // and a negative hint counts as West.
    bool found = FindPositionInText(fileName, tenths, west);
    if (!found && sat && sat->HasHintPosition) {
        tenths = sat->HintPosition;
        west = sat->HintWestZero || tenths < 0;
        found = true;
    }
    if (!found)
        return false;
    // Only a zero position keeps the West flag separately, since any other position carries its
    // side in its sign.
    const uint16_t orbit = OrbitOfPosition(tenths, west && tenths == 0);
    // Both target fields are reset before the search. A match leaves NewTarget false, and a miss
    // leaves TargetSatellite at -1.
    options.TargetSatellite = -1;
    options.NewTarget = false;
    // The scan stops at MaxSAT even if SATCount is larger, and takes the lowest index with that
    // Orbit.
    for (int s = 0; s < int(std::min<unsigned>(db.SATCount, MaxSAT)); ++s)
        if (db.SATList[size_t(s)].Orbit == orbit) {
            options.TargetSatellite = s;
            return true;
        }
    options.NewTarget = true;
    options.NewTargetPosition = tenths;
    options.NewTargetWestZero = west && tenths == 0;
    return true;
}

uint16_t ThousandsRounded(uint64_t value) {
    constexpr uint64_t Largest = 65535u * 1000u + 499u; // still rounds to 65535
    // From 65535500 up the result would round to 65536 and wrap, so it becomes 0, which callers
    // treat as unusable. Example: 11493750 kHz gives (11493750 + 500) / 1000 = 11494; a value of
    // 499 also gives 0.
    if (value > Largest)
        return 0;
    return uint16_t((value + 500) / 1000);
}

std::string ChannelNameBytes(const QString& name, int codePage) {
    QString clean;
    clean.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // C0 and C1 controls are dropped before trimming, so blanks left beside a dropped mark are
        // trimmed too; DEL (0x7F) is kept.
        if (u < 0x20 || (u >= 0x80 && u <= 0x9F))
            continue; // control characters, the emphasis marks U+0086/U+0087 among them
        clean += c;
    }
    std::string bytes = TextToBytesTransliterated(clean.trimmed(), codePage);
    if (bytes.size() > 15)
        bytes.resize(15); // a blank left at the cut stays
    return bytes;
}

namespace {

// Candidate sets are indexed satellite * 4 + polarity, so a transponder or entry with polarity 4
// or more never takes part.
constexpr unsigned Polarities = 4;

// Table transponders no entry has matched yet, by satellite and polarity, sorted by
// frequency and then by table index.
using TCandidates = std::set<std::pair<uint16_t, uint16_t>>;

// A pending change of frequency and symbol rate for a transponder already in the table, found by
// its TPList index.
struct TUpdate {
    unsigned Index;
    uint16_t Frequency;
    uint16_t SymbolRate;
};

class TMerge {
public:
    // SatCount and TpCount grow as records are planned, while FirstTpCount stays the table's size
    // before the import, so any index at or above it refers to NewTransponders.
    TMerge(const TDatabase& database, const TTransponderList& list, const TImportOptions& options)
        : db(database), List(list), Options(options),
          CodePage(options.CodePage ? options.CodePage : AnsiCodePage()), SatCount(db.SATCount),
          TpCount(db.TPCount), FirstTpCount(db.TPCount), Candidates(MaxSAT * Polarities),
          Taken(MaxTP, 0) {
        // try_emplace keeps the first satellite with a given Orbit, so duplicate orbits in the
        // table resolve to the lowest index.
        for (unsigned s = 0; s < db.SATCount; ++s)
            SatOfOrbit.try_emplace(db.SATList[s].Orbit, int(s));
        // Only transponders with a satellite below SATCount and a polarity below 4 become
        // candidates; each set orders them by frequency, then by index.
        for (unsigned t = 0; t < db.TPCount; ++t) {
            const TTPRec& tp = db.TPList[t];
            if (tp.Satellite < db.SATCount && tp.Polarity < Polarities)
                Candidates[tp.Satellite * Polarities + tp.Polarity].emplace(tp.Frequency,
                                                                            uint16_t(t));
        }
    }

    TImportPlan Run() {
        // Per satellite number a transponder can hold (one byte): the plan row that reports
        // the satellite's removals, -1 for none.
        std::vector<int> removalRow(256, -1);
        // Every list satellite gets a vector of -1 entries, even one that is unselected or
        // skipped, so MergeChannels can index it by satellite and transponder.
        TpOfSource.resize(List.Satellites.size());
        for (size_t i = 0; i < List.Satellites.size(); ++i) {
            const TSourceSatellite& sat = List.Satellites[i];
            TSatellitePlan row;
            // When flags are given, a satellite whose index lies beyond them counts as unselected.
            row.Selected =
                Options.Selected.empty() || (i < Options.Selected.size() && Options.Selected[i]);
            Resolve(sat, row);
            std::vector<int>& tpOf = TpOfSource[i];
            tpOf.assign(sat.Transponders.size(), -1);
            if (row.Selected) {
                if (row.Target < 0) {
                    ++Plan.SatellitesSkipped;
                    row.Transponders.Skipped = unsigned(sat.Transponders.size());
                } else {
                    row.IsNew ? ++Plan.SatellitesAdded : ++Plan.SatellitesMatched;
                    MergeTransponders(sat, unsigned(row.Target), row, tpOf);
                    // Several list satellites can share one target; the first of them is the row
                    // that reports the target's removals.
                    if (removalRow[size_t(row.Target)] < 0)
                        removalRow[size_t(row.Target)] = int(i);
                }
            }
            Plan.Satellites.push_back(std::move(row));
        }
        if (Options.RemoveMissing) {
            // The transponders of the imported satellites that no entry took, and the
            // channels on them, counted on the row that reports the satellite. Thousands
            // may go, in no order: each transponder is written to the list and the place
            // moves on only for those that go, without a branch per record.
            Removals.resize(FirstTpCount);
            size_t n = 0;
            for (unsigned t = 0; t < FirstTpCount; ++t) {
                Removals[n] = t;
                // n advances only when the transponder is untaken and its satellite has a removal
                // row. Since n never exceeds t, every write stays within the FirstTpCount slots,
                // and the kept indices come out ascending.
                n += unsigned(Taken[t] == 0) & unsigned(removalRow[db.TPList[t].Satellite] >= 0);
            }
            Removals.resize(n);
            std::vector<unsigned> channelsOn(FirstTpCount + 1, 0); // one more: beyond the table
            // The channel count is skipped entirely when nothing is removed. A TP at or past
            // FirstTpCount lands in the extra slot, which no removal reads.
            for (unsigned c = 0; c < db.CHCount && !Removals.empty(); ++c)
                ++channelsOn[std::min<unsigned>(db.CHList[c].TP, FirstTpCount)];
            for (const unsigned t : Removals) {
                TSatellitePlan& row = Plan.Satellites[size_t(removalRow[db.TPList[t].Satellite])];
                ++row.Transponders.Removed;
                row.ChannelsWithRemovedTransponders += channelsOn[t];
                row.Channels.Removed += channelsOn[t];
            }
        }
        Plan.HasChannels = List.HasChannels();
        // MergeChannels counts further removals, but only on taken transponders, so they never
        // overlap the channels counted above on untaken ones.
        if (Plan.HasChannels)
            MergeChannels(removalRow);
        for (const TSatellitePlan& row : Plan.Satellites) {
            Add(Plan.Transponders, row.Transponders);
            Add(Plan.Channels, row.Channels);
            Plan.ChannelsWithRemovedTransponders += row.ChannelsWithRemovedTransponders;
        }
        // Services without a satellite row appear only in the total, not on any row.
        Plan.Channels.Skipped += UnplacedSkipped;
        // Run is called once, and Apply needs only the records worked out: the plan with
        // its thousands of changes moves out rather than being copied.
        return std::move(Plan);
    }

    // Makes the changes Run worked out on `target`, the database it was planned on.
    void Apply(TDatabase& target) const {
        // New records go at SATCount, TPCount and CHCount, so those counts must equal the ones Run
        // started from for the planned indices to hold.
        for (const TSATRec& s : NewSatellites)
            target.SATList[target.SATCount++] = s;
        for (const TUpdate& u : Updates) {
            target.TPList[u.Index].Frequency = u.Frequency;
            target.TPList[u.Index].SymbolRate = u.SymbolRate;
        }
        for (const TTPRec& t : NewTransponders)
            target.TPList[target.TPCount++] = t;
        for (const auto& [index, rec] : ChannelUpdates)
            target.CHList[index] = rec;
        for (const TChannelRec& c : NewChannels)
            target.CHList[target.CHCount++] = c;
        // Channels first: their indices are those of the table before any removal.
        DeleteChannels(target, ChannelRemovals);
        // Removals holds ascending table indices from before the import; the transponders appended
        // here all sit above them.
        DeleteTPs(target, Removals);
    }

private:
    void Resolve(const TSourceSatellite& sat, TSatellitePlan& row) {
        // A listed position that cannot be used leaves Target at -1 and flags the row instead.
        if (sat.HasPosition && !sat.PositionUsable) {
            row.NoPosition = true;
            return;
        }
        int position = sat.Position;
        bool westZero = sat.WestZero;
        // A list without positions takes TargetSatellite when it is in range. Failing that, with
        // NewTarget set, it resolves the options' position like a listed one, which may find or
        // create a satellite.
        if (!sat.HasPosition) {
            const int t = Options.TargetSatellite;
            row.Target = t >= 0 && unsigned(t) < db.SATCount ? t : -1;
            if (row.Target >= 0 || !Options.NewTarget)
                return;
            position = Options.NewTargetPosition;
            westZero = Options.NewTargetWestZero;
        }
        const uint16_t orbit = OrbitOfPosition(position, westZero);
        // SatOfOrbit includes the satellites this import appended, so two list satellites at one
        // position share one new satellite.
        if (auto it = SatOfOrbit.find(orbit); it != SatOfOrbit.end()) {
            row.Target = it->second;
            return;
        }
        row.IsNew = true;
        // Here IsNew stays true with Target at -1, so Run counts a selected row as skipped.
        if (!row.Selected || SatCount >= SATInsertLimit)
            return; // an unselected new satellite is shown without an index
        TSATRec rec;
        // A list without a name of its own (dvbv5) names the satellite by its position.
        const QString name =
            sat.Name.isEmpty() ? QString::fromStdString(PositionText(position)) : sat.Name;
        StrToName16(TextToBytesTransliterated(name, CodePage), rec.Descr);
        rec.Orbit = orbit;
        NewSatellites.push_back(rec);
        // The new satellite takes the next free index, which is where Apply appends it.
        row.Target = int(SatCount++);
        SatOfOrbit.emplace(orbit, row.Target);
    }

    // Each entry, in list order, is rounded to the table's units and then handled in one of three
    // ways: it joins an earlier entry within the pairing window, it matches the nearest free
    // candidate, or it is appended while there is room. tpOf records the resulting table index, or
    // -1.
    void MergeTransponders(const TSourceSatellite& sat, unsigned target, TSatellitePlan& row,
                           std::vector<int>& tpOf) {
        TImportCounts& counts = row.Transponders;
        // The frequencies taken from this satellite, with the table transponder each went to.
        std::array<std::map<uint16_t, int>, Polarities> taken;
        for (size_t i = 0; i < sat.Transponders.size(); ++i) {
            const TSourceTransponder& src = sat.Transponders[i];
            const uint16_t f = ThousandsRounded(src.FrequencyKHz);
            const uint16_t sr = ThousandsRounded(src.SymbolRate);
            if (f == 0 || sr == 0 || src.Polarity < 0 || unsigned(src.Polarity) >= Polarities) {
                ++counts.Skipped;
                continue;
            }
            const unsigned pol = unsigned(src.Polarity);
            if (const auto twin = NearIn(taken[pol], f); twin != taken[pol].end()) {
                tpOf[i] = twin->second; // a multistream variant of an entry taken before
                ++counts.Merged;
                continue;
            }
            // The frequency is recorded as -1 before matching. Even an entry skipped for a full
            // table therefore makes later twins within its window resolve to -1.
            int& meter = taken[pol][f];
            meter = -1;
            TCandidates& candidates = Candidates[target * Polarities + pol];
            if (auto match = Nearest(candidates, f); match != candidates.end()) {
                const unsigned index = match->second;
                // Erasing the candidate lets a table transponder match at most one entry, even
                // across list satellites that share the target.
                candidates.erase(match);
                Taken[index] = 1;
                Match(index, f, sr, row);
                meter = int(index);
            } else if (TpCount < TPInsertLimit) {
                TTPRec rec;
                rec.Satellite = uint8_t(target);
                StrToName16(TextToBytesTransliterated(src.Network, CodePage), rec.Network);
                rec.Frequency = f;
                rec.SymbolRate = sr;
                rec.Polarity = uint8_t(pol);
                NewTransponders.push_back(rec);
                Taken[TpCount] = 1;
                // The appended transponder becomes a candidate. An entry of another list satellite
                // with the same target can then match it and change it through Match.
                candidates.emplace(f, uint16_t(TpCount));
                meter = int(TpCount);
                ++TpCount;
                ++counts.Added;
            } else {
                ++counts.Skipped;
            }
            tpOf[i] = meter;
        }
    }

    // Returns the lowest taken frequency inside f's pairing window, which is not necessarily the
    // closest one.
    static std::map<uint16_t, int>::const_iterator NearIn(const std::map<uint16_t, int>& taken,
                                                          uint16_t f) {
        auto it = taken.lower_bound(uint16_t(LowestPairingFrequency(f)));
        return it != taken.end() && it->first <= HighestPairingFrequency(f) ? it : taken.end();
    }

    // The search starts at (lowest pairing frequency, index 0), so every candidate at that
    // frequency is included; each iterator is turned into a TPairingCandidate for
    // NearestTransponder.
    static TCandidates::iterator Nearest(TCandidates& candidates, uint16_t f) {
        return NearestTransponder(f,
                                  candidates.lower_bound({uint16_t(LowestPairingFrequency(f)), 0}),
                                  candidates.end(), [](TCandidates::iterator it) {
                                      return TPairingCandidate{it->first, it->second};
                                  });
    }

    void Match(unsigned index, uint16_t f, uint16_t sr, TSatellitePlan& row) {
        TImportCounts& counts = row.Transponders;
        // Such an index sits at NewTransponders[index - FirstTpCount], because each append pushes
        // one record and increments TpCount. Its pending record is edited in place instead of
        // queuing an update.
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
        const TTPRec& rec = db.TPList[index];
        if (rec.Frequency == f && rec.SymbolRate == sr) {
            ++counts.Unchanged;
        } else {
            // An existing record is queued only when a value differs.
            Updates.push_back({index, f, sr});
            ++counts.Updated;
        }
    }

    static void Add(TImportCounts& sum, const TImportCounts& c) {
        sum.Added += c.Added;
        sum.Updated += c.Updated;
        sum.Unchanged += c.Unchanged;
        sum.Removed += c.Removed;
        sum.Skipped += c.Skipped;
        sum.Merged += c.Merged;
    }

    // The transponder goes in the high 16 bits and the SID in the low 16. Callers pass SIDs from 1
    // to 0xFFFF, so no real key is 0. Example: TP 5 with SID 0x1234 gives 0x00051234.
    static uint32_t PairKey(unsigned tp, unsigned sid) { return uint32_t(tp) << 16 | sid; }

    // The values a service gives a channel: the fields the list carries, the others as
    // `rec` has them.
    void SetFields(const TSourceService& svc, TChannelRec& rec, bool name) const {
        if (name)
            StrToName16(ChannelNameBytes(svc.Name, CodePage), rec.Channel);
        // Radio is always set from the kind; every other field is written only when its Carried
        // bit is set.
        rec.Radio = svc.Kind == TServiceKind::Radio ? 1 : 0;
        if (svc.Carried & CarriesEncrypted)
            rec.Encrypted = svc.Encrypted;
        if (svc.Carried & CarriesVideoPID)
            rec.VideoPID = svc.VideoPID;
        if (svc.Carried & CarriesPCRPID)
            rec.PCRPID = svc.PCRPID;
        if (svc.Carried & CarriesVideoCodec)
            rec.VideoCodec = svc.VideoCodec;
        if (svc.Carried & CarriesAudio) {
            rec.AudioPID = svc.AudioPID;
            rec.AudioCodec = svc.AudioCodec;
        }
    }

    void MergeChannels(const std::vector<int>& removalRow) {
        const unsigned firstChCount = db.CHCount;
        std::unordered_map<uint32_t, unsigned> firstChannel; // (TP, SID): first in table order
        firstChannel.reserve(firstChCount);
        // Only channels on transponders of the original table are indexed, and try_emplace keeps
        // the first channel in table order for each pair.
        for (unsigned c = 0; c < firstChCount; ++c)
            if (db.CHList[c].TP < FirstTpCount)
                firstChannel.try_emplace(PairKey(db.CHList[c].TP, db.CHList[c].SID), c);
        // claimed holds the pairs a service has matched or added. held holds every pair a service
        // resolved to, skipped or not, and only held protects a channel from removal.
        std::unordered_set<uint32_t> claimed, held;
        unsigned chCount = firstChCount;
        for (size_t i = 0; i < List.Services.size(); ++i) {
            const TSourceService& svc = List.Services[i];
            const bool placed = svc.Satellite < List.Satellites.size();
            // row is null for a service without a list satellite. Its tp then stays -1, so every
            // branch that dereferences row belongs to a placed service.
            TSatellitePlan* row = placed ? &Plan.Satellites[svc.Satellite] : nullptr;
            if (row && !row->Selected)
                continue; // an unselected satellite is not counted
            int tp = -1;
            if (placed && svc.Transponder < TpOfSource[svc.Satellite].size())
                tp = TpOfSource[svc.Satellite][svc.Transponder];
            const bool sidOk = svc.SID != 0 && svc.SID <= 0xFFFF;
            // Key 0 means the service has no pair.
            const uint32_t key = tp >= 0 && sidOk ? PairKey(unsigned(tp), svc.SID) : 0;
            if (tp >= 0 && sidOk)
                held.insert(key);
            auto skip = [&](TServiceSkip reason) {
                ++(row ? row->Channels.Skipped : UnplacedSkipped);
                Plan.SkippedServices.push_back({uint32_t(i), reason});
            };
            if (!sidOk) {
                skip(TServiceSkip::NoSid);
            } else if (svc.Kind == TServiceKind::NotTvOrRadio) {
                skip(TServiceSkip::NotTvOrRadio);
            } else if (svc.Kind == TServiceKind::Hevc) {
                skip(TServiceSkip::Hevc);
            } else if (tp < 0) {
                skip(TServiceSkip::NoTransponder);
            } else if (claimed.count(key)) {
                skip(TServiceSkip::Duplicate);
            } else if (auto match = firstChannel.find(key); match != firstChannel.end()) {
                claimed.insert(key);
                TChannelRec rec = db.CHList[match->second];
                SetFields(svc, rec, !Options.KeepNames);
                // Comparing with the original record tells an update from an unchanged match, and
                // only changed records are queued.
                if (rec == db.CHList[match->second]) {
                    ++row->Channels.Unchanged;
                } else {
                    ChannelUpdates.emplace_back(match->second, rec);
                    ++row->Channels.Updated;
                }
            } else if (chCount >= CHInsertLimit) {
                skip(TServiceSkip::TableFull);
            } else {
                claimed.insert(key);
                TChannelRec rec;
                rec.TP = uint16_t(tp);
                rec.SID = uint16_t(svc.SID);
                SetFields(svc, rec, true);
                NewChannels.push_back(rec);
                ++chCount;
                ++row->Channels.Added;
            }
        }
        if (!Options.RemoveMissing)
            return;
        for (unsigned c = 0; c < firstChCount; ++c) {
            const unsigned t = db.CHList[c].TP;
            // Only channels on transponders this import took are checked here. Channels on untaken
            // transponders were counted in Run and go with their transponder in DeleteTPs.
            if (t >= FirstTpCount || !Taken[t] || held.count(PairKey(t, db.CHList[c].SID)))
                continue;
            const unsigned s = db.TPList[t].Satellite;
            // The transponder's satellite must be an imported target; channels on other satellites
            // are kept.
            if (s >= MaxSAT || removalRow[s] < 0)
                continue;
            ChannelRemovals.push_back(c);
            ++Plan.Satellites[size_t(removalRow[s])].Channels.Removed;
        }
    }

    const TDatabase& db;
    const TTransponderList& List;
    const TImportOptions& Options;
    const int CodePage;
    unsigned SatCount;
    unsigned TpCount;
    const unsigned FirstTpCount;
    // Orbit to satellite index, including the satellites this import plans to append.
    std::unordered_map<uint16_t, int> SatOfOrbit;
    std::vector<TCandidates> Candidates;
    std::vector<uint8_t> Taken; // per table index: matched or appended by this import

    TImportPlan Plan;
    std::vector<TSATRec> NewSatellites;
    std::vector<TUpdate> Updates;
    std::vector<TTPRec> NewTransponders;
    std::vector<unsigned> Removals;
    // Per list satellite and transponder: the table transponder it went to, or -1.
    std::vector<std::vector<int>> TpOfSource;
    // The table index and new record of each matched channel that changes.
    std::vector<std::pair<unsigned, TChannelRec>> ChannelUpdates;
    std::vector<TChannelRec> NewChannels;
    std::vector<unsigned> ChannelRemovals;
    unsigned UnplacedSkipped = 0; // services of transponders the list does not have
};

} // namespace

// Runs on a temporary TMerge and returns only the plan; the database is only read.
TImportPlan PlanImport(const TDatabase& db, const TTransponderList& list,
                       const TImportOptions& options) {
    return TMerge(db, list, options).Run();
}

TImportPlan ApplyImport(TDatabase& db, const TTransponderList& list,
                        const TImportOptions& options) {
    // Run reads the database through its reference before Apply writes to it, so the returned plan
    // describes the tables as they were.
    TMerge merge(db, list, options);
    TImportPlan plan = merge.Run();
    merge.Apply(db);
    return plan;
}

// Only selected rows with a target below satCount are marked. Satellites appended by the import
// get indices at or above the count before the import, so they are left out when satCount is that
// count.
std::vector<uint8_t> SatellitesChanged(const TImportPlan& plan, unsigned satCount) {
    std::vector<uint8_t> changed(satCount, 0);
    for (const TSatellitePlan& row : plan.Satellites)
        if (row.Selected && row.Target >= 0 && unsigned(row.Target) < satCount)
            changed[size_t(row.Target)] = 1;
    return changed;
}
