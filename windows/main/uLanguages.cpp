/*
 * Forwards each language query or change to the object LangManager() returns, and takes native
 * names from NativeLanguageName, so callers need only uLanguages.h.
 */
#include "uLanguages.h"

#include "uLangManager.h"
#include "uLanguageNames.h"

// The count is read after the scan, so it reflects the files just found in this folder.
int FindLanguages(const QString& folder) {
    LangManager().FindLangFiles(folder, QStringLiteral("*.lng"), false);
    return LanguageCount();
}

int LanguageCount() {
    return LangManager().LangCount();
}

uint16_t LanguageIdAt(int position) {
    return LangManager().LangIDAt(position);
}

QString LanguageNativeName(uint16_t id) {
    return NativeLanguageName(id);
}

void ApplyLanguageId(uint16_t id) {
    LangManager().ApplyLanguage(id);
}

uint16_t CurrentLanguageId() {
    return LangManager().CurrentLangID();
}

int LanguagePosition(uint16_t id) {
    return LangManager().IndexOfLangID(id);
}
