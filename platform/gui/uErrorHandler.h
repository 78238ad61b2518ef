// The general error handler: an error that escapes a command becomes a message box
// titled with the application title, with an error icon and one OK button, and the
// program goes on with the next event. The application object's notify() ends in here,
// and the commands of the windows run their work through RunGuarded so that no
// exception ever crosses the event loop.
#pragma once

#include <QString>

#include <exception>
#include <utility>

// The message as the handler shows it: "." is appended unless the message is empty or
// already ends with a character at or below "." in character-code order (a full stop,
// a comma, a blank and the like).
QString WithClosingFullStop(const QString& message);

// `message` with the file layer's own English words ("Not a regular file", an INI file
// that would be too large) in the language in force.
QString WithOwnTextsTranslated(QString message);

// The text of an exception: what() of a standard exception (in the local 8-bit
// encoding), a fixed text for anything else.
QString ExceptionMessage(std::exception_ptr error);

// Shows the message box of the general error handler.
void ShowErrorMessage(const QString& message);

// Shows an exception through the general error handler. Never throws.
void HandleException(std::exception_ptr error) noexcept;

// Runs `work`; an exception ends it and is shown by the general error handler. True
// when the work ran to its end.
template <class F> bool RunGuarded(F&& work) noexcept {
    try {
        std::forward<F>(work)();
        return true;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

// What the window shows after a database read: the reader's message about a malformed
// file in a plain message box titled with the application title (and then returns, so
// that the caller goes on as after a good load); an input/output failure is raised as
// EInOutError for the general error handler. A good load shows nothing.
struct TLoadOutcome;
void ReportLoadOutcome(const TLoadOutcome& outcome);
