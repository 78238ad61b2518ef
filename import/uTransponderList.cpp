// The .ini and dvbv5 readers, the shared entry points and the position texts.
#include "uTransponderList.h"

#include "uDatabase.h"
#include "uLangConsts.h"
#include "uListText.h"

#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <optional>

using namespace listtext;

namespace {

// A view over the same bytes, not a copy: it is valid only while the buffer behind `data` lives.
std::string_view AsText(std::span<const uint8_t> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// UTF-16 as Windows editors save "Unicode" text: told by its byte order mark, or without
// one by a first character from ASCII beside a zero byte.
std::optional<QStringDecoder::Encoding> Utf16Encoding(std::string_view bytes) {
    // A byte order mark or a UTF-16 code unit needs two bytes, so a shorter text is never taken as
    // UTF-16.
    if (bytes.size() < 2)
        return std::nullopt;
    const auto a = uint8_t(bytes[0]), b = uint8_t(bytes[1]);
    // Little-endian: the mark FF FE, or an ASCII character in the low byte first. A file starting
    // "[S" gives 5B 00, so a = 0x5B and b = 0.
    if ((a == 0xFF && b == 0xFE) || (a != 0 && a < 0x80 && b == 0))
        return QStringDecoder::Utf16LE;
    // Big-endian is the mirror case: FE FF, or a zero byte first and then ASCII. "[" gives 00 5B.
    if ((a == 0xFE && b == 0xFF) || (a == 0 && b != 0 && b < 0x80))
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

} // namespace

// The text of a text list (.ini, dvbv5): the bytes as they are, or the UTF-8 of a UTF-16
// file (in `converted`). Refused when too large or not text at all.
std::optional<TListReadResult> listtext::ListText(std::span<const uint8_t> data,
                                                  std::string& converted, std::string_view& text) {
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0);
    // `text` first views the caller's bytes, so `data` must outlive it.
    text = AsText(data);
    // Neither a zero byte nor a UTF-16 mark: the bytes are used unchanged. A UTF-8 mark is left
    // for the readers to skip on their first line.
    if (!HasZeroByte(data) && !text.starts_with("\xFF\xFE") && !text.starts_with("\xFE\xFF"))
        return std::nullopt;
    // Zero bytes without the shape of UTF-16 make the file binary rather than text.
    const std::optional<QStringDecoder::Encoding> utf16 = Utf16Encoding(text);
    if (!utf16)
        return Refused(TListErrorKind::NotText, 0);
    // The whole buffer is decoded in one call, so the decoder needs no state between chunks.
    QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    // `converted` owns the UTF-8 result and `text` is pointed at it below. That is why the caller
    // supplies the string: it must live as long as the caller uses `text`.
    converted = decoded.toUtf8().toStdString();
    // When the decoder keeps the byte order mark, it comes out as U+FEFF, whose UTF-8 is these
    // three bytes.
    if (converted.starts_with("\xEF\xBB\xBF")) // the mark, decoded
        converted.erase(0, 3);
    text = converted;
    // A zero byte that survives decoding is a NUL character in the text itself, so the file is
    // refused as not text.
    if (converted.find('\0') != std::string::npos)
        return Refused(TListErrorKind::NotText, 0);
    // Empty means "not refused": the caller goes on with `text`.
    return std::nullopt;
}

namespace {

// Only single letters, compared without regard to case. Any other value gives NoPolarity.
int PolarityOfLetter(std::string_view s) {
    if (EqualsNoCase(s, "H"))
        return PolarityHorizontal;
    if (EqualsNoCase(s, "V"))
        return PolarityVertical;
    if (EqualsNoCase(s, "L"))
        return PolarityLeft;
    if (EqualsNoCase(s, "R"))
        return PolarityRight;
    return NoPolarity;
}

// `n=MHz,H|V|L|R,kSym,FEC,system,modulation`: only the first three fields matter.
TSourceTransponder IniTransponder(std::string_view value, unsigned line) {
    // The entry keeps its line number even when its fields are unusable. Its values stay 0 or
    // NoPolarity, so the merge skips it.
    TSourceTransponder t;
    t.Line = line;
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Splits on every comma. "11494,H,22000,23,S2,8PSK" gives six trimmed fields, and the last
    // field is pushed after the loop.
    for (size_t comma; (comma = value.find(',', start)) != std::string_view::npos;
         start = comma + 1)
        fields.push_back(Trim(value.substr(start, comma - start)));
    fields.push_back(Trim(value.substr(start)));
    // Fewer than three fields: the entry is returned with frequency 0.
    if (fields.size() < 3)
        return t;
    // The .ini gives MHz, read in thousandths, so "11494" becomes 11494000 kHz. The symbol rate
    // "22000" kSym likewise becomes 22000000 symbols per second.
    if (!ParseThousandths(fields[0], t.FrequencyKHz))
        t.FrequencyKHz = 0;
    t.Polarity = PolarityOfLetter(fields[1]);
    if (!ParseThousandths(fields[2], t.SymbolRate))
        t.SymbolRate = 0;
    return t;
}

} // namespace

// One .ini file describes one satellite. Every numbered line of [DVB] adds a transponder to it.
TListReadResult ReadSatIni(std::span<const uint8_t> data) {
    std::string converted;
    std::string_view text;
    if (std::optional<TListReadResult> refused = ListText(data, converted, text))
        return *refused;
    TListReadResult result;
    result.List.Format = TListFormat::SatIni;
    TSourceSatellite sat;
    // Only the first 1= and 2= of [SATTYPE] count. haveDvb records that a [DVB] header appeared,
    // even one with no entries.
    bool havePosition = false, haveName = false, haveDvb = false;
    // Lines in sections other than these two are passed over.
    enum { Other, SatType, Dvb } section = Other;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const unsigned lineNo = unsigned(i + 1);
        std::string_view line = Trim(lines[i]);
        // ListText passes UTF-8 through with its mark, so the mark is removed from the first line
        // here.
        if (i == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line = Trim(line.substr(3));
        // Lines starting with ';' or '#' are comments.
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        // Section names compare without regard to case, so [dvb] counts as [DVB].
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            section = EqualsNoCase(name, "SATTYPE") ? SatType
                      : EqualsNoCase(name, "DVB")   ? Dvb
                                                    : Other;
            haveDvb = haveDvb || section == Dvb;
            continue;
        }
        const size_t eq = line.find('=');
        // Malformed lines and lines outside a known section are skipped silently, not refused.
        if (eq == std::string_view::npos || section == Other)
            continue;
        const std::string_view key = Trim(line.substr(0, eq));
        const std::string_view value = Trim(line.substr(eq + 1));
        uint64_t n = 0;
        // Keys that are not numbers are ignored.
        if (!ParseUnsigned(key, n))
            continue;
        if (section == SatType) {
            if (n == 1 && !havePosition) {
                uint64_t p = 0;
                // Above 1800 the position is West: 3600 - value. Without a usable one the
                // satellite is skipped with its entries.
                if (!ParseUnsigned(value, p) || p >= 3600) {
                    // The raw text is kept so the preview can show what the file wrote.
                    sat.PositionUsable = false;
                    sat.PositionWritten = std::string(value);
                } else {
                    // Example: 130 stays 130, which is 13.0E. 3300 gives -(3600 - 3300) = -300,
                    // which is 30.0W. 1800 itself stays East.
                    sat.Position = p > 1800 ? -int(3600 - p) : int(p);
                }
                sat.Line = lineNo;
                havePosition = true;
            } else if (n == 2 && !haveName) {
                sat.Name = DecodeText(value);
                haveName = true;
            }
        } else if (n != 0) { // 0= is the count: the lines themselves are what counts
            // Each entry is added even when its fields do not parse, so its line can still be
            // reported.
            sat.Transponders.push_back(IniTransponder(value, lineNo));
        }
    }
    // The missing position is reported before a missing [DVB]. The detail names the entry to look
    // for.
    if (!havePosition)
        return Refused(TListErrorKind::MissingSection, 0, 0, "[SATTYPE] 1=");
    if (!haveDvb)
        return Refused(TListErrorKind::MissingSection, 0, 0, "[DVB]");
    result.List.Satellites.push_back(std::move(sat));
    return result;
}

// Whole words are checked first. Anything else falls back to the single letters.
int PolarityOfWord(std::string_view s) {
    if (EqualsNoCase(s, "HORIZONTAL"))
        return PolarityHorizontal;
    if (EqualsNoCase(s, "VERTICAL"))
        return PolarityVertical;
    if (EqualsNoCase(s, "LEFT"))
        return PolarityLeft;
    if (EqualsNoCase(s, "RIGHT"))
        return PolarityRight;
    return PolarityOfLetter(s);
}

namespace {

// "CHANNEL" and "channel 11391000" name no network.
bool IsGenericSectionName(std::string_view name) {
    // The bare word "CHANNEL" (any case) is generic.
    if (EqualsNoCase(name, "CHANNEL"))
        return true;
    // The name needs "CHANNEL" plus at least one more character to be "CHANNEL <number>".
    if (name.size() < 8 || !EqualsNoCase(name.substr(0, 7), "CHANNEL"))
        return false;
    std::string_view rest = name.substr(7);
    // A space or tab must follow the word. "CHANNEL11" is therefore kept as a network name.
    if (rest.front() != ' ' && rest.front() != '\t')
        return false;
    uint64_t n = 0;
    return ParseUnsigned(Trim(rest), n);
}

// A section's transponder, and whether its delivery system is satellite (the default while none is
// given).
struct TDvbv5Entry {
    TSourceTransponder Transponder;
    bool Satellite = true; // DELIVERY_SYSTEM absent, DVBS or DVBS2
};

} // namespace

TListReadResult ReadDvbv5(std::span<const uint8_t> data) {
    std::string converted;
    std::string_view text;
    if (std::optional<TListReadResult> refused = ListText(data, converted, text))
        return *refused;
    TListReadResult result;
    result.List.Format = TListFormat::Dvbv5;
    // Scan tables name their satellite in a comment at most.
    TSourceSatellite sat;
    // The file gives no position. A comment may still give a hint through WalkDvbv5.
    sat.HasPosition = false;
    std::vector<TDvbv5Entry> entries;
    // Each section opens a new entry. Its name becomes the network unless it is a generic
    // "CHANNEL" name.
    const auto section = [&](std::string_view name, unsigned line) {
        TDvbv5Entry e;
        e.Transponder.Line = line;
        if (!IsGenericSectionName(name))
            e.Transponder.Network = DecodeText(name);
        entries.push_back(std::move(e));
    };
    const auto pair = [&](std::string_view key, std::string_view value) {
        // Returning false makes WalkDvbv5 refuse the line as BadLine. WalkDvbv5 calls this only
        // after a section, so entries.back() exists.
        if (key.empty())
            return false;
        TDvbv5Entry& e = entries.back();
        TSourceTransponder& t = e.Transponder;
        if (EqualsNoCase(key, "FREQUENCY")) {
            // FREQUENCY is stored as given, with no unit conversion. A value that is not a number
            // becomes 0.
            if (!ParseUnsigned(value, t.FrequencyKHz))
                t.FrequencyKHz = 0;
        } else if (EqualsNoCase(key, "SYMBOL_RATE")) {
            if (!ParseUnsigned(value, t.SymbolRate))
                t.SymbolRate = 0;
        } else if (EqualsNoCase(key, "POLARIZATION")) {
            t.Polarity = PolarityOfWord(value);
        } else if (EqualsNoCase(key, "DELIVERY_SYSTEM")) {
            // Any other delivery system marks the entry as not satellite. Unknown keys are
            // accepted and ignored.
            e.Satellite = EqualsNoCase(value, "DVBS") || EqualsNoCase(value, "DVBS2");
        }
        return true;
    };
    // Comment lines may set the satellite's hint position while the file is walked.
    if (std::optional<TListReadResult> refused = WalkDvbv5(text, sat, section, pair))
        return *refused;
    for (TDvbv5Entry& e : entries) {
        if (!e.Satellite) // a terrestrial or cable entry: nothing the meter can hold
            e.Transponder.FrequencyKHz = 0;
        sat.Transponders.push_back(std::move(e.Transponder));
    }
    result.List.Satellites.push_back(std::move(sat));
    return result;
}

namespace {
std::vector<uint8_t> ReadListBytes(const std::string& fileName);
} // namespace

TListReadResult ReadTransponderList(std::span<const uint8_t> data, TListFormat format) {
    // Dvbv5 leaves the switch and is read after it, as is any value outside the listed formats.
    switch (format) {
    case TListFormat::SatellitesXml:
        return ReadSatellitesXml(data);
    case TListFormat::SatIni:
        return ReadSatIni(data);
    case TListFormat::Lamedb:
        return ReadLamedb(data);
    case TListFormat::Vdr:
        return ReadVdrChannels(data);
    case TListFormat::Neutrino:
        return ReadNeutrino(data);
    case TListFormat::Dvbv5Channels:
        return ReadDvbv5Channels(data);
    case TListFormat::Dvbv5:
        break;
    }
    return ReadDvbv5(data);
}

namespace {
std::vector<uint8_t> ReadListBytes(const std::string& fileName) {
    try {
        // One byte more than allowed tells a file that is too large.
        return ReadFileStart(fileName, MaxListFileSize + 1, ReadableFileKinds());
    } catch (const EInOutError& e) {
        // The error code is kept and the message gains the file name in front.
        throw EInOutError(e.ErrorCode, fileName + ": " + e.what());
    }
}
} // namespace

TListReadResult ReadListFile(const std::string& fileName, std::optional<TListFormat> format) {
    const std::vector<uint8_t> data = ReadListBytes(fileName);
    // The read stops one byte past the limit, so more bytes than the limit means a larger file. It
    // is refused before any detection.
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0);
    // Detection runs only when the caller gave no format.
    if (!format)
        format = ListFormatOfFile(data, fileName);
    if (!format) {
        // Detection reads the file's start: a first line longer than that is not seen whole.
        const auto head =
            std::span<const uint8_t>(data).first(std::min(data.size(), DetectionBytes));
        // The first line is cut when the file is longer than the detected part and that part holds
        // no line break. An example is a 100 KB file with no newline in its first 64 KB.
        const bool cut =
            data.size() > DetectionBytes && std::find_if(head.begin(), head.end(), [](uint8_t b) {
                                                return b == '\n' || b == '\r';
                                            }) == head.end();
        return Refused(TListErrorKind::UnknownFormat, 0, 0, cut ? LongFirstLine : "");
    }
    return ReadTransponderList(data, *format);
}

// No detection: the given format is trusted.
TListReadResult ReadTransponderListFile(const std::string& fileName, TListFormat format) {
    const std::vector<uint8_t> data = ReadListBytes(fileName);
    if (data.size() > MaxListFileSize)
        return Refused(TListErrorKind::TooLarge, 0);
    return ReadTransponderList(data, format);
}

// Only a dot after the last '/' starts an extension. "lists.d/astra" has its dot before the slash,
// so it gives Dvbv5.
TListFormat ListFormatOfFileName(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return TListFormat::Dvbv5;
    const std::string_view ext = std::string_view(fileName).substr(dot);
    if (EqualsNoCase(ext, ".xml"))
        return TListFormat::SatellitesXml;
    if (EqualsNoCase(ext, ".ini"))
        return TListFormat::SatIni;
    return TListFormat::Dvbv5;
}

TListReadResult Refused(TListErrorKind kind, unsigned line, unsigned column, std::string detail) {
    TListReadResult r;
    r.Error = {kind, line, column, std::move(detail)};
    return r;
}

std::string ListErrorText(const TListError& error) {
    const QString line = QString::number(error.Line);
    const QString detail = QString::fromStdString(error.Detail);
    QString text;
    switch (error.Kind) {
    case TListErrorKind::None:
        return {};
    case TListErrorKind::TooLarge:
        // Shifting by 20 gives whole megabytes: 64 for the 64 MB limit.
        text = LangConst(QStringLiteral("ImportTooLarge")).arg(MaxListFileSize >> 20);
        break;
    case TListErrorKind::NotWellFormed: {
        // A Detail of "XmlOther#7" looks up "XmlOther" and fills in "7". Without a '#', the whole
        // Detail names the constant.
        const qsizetype hash = detail.indexOf(QLatin1Char('#'));
        const QString finding =
            hash < 0 ? LangConst(detail) : LangConst(detail.left(hash)).arg(detail.mid(hash + 1));
        text = LangConst(QStringLiteral("ImportNotWellFormed"))
                   .arg(line, QString::number(error.Column), finding);
        break;
    }
    case TListErrorKind::WrongRoot:
        text = LangConst(QStringLiteral("ImportWrongRoot")).arg(detail);
        break;
    case TListErrorKind::NoSatellites:
        text = LangConst(QStringLiteral("ImportNoSatellites"));
        break;
    case TListErrorKind::BadPosition:
        text = LangConst(QStringLiteral("ImportBadPosition")).arg(line, detail);
        break;
    case TListErrorKind::MissingSection:
        text = LangConst(QStringLiteral("ImportMissingSection")).arg(detail);
        break;
    case TListErrorKind::NotText:
        text = LangConst(QStringLiteral("ImportNotText"));
        break;
    case TListErrorKind::BadLine:
        text = LangConst(QStringLiteral("ImportBadLine")).arg(line);
        break;
    case TListErrorKind::UnknownEncoding:
        text = LangConst(QStringLiteral("ImportUnknownEncoding")).arg(detail);
        break;
    case TListErrorKind::NotInEncoding:
        text = LangConst(QStringLiteral("ImportNotInEncoding"))
                   .arg(line, QString::number(error.Column), detail);
        break;
    case TListErrorKind::Declarations:
        // Channel lists get their own wording, told by Detail.
        text = LangConst(error.Detail == ChannelListDetail
                             ? QStringLiteral("ImportXmlDeclarationsChannels")
                             : QStringLiteral("ImportXmlDeclarations"))
                   .arg(line);
        break;
    case TListErrorKind::TooManyAttributes:
        text = LangConst(error.Detail == ChannelListDetail
                             ? QStringLiteral("ImportTooManyAttributesChannels")
                             : QStringLiteral("ImportTooManyAttributes"))
                   .arg(line)
                   .arg(MaxXmlAttributes);
        break;
    case TListErrorKind::UnknownFormat:
        text = LangConst(QStringLiteral("ImportUnknownFormat"));
        if (error.Detail == LongFirstLine)
            text +=
                u' ' + LangConst(QStringLiteral("ImportLongFirstLine")).arg(DetectionBytes >> 10);
        break;
    }
    // Kind None returns an empty string before this point.
    return text.toStdString();
}

bool ParsePositionText(const std::string& textIn, int& tenths, bool& west) {
    std::string_view text = Trim(textIn);
    if (text.empty())
        return false;
    // The last character must be E or W, in either case. "19.2e" is accepted.
    const char side = char(std::toupper(static_cast<unsigned char>(text.back())));
    if (side != 'E' && side != 'W')
        return false;
    // Drops the side letter and any space before it, so "19.2 E" works.
    text = Trim(text.substr(0, text.size() - 1));
    // A degree sign in UTF-8 or as the single byte of the 8-bit code pages.
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xB0")
        text.remove_suffix(2);
    else if (!text.empty() && text.back() == '\xB0')
        text.remove_suffix(1);
    text = Trim(text);
    const size_t dot = text.find('.');
    // More than one digit after the dot is refused. "19.25E" has 3 characters from the dot onward.
    if (dot != std::string_view::npos && text.size() - dot > 2)
        return false; // tenths are the finest a position has
    uint64_t value = 0;
    // The value is in thousandths of a degree: 180000 is 180.0, so 180.1 is refused here.
    if (!ParseThousandths(text, value) || value > 180000)
        return false;
    west = side == 'W';
    // "5.0W" gives 5000, then 50, then -50 with west true. "0.0W" gives 0, which is why `west` is
    // returned separately.
    tenths = int(value / 100) * (west ? -1 : 1);
    return true;
}

namespace {
// ASCII only, so bytes of UTF-8 characters never count as digits or letters.
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiAlnum(char c) {
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

std::optional<TListReadResult>
WalkDvbv5(std::string_view text, TSourceSatellite& sat,
          const std::function<void(std::string_view name, unsigned line)>& section,
          const std::function<bool(std::string_view key, std::string_view value)>& pair) {
    // Whether a section has been opened. Pairs before it are refused.
    bool open = false;
    const std::vector<std::string_view> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const unsigned lineNo = unsigned(i + 1);
        std::string_view line = Trim(lines[i]);
        // A UTF-8 byte order mark is passed over on the first line only.
        if (i == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line = Trim(line.substr(3));
        if (line.empty())
            continue;
        if (line.front() == '#') {
            // Every comment is offered, but only the first position found becomes the hint.
            TakeHintPosition(line, sat);
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            section(Trim(line.substr(1, line.size() - 2)), lineNo);
            open = true;
            continue;
        }
        const size_t eq = line.find('=');
        // The conditions short-circuit, so `pair` is never called when there is no '=' or no open
        // section.
        if (eq == std::string_view::npos || !open ||
            !pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))))
            return Refused(TListErrorKind::BadLine, lineNo);
    }
    // A file with no section (an empty file included) has nothing to import.
    if (!open)
        return Refused(TListErrorKind::NoSatellites, 0);
    return std::nullopt;
}

// Only the first position found in a comment is kept. Later comments are ignored once one is set.
void TakeHintPosition(std::string_view comment, TSourceSatellite& sat) {
    int tenths = 0;
    bool west = false;
    if (!sat.HasHintPosition && FindPositionInText(comment, tenths, west)) {
        sat.HasHintPosition = true;
        sat.HintPosition = tenths;
        // Tenths alone cannot tell 0.0W from 0.0E, so the West zero is recorded separately.
        sat.HintWestZero = west && tenths == 0;
    }
}

bool FindPositionInText(std::string_view text, int& tenths, bool& west) {
    for (size_t start = 0; start < text.size(); ++start) {
        // A number must not follow a letter, a digit or a dot. "28.2" is therefore tried only from
        // its first digit, and "S2" never matches.
        if (!IsAsciiDigit(text[start]) ||
            (start > 0 && (IsAsciiAlnum(text[start - 1]) || text[start - 1] == '.')))
            continue;
        size_t i = start;
        while (i < text.size() && IsAsciiDigit(text[i]))
            ++i;
        // At most one decimal digit is taken. "28.25E" stops at "28.2", then fails because '5' is
        // not E or W.
        if (i + 1 < text.size() && text[i] == '.' && IsAsciiDigit(text[i + 1]))
            i += 2;
        const std::string_view number = text.substr(start, i - start);
        // Either a UTF-8 degree sign or one space may stand between the number and the side
        // letter, but not both.
        if (text.substr(i, 2) == "\xC2\xB0")
            i += 2;
        else if (i < text.size() && text[i] == ' ')
            ++i;
        // The text ends here, so no side letter can follow this start or any later one.
        if (i >= text.size())
            break;
        const char side = char(std::toupper(static_cast<unsigned char>(text[i])));
        // The side letter must stand alone. "13.0East" is passed over, while "28.2E.dvbv5" is
        // accepted.
        if ((side != 'E' && side != 'W') || (i + 1 < text.size() && IsAsciiAlnum(text[i + 1])))
            continue;
        // ParsePositionText checks the range. "200E" fails, and the scan goes on to later numbers.
        if (ParsePositionText(std::string(number) + side, tenths, west))
            return true;
    }
    return false;
}

std::string PositionText(int tenths) {
    // The sign is handled separately: 192 gives "19.2E", -50 gives "5.0W" and 0 gives "0.0E".
    const unsigned a = unsigned(tenths < 0 ? -tenths : tenths);
    return std::to_string(a / 10) + "." + std::to_string(a % 10) + (tenths < 0 ? "W" : "E");
}
