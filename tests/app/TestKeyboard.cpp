// The keyboard across the windows the shell creates: where the focus is at start, every
// control that takes the focus showing it, and the dialogs' access keys in every shipped
// language. With QM72TR_SHOTS set to a folder, pictures of focused controls are saved
// there to look at.
#include "QM72TR_Software.h"
#include "StartedShell.h"
#include "uApplication.h"
#include "uChannel.h"
#include "uCheckPanel.h"
#include "uEditorCommon.h"
#include "uEditors.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uSplash.h"
#include "uTP.h"

#include "WindowTestFolders.h"
#include "uAccessKeys.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangManager.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

// The controls of `window` that Tab reaches, in the order it reaches them.
std::vector<QWidget*> TabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus))
            stops.push_back(w);
    return stops;
}

// The letter a label's text marks as its access key (null when none).
QChar AccessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1];
        ++i;
    }
    return {};
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // outlives the windows showing it
    TStartedShell Shell;

    void Put(const QString& from, const QString& name) {
        QFile::remove(Folders.File(name));
        QVERIFY(QFile::copy(from, Folders.File(name)));
    }
    // A start of the program with the small database as the default one.
    void Start() {
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
        QVERIFY(Shell.Start(*Document));
        Shell.Splash->Timer1Timer();
        Shell.Main->show();
        Shell.Main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Shell.Main.get()));
    }
    std::vector<QWidget*> Dialogs() const {
        return {Shell.LNB, Shell.SAT, Shell.TP, Shell.Channels, Shell.Settings};
    }
    // Each dialog on its first record, as its list's double-click opens it.
    void LoadDialogs() {
        // A user Shell.LNB: the built-in ones open with their fields disabled.
        int user = 0;
        const TDatabase& db = Document->Database();
        while (user + 1 < int(db.LNBCount) && db.LNBList[user].Editable != 1)
            ++user;
        Shell.LNB->LoadRecord(user);
        Shell.SAT->LoadRecord(0);
        Shell.TP->LoadRecord(0);
        Shell.Channels->LoadRecord(0);
    }
    static bool Activate(QWidget* window) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        Document = std::make_unique<TDocument>();
        LangManager().Reset();
    }
    void cleanup() {
        Shell.Stop(); // the dialogs belong to the main window and go with it
        Document.reset();
        LangManager().Reset();
        QCOMPARE(Folders.End(), 0);
    }

    // The program starts with the keyboard on the Channel List, its first row focused:
    // Space there opens no window.
    void startsOnTheChannelList() {
        Start();
        TListView* channels = Shell.Main->List(TTable::Channel);
        QCOMPARE(QApplication::focusWidget(), channels);
        QVERIFY(channels->currentIndex().isValid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), Shell.Main.get());
        QVERIFY(!Shell.Main->CheckPanel() || !Shell.Main->CheckPanel()->isVisible());
    }

    // Every control Tab reaches, in the main window, the four editors and the settings
    // window, looks different with the keyboard focus than without it.
    void everyTabStopShowsItsFocus() {
        Start();
        LoadDialogs();
        std::vector<QWidget*> windows{Shell.Main.get()};
        for (QWidget* dialog : Dialogs())
            windows.push_back(dialog);
        for (QWidget* window : windows) {
            QVERIFY2(Activate(window), qPrintable(window->objectName()));
            const std::vector<QWidget*> stops = TabStops(window);
            QVERIFY2(stops.size() >= 2, qPrintable(window->objectName()));
            for (size_t i = 0; i < stops.size(); ++i) {
                QWidget* stop = stops[i];
                QWidget* other = stops[(i + 1) % stops.size()];
                // The focus as Tab moves it: the style shows it after a key moved it.
                window->setAttribute(Qt::WA_KeyboardFocusChange);
                other->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                const QImage without = stop->grab().toImage();
                stop->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), stop);
                const QImage with = stop->grab().toImage();
                const QString name = window->objectName() + QLatin1Char('/') + stop->objectName() +
                                     QLatin1Char(' ') +
                                     QString::fromLatin1(stop->metaObject()->className());
                QVERIFY2(with != without, qPrintable(name + QStringLiteral(" shows no focus")));
            }
            if (window != Shell.Main.get())
                window->hide();
        }
        // Pictures of the focus where the issue was: a ribbon button, the list's row, a
        // slider and OK.
        Activate(Shell.Main.get());
        Shell.Main->setAttribute(Qt::WA_KeyboardFocusChange);
        Shell.Main->Button("dxBarLargeButton5")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        SaveShot(Shell.Main->grab().toImage(), "focus-ribbon-button.png");
        Shell.Main->List(TTable::Channel)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        SaveShot(Shell.Main->grab().toImage(), "focus-list-row.png");
        Activate(Shell.Settings);
        Shell.Settings->setAttribute(Qt::WA_KeyboardFocusChange);
        Shell.Settings->sb_Volume->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        SaveShot(Shell.Settings->grab().toImage(), "focus-settings-slider.png");
        Shell.Settings->cxB_Update->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        SaveShot(Shell.Settings->grab().toImage(), "focus-settings-ok.png");
        Shell.Settings->hide();
    }

    // Each label of the editors and the settings window has an access key from its text
    // in the language in force, no two alike in a window; Alt with it focuses the field.
    void dialogLabelsHaveAccessKeysInEveryLanguage() {
        for (const char* lng : {"German.lng", "Turkish.lng"})
            Put(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") + QLatin1String(lng),
                QLatin1String(lng));
        Start();
        LoadDialogs();
        QCOMPARE(Shell.Main->LanguageList()->count(), 3);
        QVERIFY(Activate(Shell.SAT)); // open while the language changes under it
        QTRY_COMPARE(QApplication::activeWindow(), Shell.SAT.data());
        for (int language : {1, 2, 0}) {
            Shell.Main->LanguageList()->setCurrentIndex(language);
            for (QWidget* dialog : Dialogs()) {
                QString keys;
                int labels = 0;
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (!label->buddy())
                        continue;
                    ++labels;
                    const QString where = QStringLiteral("language %1, %2: %3")
                                              .arg(language)
                                              .arg(dialog->objectName(), label->text());
                    const QChar key = AccessKey(label->text());
                    QVERIFY2(key.isLetterOrNumber(), qPrintable(where));
                    QVERIFY2(!keys.contains(key.toUpper()), qPrintable(where));
                    keys += key.toUpper();
                }
                QVERIFY2(labels >= 4, qPrintable(dialog->objectName()));
            }
            // Alt and the Orbit label's key focus the orbit field.
            QLabel* orbit = Shell.SAT->findChild<QLabel*>(QStringLiteral("lbl_cxSE_Orbit"));
            Shell.SAT->cxTE_SAT_Descr->setFocus();
            const QChar key = AccessKey(orbit->text()).toLower();
            QVERIFY(key.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), Qt::AltModifier);
            QVERIFY2(
                Shell.SAT->cxSE_Orbit->hasFocus(),
                qPrintable(orbit->text() + QStringLiteral(" -> ") +
                           (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QStringLiteral("none"))));
        }
        Shell.SAT->hide();
    }
};

int main(int argc, char** argv) {
    TQM72TRApplication app(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestKeyboard.moc"
