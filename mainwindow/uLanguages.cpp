#include "uLanguages.h"

// Until the language manager takes translation files, only the built-in language is
// offered.

int FindLanguages(const QString&) {
    return LanguageCount();
}

int LanguageCount() {
    return 1;
}

uint16_t LanguageIdAt(int) {
    return 1033;
}

QString LanguageNativeName(uint16_t id) {
    if (id == 1033)
        return QStringLiteral("English");
    return QString::number(id);
}

void ApplyLanguageId(uint16_t) {}
