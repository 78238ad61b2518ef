// The dialog seam: every modal question, message box and file dialog of the program,
// and the opening of a document with the desktop's program, goes through here. Tests
// switch the seam to scripted answers ("next answers") so that no test ever blocks on
// a dialog, and read back what would have been shown.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

// The application title: the title of every plain message box and of the general error
// handler's boxes. The shell sets it at start.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// The program's name as the main window's caption shows it, in the language in force
// ("DVB-S2 HD PC Software"): the title of the message boxes the program adds beyond the
// readers' messages and the general error handler's boxes.
QString CaptionTitle();

enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TMsgButton { Ok, Yes, No, Cancel, Closed }; // Closed: the box's close button

// A message box: title, text, icon and the buttons in the order given. Gives the button
// pressed, or Closed when the box was closed without one. The box takes the main
// window's font and opens centred over the main window.
TMsgButton ShowMessageBox(QWidget* parent, const QString& title, const QString& text, TMsgIcon icon,
                          const std::vector<TMsgButton>& buttons, TMsgButton defaultButton);

// The title of the warning questions: "Warning" in the language in force.
QString WarningTitle();

// The warning question of the program: titled "Warning", buttons Yes (the default) and
// No. True only for Yes.
bool AskWarningYesNo(QWidget* parent, const QString& text);

// The question before unsaved changes would be dropped (closing the program, loading
// another database): titled "Warning", buttons Yes (the default), No and Cancel. Escape
// and the box's close button answer Cancel.
enum class TSaveAnswer { Save, Discard, Cancel };
TSaveAnswer AskSaveChanges(QWidget* parent, const QString& text);

// A plain message box titled with the application title, with one OK button.
void ShowPlainMessage(QWidget* parent, const QString& text);

// A file dialog that lives as long as its owner, so it starts with the name chosen last.
struct TFileDialog {
    QString Title;
    QStringList NameFilters; // "Description (*.ext)"; the first is selected on opening
    QString DefaultSuffix;   // given to a name typed without an extension
    bool Save = false;       // save dialog: asks before replacing, the folder must exist
    QString FileName;        // the name chosen last (or put here before Execute); a name
                             // ending in a separator opens that folder with no file chosen
    QStringList Hidden;      // files the dialog does not list (the program's working copy)
    QString Filter;          // the filter as stored: "Description|*.ext|..." pairs
    int SelectedFilter = 0;  // after Execute: the index in NameFilters of the filter chosen

    // Sets Filter and the NameFilters made from it.
    void SetFilter(const QString& pairs);

    // Shows the dialog; true and FileName set when the user chose a file. A save dialog
    // given a folder that does not exist says so and is shown again.
    bool Execute(QWidget* parent);

private:
    // The name chosen, empty when cancelled; SelectedFilter the file type chosen.
    QString Choose(QWidget* parent);
};

// "Description|*.ext|Description|*.ext" (the program's stored filter texts) as Qt's
// name filters.
QStringList NameFiltersFromPairs(const QString& pairs);

// A name without an extension gets `suffix` (with a dot before it).
QString WithDefaultSuffix(const QString& fileName, const QString& suffix);

// Asks the desktop to open a document with its program. The outcome is not reported.
void OpenDocument(const QString& path);

// The print preview of the pages `paint` draws on `printer` (which starts with the page
// size and orientation it is given; the preview changes them): its Print button prints
// them. `title` is the window's title. Gives true when the pages were printed.
bool ShowPrintPreview(QWidget* parent, const QString& title, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint);

// --- the seam, for tests -----------------------------------------------------------

struct TShownDialog {
    enum TKind { Message, OpenFile, SaveFile, Document, PrintPreview } Kind = Message;
    QString Title;
    QString Text; // message text; the initial file name of a file dialog; a document path;
                  // the page of a print preview ("A4, landscape")
    TMsgIcon Icon = TMsgIcon::None;
    std::vector<TMsgButton> Buttons;
    TMsgButton DefaultButton = TMsgButton::Ok;
    QStringList NameFilters;
    QString DefaultSuffix;
    QStringList Hidden;   // the files a file dialog does not list
    bool Answered = true; // false when the script had no answer left
};

namespace DialogSeam {
// Scripted: nothing is shown; each dialog takes the next scripted answer of its kind.
// A message box with one button takes that button without a script; a question without
// an answer left gives Closed, a file dialog without one is
// cancelled; either is recorded as not answered.
void SetScripted(bool scripted);
bool IsScripted();
void PushButton(TMsgButton answer);
// An empty name cancels the dialog; `filter` is the index of the name filter chosen.
void PushFileName(const QString& fileName, int filter = 0);
// A print preview takes the next scripted button: Ok prints, any other closes it. What
// it prints goes to the PDF file `fileName` (nothing is printed while none is set).
void SetPrintFile(const QString& fileName);
// What was shown since the last Clear(), in order.
const std::vector<TShownDialog>& Shown();
int UnansweredCount();
void Clear(); // forgets what was shown and the answers left
} // namespace DialogSeam
