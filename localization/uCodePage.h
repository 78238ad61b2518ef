// Name bytes and screen text: the meter stores names as 8-bit characters of the ANSI
// code page that belongs to the user's language (Windows-1252 for Western languages,
// 1254 Turkish, 1251 Cyrillic, ...). A name nobody edited is written back byte for byte.
//
// The code pages are those of Windows: 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
// 1257 and 1258, converted through ICU. The conversion is one character per byte and
// one byte per character, and every byte 1 to 255 comes back as the same byte:
// - a byte the code page leaves undefined becomes a stand-in character and back: bytes
//   80 to 9F (hexadecimal) the C1 control of the same number (U+0080 to U+009F), bytes
//   A0 to FF the private-use character U+F700 plus the byte (for example byte D2 of
//   Windows-1253 becomes U+F7D2);
// - a character the code page cannot hold (a typed "ş" in Windows-1252, an emoji)
//   becomes one '?' per character; there is no best-fit guessing.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QLocale;

// The code page in force; chosen from the user's locale (QLocale::system()) at first
// use, unless SetAnsiCodePage came first. A code page that is not supported sets 1252.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

// The ANSI code page of a Windows language identifier, or of a locale (1252 when unknown
// or when the language's code page is not one of the supported ones, e.g. Chinese).
int AnsiCodePageOfLanguage(uint16_t langId);
int AnsiCodePageOfLocale(const QLocale& locale);

// Bytes of a name (or of a value text such as an orbit) as text, and back, in the code
// page in force. Every byte 1 to 255 comes back as the same byte; byte 0 is U+0000.
QString NameBytesToText(std::string_view bytes);
std::string TextToNameBytes(const QString& text);

// The same in a given code page (an unsupported one converts as 1252).
QString BytesToText(std::string_view bytes, int codePage);
std::string TextToBytes(const QString& text, int codePage);

// The code pages this unit converts, in ascending order.
std::span<const int> SupportedCodePages();
bool IsSupportedCodePage(int codePage);

// Text from outside the program (a transponder list) as name bytes: a character the code
// page lacks is first transliterated to Latin through ICU ("Astra" for "Астра" in 1252,
// "s" for "ş"), and only what still has no byte becomes '?'.
std::string TextToBytesTransliterated(const QString& text, int codePage);
