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
// Makes a language the current one.
void ApplyLanguageId(uint16_t id);
