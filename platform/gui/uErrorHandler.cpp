#include "uErrorHandler.h"

#include "uDatabase.h"
#include "uDialogs.h"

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

void ShowErrorMessage(const QString& message) {
    ShowMessageBox(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                     : QApplication::activeWindow(),
                   ApplicationTitle(), WithClosingFullStop(message), TMsgIcon::Error,
                   {TMsgButton::Ok}, TMsgButton::Ok);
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
