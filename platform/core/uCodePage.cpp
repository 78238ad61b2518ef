// Interim code page: Windows-1252 only, until the ICU converters take over.
#include "uCodePage.h"

#include <QLocale>

namespace {
// The characters for bytes 0x80 to 0x9F, indexed by the byte minus 0x80; every other byte maps to
// the character of the same value.
const char16_t High1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// The code page in force, read and set through AnsiCodePage and SetAnsiCodePage; the conversions
// below use the same table whatever it holds.
int Current = 1252;
} // namespace

int AnsiCodePage() {
    return Current;
}
void SetAnsiCodePage(int codePage) {
    Current = codePage;
}
int AnsiCodePageOfLanguage(uint16_t) {
    return 1252;
}
int AnsiCodePageOfLocale(const QLocale&) {
    return 1252;
}

QString NameBytesToText(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (unsigned char b : bytes)
        out.append(b >= 0x80 && b < 0xA0 ? QChar(High1252[b - 0x80]) : QChar(char16_t(b)));
    return out;
}

std::string TextToNameBytes(const QString& text) {
    std::string out;
    for (QChar c : text) {
        char16_t u = c.unicode();
        // Characters below 0x80 and from 0xA0 to 0xFF are written as their own value. Any other
        // character is looked up in the table, and one that is not found becomes '?'.
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            out.push_back(char(u));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (High1252[i] == u)
                byte = char(0x80 + i);
        out.push_back(byte);
    }
    return out;
}
