// Transponder lists: a satellites.xml of 200 satellites and 3,500 transponders read and
// merged into a full database, beside parsing the same file with libxml2 alone.
#include "BenchHarness.h"
#include "DatabaseState.h"
#include "uDatabase.h"
#include "uImportMerge.h"
#include "uTransponderList.h"

#include <libxml/parser.h>

#include <random>
#include <string>

namespace {

constexpr unsigned ListSatellites = 200;
constexpr unsigned ListTransponders = 3500;

// 248 satellites, 6000 transponders, 10000 channels; satellite i at 0.1 * (i + 1) East,
// its transponders spread over the band in steps of 5 MHz.
void FillFullDatabase() {
    FillRandomDatabase(SATInsertLimit, TPInsertLimit, CHInsertLimit, 5, false);
    for (unsigned i = 0; i < SATCount; ++i)
        SATList[i].Orbit = uint16_t(0x8000 | (i + 1));
    std::mt19937 rng(9);
    for (unsigned i = 0; i < TPCount; ++i) {
        TPList[i].Frequency = uint16_t(10700 + 5 * (rng() % 400));
        TPList[i].SymbolRate = 27500;
        TPList[i].Polarity = uint8_t(rng() % 2);
    }
}

// Entries on the database's satellites: most within 1 MHz of a transponder the satellite
// has (some with another symbol rate), the rest 3 MHz off or on the other polarization;
// in kHz as the lists give them. The full table has no room for new transponders.
const std::string& ListXml() {
    static const std::string xml = [] {
        FillFullDatabase();
        std::vector<std::vector<unsigned>> own(SATCount);
        for (unsigned i = 0; i < TPCount; ++i)
            own[TPList[i].Satellite].push_back(i);
        std::mt19937 rng(21);
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n";
        for (unsigned s = 0; s < ListSatellites; ++s) {
            out += "\t<sat name=\"Satellite " + std::to_string(s) + "\" flags=\"1\" position=\"" +
                   std::to_string(s + 1) + "\">\n";
            for (unsigned k = 0; k < ListTransponders / ListSatellites; ++k) {
                const std::vector<unsigned>& mine = own[s];
                const TTPRec& near = TPList[mine.empty() ? 0 : mine[rng() % mine.size()]];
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
    const TImportPlan plan = ApplyImport(read.List, {});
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

} // namespace
