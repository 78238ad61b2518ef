// The ANSI code pages through ICU. Each code page is turned once into a table of 256
// characters (one per byte, with stand-ins for the undefined bytes, see the header) and
// its reverse; converting a name is then a table lookup per byte or character.
#include "uCodePage.h"

#include <QLocale>

#include <unicode/ucnv.h>
#include <unicode/uloc.h>
#include <unicode/utrans.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr std::array<int, 10> CodePages = {874,  1250, 1251, 1252, 1253,
                                           1254, 1255, 1256, 1257, 1258};
constexpr char16_t FirstPrivateStandIn = 0xF700; // byte b (A0..FF) undefined: U+F700 + b

struct TCodePageTable {
    std::array<char16_t, 256> ToText{};
    std::vector<std::pair<char16_t, uint8_t>> ToByte; // sorted by character
};

// The character of every byte as ICU's converter of the code page gives it.
TCodePageTable BuildTable(int codePage) {
    TCodePageTable table;
    const std::string name = "windows-" + std::to_string(codePage);
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &error);
    if (U_FAILURE(error) || !converter)
        throw std::runtime_error("ICU has no converter for " + name);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        UChar out[4];
        UErrorCode e = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t n = ucnv_toUChars(converter, out, 4, &byte, 1, &e);
        char16_t c;
        if (U_SUCCESS(e) && n == 1)
            c = out[0];
        else
            c = b < 0xA0 ? char16_t(b) : char16_t(FirstPrivateStandIn + b);
        table.ToText[size_t(b)] = c;
    }
    ucnv_close(converter);
    for (int b = 0; b < 256; ++b)
        table.ToByte.emplace_back(table.ToText[size_t(b)], uint8_t(b));
    std::sort(table.ToByte.begin(), table.ToByte.end());
    // Two bytes of one character would break the round trip; ICU's tables have none.
    for (size_t i = 1; i < table.ToByte.size(); ++i)
        if (table.ToByte[i].first == table.ToByte[i - 1].first)
            throw std::runtime_error(name + ": two bytes give the same character");
    return table;
}

const TCodePageTable& TableOf(int codePage) {
    static const std::vector<TCodePageTable> tables = [] {
        std::vector<TCodePageTable> all;
        for (int cp : CodePages)
            all.push_back(BuildTable(cp));
        return all;
    }();
    auto it = std::find(CodePages.begin(), CodePages.end(), codePage);
    if (it == CodePages.end())
        it = std::find(CodePages.begin(), CodePages.end(), 1252);
    return tables[size_t(it - CodePages.begin())];
}

std::atomic<int> Current{0}; // 0: not chosen yet
std::once_flag ChooseOnce;

// The primary language (low 10 bits) decides, except for the languages written in
// both the Latin and the Cyrillic script, where the sublanguage names the script.
int CodePageOfPrimary(uint16_t langId) {
    const uint16_t primary = langId & 0x3FF;
    switch (primary) {
    case 0x1A: // Croatian, Serbian, Bosnian: Cyrillic sublanguages use 1251
        switch (langId) {
        case 0x0C1A:
        case 0x1C1A:
        case 0x201A:
        case 0x281A:
        case 0x301A:
        case 0x641A:
        case 0x6C1A:
            return 1251;
        default:
            return 1250;
        }
    case 0x2C: // Azerbaijani: Latin 1254, Cyrillic 1251
        return langId == 0x082C || langId == 0x742C ? 1251 : 1254;
    case 0x43: // Uzbek: Latin 1254, Cyrillic 1251
        return langId == 0x0843 || langId == 0x7843 ? 1251 : 1254;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24:
    case 0x42:
        return 1250; // Czech, Hungarian, Polish, Romanian, Slovak, Albanian, Slovenian, Turkmen
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x28:
    case 0x2F:
    case 0x3F:
    case 0x40:
    case 0x44:
    case 0x50:
    case 0x6D:
    case 0x85:
        return 1251; // Bulgarian, Russian, Ukrainian, Belarusian, Tajik, Macedonian, Kazakh,
                     // Kyrgyz, Tatar, Mongolian, Bashkir, Sakha
    case 0x08:
        return 1253; // Greek
    case 0x1F:
        return 1254; // Turkish
    case 0x0D:
    case 0x3D:
        return 1255; // Hebrew, Yiddish
    case 0x01:
    case 0x20:
    case 0x29:
    case 0x59:
    case 0x63:
    case 0x80:
    case 0x8C:
    case 0x92:
        return 1256; // Arabic, Urdu, Persian, Sindhi, Pashto, Uyghur, Dari, Central Kurdish
    case 0x25:
    case 0x26:
    case 0x27:
        return 1257; // Estonian, Latvian, Lithuanian
    case 0x2A:
        return 1258; // Vietnamese
    case 0x1E:
        return 874; // Thai
    default:
        return 1252;
    }
}

} // namespace

std::span<const int> SupportedCodePages() {
    return CodePages;
}

bool IsSupportedCodePage(int codePage) {
    return std::find(CodePages.begin(), CodePages.end(), codePage) != CodePages.end();
}

int AnsiCodePage() {
    std::call_once(ChooseOnce, [] {
        int expected = 0;
        Current.compare_exchange_strong(expected, AnsiCodePageOfLocale(QLocale::system()));
    });
    return Current.load();
}

void SetAnsiCodePage(int codePage) {
    std::call_once(ChooseOnce, [] {}); // the user's choice is no longer needed
    Current.store(IsSupportedCodePage(codePage) ? codePage : 1252);
}

int AnsiCodePageOfLanguage(uint16_t langId) {
    return CodePageOfPrimary(langId);
}

int AnsiCodePageOfLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return 1252;
    // language_Script_Territory, so that Serbian in Cyrillic and in Latin differ.
    QString name = QLocale::languageToCode(locale.language());
    if (locale.script() != QLocale::AnyScript)
        name += u'_' + QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        name += u'_' + QLocale::territoryToCode(locale.territory());
    uint32_t lcid = uloc_getLCID(name.toUtf8().constData());
    if (lcid == 0)
        lcid = uloc_getLCID(QLocale::languageToCode(locale.language()).toUtf8().constData());
    return lcid == 0 ? 1252 : AnsiCodePageOfLanguage(uint16_t(lcid));
}

QString BytesToText(std::string_view bytes, int codePage) {
    const TCodePageTable& table = TableOf(codePage);
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* data = out.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        data[i] = QChar(table.ToText[uint8_t(bytes[i])]);
    return out;
}

std::string TextToBytes(const QString& text, int codePage) {
    const TCodePageTable& table = TableOf(codePage);
    std::string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a character outside the BMP: one '?'
            out.push_back('?');
            continue;
        }
        auto it = std::lower_bound(table.ToByte.begin(), table.ToByte.end(),
                                   std::pair<char16_t, uint8_t>(c, 0));
        out.push_back(it != table.ToByte.end() && it->first == c ? char(it->second) : '?');
    }
    return out;
}

QString NameBytesToText(std::string_view bytes) {
    return BytesToText(bytes, AnsiCodePage());
}

std::string TextToNameBytes(const QString& text) {
    return TextToBytes(text, AnsiCodePage());
}

namespace {

// ICU's transliterators by id, opened once; a transliterator is not used by two threads
// at a time.
class TTransliterator {
public:
    explicit TTransliterator(const char16_t* id) {
        UErrorCode e = U_ZERO_ERROR;
        Handle = utrans_openU(reinterpret_cast<const UChar*>(id), -1, UTRANS_FORWARD, nullptr, 0,
                              nullptr, &e);
        if (U_FAILURE(e))
            Handle = nullptr;
    }
    ~TTransliterator() {
        if (Handle)
            utrans_close(Handle);
    }
    TTransliterator(const TTransliterator&) = delete;
    TTransliterator& operator=(const TTransliterator&) = delete;

    // The text unchanged when ICU lacks the transliterator or fails.
    QString Apply(const QString& text) {
        if (!Handle || text.isEmpty())
            return text;
        std::lock_guard<std::mutex> lock(Mutex);
        const std::u16string buffer(reinterpret_cast<const char16_t*>(text.utf16()),
                                    size_t(text.size()));
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::u16string work = buffer;
            const int32_t length = int32_t(work.size());
            work.resize(size_t(length) * 8 + 16);
            int32_t textLength = length;
            int32_t limit = length;
            UErrorCode e = U_ZERO_ERROR;
            utrans_transUChars(Handle, reinterpret_cast<UChar*>(work.data()), &textLength,
                               int32_t(work.size()), 0, &limit, &e);
            if (U_SUCCESS(e) && textLength <= int32_t(work.size()))
                return QString::fromUtf16(work.data(), textLength);
            if (e != U_BUFFER_OVERFLOW_ERROR)
                break;
        }
        return text;
    }

private:
    UTransliterator* Handle = nullptr;
    std::mutex Mutex;
};

bool HasByte(const TCodePageTable& table, char16_t c) {
    auto it = std::lower_bound(table.ToByte.begin(), table.ToByte.end(),
                               std::pair<char16_t, uint8_t>(c, 0));
    return it != table.ToByte.end() && it->first == c;
}

} // namespace

std::string TextToBytesTransliterated(const QString& text, int codePage) {
    static TTransliterator toLatin(u"Any-Latin");
    static TTransliterator toAscii(u"Latin-ASCII");
    const TCodePageTable& table = TableOf(codePage);
    // Runs of characters without a byte go through Any-Latin together (the script's
    // context matters); what Any-Latin gives without a byte goes through Latin-ASCII.
    QString out;
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        const QString latin = toLatin.Apply(run);
        for (qsizetype i = 0; i < latin.size(); ++i) {
            const char16_t c = latin[i].unicode();
            if (HasByte(table, c) && !QChar::isSurrogate(c))
                out += QChar(c);
            else if (QChar::isHighSurrogate(c) && i + 1 < latin.size() &&
                     latin[i + 1].isLowSurrogate())
                out += toAscii.Apply(latin.mid(i++, 2));
            else
                out += toAscii.Apply(QString(QChar(c)));
        }
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!QChar::isSurrogate(c) && HasByte(table, c)) {
            flush();
            out += QChar(c);
        } else {
            run += QChar(c);
        }
    }
    flush();
    return TextToBytes(out, codePage);
}
