// Qt's own texts follow the program's language: the buttons of the message boxes and
// everything Qt writes into the file dialogs are in German or Turkish when that language
// is in force, not in English, and come back in English with the built-in language.
#include "uDialogs.h"
#include "uLangManager.h"
#include "uQtTranslations.h"

#include "TranslatedTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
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
};

QTEST_MAIN(TestQtOwnTexts)
#include "TestQtOwnTexts.moc"
