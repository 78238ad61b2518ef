// Reading satellites.xml stays linear in the file's size, for ordinary lists and for the
// shapes that cost libxml2 more than linear time: a large list beside its half read
// twice (a ratio near 1 is linear), a list whose tags carry as many attributes as the
// reader takes beside an ordinary list of the same size, and the refusals of an
// entity-expanding list and of a tag with thousands of attributes beside an ordinary
// list of the same size.
#include "BenchHarness.h"
#include "uTransponderList.h"

#include <string>

namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void Read(const std::string& text) {
    const TListReadResult r = ReadSatellitesXml(Bytes(text));
    BenchKeep(&r);
}

std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n" + body + "</satellites>\n";
}

// Satellites of 100 ordinary transponders each, until the text has about `bytes` bytes.
std::string OrdinaryList(size_t bytes) {
    std::string body;
    for (unsigned s = 0; body.size() < bytes; ++s) {
        body += "\t<sat name=\"Satellite " + std::to_string(s) + "\" flags=\"1\" position=\"" +
                std::to_string(s % 1800) + "\">\n";
        for (unsigned t = 0; t < 100; ++t)
            body += "\t\t<transponder frequency=\"" + std::to_string(10700000 + 5000 * t) +
                    "\" symbol_rate=\"27500000\" polarization=\"" + std::to_string(t % 4) +
                    "\" fec_inner=\"3\" system=\"1\" modulation=\"2\"/>\n";
        body += "\t</sat>\n";
    }
    return Document(body);
}

std::string Attributes(unsigned count) {
    std::string out;
    for (unsigned i = 0; i < count; ++i)
        out += " a" + std::to_string(i) + "=\"\"";
    return out;
}

// One satellite whose transponders carry `perTag` attributes each, about `bytes` long.
std::string ManyAttributesList(unsigned perTag, size_t bytes) {
    const std::string tag = "\t<transponder" + Attributes(perTag) + "/>\n";
    std::string body = "<sat name=\"x\" position=\"192\">\n";
    while (body.size() < bytes)
        body += tag;
    return Document(body + "</sat>\n");
}

// One entity of 1000 characters referred to 10,000 times in one attribute (31 KB): its
// expansion would be 10 MB, joined piece by piece.
std::string EntityList() {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE satellites [<!ENTITY a \"" + std::string(1000, 'x') +
           "\">]>\n<satellites><sat name=\"" +
           [] {
               std::string refs;
               for (int i = 0; i < 10000; ++i)
                   refs += "&a;";
               return refs;
           }() +
           "\" position=\"192\"/></satellites>\n";
}

const std::string& Large() {
    static const std::string text = OrdinaryList(8u << 20);
    return text;
}
const std::string& Half() {
    static const std::string text = OrdinaryList(4u << 20);
    return text;
}
const std::string& AtLimit() {
    static const std::string text = ManyAttributesList(MaxXmlAttributes, 4u << 20);
    return text;
}
const std::string& OrdinaryAsLargeAsAtLimit() {
    static const std::string text = OrdinaryList(AtLimit().size());
    return text;
}
const std::string& Entities() {
    static const std::string text = EntityList();
    return text;
}
const std::string& OrdinaryAsLargeAsEntities() {
    static const std::string text = OrdinaryList(Entities().size());
    return text;
}
const std::string& Thousands() {
    static const std::string text = ManyAttributesList(40000, 100);
    return text;
}
const std::string& OrdinaryAsLargeAsThousands() {
    static const std::string text = OrdinaryList(Thousands().size());
    return text;
}

TRegisterBench LinearFigure({"read satellites.xml 8 MB vs 2 x 4 MB", [] { Large(); },
                             [] { Read(Large()); }, [] { Half(); },
                             [] {
                                 Read(Half());
                                 Read(Half());
                             },
                             5});

TRegisterBench AttributesFigure({"read xml 256 attributes a tag (4 MB)", [] { AtLimit(); },
                                 [] { Read(AtLimit()); }, [] { OrdinaryAsLargeAsAtLimit(); },
                                 [] { Read(OrdinaryAsLargeAsAtLimit()); }, 5});

TRegisterBench EntityFigure({"refuse xml entity expansion (31 KB)", [] { Entities(); },
                             [] { Read(Entities()); }, [] { OrdinaryAsLargeAsEntities(); },
                             [] { Read(OrdinaryAsLargeAsEntities()); }, 7});

TRegisterBench ThousandsFigure({"refuse xml 40,000 attributes (390 KB)", [] { Thousands(); },
                                [] { Read(Thousands()); }, [] { OrdinaryAsLargeAsThousands(); },
                                [] { Read(OrdinaryAsLargeAsThousands()); }, 7});

} // namespace
