// What the translatable texts of a window must show after a language switch, for the
// window tests: the translation's text of each ID, or the designed text where the
// translation has none (no entry, an empty one, or no translation at all).
#pragma once

#include "uDialogLook.h"
#include "uLangCatalogue.h"
#include "uTranslationFile.h"

#include <QTest>

// The shipped translations, in the source tree.
inline QString ShippedTranslation(const char* fileName) {
    return QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") +
           QString::fromLatin1(fileName);
}

// Compares every text of a window that has a designed text; the IDs designed empty
// (field texts that LoadRecord overwrites, lists filled with data) are left to the
// caller. Every ID must be one of the window's in the catalogue.
inline void CompareTexts(const TTranslatableTexts& texts, const QString& window,
                         const TTranslationFile* translation) {
    const TTranslationSection* section = translation ? translation->Window(window) : nullptr;
    int compared = 0;
    for (const TTranslatableText& t : texts) {
        QString expected = DesignedText(window, t.ID);
        QVERIFY2(
            !expected.isNull(),
            qPrintable(QStringLiteral("%1 ID %2 is not in the catalogue").arg(window).arg(t.ID)));
        if (expected.isEmpty())
            continue;
        if (section) {
            auto it = section->Texts.find(t.ID);
            if (it != section->Texts.end() && !it->second.isEmpty())
                expected = it->second;
        }
        QVERIFY2(t.Get() == expected, qPrintable(QStringLiteral("%1 ID %2: \"%3\", expected \"%4\"")
                                                     .arg(window)
                                                     .arg(t.ID)
                                                     .arg(t.Get(), expected)));
        ++compared;
    }
    QVERIFY(compared > 0);
}
