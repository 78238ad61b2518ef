// satellites.xml through libxml2, the parser receivers use: every encoding the XML
// declaration names (UTF-8, ISO-8859-1, windows-125x, ...) is converted by the parser.
// No entity is expanded and nothing is fetched from the network.
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uLangConsts.h"
#include "uListText.h"
#include "uSafeFile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

using namespace listtext;

namespace {

// The first error libxml2 reports while one document is read.
struct TXmlErrorCatcher {
    TXmlErrorCatcher() {
        xmlSetStructuredErrorFunc(this, &TXmlErrorCatcher::Catch);
        xmlSetGenericErrorFunc(nullptr, &TXmlErrorCatcher::Ignore);
    }
    ~TXmlErrorCatcher() {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
    }
    TXmlErrorCatcher(const TXmlErrorCatcher&) = delete;
    TXmlErrorCatcher& operator=(const TXmlErrorCatcher&) = delete;

    static void Catch(void* self, xmlErrorPtr error) {
        auto* c = static_cast<TXmlErrorCatcher*>(self);
        if (c->Have || !error || error->level < XML_ERR_ERROR)
            return;
        c->Have = true;
        c->Line = error->line > 0 ? unsigned(error->line) : 0;
        c->Column = error->int2 > 0 ? unsigned(error->int2) : 0;
        std::string message = error->message ? error->message : "unknown error";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        c->Message = message;
    }
    static void Ignore(void*, const char*, ...) {}

    bool Have = false;
    unsigned Line = 0;
    unsigned Column = 0;
    std::string Message;
};

using TDoc = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

bool IsElement(xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0;
}

// An attribute's value, or nothing when it is absent.
bool Attribute(xmlNodePtr n, const char* name, std::string& value) {
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    if (!v)
        return false;
    value.assign(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return true;
}

// The text of an attribute node: one text child as a rule, anything else (entity
// references) through libxml2's own joining.
std::string AttributeText(xmlAttrPtr a) {
    xmlNodePtr c = a->children;
    if (c && !c->next && c->type == XML_TEXT_NODE && c->content)
        return reinterpret_cast<const char*>(c->content);
    xmlChar* v = xmlNodeListGetString(a->doc, c, 1);
    std::string text = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return text;
}

uint64_t Number(const std::string& text) {
    uint64_t value = 0;
    return ParseUnsigned(text, value) ? value : 0; // receivers ignore a value not all digits
}

// satellites.xml codes: 0 horizontal, 1 vertical, 2 left, 3 right.
int PolarityOfCode(const std::string& text) {
    uint64_t code = 0;
    if (!ParseUnsigned(text, code))
        return NoPolarity;
    switch (code) {
    case 0:
        return PolarityHorizontal;
    case 1:
        return PolarityVertical;
    case 2:
        return PolarityLeft;
    case 3:
        return PolarityRight;
    default:
        return NoPolarity;
    }
}

// The three attributes the meter keeps, in one walk over the element's attributes.
TSourceTransponder Transponder(xmlNodePtr t) {
    TSourceTransponder tp;
    for (xmlAttrPtr a = t->properties; a; a = a->next) {
        if (a->ns)
            continue;
        if (xmlStrcmp(a->name, BAD_CAST "frequency") == 0)
            tp.FrequencyKHz = Number(AttributeText(a));
        else if (xmlStrcmp(a->name, BAD_CAST "symbol_rate") == 0)
            tp.SymbolRate = Number(AttributeText(a));
        else if (xmlStrcmp(a->name, BAD_CAST "polarization") == 0)
            tp.Polarity = PolarityOfCode(AttributeText(a));
    }
    return tp;
}

unsigned LineOf(xmlNodePtr n) {
    const long line = xmlGetLineNo(n);
    return line > 0 && line < long(UINT_MAX) ? unsigned(line) : 0;
}

// "192", "-50" and "-0" (0.0 West); at most 180.0 degrees either way.
bool ParsePosition(const std::string& text, TSourceSatellite& sat) {
    std::string_view digits = text;
    const bool minus = !digits.empty() && digits.front() == '-';
    if (minus)
        digits.remove_prefix(1);
    uint64_t value = 0;
    if (!ParseUnsigned(digits, value) || value > 1800)
        return false;
    sat.Position = minus ? -int(value) : int(value);
    sat.WestZero = minus && value == 0;
    return true;
}

TListReadResult Refused(TListErrorKind kind, unsigned line, unsigned column, std::string detail) {
    TListReadResult r;
    r.Error = {kind, line, column, std::move(detail)};
    return r;
}

} // namespace

TListReadResult ReadSatellitesXml(std::span<const uint8_t> data) {
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0, 0, {});
    xmlInitParser();
    TXmlErrorCatcher errors;
    // XML_PARSE_NONET: no fetching; entities stay unexpanded (no XML_PARSE_NOENT, no DTD).
    TDoc doc(xmlReadMemory(reinterpret_cast<const char*>(data.data()), int(data.size()),
                           "satellites.xml", nullptr, XML_PARSE_NONET),
             xmlFreeDoc);
    if (errors.Have)
        return Refused(TListErrorKind::NotWellFormed, errors.Line, errors.Column, errors.Message);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root) // an empty buffer: libxml2 gives no document and no error
        return Refused(TListErrorKind::NoSatellites, 0, 0, {});
    if (!IsElement(root, "satellites"))
        return Refused(TListErrorKind::WrongRoot, LineOf(root), 0,
                       reinterpret_cast<const char*>(root->name));

    TListReadResult result;
    result.List.Format = TListFormat::SatellitesXml;
    for (xmlNodePtr s = root->children; s; s = s->next) {
        if (!IsElement(s, "sat"))
            continue;
        TSourceSatellite sat;
        sat.Line = LineOf(s);
        std::string text;
        if (Attribute(s, "name", text))
            sat.Name = QString::fromUtf8(text);
        text.clear();
        if (!Attribute(s, "position", text) || !ParsePosition(text, sat))
            return Refused(TListErrorKind::BadPosition, sat.Line, 0, text);
        for (xmlNodePtr t = s->children; t; t = t->next) {
            if (!IsElement(t, "transponder"))
                continue;
            TSourceTransponder tp = Transponder(t);
            tp.Line = LineOf(t);
            sat.Transponders.push_back(std::move(tp));
        }
        result.List.Satellites.push_back(std::move(sat));
    }
    if (result.List.Satellites.empty())
        return Refused(TListErrorKind::NoSatellites, 0, 0, {});
    return result;
}

namespace {

// Attribute text: the five markup characters as references; characters XML 1.0 cannot
// carry at all (controls other than tab, line feed and return) become '?'.
void AppendEscaped(std::string& out, const std::string& utf8) {
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
        }
    }
}

// The meter's polarity as the list's code: 0 horizontal, 1 vertical, 2 left, 3 right.
int ListPolarization(unsigned polarity) {
    switch (polarity) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
    case 3:
        return int(polarity);
    default:
        return -1;
    }
}

// A note of the export in the language in force (UTF-8).
std::string Note(const char* constant, size_t first, size_t second) {
    return LangConst(QString::fromLatin1(constant))
        .arg(qulonglong(first))
        .arg(qulonglong(second))
        .toStdString();
}

} // namespace

TSatXmlExport SatellitesXmlOfTables() {
    TSatXmlExport out;
    std::vector<std::vector<unsigned>> transponders(SATCount);
    for (unsigned i = 0; i < TPCount; ++i) {
        if (TPList[i].Satellite < SATCount)
            transponders[TPList[i].Satellite].push_back(i);
        else
            out.Notes.push_back(Note("SatXmlNoteOrphanTP", i, TPList[i].Satellite));
    }
    std::vector<int> firstAtOrbit(65536, -1);
    std::string& xml = out.Xml;
    xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n";
    for (unsigned s = 0; s < SATCount; ++s) {
        const TSATRec& sat = SATList[s];
        const unsigned tenths = sat.Orbit & 0x7FFFu;
        const bool east = (sat.Orbit & 0x8000u) != 0;
        if (tenths > 1800) {
            out.Notes.push_back(Note("SatXmlNoteAbove180", s, transponders[s].size()));
            continue;
        }
        if (firstAtOrbit[sat.Orbit] >= 0)
            out.Notes.push_back(Note("SatXmlNoteSameOrbit", s, unsigned(firstAtOrbit[sat.Orbit])));
        else
            firstAtOrbit[sat.Orbit] = int(s);
        xml += "\t<sat name=\"";
        AppendEscaped(xml, NameBytesToText(Name16ToStr(sat.Descr)).toStdString());
        xml += "\" flags=\"0\" position=\"";
        xml += east ? std::to_string(tenths) : "-" + std::to_string(tenths);
        xml += "\">\n";
        ++out.Satellites;
        for (unsigned t : transponders[s]) {
            const TTPRec& tp = TPList[t];
            const int pol = ListPolarization(tp.Polarity);
            if (pol < 0) {
                out.Notes.push_back(Note("SatXmlNoteNoPolarity", t, tp.Polarity));
                continue;
            }
            xml += "\t\t<transponder frequency=\"" + std::to_string(tp.Frequency * 1000u) +
                   "\" symbol_rate=\"" + std::to_string(tp.SymbolRate * 1000u) +
                   "\" polarization=\"" + std::to_string(pol) + "\"/>\n";
            ++out.Transponders;
        }
        xml += "\t</sat>\n";
    }
    xml += "</satellites>\n";
    return out;
}

TSatXmlExport WriteSatellitesXml(const std::string& fileName) {
    TSatXmlExport out = SatellitesXmlOfTables();
    try {
        SafeWriteFile(fileName, std::string_view(out.Xml));
    } catch (const EInOutError& e) {
        throw EInOutError(e.ErrorCode, fileName + ": " + e.what());
    }
    return out;
}
