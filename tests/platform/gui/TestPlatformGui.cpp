// The dialog seam and the general error handler.
#include "uAccessKeys.h"
#include "uDialogs.h"
#include "uErrorHandler.h"
#include "uFocusStyle.h"
#include "uKeyboardState.h"

#include "uDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

// Each private slot is a Qt Test function, and init runs before every one of them; a slot named
// with _data supplies rows that the slot of the same name reads through QFETCH.
class TestPlatformGui : public QObject {
    Q_OBJECT
private slots:
    // Scripted mode and an empty record mean every test counts Shown() from zero, and the title
    // set here is the one the error and reader boxes are expected to carry.
    void init() {
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
    }

    // The rows show the rule: a full stop follows a letter, digit, '/' or '?', but not '.', ',', a
    // blank or '-', and an empty message stays empty; for example "Digit 5" becomes "Digit 5.".
    void closingFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The message is also the row's name, so a failing row is reported by its own text.
        auto row = [](const char* m, const char* s) {
            QTest::newRow(m) << QString::fromUtf8(m) << QString::fromUtf8(s);
        };
        row("File not found", "File not found.");
        row("Done.", "Done.");
        row("Trailing comma,", "Trailing comma,");
        row("Trailing blank ", "Trailing blank ");
        row("Dash-", "Dash-");
        row("Slash/", "Slash/."); // '/' lies just above '.'
        row("Digit 5", "Digit 5.");
        row("Question?", "Question?.");
        row("", "");
    }
    void closingFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithClosingFullStop(message), shown);
    }

    // RunGuarded returns false when the callable throws and true when it returns, so a false
    // result means the error box was shown.
    void errorHandlerShowsTheExceptionInAnErrorBox() {
        bool finished = RunGuarded([] { throw EInOutError(IOErrFileNotFound, "File not found"); });
        QVERIFY(!finished);
        // A call that finishes shows nothing, so the count below stays at one.
        QVERIFY(RunGuarded([] {}));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog& box = DialogSeam::Shown().front();
        QCOMPARE(box.Title, QStringLiteral("QM72TR PC Software"));
        QCOMPARE(box.Text, QStringLiteral("File not found."));
        QCOMPARE(box.Icon, TMsgIcon::Error);
        QCOMPARE(box.Buttons, std::vector<TMsgButton>{TMsgButton::Ok});

        // A throw of something that is not an exception still gets a box, with a generic text.
        RunGuarded([] { throw 42; });
        QCOMPARE(DialogSeam::Shown().back().Text, QStringLiteral("Unknown error."));
    }

    // ReportLoadOutcome handles a format error itself, passes an input/output error on as a throw
    // that RunGuarded catches, and ignores a good load.
    void readerOutcomesReachTheUser() {
        // A malformed file: its message in a plain box, and the caller goes on.
        ReportLoadOutcome({TLoadOutcome::FormatError, FileErrorText::WrongFileType, 0});
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(DialogSeam::Shown()[0].Title, QStringLiteral("QM72TR PC Software"));
        QCOMPARE(DialogSeam::Shown()[0].Text, QStringLiteral("File Error, wrong file type."));
        QCOMPARE(DialogSeam::Shown()[0].Icon, TMsgIcon::None);
        // An input/output failure goes on to the general error handler.
        const bool finished = RunGuarded([] {
            ReportLoadOutcome({TLoadOutcome::InOutError, "Read beyond end of file", 100});
        });
        QVERIFY(!finished);
        QCOMPARE(DialogSeam::Shown().size(), size_t(2));
        QCOMPARE(DialogSeam::Shown()[1].Text, QStringLiteral("Read beyond end of file."));
        QCOMPARE(DialogSeam::Shown()[1].Icon, TMsgIcon::Error);
        // A good load shows nothing.
        ReportLoadOutcome({});
        QCOMPARE(DialogSeam::Shown().size(), size_t(2));
    }

    // Queued answers are taken first in, first out; the third question finds none, returns false
    // as No would, and is counted as unanswered.
    void scriptedAnswersAreTakenInOrder() {
        DialogSeam::PushButton(TMsgButton::No);
        DialogSeam::PushButton(TMsgButton::Yes);
        QVERIFY(!AskWarningYesNo(nullptr, QStringLiteral("first")));
        QVERIFY(AskWarningYesNo(nullptr, QStringLiteral("second")));
        QVERIFY(!AskWarningYesNo(nullptr, QStringLiteral("unanswered")));
        QCOMPARE(DialogSeam::UnansweredCount(), 1);
        const TShownDialog& q = DialogSeam::Shown()[0];
        QCOMPARE(q.Title, QStringLiteral("Warning"));
        QCOMPARE(q.Icon, TMsgIcon::Warning);
        QCOMPARE(q.DefaultButton, TMsgButton::Yes);
        QCOMPARE(q.Buttons, (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No}));
    }

    // NameFiltersFromPairs turns "description|pattern" into "description (pattern)"; Execute adds
    // DefaultSuffix only to a name without an extension, so "/tmp/backup" becomes
    // "/tmp/backup.db5".
    void fileDialogRemembersTheNameAndAddsTheDefaultExtension() {
        TFileDialog dialog;
        dialog.Title = QStringLiteral("Save Database");
        dialog.NameFilters = NameFiltersFromPairs(QStringLiteral("DVB-S2 HD Database Files|*.db5"));
        dialog.DefaultSuffix = QStringLiteral("db5");
        dialog.Save = true;
        QCOMPARE(dialog.NameFilters,
                 QStringList{QStringLiteral("DVB-S2 HD Database Files (*.db5)")});

        DialogSeam::PushFileName(QStringLiteral("/tmp/backup"));
        QVERIFY(dialog.Execute(nullptr));
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/backup.db5"));
        // An empty name stands for Cancel: Execute returns false and FileName keeps the last
        // chosen name.
        DialogSeam::PushFileName(QString()); // cancelled
        QVERIFY(!dialog.Execute(nullptr));
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/backup.db5"));
        // The dialog opens with the name chosen last.
        QCOMPARE(DialogSeam::Shown()[1].Text, QStringLiteral("/tmp/backup.db5"));
        // Shown[1] is the second opening, whose Text is the name it opened with.
        QCOMPARE(DialogSeam::Shown()[1].Kind, TShownDialog::SaveFile);

        // A name that already has an extension keeps it, even one other than the default.
        DialogSeam::PushFileName(QStringLiteral("/tmp/tps.txt"));
        QVERIFY(dialog.Execute(nullptr));
        QCOMPARE(dialog.FileName, QStringLiteral("/tmp/tps.txt"));
    }

    // On X11 the lock keys are read through XKB; elsewhere their state is unknown and
    // shows as off. (Run this test under xvfb-run with QT_QPA_PLATFORM=xcb for X11.)
    void lockKeyStateByPlatform() {
        const TLockKeyState state = ReadLockKeyState();
        // Only the xcb platform reads the keys; on any other platform every key must read as off.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QVERIFY(state.Known);
        } else {
            QVERIFY(!state.Known);
            QVERIFY(!state.Caps && !state.Num && !state.Scroll);
        }
    }

    // Access keys: the first free letter or digit of each caption; where a caption has
    // none left, the ones before it move to another of their own letters; an '&' of a
    // caption stays a character; a caption without any free letter gets no key.
    void accessKeys_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        // Captions go through UTF-8 so the Turkish rows keep Ü, İ and ı as single characters.
        const auto L = [](std::initializer_list<const char*> texts) {
            QStringList list;
            for (const char* t : texts)
                list << QString::fromUtf8(t);
            return list;
        };
        QTest::newRow("first letters")
            << L({"Load", "Save", "Export"}) << L({"&Load", "&Save", "&Export"});
        QTest::newRow("taken letters move on")
            << L({"Satellite", "Save", "Sound"}) << L({"&Satellite", "S&ave", "S&ound"});
        QTest::newRow("case and digits")
            << L({"lnb", "LNB +1 V", "NL 1"}) << L({"&lnb", "L&NB +1 V", "NL &1"});
        // "ab" first takes 'a', then "a" has nothing but 'a', so "ab" moves to 'b' and "a" gets
        // 'a'.
        QTest::newRow("an earlier caption gives way") << L({"ab", "a"}) << L({"a&b", "&a"});
        // A caption's '&' is doubled so it shows as a character; "&" alone has no letter and gets
        // no key.
        QTest::newRow("ampersand stays") << L({"&", "R&D"}) << L({"&&", "&R&&D"});
        // "ab" and "ba" already use both letters and have no other to move to, so the third
        // caption stays unmarked.
        QTest::newRow("no letter left") << L({"ab", "ba", "ab"}) << L({"&ab", "&ba", "ab"});
        QTest::newRow("Turkish") << L({"Uydu", "Ülke", "İsim", "ısı"})
                                 << L({"&Uydu", "&Ülke", "&İsim", "&ısı"});
    }
    // WithoutAccessKey must undo the marking exactly, turning "&&" back into "&" and leaving an
    // unmarked caption as it is.
    void accessKeys() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(WithAccessKeys(captions), marked);
        for (qsizetype i = 0; i < marked.size(); ++i)
            QCOMPARE(WithoutAccessKey(marked[i]), captions[i]);
    }

    // With the program's style a drop-down shows its focus however it got it (a click
    // leaves no keyboard focus change behind), in the frame every control shows; a list or
    // tree without rows, which has no row to mark, frames itself, and one with rows not.
    void focusShowsOnDropDownsAndEmptyLists() {
        // The style is set for the whole application, so the test puts Fusion back at its end.
        QApplication::setStyle(NewProgramStyle());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QComboBox;
        list->addItems({QStringLiteral("Astra 19.2E"), QStringLiteral("Hot Bird")});
        auto* tree = new QTreeWidget;
        auto* table = new QTableWidget(0, 2);
        auto* other = new QLineEdit;
        for (QWidget* w : std::initializer_list<QWidget*>{list, tree, table, other})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // darker(125) divides the highlight's brightness by 1.25, so a value of 200 is expected as
        // 160.
        const QRgb frame =
            QApplication::palette().color(QPalette::Active, QPalette::Highlight).darker(125).rgb();
        // Pending events are processed first so the repaint after the focus change is in the
        // picture; the left-most pixel at mid-height is where the frame is drawn.
        const auto leftEdge = [](QWidget* w) {
            QCoreApplication::processEvents();
            const QImage picture = w->grab().toImage();
            return picture.pixelColor(0, picture.height() / 2).rgb();
        };
        for (QWidget* w : std::initializer_list<QWidget*>{list, tree, table}) {
            for (bool byKeyboard : {false, true}) {
                // The attribute tells whether focus last moved by keyboard; with it cleared the
                // frame must still show, as after a click.
                window.setAttribute(Qt::WA_KeyboardFocusChange, byKeyboard);
                w->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
                QVERIFY(w->hasFocus());
                QVERIFY2(leftEdge(w) == frame, w->metaObject()->className());
                // Taking focus away must remove the frame, which shows the colour comes from focus
                // and is not always painted.
                other->setFocus(Qt::MouseFocusReason);
                QVERIFY2(leftEdge(w) != frame, w->metaObject()->className());
            }
        }
        // With a row to mark, the tree no longer frames itself even with focus gained by Tab.
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("row")}));
        tree->setFocus(Qt::TabFocusReason);
        QVERIFY(leftEdge(tree) != frame);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// QTEST_MAIN builds the QApplication and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPlatformGui)
#include "TestPlatformGui.moc"
