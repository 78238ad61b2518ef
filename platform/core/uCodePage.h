// Name bytes and screen text: the meter stores names as 8-bit characters of the ANSI
// code page that belongs to the user's language (Windows-1252 for Western languages,
// 1254 Turkish, 1251 Cyrillic, ...). A name nobody edited is written back byte for byte.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

class QLocale;

// The code page in force; chosen from the user's locale at first use.
int AnsiCodePage();
void SetAnsiCodePage(int codePage);

// The ANSI code page of a Windows language identifier, or of a locale (1252 when unknown).
int AnsiCodePageOfLanguage(uint16_t langId);
int AnsiCodePageOfLocale(const QLocale& locale);

// Bytes of a name (or of a value text such as an orbit) as text, and back. Every byte
// 1 to 255 comes back as the same byte.
QString NameBytesToText(std::string_view bytes);
std::string TextToNameBytes(const QString& text);
