// The native name of a Windows language identifier: the language's own name for
// itself, as the language list of the main window shows it.
#pragma once

#include <QString>

#include <cstdint>

// ICU's locale of the identifier (uloc_getLocaleForLCID), then the name of that locale's
// language in the language itself (uloc_getDisplayLanguage): 1055 "Türkçe", 1031
// "Deutsch", 1049 "русский". Only the language is named, not the country, as the
// Windows "native language name" does: 1033 (en_US) gives "English", not
// "English (United States)", and 2057 (en_GB) gives "English" too. An identifier that
// ICU does not know, or whose language it has no name for (0, 4660), gives the
// identifier in decimal ("4660").
QString NativeLanguageName(uint16_t langId);

// ICU's locale name of a Windows language identifier ("de_DE" for 1031, "tr_TR" for
// 1055); empty for an identifier ICU does not know.
QString LocaleOfLangId(uint16_t langId);
