/*
 * Routes every message box, file dialog, print preview and document opening either to Qt widgets
 * or, while the seam is scripted, to a process-wide TSeamState. That state hands out queued
 * answers and records each dialog that would have been shown. Message boxes and print previews
 * take their answers from one shared button queue, and file dialogs take theirs from a queue of
 * names, so a test must push answers in the order the code asks for them. TFileDialog::Execute
 * calls Choose again and again until a name passes the folder check or the choice is cancelled.
 * Real message boxes and previews are placed over the outermost window that MainWindowOver finds.
 */
#include "uDialogs.h"

#include "uDialogLook.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QUrl>

#include <tuple>

namespace {

// The scripted answers and the record of would-be dialogs. Buttons serves both ShowMessageBox and
// ShowPrintPreview, FileNames serves TFileDialog::Choose, and every scripted call appends to
// Shown. All of it lasts until DialogSeam::Clear.
struct TSeamState {
    bool Scripted = false;
    std::deque<TMsgButton> Buttons;
    std::deque<std::pair<QString, int>> FileNames; // the name and the filter chosen
    std::vector<TShownDialog> Shown;
    QString PrintFile;
};

// A function-local static, built on first use and shared by every caller for the life of the
// process. Answers pushed by a test therefore reach dialogs opened deep inside the code it drives.
TSeamState& Seam() {
    static TSeamState state;
    return state;
}

// Empty until SetApplicationTitle is called.
QString& TitleText() {
    static QString title;
    return title;
}

// Closed has no Qt button of its own and maps to NoButton.
QMessageBox::StandardButton ToQt(TMsgButton b) {
    switch (b) {
    case TMsgButton::Ok:
        return QMessageBox::Ok;
    case TMsgButton::Yes:
        return QMessageBox::Yes;
    case TMsgButton::No:
        return QMessageBox::No;
    case TMsgButton::Cancel:
        return QMessageBox::Cancel;
    case TMsgButton::Closed:
        break;
    }
    return QMessageBox::NoButton;
}

// Error maps to Qt's Critical icon; None gives no icon.
QMessageBox::Icon ToQt(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Information:
        return QMessageBox::Information;
    case TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TMsgIcon::Error:
        return QMessageBox::Critical;
    case TMsgIcon::Question:
        return QMessageBox::Question;
    case TMsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The program's main window: the top window above `parent` (an editor's parent is the
// main window), else the main window shown.
QWidget* MainWindowOver(QWidget* parent) {
    // A dialog's window() still has a parent widget (the window that owns it), so the loop climbs
    // window by window until a widget with no parent is left. For an editor inside a dialog over
    // the main window, that widget is the main window.
    if (parent) {
        QWidget* top = parent->window();
        while (top->parentWidget())
            top = top->parentWidget()->window();
        return top;
    }
    // Without a parent, the first visible QMainWindow among the top-level widgets is used; failing
    // that, the active window, which may be null.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return QApplication::activeWindow();
}

// A message box in the main window's font, centred over the main window.
class TMessageBox : public QMessageBox {
public:
    // NoButton here because ShowMessageBox adds the buttons itself, in the order the caller gives
    // them.
    TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent),
          Over(MainWindowOver(parent)) {
        if (Over)
            setFont(Over->font());
    }

protected:
    // The base class runs first so that width() is the laid-out width, checked against the width
    // TitleBarWidth gives for the title. A spontaneous show comes from the window system rather
    // than from exec(), so only the program's own showing recentres the box. A hidden or missing
    // main window leaves Qt's placement.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // lays the box out
        // Wide enough for its whole title ("QM72TR PC Software" over a short message).
        if (width() < TitleBarWidth(windowTitle()))
            setFixedWidth(TitleBarWidth(windowTitle()));
        if (!event->spontaneous() && Over && Over->isVisible())
            CentreOver(this, Over);
    }

private:
    // The window found at construction. When it is null, neither its font nor the centring is
    // applied.
    QWidget* Over;
};

// The file dialogs' Type column in the language in force: Qt's own word where its
// translation has one, the program's otherwise; a file is named by its extension ("DB5
// File"), as the name filters and the desktop's file managers name them.
class TFileTypes : public QFileIconProvider {
public:
    // Roots are tested before folders because a drive root is also a directory. The suffix is what
    // follows the last dot of the name: "notes.backup.db5" gives "DB5" for the FileTypeSuffix
    // text.
    QString type(const QFileInfo& info) const override {
        if (info.isRoot())
            return Word("Drive", nullptr, "FileTypeDrive");
        if (info.isDir())
            return Word("Folder", "All other platforms", "FileTypeFolder");
        const QString suffix = info.suffix();
        if (suffix.isEmpty())
            return Word("File", nullptr, "FileTypeFile");
        return LangConst(QStringLiteral("FileTypeSuffix")).arg(suffix.toUpper());
    }

private:
    // QCoreApplication::translate returns the source text when it has no translation, so an
    // unchanged English word means Qt has none in force and the program's own constant is used.
    // The lookup finds Qt's entry only when both the word and the disambiguation equal it.
    static QString Word(const char* english, const char* disambiguation, const char* constant) {
        const QString qt =
            QCoreApplication::translate("QAbstractFileIconProvider", english, disambiguation);
        return qt != QLatin1String(english) ? qt : LangConst(QLatin1String(constant));
    }
};

// The files of a folder without those the dialog is not to offer.
class THiddenFiles : public QSortFilterProxyModel {
public:
    // Both the bare name and the full path of each hidden file are kept: the name is a cheap first
    // test, and the path decides. A path is canonical when the file exists, so links and ".."
    // resolve; otherwise it is merely absolute.
    explicit THiddenFiles(const QStringList& hidden, QObject* parent)
        : QSortFilterProxyModel(parent) {
        for (const QString& file : hidden) {
            const QFileInfo info(file);
            Names << info.fileName();
            Paths << (info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
        }
    }

protected:
    // Only rows whose name matches a hidden name pay for the path lookup. A row in another folder
    // with the same name is kept because its resolved path differs. A source model that is not a
    // QFileSystemModel passes through unfiltered.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (!Names.contains(files->fileName(index)))
            return true;
        const QFileInfo info(files->filePath(index));
        return !Paths.contains(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    }

private:
    QStringList Names, Paths;
};

} // namespace

QString ApplicationTitle() {
    return TitleText();
}
void SetApplicationTitle(const QString& title) {
    TitleText() = title;
}

// Example: a caption text " Name -" is trimmed to "Name -", loses the dash and is trimmed again to
// "Name". Only one trailing dash is dropped.
QString CaptionTitle() {
    // The caption's text ends in " -", before the file's name.
    QString title = LangConst(QStringLiteral("Caption")).trimmed();
    if (title.endsWith(QLatin1Char('-')))
        title.chop(1);
    return title.trimmed();
}

// The CR LF replacement comes before both branches, so the Text a scripted test reads back is the
// same text a real box would show.
TMsgButton ShowMessageBox(QWidget* parent, const QString& title, const QString& message,
                          TMsgIcon icon, const std::vector<TMsgButton>& buttons,
                          TMsgButton defaultButton) {
    // Texts from translation files break their lines with CR LF: one line break each.
    const QString text = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TSeamState& seam = Seam();
    if (seam.Scripted) {
        TShownDialog shown;
        shown.Kind = TShownDialog::Message;
        shown.Title = title;
        shown.Text = text;
        shown.Icon = icon;
        shown.Buttons = buttons;
        shown.DefaultButton = defaultButton;
        TMsgButton answer = TMsgButton::Closed;
        // A one-button box consumes no scripted answer, so queued answers stay for the questions
        // that follow.
        if (buttons.size() == 1) {
            answer = buttons.front(); // a message with one button needs no script
        } else if (seam.Buttons.empty()) {
            shown.Answered = false;
        } else {
            answer = seam.Buttons.front();
            seam.Buttons.pop_front();
        }
        seam.Shown.push_back(shown);
        return answer;
    }
    TMessageBox box(ToQt(icon), title, text, parent);
    // Buttons are added in the caller's order. Only a Cancel button is bound to Escape, so a box
    // without Cancel keeps Qt's own Escape handling.
    for (TMsgButton b : buttons) {
        QPushButton* added = box.addButton(ToQt(b));
        if (b == TMsgButton::Cancel) // Escape takes the answer that changes nothing
            box.setEscapeButton(added);
    }
    box.setDefaultButton(ToQt(defaultButton));
    int result = box.exec();
    // exec() returns the standard button's code, and that code counts as a button only while
    // clickedButton() is set.
    for (TMsgButton b : buttons)
        if (result == ToQt(b) && box.clickedButton() != nullptr)
            return b;
    // With a single button, any way of closing the box counts as that button, matching the
    // scripted rule above. Otherwise the answer is Closed.
    return buttons.size() == 1 ? buttons.front() : TMsgButton::Closed;
}

QString WarningTitle() {
    return LangConst(QStringLiteral("WarningTitle"));
}

// No and Closed both give false.
bool AskWarningYesNo(QWidget* parent, const QString& text) {
    return ShowMessageBox(parent, WarningTitle(), text, TMsgIcon::Warning,
                          {TMsgButton::Yes, TMsgButton::No}, TMsgButton::Yes) == TMsgButton::Yes;
}

TSaveAnswer AskSaveChanges(QWidget* parent, const QString& text) {
    switch (ShowMessageBox(parent, WarningTitle(), text, TMsgIcon::Warning,
                           {TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel},
                           TMsgButton::Yes)) {
    case TMsgButton::Yes:
        return TSaveAnswer::Save;
    case TMsgButton::No:
        return TSaveAnswer::Discard;
    default: // Cancel, Escape, the close button
        return TSaveAnswer::Cancel;
    }
}

void ShowPlainMessage(QWidget* parent, const QString& text) {
    ShowMessageBox(parent, ApplicationTitle(), text, TMsgIcon::None, {TMsgButton::Ok},
                   TMsgButton::Ok);
}

// The suffix test looks only at the file's own name, so "old.data/report" with "db5" becomes
// "old.data/report.db5", while "report.txt" stays as it is. An empty name stays empty, so a
// cancelled choice does not turn into ".db5".
QString WithDefaultSuffix(const QString& fileName, const QString& suffix) {
    if (fileName.isEmpty() || suffix.isEmpty())
        return fileName;
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}

// Parts are read in pairs, description then patterns, with semicolons becoming the spaces Qt's
// filters use. For example, "Database|*.db5;*.db|All|*.*" gives "Database (*.db5 *.db)" and "All
// (*.*)". A last description without patterns is dropped.
QStringList NameFiltersFromPairs(const QString& pairs) {
    QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

// Setting both together keeps NameFilters in step with the stored text; assigning Filter alone
// leaves NameFilters as they were.
void TFileDialog::SetFilter(const QString& pairs) {
    Filter = pairs;
    NameFilters = NameFiltersFromPairs(pairs);
}

// Each round asks Choose again. In scripted mode each round consumes one queued name, so an empty
// queue ends the loop as a cancellation.
bool TFileDialog::Execute(QWidget* parent) {
    for (;;) {
        QString chosen = Choose(parent);
        if (chosen.isEmpty())
            return false;
        chosen = WithDefaultSuffix(chosen, DefaultSuffix);
        // A file is saved only into a folder that exists: the user is told and chooses
        // again, as the desktop's own dialogs do.
        const QFileInfo target(chosen);
        // Only a save dialog checks the folder; an open dialog returns a missing file as it is.
        if (Save && !target.absoluteDir().exists()) {
            ShowMessageBox(parent, CaptionTitle(),
                           LangConst(QStringLiteral("FolderMissing"))
                               .arg(QDir::toNativeSeparators(target.absolutePath())),
                           TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
            // Storing the rejected name makes the next round start with it. Choose then opens in
            // the start folder, because that name's folder does not exist.
            FileName = chosen;
            continue;
        }
        FileName = chosen;
        return true;
    }
}

// The chosen filter index is set on every path through here, including a cancellation, which
// leaves it at 0.
QString TFileDialog::Choose(QWidget* parent) {
    TSeamState& seam = Seam();
    QString chosen;
    int filter = 0;
    if (seam.Scripted) {
        TShownDialog shown;
        shown.Kind = Save ? TShownDialog::SaveFile : TShownDialog::OpenFile;
        shown.Title = Title;
        shown.Text = FileName;
        shown.NameFilters = NameFilters;
        shown.DefaultSuffix = DefaultSuffix;
        shown.Hidden = Hidden;
        // With no queued name left the dialog is recorded as unanswered and the name stays empty,
        // which Execute treats as cancelled.
        if (seam.FileNames.empty()) {
            shown.Answered = false;
        } else {
            std::tie(chosen, filter) = seam.FileNames.front();
            seam.FileNames.pop_front();
        }
        seam.Shown.push_back(shown);
    } else {
        TFileTypes types; // outlives the dialog
        QFileDialog dialog(parent, Title);
        // Qt's own dialog on every desktop: its texts follow the program's language.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&types);
        if (!Hidden.isEmpty())
            dialog.setProxyModel(new THiddenFiles(Hidden, &dialog));
        dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // The open dialog also takes the name of a file that does not exist (the reader
        // then reports it); the save dialog asks before replacing a file.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(NameFilters);
        if (!NameFilters.isEmpty())
            dialog.selectNameFilter(NameFilters.front());
        dialog.setDefaultSuffix(DefaultSuffix);
        QFileInfo last(FileName);
        // The first time in the program folder, or in the home folder when the
        // program folder cannot be written (an installed program).
        const QString start = ProgramFolderWritable() ? ProgramFolder() : QDir::homePath();
        // Example: with FileName "/data/site.db5" in an existing folder, the dialog opens in /data
        // with site.db5 selected. With FileName empty, or its folder gone, it opens in the start
        // folder.
        dialog.setDirectory(FileName.isEmpty() || !last.dir().exists() ? start
                                                                       : last.absolutePath());
        if (!FileName.isEmpty())
            dialog.selectFile(last.fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().front();
            // indexOf gives -1 when the chosen filter is not among NameFilters.
            filter = int(NameFilters.indexOf(dialog.selectedNameFilter()));
        }
    }
    // Out-of-range indices from the dialog or the script fall back to the first filter: with two
    // filters, a scripted 5 or a -1 gives 0.
    SelectedFilter = filter >= 0 && filter < NameFilters.size() ? filter : 0;
    return chosen;
}

// When scripted, only the path is recorded; otherwise the result of openUrl is discarded.
void OpenDocument(const QString& path) {
    TSeamState& seam = Seam();
    if (seam.Scripted) {
        TShownDialog shown;
        shown.Kind = TShownDialog::Document;
        shown.Text = path;
        seam.Shown.push_back(shown);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ShowPrintPreview(QWidget* parent, const QString& title, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) {
    TSeamState& seam = Seam();
    // When scripted, the printer's page size name and orientation are recorded as Text ("A4,
    // portrait"). The next button comes from the same queue the message boxes use.
    if (seam.Scripted) {
        TShownDialog shown;
        shown.Kind = TShownDialog::PrintPreview;
        shown.Title = title;
        const QPageLayout layout = printer.pageLayout();
        shown.Text = layout.pageSize().name() + (layout.orientation() == QPageLayout::Landscape
                                                     ? QStringLiteral(", landscape")
                                                     : QStringLiteral(", portrait"));
        TMsgButton answer = TMsgButton::Closed;
        if (seam.Buttons.empty()) {
            shown.Answered = false;
        } else {
            answer = seam.Buttons.front();
            seam.Buttons.pop_front();
        }
        seam.Shown.push_back(shown);
        // Ok without a print file, Cancel, Closed or an empty queue all return false without
        // calling paint. Ok with a file paints the pages once into that PDF.
        if (answer != TMsgButton::Ok || seam.PrintFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(seam.PrintFile);
        paint(printer);
        return true;
    }
    // The preview calls paint through paintRequested whenever it needs the pages, so paint may run
    // more than once. The lambda's reference capture stays valid because preview is destroyed
    // before this function returns.
    QPrintPreviewDialog preview(&printer, MainWindowOver(parent));
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    return preview.exec() == QDialog::Accepted;
}

namespace DialogSeam {
// Switching the mode leaves the queues and the record untouched; Clear empties them.
void SetScripted(bool scripted) {
    Seam().Scripted = scripted;
}
bool IsScripted() {
    return Seam().Scripted;
}
void PushButton(TMsgButton answer) {
    Seam().Buttons.push_back(answer);
}
void PushFileName(const QString& fileName, int filter) {
    Seam().FileNames.emplace_back(fileName, filter);
}
void SetPrintFile(const QString& fileName) {
    Seam().PrintFile = fileName;
}
const std::vector<TShownDialog>& Shown() {
    return Seam().Shown;
}
// Counts the recorded dialogs that found no scripted answer since the last Clear.
int UnansweredCount() {
    int n = 0;
    for (const TShownDialog& d : Seam().Shown)
        n += d.Answered ? 0 : 1;
    return n;
}
// The scripted flag is kept, so a test that clears between steps stays scripted.
void Clear() {
    Seam().Shown.clear();
    Seam().Buttons.clear();
    Seam().FileNames.clear();
    Seam().PrintFile.clear();
}
} // namespace DialogSeam
