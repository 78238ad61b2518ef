// Transponder lists: a satellites.xml of 200 satellites and 3,500 transponders read and
// merged into a full database, beside parsing the same file with libxml2 alone. Channel
// lists: a lamedb of 10,000 services read, planned and applied into a full database, beside
// reading the same file with the lamedb reader alone; a Neutrino services.xml of 50 MB read
// beside a lamedb of the same size.
#include "BenchHarness.h"
#include "BigLists.h"
#include "DatabaseState.h"
#include "uCompare.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uTransponderList.h"

#include <libxml/parser.h>
#include <memory>

#include <cstdio>
#include <random>
#include <string>

namespace {

// The database these figures work on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

constexpr unsigned ListSatellites = 200;
constexpr unsigned ListTransponders = 3500;

// 248 satellites, 6000 transponders, 10000 channels; satellite i at 0.1 * (i + 1) East,
// its transponders spread over the band in steps of 5 MHz.
void FillFullDatabase() {
    FillRandomDatabase(Db(), SATInsertLimit, TPInsertLimit, CHInsertLimit, 5, false);
    for (unsigned i = 0; i < Db().SATCount; ++i)
        Db().SATList[i].Orbit = uint16_t(0x8000 | (i + 1));
    std::mt19937 rng(9);
    for (unsigned i = 0; i < Db().TPCount; ++i) {
        Db().TPList[i].Frequency = uint16_t(10700 + 5 * (rng() % 400));
        Db().TPList[i].SymbolRate = 27500;
        Db().TPList[i].Polarity = uint8_t(rng() % 2);
    }
}

// Entries on the database's satellites: most within 1 MHz of a transponder the satellite
// has (some with another symbol rate), the rest 3 MHz off or on the other polarization;
// in kHz as the lists give them. The full table has no room for new transponders.
const std::string& ListXml() {
    static const std::string xml = [] {
        FillFullDatabase();
        std::vector<std::vector<unsigned>> own(Db().SATCount);
        for (unsigned i = 0; i < Db().TPCount; ++i)
            own[Db().TPList[i].Satellite].push_back(i);
        std::mt19937 rng(21);
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n";
        for (unsigned s = 0; s < ListSatellites; ++s) {
            out += "\t<sat name=\"Satellite " + std::to_string(s) + "\" flags=\"1\" position=\"" +
                   std::to_string(s + 1) + "\">\n";
            for (unsigned k = 0; k < ListTransponders / ListSatellites; ++k) {
                const std::vector<unsigned>& mine = own[s];
                const TTPRec& near = Db().TPList[mine.empty() ? 0 : mine[rng() % mine.size()]];
                const unsigned mhz = near.Frequency + (k % 3 == 2 ? 3 : rng() % 2);
                const unsigned sr = k % 5 == 0 ? 30000 : 27500;
                out += "\t\t<transponder frequency=\"" + std::to_string(mhz * 1000 + rng() % 400) +
                       "\" symbol_rate=\"" + std::to_string(sr * 1000) + "\" polarization=\"" +
                       std::to_string(k % 4 == 3 ? rng() % 2 : 1u - near.Polarity) +
                       "\" fec_inner=\"3\" inversion=\"2\" modulation=\"2\" system=\"1\"/>\n";
            }
            out += "\t</sat>\n";
        }
        return out + "</satellites>\n";
    }();
    return xml;
}

std::span<const uint8_t> ListBytes() {
    const std::string& xml = ListXml();
    return {reinterpret_cast<const uint8_t*>(xml.data()), xml.size()};
}

void ImportList() {
    const TListReadResult read = ReadSatellitesXml(ListBytes());
    const TImportPlan plan = ApplyImport(Db(), read.List, {});
    BenchKeep(&plan);
}

void ParseOnly() {
    const std::string& xml = ListXml();
    xmlDocPtr doc =
        xmlReadMemory(xml.data(), int(xml.size()), "satellites.xml", nullptr, XML_PARSE_NONET);
    BenchKeep(doc);
    xmlFreeDoc(doc);
}

TRegisterBench ImportFigure({"import satellites.xml 200/3500 (full db)",
                             [] {
                                 ListXml();
                                 FillFullDatabase();
                             },
                             ImportList, nullptr, ParseOnly, 15});

// A lamedb (version 4) of 500 transponders of the database's satellites with 20 services
// each: the channels the database has on that transponder first (matched, some updated),
// then new SIDs (skipped: the channel table is full), with cached PIDs, a few scrambled.
constexpr unsigned LamedbTransponders = 500;
constexpr unsigned ServicesPerTransponder = 20;

const std::string& Lamedb() {
    static const std::string text = [] {
        FillFullDatabase();
        std::vector<std::vector<unsigned>> channelsOf(Db().TPCount);
        for (unsigned c = 0; c < Db().CHCount; ++c)
            if (Db().CHList[c].TP < Db().TPCount)
                channelsOf[Db().CHList[c].TP].push_back(c);
        std::string tps = "eDVB services /4/\ntransponders\n", services = "services\n";
        char line[160];
        for (unsigned k = 0; k < LamedbTransponders; ++k) {
            const unsigned t = k * (Db().TPCount / LamedbTransponders);
            const TTPRec& tp = Db().TPList[t];
            const int orbit = int(Db().SATList[tp.Satellite].Orbit & 0x7FFF);
            const unsigned ns = unsigned(orbit) << 16;
            std::snprintf(line, sizeof line, "%08x:%04x:0001\n\ts %u:%u:%u:2:%d:2:0\n/\n", ns, k,
                          tp.Frequency * 1000u, tp.SymbolRate * 1000u, tp.Polarity == 1 ? 0u : 1u,
                          orbit);
            tps += line;
            for (unsigned i = 0; i < ServicesPerTransponder; ++i) {
                const unsigned sid = i < channelsOf[t].size() ? Db().CHList[channelsOf[t][i]].SID
                                                              : 0x4000 + k * 32 + i;
                std::snprintf(line, sizeof line,
                              "%04x:%08x:%04x:0001:%u:0\nService %u\np:Provider,c:00%04x,"
                              "c:01%04x,c:03%04x%s\n",
                              sid, ns, k, i % 7 == 6 ? 2u : 25u, k * 32 + i, 100 + i, 200 + i,
                              100 + i, i % 5 == 0 ? ",C:0100" : "");
                services += line;
            }
        }
        return tps + "end\n" + services + "end\n";
    }();
    return text;
}

std::span<const uint8_t> LamedbBytes() {
    const std::string& text = Lamedb();
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void ImportLamedb() {
    const TListReadResult read = ReadLamedb(LamedbBytes());
    const TImportPlan plan = ApplyImport(Db(), read.List, {});
    BenchKeep(&plan);
}

void ReadLamedbOnly() {
    const TListReadResult read = ReadLamedb(LamedbBytes());
    BenchKeep(&read);
}

TRegisterBench LamedbFigure({"import lamedb 10000 services (full db)",
                             [] {
                                 Lamedb();
                                 FillFullDatabase();
                             },
                             ImportLamedb, nullptr, ReadLamedbOnly, 15});

// The import window's work when it opens or an option changes: the import applied to a copy
// of the database (with the removal, so that what the list no longer has shows) and the
// comparison of the two as the window makes it (only the satellites the import changes
// looked at), beside the import alone on a copy.
void ImportIntoCopy(const TTransponderList& list, bool compare, bool removal = false) {
    auto copy = std::make_unique<TDatabase>(Db());
    TImportOptions options;
    options.RemoveMissing = compare || removal;
    const TImportPlan plan = ApplyImport(*copy, list, options);
    BenchKeep(&plan);
    if (compare) {
        const std::vector<uint8_t> changed = SatellitesChanged(plan, Db().SATCount);
        const TComparison cmp = CompareDatabases(Db(), *copy, {changed, plan.HasChannels});
        BenchKeep(&cmp);
    }
}

const TTransponderList& ReadOnce(bool lamedb) {
    static const TListReadResult xml = ReadSatellitesXml(ListBytes());
    static const TListReadResult services = ReadLamedb(LamedbBytes());
    return lamedb ? services.List : xml.List;
}

void SetupWindowFigure() {
    ListXml();
    Lamedb();
    FillFullDatabase();
    ReadOnce(false);
}

TRegisterBench WindowXmlFigure({"import window satellites.xml 200/3500: copy+compare (import)",
                                SetupWindowFigure, [] { ImportIntoCopy(ReadOnce(false), true); },
                                nullptr, [] { ImportIntoCopy(ReadOnce(false), false); }, 15});
// The same with "Remove what the list no longer has" chosen: the import alone removes too.
TRegisterBench
    WindowXmlRemovalFigure({"import window satellites.xml 200/3500, removal: copy+compare (import)",
                            SetupWindowFigure, [] { ImportIntoCopy(ReadOnce(false), true); },
                            nullptr, [] { ImportIntoCopy(ReadOnce(false), false, true); }, 15});
TRegisterBench WindowLamedbFigure({"import window lamedb 10000: copy+compare (import)",
                                   SetupWindowFigure, [] { ImportIntoCopy(ReadOnce(true), true); },
                                   nullptr, [] { ImportIntoCopy(ReadOnce(true), false); }, 15});

// The XML reader against the lamedb reader on lists of the same size (50 MB): a services.xml
// read as a stream should take about the time per MB of the line reader.
constexpr size_t BigListBytes = 50u << 20;

const std::string& BigServices() {
    static const std::string text = BigServicesXml(BigListBytes);
    return text;
}

const std::string& BigLamedbText() {
    static const std::string text = BigLamedb(BigServicesXml(BigListBytes).size());
    return text;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TRegisterBench BigListFigure({"read services.xml 50 MB (lamedb 50 MB)", [] { BigServices(); },
                              [] {
                                  const TListReadResult read = ReadNeutrino(BytesOf(BigServices()));
                                  BenchKeep(&read);
                              },
                              [] { BigLamedbText(); },
                              [] {
                                  const TListReadResult read = ReadLamedb(BytesOf(BigLamedbText()));
                                  BenchKeep(&read);
                              },
                              3});

} // namespace
