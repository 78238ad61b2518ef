// The languages offered in the status bar's language list, through the language
// manager: position 0 is the built-in language (1033), then one per translation file.
#pragma once

#include <QString>

#include <cstdint>

// Takes the translation files (*.lng) of a folder; gives the number of languages.
int FindLanguages(const QString& folder);
int LanguageCount();
uint16_t LanguageIdAt(int position);
// The language's own name for itself; the id in decimal where there is none.
QString LanguageNativeName(uint16_t id);
// Makes a language the current one. A translation file that cannot be read raises its
// error, and the language in force stays.
void ApplyLanguageId(uint16_t id);
uint16_t CurrentLanguageId();
// The position of a language among those offered; -1 when it is not offered.
int LanguagePosition(uint16_t id);
