// satellites.xml through libxml2, the parser receivers use. The text is first turned into
// UTF-8 with libxml2's own converters (a byte order mark decides the encoding, else the
// XML declaration: UTF-8, ISO-8859-1, windows-125x, ...), so that the checks below see
// the characters the parser will see. No entity is expanded and nothing is fetched from
// the network: a list that declares entities or attribute defaults is refused, and so
// is a tag with more attributes than any list has. The list is read as a stream (libxml2's
// reader interface), so memory stays within a few times its size; reading takes time in
// proportion to the file's size.
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uLangConsts.h"
#include "uListText.h"
#include "uListXml.h"
#include "uSafeFile.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

using namespace listtext;

// Shared with the reader of Neutrino's services.xml (uServicesXml.cpp).
namespace listxml {

// What the parser found, as the name of the constant that says it in the program's own
// words (the parser's messages are English only, and written for programmers): see
// TListError::Detail. A finding without words of its own gives its number.
std::string XmlFinding(int code, const char* message) {
    // "xmlParseEntityRef: no name": a lone "&", the commonest fault of hand-made lists.
    if (code == XML_ERR_NAME_REQUIRED && message && std::strstr(message, "EntityRef"))
        return "XmlReference";
    // The parser's own limits, which no receiver's list comes near: said as such, not as a
    // fault of the markup.
    if (code == XML_ERR_INTERNAL_ERROR && message && std::strstr(message, "Excessive depth"))
        return "XmlTooDeep#" + std::to_string(xmlParserMaxDepth);
    // A tag (an attribute in it) or a comment beyond the parser's 10 MB: the stream's
    // parser looks for its end that far at most.
    if (message && (std::strstr(message, "AttValue length too long") ||
                    std::strstr(message, "Huge input lookup")))
        return "XmlTooLong#" + std::to_string(XML_MAX_LOOKUP_LIMIT / 1000000);
    switch (code) {
    case XML_ERR_DOCUMENT_EMPTY:
        return "XmlNoElement";
    case XML_ERR_DOCUMENT_END:
        return "XmlAfterEnd";
    case XML_ERR_TAG_NAME_MISMATCH:
        return "XmlEndTagMismatch";
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED:
    case XML_ERR_NOT_WELL_BALANCED:
        return "XmlNotClosed";
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LT_REQUIRED:
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_NAME_TOO_LONG:
        return "XmlTagBroken";
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
        return "XmlReference";
    case XML_ERR_LT_IN_ATTRIBUTE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED:
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_SPACE_REQUIRED:
    case XML_ERR_EQUAL_REQUIRED:
        return "XmlAttribute";
    case XML_ERR_ATTRIBUTE_REDEFINED:
        return "XmlAttributeTwice";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
    case XML_ERR_INVALID_ENCODING:
        return "XmlCharacter";
    case XML_ERR_COMMENT_NOT_FINISHED:
    case XML_ERR_HYPHEN_IN_COMMENT:
        return "XmlComment";
    case XML_ERR_XMLDECL_NOT_FINISHED:
    case XML_ERR_VERSION_MISSING:
    case XML_ERR_STRING_NOT_STARTED:
    case XML_ERR_STRING_NOT_CLOSED:
    case XML_ERR_ENCODING_NAME:
    case XML_ERR_RESERVED_XML_NAME:
        return "XmlDeclaration";
    default:
        return "XmlOther#" + std::to_string(code);
    }
}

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
        if (c->Have || !error || error->level < XML_ERR_ERROR || error->domain == XML_FROM_I18N)
            return; // a converter's complaint: the reader reports the bytes itself
        c->Have = true;
        c->Line = error->line > 0 ? unsigned(error->line) : 0;
        c->Column = error->int2 > 0 ? unsigned(error->int2) : 0;
        c->Message = XmlFinding(error->code, error->message);
    }
    static void Ignore(void*, const char*, ...) {}

    bool Have = false;
    unsigned Line = 0;
    unsigned Column = 0;
    std::string Message;
};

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

// "192", "-50" and "-0" (0.0 West); at most 180.1 degrees either way (a C-band twin of a
// satellite at 180.0 is written one tenth further from 0).
bool ParsePosition(const std::string& text, TSourceSatellite& sat) {
    std::string_view digits = text;
    const bool minus = !digits.empty() && digits.front() == '-';
    if (minus)
        digits.remove_prefix(1);
    uint64_t value = 0;
    if (!ParseUnsigned(digits, value) || value > MaxListPosition)
        return false;
    sat.Position = minus ? -int(value) : int(value);
    sat.WestZero = minus && value == 0;
    return true;
}

// The encoding named by an XML declaration written in ASCII ("<?xml ... encoding='x'?>"),
// or nothing.
std::string DeclaredEncoding(std::string_view text) {
    if (!text.starts_with("<?xml"))
        return {};
    const size_t end = text.find("?>");
    if (end == std::string_view::npos || end > 1024)
        return {};
    std::string_view decl = text.substr(0, end);
    const size_t at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    decl.remove_prefix(at + 8);
    auto skipBlanks = [&] {
        while (!decl.empty() && (decl.front() == ' ' || decl.front() == '\t' ||
                                 decl.front() == '\r' || decl.front() == '\n'))
            decl.remove_prefix(1);
    };
    skipBlanks();
    if (decl.empty() || decl.front() != '=')
        return {};
    decl.remove_prefix(1);
    skipBlanks();
    if (decl.empty() || (decl.front() != '"' && decl.front() != '\''))
        return {};
    const size_t close = decl.find(decl.front(), 1);
    return close == std::string_view::npos ? std::string() : std::string(decl.substr(1, close - 1));
}

// The list's text in UTF-8, without a byte order mark: the bytes as they are, or their
// conversion.
struct TUtf8Text {
    std::string_view Bytes;
    bool IsConverted = false;
    std::string Converted;
    std::optional<TListReadResult> Refusal;
    // The Latin encoding the list declares, when its text is UTF-8 all the same.
    std::string Utf8DespiteDeclared;
    std::string_view Text() const { return IsConverted ? std::string_view(Converted) : Bytes; }
};

// ISO-8859-1 or windows-1252 by any of the names lists use.
bool IsLatinEncodingName(const std::string& name) {
    if (xmlParseCharEncoding(name.c_str()) == XML_CHAR_ENCODING_8859_1)
        return true;
    for (const char* latin : {"latin1", "latin-1", "iso8859-1", "iso_8859-1", "l1", "windows-1252",
                              "cp1252", "x-cp1252", "ms-ansi"})
        if (EqualsNoCase(name, latin))
            return true;
    return false;
}

// The list's text as UTF-8. A byte order mark wins over what the declaration says (a
// file that starts with the UTF-8 mark is UTF-8 whatever its declaration claims).
TUtf8Text AsUtf8(std::string_view bytes) {
    TUtf8Text out;
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    const xmlCharEncoding detected =
        bytes.size() >= 4 ? xmlDetectCharEncoding(start, 4) : XML_CHAR_ENCODING_NONE;
    std::string name;
    bool declared = false;
    xmlCharEncodingHandlerPtr handler = nullptr;
    switch (detected) {
    case XML_CHAR_ENCODING_NONE:
    case XML_CHAR_ENCODING_UTF8:
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            out.Bytes = bytes.substr(3);
            return out;
        }
        name = DeclaredEncoding(bytes);
        if (name.empty() || xmlParseCharEncoding(name.c_str()) == XML_CHAR_ENCODING_UTF8) {
            out.Bytes = bytes;
            return out;
        }
        // Lists that declare a Latin encoding and hold UTF-8 ("TÃ¼rk" read as Latin): the
        // text is taken as what it is, and the reader says so.
        if (IsLatinEncodingName(name) && IsUtf8BeyondAscii(bytes)) {
            out.Bytes = bytes;
            out.Utf8DespiteDeclared = name;
            return out;
        }
        declared = true;
        handler = xmlFindCharEncodingHandler(name.c_str());
        break;
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
        name = detected == XML_CHAR_ENCODING_UTF16LE ? "UTF-16LE" : "UTF-16BE";
        if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
            bytes.remove_prefix(2);
        handler = xmlGetCharEncodingHandler(detected);
        break;
    default: // UCS-4 in its byte orders, EBCDIC
        name = xmlGetCharEncodingName(detected) ? xmlGetCharEncodingName(detected) : "EBCDIC";
        handler =
            detected == XML_CHAR_ENCODING_EBCDIC ? nullptr : xmlGetCharEncodingHandler(detected);
        break;
    }
    if (!handler) {
        out.Refusal = Refused(TListErrorKind::UnknownEncoding, 1, 0, name);
        return out;
    }
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> in(xmlBufferCreateSize(bytes.size() + 1),
                                                          xmlBufferFree);
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> converted(
        xmlBufferCreateSize(bytes.size() + bytes.size() / 2 + 64), xmlBufferFree);
    if (!in || !converted) {
        xmlCharEncCloseFunc(handler);
        throw std::bad_alloc();
    }
    int result = xmlBufferAdd(in.get(), BAD_CAST bytes.data(), int(bytes.size()));
    while (result >= 0 && xmlBufferLength(in.get()) > 0) {
        const int before = xmlBufferLength(in.get());
        result = xmlCharEncInFunc(handler, converted.get(), in.get());
        if (result >= 0 && xmlBufferLength(in.get()) == before)
            result = -2; // an incomplete character at the end
    }
    xmlCharEncCloseFunc(handler);
    out.Converted.assign(reinterpret_cast<const char*>(xmlBufferContent(converted.get())),
                         size_t(xmlBufferLength(converted.get())));
    if (result < 0) {
        const std::string& t = out.Converted;
        const size_t lineStart = t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1;
        out.Refusal = Refused(TListErrorKind::NotInEncoding,
                              unsigned(std::count(t.begin(), t.end(), '\n') + 1),
                              unsigned(t.size() - lineStart + 1), name);
        return out;
    }
    // A declaration must read as what it declares.
    if (declared && !out.Converted.starts_with("<?xml")) {
        out.Refusal = Refused(TListErrorKind::NotInEncoding, 1, 1, name);
        return out;
    }
    out.IsConverted = true;
    return out;
}

// What libxml2 2.9 would spend more than linear time on, found in one pass over the
// UTF-8 text: declarations of entities (their expansion) or of attribute lists (their
// defaults, added to every element with a duplicate check), and a tag with very many
// attributes (each one compared with all before it). Every attribute of a tag lies
// between the tag's '<' and the next '<' with an '=' of its own, so counting the '='
// signs between two '<' bounds the attributes without following the markup. Gives the
// refusal, or nothing.
std::optional<TListReadResult> CostlyMarkup(std::string_view text) {
    unsigned line = 1, tagLine = 1, equals = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\n':
            ++line;
            break;
        case '<':
            tagLine = line;
            equals = 0;
            if (text.substr(i + 1, 7) == "!ENTITY" || text.substr(i + 1, 8) == "!ATTLIST")
                return Refused(TListErrorKind::Declarations, line, 0, {});
            break;
        case '=':
            if (++equals > MaxXmlAttributes)
                return Refused(TListErrorKind::TooManyAttributes, tagLine, 0, {});
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

bool Walk(std::span<const uint8_t> data, const char* rootName, TListReadResult& refusal,
          const TElementVisitor& visit) {
    if (data.size() > MaxListFileSize) {
        refusal = Refused(TListErrorKind::TooLarge, 0, 0, {});
        return false;
    }
    xmlInitParser();
    TXmlErrorCatcher errors;
    const TUtf8Text utf8 = AsUtf8({reinterpret_cast<const char*>(data.data()), data.size()});
    if (utf8.Refusal) {
        refusal = *utf8.Refusal;
        return false;
    }
    const std::string_view text = utf8.Text();
    if (std::optional<TListReadResult> refused = CostlyMarkup(text)) {
        refusal = *refused;
        if (std::strcmp(rootName, "satellites") != 0)
            refusal.Error.Detail = ChannelListDetail; // said of a channel list
        return false;
    }
    if (text.empty()) { // libxml2 reads nothing and says nothing
        refusal = Refused(TListErrorKind::NoSatellites, 0, 0, {});
        return false;
    }
    // XML_PARSE_NONET: no fetching; entities stay unexpanded (no XML_PARSE_NOENT, no DTD);
    // the text is UTF-8 by now, whatever its declaration says.
    const std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForMemory(text.data(), int(text.size()), rootName, nullptr,
                           XML_PARSE_NONET | XML_PARSE_IGNORE_ENC),
        xmlFreeTextReader);
    if (!reader)
        throw std::bad_alloc();
    xmlTextReaderSetStructuredErrorHandler(reader.get(), &TXmlErrorCatcher::Catch, &errors);
    // The root, once it is found: its name and line, and whether it is the list's.
    bool haveRoot = false, rightRoot = false, rootClosed = false;
    std::string rootFound;
    unsigned rootLine = 0;
    int read;
    while ((read = xmlTextReaderRead(reader.get())) == 1 && !errors.Have) {
        const int type = xmlTextReaderNodeType(reader.get());
        const int depth = xmlTextReaderDepth(reader.get());
        if (depth == 0 &&
            (type == XML_READER_TYPE_END_ELEMENT ||
             (type == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader.get()) == 1)))
            rootClosed = true;
        if (type != XML_READER_TYPE_ELEMENT)
            continue;
        xmlNodePtr node = xmlTextReaderCurrentNode(reader.get());
        if (!node || depth < 0)
            continue;
        if (depth == 0) {
            haveRoot = true;
            rightRoot = IsElement(node, rootName);
            rootFound = reinterpret_cast<const char*>(node->name);
            rootLine = LineOf(node);
        } else if (rightRoot) {
            visit(node, depth);
        }
        // Another root: read on all the same, a fault in the markup comes first.
    }
    if (errors.Have) {
        // The stream's parser calls an element still open at the end of the text "more
        // after the end": it is an element not closed, at the end of the text.
        if (errors.Message == "XmlAfterEnd" && haveRoot && !rootClosed) {
            errors.Message = "XmlNotClosed";
            errors.Line = unsigned(std::count(text.begin(), text.end(), '\n') + 1);
            errors.Column = 0;
        }
        refusal =
            Refused(TListErrorKind::NotWellFormed, errors.Line, errors.Column, errors.Message);
        return false;
    }
    if (read < 0 || !haveRoot) { // a failure without a word of the parser's
        refusal = Refused(TListErrorKind::NoSatellites, 0, 0, {});
        return false;
    }
    if (!rightRoot) {
        refusal = Refused(TListErrorKind::WrongRoot, rootLine, 0, rootFound);
        return false;
    }
    refusal.List.Utf8DespiteDeclared = utf8.Utf8DespiteDeclared;
    return true;
}

} // namespace listxml

using namespace listxml;

TListReadResult ReadSatellitesXml(std::span<const uint8_t> data) {
    TListReadResult result;
    result.List.Format = TListFormat::SatellitesXml;
    bool inSat = false; // within a <sat> of the root
    const bool read = Walk(data, "satellites", result, [&](xmlNodePtr e, int depth) {
        if (depth == 1) {
            inSat = IsElement(e, "sat");
            if (!inSat)
                return;
            TSourceSatellite sat;
            sat.Line = LineOf(e);
            std::string text;
            if (Attribute(e, "name", text))
                sat.Name = QString::fromUtf8(text);
            text.clear();
            // A satellite without a usable position is skipped with its entries, not the
            // list.
            if (!Attribute(e, "position", text) || !ParsePosition(text, sat)) {
                sat.PositionUsable = false;
                sat.PositionWritten = text;
            }
            result.List.Satellites.push_back(std::move(sat));
        } else if (depth == 2 && inSat && IsElement(e, "transponder")) {
            TSourceTransponder tp = Transponder(e);
            tp.Line = LineOf(e);
            result.List.Satellites.back().Transponders.push_back(std::move(tp));
        }
    });
    if (!read)
        return Refused(result.Error.Kind, result.Error.Line, result.Error.Column,
                       result.Error.Detail);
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

TSatXmlExport SatellitesXmlOfTables(const TDatabase& db) {
    TSatXmlExport out;
    std::vector<std::vector<unsigned>> transponders(db.SATCount);
    for (unsigned i = 0; i < db.TPCount; ++i) {
        if (db.TPList[i].Satellite < db.SATCount)
            transponders[db.TPList[i].Satellite].push_back(i);
        else
            out.Notes.push_back(Note("SatXmlNoteOrphanTP", i, db.TPList[i].Satellite));
    }
    std::vector<int> firstAtOrbit(65536, -1);
    std::string& xml = out.Xml;
    xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n";
    for (unsigned s = 0; s < db.SATCount; ++s) {
        const TSATRec& sat = db.SATList[s];
        const unsigned tenths = sat.Orbit & 0x7FFFu;
        const bool east = (sat.Orbit & 0x8000u) != 0;
        if (tenths > MaxListPosition) {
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
            const TTPRec& tp = db.TPList[t];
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

TSatXmlExport WriteSatellitesXml(const TDatabase& db, const std::string& fileName) {
    TSatXmlExport out = SatellitesXmlOfTables(db);
    try {
        SafeWriteFile(fileName, std::string_view(out.Xml));
    } catch (const EInOutError& e) {
        throw EInOutError(e.ErrorCode, fileName + ": " + e.what());
    }
    return out;
}
