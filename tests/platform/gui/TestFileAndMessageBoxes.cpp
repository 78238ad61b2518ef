// The save dialogs refuse a folder that does not exist; message boxes take the main
// window's font and open centred over the main window.
#include "uDialogs.h"
#include "uFonts.h"
#include "uLangConsts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct TSeenBox {
    bool Seen = false;
    QFont Font;
    QPoint Centre;
    QString Text;
};

// Shows a real (not scripted) box with `parent` and reads it while it is open.
TSeenBox ShowAndRead(QWidget* parent) {
    TSeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.Seen = true;
        seen.Font = box->font();
        seen.Centre = box->frameGeometry().center();
        seen.Text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessageBox(parent, QStringLiteral("Title"), QStringLiteral("A message"),
                   TMsgIcon::Information, {TMsgButton::Ok}, TMsgButton::Ok);
    return seen;
}

} // namespace

class TestFileAndMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void init() {
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        ResetLangConsts();
    }
    void cleanup() {
        DialogSeam::SetScripted(false);
        ResetLangConsts();
    }

    void saveDialogRefusesAFolderThatDoesNotExist() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString missing = folder.filePath(QStringLiteral("no such folder/out"));
        const QString good = folder.filePath(QStringLiteral("out.db5"));
        TFileDialog dialog;
        dialog.Title = QStringLiteral("Save Database");
        dialog.DefaultSuffix = QStringLiteral("db5");
        dialog.Save = true;
        DialogSeam::PushFileName(missing);
        DialogSeam::PushFileName(good);
        QVERIFY(dialog.Execute(nullptr));
        QCOMPARE(dialog.FileName, good);

        const std::vector<TShownDialog>& shown = DialogSeam::Shown();
        QCOMPARE(shown.size(), size_t(3));
        QCOMPARE(shown[0].Kind, TShownDialog::SaveFile);
        QCOMPARE(shown[1].Kind, TShownDialog::Message);
        QCOMPARE(shown[1].Icon, TMsgIcon::Warning);
        // One line break between the two sentences (the constant's CR LF as a box shows it).
        QCOMPARE(
            shown[1].Text,
            QStringLiteral("The folder %1 does not exist.\nChoose an existing folder.")
                .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("no such folder")))));
        // Shown again with the refused name, so the user corrects the folder only.
        QCOMPARE(shown[2].Kind, TShownDialog::SaveFile);
        QCOMPARE(shown[2].Text, missing + QStringLiteral(".db5"));
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    void refusalIsTranslatedAndCancellingStillCancels() {
        SetLangConst(LangConstIndex(QStringLiteral("FolderMissing")),
                     QStringLiteral("Der Ordner %1 existiert nicht."));
        TFileDialog dialog;
        dialog.Save = true;
        DialogSeam::PushFileName(QStringLiteral("/no/such/folder/x.xls"));
        DialogSeam::PushFileName(QString()); // the user gives up
        QVERIFY(!dialog.Execute(nullptr));
        QCOMPARE(DialogSeam::Shown().size(), size_t(3));
        QCOMPARE(DialogSeam::Shown()[1].Text,
                 QStringLiteral("Der Ordner %1 existiert nicht.")
                     .arg(QDir::toNativeSeparators(QStringLiteral("/no/such/folder"))));
    }

    // A box the program adds is titled with the program's name as the main window's
    // caption shows it, in the language in force; the readers' and the error handler's
    // boxes keep the application title, questions keep "Warning".
    void addedBoxesTakeTheCaptionsName() {
        QCOMPARE(CaptionTitle(), QStringLiteral("DVB-S2 HD PC Software"));
        SetLangConst(LangConstIndex(QStringLiteral("Caption")),
                     QStringLiteral("DVB-S2 HD PC-Software -"));
        QCOMPARE(CaptionTitle(), QStringLiteral("DVB-S2 HD PC-Software"));
        SetLangConst(LangConstIndex(QStringLiteral("Caption")), QStringLiteral("Programm"));
        QCOMPARE(CaptionTitle(), QStringLiteral("Programm"));

        TFileDialog dialog;
        dialog.Save = true;
        DialogSeam::PushFileName(QStringLiteral("/no/such/folder/x.xls"));
        DialogSeam::PushFileName(QString());
        QVERIFY(!dialog.Execute(nullptr));
        QCOMPARE(DialogSeam::Shown()[1].Title, QStringLiteral("Programm"));

        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        DialogSeam::Clear();
        ShowPlainMessage(nullptr, QStringLiteral("File Error, wrong file type."));
        QCOMPARE(DialogSeam::Shown()[0].Title, QStringLiteral("QM72TR PC Software"));
    }

    // The open dialog takes any name: the reader reports a file that is not there.
    void openDialogTakesAnyName() {
        TFileDialog dialog;
        DialogSeam::PushFileName(QStringLiteral("/no/such/folder/x.db5"));
        QVERIFY(dialog.Execute(nullptr));
        QCOMPARE(dialog.FileName, QStringLiteral("/no/such/folder/x.db5"));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
    }

    // Over an editor (a dialog of the main window) or without a parent, the box opens
    // over the main window, in its font.
    void messageBoxesOverTheMainWindowInItsFont() {
        DialogSeam::SetScripted(false);
        QMainWindow main;
        main.setFont(CalibriFont(13));
        main.setGeometry(200, 150, 800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog editor(&main);
        editor.setGeometry(20, 20, 200, 150); // away from the main window's centre
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        for (QWidget* parent : {static_cast<QWidget*>(&editor), static_cast<QWidget*>(nullptr),
                                static_cast<QWidget*>(&main)}) {
            const TSeenBox seen = ShowAndRead(parent);
            QVERIFY(seen.Seen);
            QCOMPARE(seen.Text, QStringLiteral("A message"));
            QCOMPARE(seen.Font.family(), main.font().family());
            QCOMPARE(seen.Font.pixelSize(), 13);
            const QPoint off = seen.Centre - main.frameGeometry().center();
            QVERIFY2(off.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        }
    }
};

QTEST_MAIN(TestFileAndMessageBoxes)
#include "TestFileAndMessageBoxes.moc"
