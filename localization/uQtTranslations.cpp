/*
 * Keeps at most one Qt base translator installed in the application and replaces it on each
 * language switch. The translator is kept alive in a function-local unique_ptr, because
 * QCoreApplication does not take ownership of the translators installed in it.
 */
#include "uQtTranslations.h"

#include "uLanguageNames.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ApplyQtTranslation(uint16_t langId) {
    std::unique_ptr<QTranslator>& installed = Installed();
    // The old translator is removed first, so a failed load below leaves Qt in English rather than
    // in the previous language.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QString locale = langId == 1033 ? QString() : LocaleOfLangId(langId);
    if (locale.isEmpty() || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    // Looks in Qt's translations folder for qtbase_ files named after the locale's languages, for
    // example qtbase_de.qm for de_DE.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QtTranslationsFolder()))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}
