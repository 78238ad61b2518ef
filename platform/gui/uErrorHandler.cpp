#include "uErrorHandler.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uIniFile.h"
#include "uLangConsts.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

QString WithClosingFullStop(const QString& message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

QString ExceptionMessage(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

QString WithOwnTextsTranslated(QString message) {
    // The layers below the window know no languages: their own English words are put in
    // the language in force here. (The run-time library's texts, "Disk full" and the
    // like, are the same in every language, as the meter's program always had them.)
    const struct {
        const char* English;
        const char* Name;
    } own[] = {
        {NotRegularFileText, "IoNotRegularFile"},
        {IniTooLargeText, "IniTooLarge"},
    };
    for (const auto& text : own)
        message.replace(QLatin1String(text.English), LangConst(QLatin1String(text.Name)));
    return message;
}

void ShowErrorMessage(const QString& message) {
    ShowMessageBox(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                     : QApplication::activeWindow(),
                   ApplicationTitle(), WithClosingFullStop(WithOwnTextsTranslated(message)),
                   TMsgIcon::Error, {TMsgButton::Ok}, TMsgButton::Ok);
}

void HandleException(std::exception_ptr error) noexcept {
    try {
        ShowErrorMessage(ExceptionMessage(error));
    } catch (...) {
        // Showing the box failed as well (out of memory, say): the message goes to
        // stderr so it is not lost entirely.
        std::fputs("QM72TR: an error could not be shown\n", stderr);
    }
}

void ReportLoadOutcome(const TLoadOutcome& outcome) {
    switch (outcome.Kind) {
    case TLoadOutcome::Loaded:
        break;
    case TLoadOutcome::FormatError:
        ShowPlainMessage(QApplication::activeWindow(), QString::fromLocal8Bit(outcome.Message));
        break;
    case TLoadOutcome::InOutError:
        throw EInOutError(outcome.ErrorCode, outcome.Message);
    }
}
