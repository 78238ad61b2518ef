// Qt's own texts follow the program's language: the buttons of the message boxes and
// everything Qt writes into the file dialogs are in German or Turkish when that language
// is in force, not in English, and come back in English with the built-in language.
#include "uDialogs.h"
#include "uLangManager.h"
#include "uQtTranslations.h"

#include "TranslatedTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Every text of the dialog that the action opens (buttons, labels, the title), taken
// once it shows; then the dialog is closed without an answer.
QStringList TextsOfDialog(const std::function<void()>& open) {
    QStringList texts;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        poll.stop();
        texts << dialog->windowTitle();
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty())
                texts << QString(b->text()).remove(QLatin1Char('&'));
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << QString(l->text()).remove(QLatin1Char('&'));
        dialog->close();
    });
    poll.start();
    open();
    return texts;
}

QStringList TextsOfAllDialogs() {
    QStringList texts;
    texts << TextsOfDialog([] {
        ShowMessageBox(nullptr, QStringLiteral("Warning"), QStringLiteral("?"), TMsgIcon::Warning,
                       {TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}, TMsgButton::Yes);
    });
    texts << TextsOfDialog([] { ShowPlainMessage(nullptr, QStringLiteral("!")); });
    for (bool save : {false, true}) {
        texts << TextsOfDialog([save] {
            TFileDialog dialog;
            dialog.Title = QStringLiteral("Title");
            dialog.Save = save;
            dialog.SetFilter(QStringLiteral("DVB-S2 HD Database Files|*.db5"));
            dialog.Execute(nullptr);
        });
    }
    return texts;
}

// Qt's English texts of those dialogs, without their access keys.
const QStringList English = {
    QStringLiteral("OK"),       QStringLiteral("Cancel"),     QStringLiteral("Yes"),
    QStringLiteral("No"),       QStringLiteral("Save"),       QStringLiteral("Open"),
    QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Files of type:"),
};

// The Type column of the open dialog for each of `names` in `folder`, once the dialog has
// read them; then the dialog is closed without an answer.
QStringList TypesInDialog(const QString& folder, const QStringList& names) {
    QStringList types;
    QTimer poll;
    poll.setInterval(10);
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const auto* files = dialog->findChild<QFileSystemModel*>();
        QStringList shown;
        for (const QString& name : names) {
            const QModelIndex index =
                files ? files->index(QDir(folder).filePath(name)) : QModelIndex();
            shown << (index.isValid() ? files->type(index) : QString());
        }
        if (shown.contains(QString()) && ++waited < 500)
            return;
        poll.stop();
        types = shown;
        dialog->close();
    });
    poll.start();
    TFileDialog dialog;
    dialog.Title = QStringLiteral("Title");
    dialog.FileName = QDir(folder).filePath(names.front());
    dialog.SetFilter(QStringLiteral("All Files|*"));
    dialog.Execute(nullptr);
    return types;
}

} // namespace

class TestQtOwnTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        DialogSeam::SetScripted(false);
        QVERIFY(
            LangManager().FindLangFiles(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations"),
                                        QStringLiteral("*.lng"), false) >= 2);
    }

    void NoEnglishButtonTextInGermanAndTurkish_data() {
        QTest::addColumn<int>("langId");
        QTest::addColumn<QStringList>("sameInEnglish"); // words the language shares
        QTest::newRow("Deutsch") << 1031 << QStringList{QStringLiteral("OK")};
        QTest::newRow("Türkçe") << 1055 << QStringList{};
    }

    void NoEnglishButtonTextInGermanAndTurkish() {
        QFETCH(int, langId);
        QFETCH(QStringList, sameInEnglish);
        // In English every one of them shows, so the texts are really read.
        LangManager().ApplyLanguage(1033);
        const QStringList english = TextsOfAllDialogs();
        for (const QString& word : English)
            QVERIFY2(english.contains(word), qPrintable(word + QStringLiteral(" not seen")));

        LangManager().ApplyLanguage(uint16_t(langId));
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(langId));
        const QStringList translated = TextsOfAllDialogs();
        for (const QString& word : English)
            if (!sameInEnglish.contains(word))
                QVERIFY2(!translated.contains(word),
                         qPrintable(QStringLiteral("\"%1\" is still English; Qt's translations in "
                                                   "%2")
                                        .arg(word, QtTranslationsFolder())));
        LangManager().ApplyLanguage(1033);
        QVERIFY(TextsOfAllDialogs().contains(QStringLiteral("Cancel")));
    }

    // The file dialog's Type column: a folder, a database and a file without an extension
    // are named in the language in force, where Qt's translation has no word too.
    void fileTypesInTheLanguageInForce_data() {
        QTest::addColumn<int>("langId");
        QTest::addColumn<QStringList>("types");
        QTest::newRow("English") << 1033
                                 << QStringList{QStringLiteral("Folder"),
                                                QStringLiteral("DB5 File"), QStringLiteral("File")};
        QTest::newRow("Deutsch") << 1031
                                 << QStringList{QStringLiteral("Verzeichnis"),
                                                QStringLiteral("DB5-Datei"),
                                                QStringLiteral("Datei")};
        QTest::newRow("Türkçe") << 1055
                                << QStringList{QString::fromUtf8("Klasör"),
                                               QString::fromUtf8("DB5 dosyası"),
                                               QStringLiteral("Dosya")};
    }
    void fileTypesInTheLanguageInForce() {
        QFETCH(int, langId);
        QFETCH(QStringList, types);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("lists")));
        for (const char* name : {"QM72TR.db5", "README"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        LangManager().ApplyLanguage(uint16_t(langId));
        const QStringList shown =
            TypesInDialog(folder.path(), {QStringLiteral("lists"), QStringLiteral("QM72TR.db5"),
                                          QStringLiteral("README")});
        LangManager().ApplyLanguage(1033);
        QCOMPARE(shown, types);
    }
};

QTEST_MAIN(TestQtOwnTexts)
#include "TestQtOwnTexts.moc"
