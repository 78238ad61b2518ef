// The language switch across the six windows the program creates at start (the main
// window, the four record editors and the device settings): every text of every window
// follows the shipped Turkish translation and comes back in English; the lists filled
// with data are spared and every list keeps its chosen position; the remembered language
// is in force in all six before any shows; an editor's caption takes the new language
// with its next record.
#include "QM72TR_Software.h"
#include "StartedShell.h"
#include "uApplication.h"
#include "uEditors.h"
#include "uSettings.h"
#include "uSplash.h"

#include "uAccessKeys.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangCatalogue.h"
#include "uLangConsts.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uTranslationFile.h"

#include "TranslatedTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);
const QString ShippedTurkish = ShippedTranslation("Turkish.lng");

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The chosen positions of a window's lists.
std::vector<int> Positions(const QWidget* window) {
    std::vector<int> positions;
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        positions.push_back(list->currentIndex());
    return positions;
}

} // namespace

class TestLanguageAllWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TDocument> Document; // outlives the windows showing it
    TStartedShell Shell;
    TTranslationFile Turkish;

    QString File(const QString& name) const { return Folder->filePath(name); }
    void Put(const QString& from, const QString& name) {
        QFile::remove(File(name));
        QVERIFY(QFile::copy(from, File(name)));
    }
    // A start of the program: every window created, none shown yet.
    void Start() { QVERIFY(Shell.Start(*Document)); }
    void Stop() {
        // The dialogs belong to the main window and go with it.
        Shell.Stop();
        QVERIFY(Shell.DialogsGone());
        LangManager().Reset();
    }
    void Choose(int entry) { Shell.Main->LanguageList()->setCurrentIndex(entry); }
    void CompareAllWindows(const TTranslationFile* translation) {
        CompareTexts(Shell.Main->TranslatableTexts(), QStringLiteral("f_main"), translation);
        CompareTexts(Shell.LNB->TranslatableTexts(), QStringLiteral("F_LNB"), translation);
        CompareTexts(Shell.SAT->TranslatableTexts(), QStringLiteral("F_SAT"), translation);
        CompareTexts(Shell.TP->TranslatableTexts(), QStringLiteral("F_TP"), translation);
        CompareTexts(Shell.Channels->TranslatableTexts(), QStringLiteral("F_Channels"),
                     translation);
        CompareTexts(Shell.Settings->TranslatableTexts(), QStringLiteral("F_Settings"),
                     translation);
    }

private slots:
    void initTestCase() { Turkish = ReadTranslationFile(ShippedTurkish); }
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        SetProgramFolder(Folder->path());
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        Document = std::make_unique<TDocument>();
        LangManager().Reset();
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
    }
    void cleanup() {
        Stop();
        Document.reset();
        SetProgramFolder(QString());
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    void everyWindowToTurkishAndBack() {
        Start();
        Shell.Main->show();
        CompareAllWindows(nullptr);
        Choose(1);
        CompareAllWindows(&Turkish);
        // A sample of each window, spelled out: caption, a label, an item list.
        QCOMPARE(Shell.Main->windowTitle(), S("DVB-S2 HD PC Yazılımı"));
        QCOMPARE(Shell.LNB->windowTitle(), S("LNB Ayrıntıları"));
        QCOMPARE(WithoutAccessKey(
                     Shell.LNB->findChild<QLabel*>(QStringLiteral("lbl_cxSE_SwitchF"))->text()),
                 S("Geçiş Frek."));
        QCOMPARE(Items(Shell.LNB->cxCB_LNB_Type),
                 (QStringList{S("ÜNİVERSAL"), S("MDU"), S("TEKLİ")}));
        QCOMPARE(Shell.SAT->windowTitle(), S("Uydu Ayrıntıları"));
        QCOMPARE(WithoutAccessKey(
                     Shell.SAT->findChild<QLabel*>(QStringLiteral("lbl_cxSE_Orbit"))->text()),
                 S("Yörünge"));
        QCOMPARE(Items(Shell.SAT->cxCB_OrbitDir), (QStringList{S("B"), S("D")}));
        QCOMPARE(WithoutAccessKey(
                     Shell.TP->findChild<QLabel*>(QStringLiteral("lbl_cxCB_Polarity"))->text()),
                 S("Polarizasyon"));
        QCOMPARE(Items(Shell.TP->cxCB_Polarity),
                 (QStringList{S("DİKEY"), S("YATAY"), S("SOL"), S("SAĞ")}));
        QCOMPARE(Shell.Channels->cxButton1->text(), S("Tamam"));
        QCOMPARE(Items(Shell.Channels->cxCB_Radio), (QStringList{S("TV"), S("RADYO")}));
        QCOMPARE(Shell.Settings->windowTitle(), S("Cihaz Ayarları"));
        QCOMPARE(WithoutAccessKey(
                     Shell.Settings->findChild<QLabel*>(QStringLiteral("lbl_sb_Volume"))->text()),
                 S("Ses Seviyesi"));
        QCOMPARE(Items(Shell.Settings->cxCB_PowerDisplay),
                 (QStringList{S("dBm"), S("dBµV"), S("dBmV")}));
        QCOMPARE(LangConst(QStringLiteral("SATCaption")), S("Uydu Ayrıntıları"));

        Choose(0);
        CompareAllWindows(nullptr);
        QCOMPARE(Items(Shell.TP->cxCB_Polarity),
                 (QStringList{S("VERTICAL"), S("HORIZONTAL"), S("LEFT"), S("RIGHT")}));
        QCOMPARE(Shell.Settings->windowTitle(), S("Device Settings"));
    }

    // The editors as the main window leaves them (each on a record), then a switch: the
    // fixed lists take the new texts at the same positions, the lists filled with data
    // keep their entries, and OK stores the codes of the positions.
    void listsKeepTheirPositionsAcrossASwitch() {
        Start();
        Shell.Main->show();
        Shell.LNB->LoadRecord(1);
        Shell.SAT->LoadRecord(2);
        Shell.TP->LoadRecord(3);
        Shell.Channels->LoadRecord(4);
        Shell.Settings->FormShow();
        const QWidget* windows[] = {Shell.LNB, Shell.SAT, Shell.TP, Shell.Channels, Shell.Settings};
        std::vector<std::vector<int>> before;
        for (const QWidget* w : windows)
            before.push_back(Positions(w));
        const QStringList lnbs = Items(Shell.SAT->cxCB_LNB);
        const QStringList ports = Items(Shell.SAT->cxCB_DiseqcPort);
        const QStringList tpSatellites = Items(Shell.TP->cxCB_Satellite);
        const QStringList satellites = Items(Shell.Channels->cxCB_Satellite);
        const QStringList transponders = Items(Shell.Channels->cxCB_TP);
        QVERIFY(!lnbs.isEmpty() && !satellites.isEmpty() && !transponders.isEmpty());

        Choose(1);
        for (size_t i = 0; i < std::size(windows); ++i)
            QCOMPARE(Positions(windows[i]), before[i]);
        QCOMPARE(Items(Shell.SAT->cxCB_LNB), lnbs);
        QCOMPARE(Items(Shell.SAT->cxCB_DiseqcPort), ports);
        QCOMPARE(Items(Shell.TP->cxCB_Satellite), tpSatellites);
        QCOMPARE(Items(Shell.Channels->cxCB_Satellite), satellites);
        QCOMPARE(Items(Shell.Channels->cxCB_TP), transponders);
        const QStringList polarities =
            TextLines(Turkish.Window(QStringLiteral("F_TP"))->Texts.at(34));
        QCOMPARE(Shell.TP->cxCB_Polarity->currentText(),
                 polarities.value(Shell.TP->cxCB_Polarity->currentIndex()));

        // The program's way on: the editor loads a record and the user picks by position.
        Shell.TP->LoadRecord(3);
        Shell.TP->cxCB_Polarity->setCurrentIndex(3); // "SAĞ"
        QCOMPARE(Shell.TP->cxCB_Polarity->currentText(), S("SAĞ"));
        Shell.TP->cxButton1->click();
        QCOMPARE(Document->Database().TPList[3].Polarity, uint8_t(3));
        Shell.Channels->LoadRecord(4);
        Shell.Channels->cxCB_Radio->setCurrentIndex(1); // "RADYO"
        Shell.Channels->cxCB_AudioCodec->setCurrentIndex(5);
        Shell.Channels->cxButton1->click();
        QCOMPARE(Document->Database().CHList[4].Radio, uint8_t(1));
        QCOMPARE(Document->Database().CHList[4].AudioCodec, uint8_t(5));
        Shell.Settings->FormShow();
        Shell.Settings->cxCB_AutoPowerOff->setCurrentIndex(2); // "10 Dk"
        Shell.Settings->cxB_Update->click();
        QCOMPARE(Document->Database().DevSettings.AutoPowerOff, uint8_t(2));
    }

    // The caption an editor composed for its record stays until the next switch writes
    // the window caption again; the next record gets the new language's caption.
    void anEditorsCaptionTakesTheNewLanguageWithItsNextRecord() {
        Start();
        Shell.Main->show();
        Shell.SAT->LoadRecord(2);
        QCOMPARE(Shell.SAT->windowTitle(), S("Satellite Details (3)"));
        Choose(1);
        QCOMPARE(Shell.SAT->windowTitle(), S("Uydu Ayrıntıları"));
        Shell.SAT->LoadRecord(2);
        QCOMPARE(Shell.SAT->windowTitle(), S("Uydu Ayrıntıları (3)"));
        Shell.Channels->LoadRecord(0);
        QCOMPARE(Shell.Channels->windowTitle(), S("Kanal Ayrıntıları (1)"));
    }

    // A translated list with fewer entries than the designed one: a code past its end
    // shows no choice, and OK keeps the stored code rather than taking another entry.
    void aShorterTranslatedListKeepsTheStoredCode() {
        QFile file(File(QStringLiteral("Turkish.lng")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xEF\xBB\xBFLANGID=1055\r\n[F_TP]\r\n00000034=D\xC4\xB0KEY\\nYATAY\r\n");
        file.close();
        Start();
        Shell.Main->show();
        auto db = std::make_unique<TDatabase>(Document->Database());
        db->TPList[3].Polarity = 3; // RIGHT
        db->TPList[1].Polarity = 1; // HORIZONTAL
        Document->Replace(*db);
        Choose(1);
        QCOMPARE(Items(Shell.TP->cxCB_Polarity), (QStringList{S("DİKEY"), S("YATAY")}));
        Shell.TP->LoadRecord(3);
        QCOMPARE(Shell.TP->cxCB_Polarity->currentIndex(), -1);
        Shell.TP->cxButton1->click();
        QCOMPARE(Document->Database().TPList[3].Polarity, uint8_t(3));
        Shell.TP->LoadRecord(1);
        QCOMPARE(Shell.TP->cxCB_Polarity->currentText(), S("YATAY"));
        Shell.TP->cxButton1->click();
        QCOMPARE(Document->Database().TPList[1].Polarity, uint8_t(1));
    }

    // QM72TR.ini names Turkish: all six windows are in Turkish before the first shows,
    // the main window by the switch during its creation, the others at their creation.
    void theRememberedLanguageIsInForceInEveryWindowAtStart() {
        QFile ini(File(QStringLiteral("QM72TR.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[FORM]\r\nLANG=1\r\n");
        ini.close();
        Start();
        QVERIFY(!Shell.Main->isVisible());
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        CompareAllWindows(&Turkish);
        QCOMPARE(Shell.Settings->windowTitle(), S("Cihaz Ayarları"));
        Shell.Main->show();
        QCOMPARE(Shell.Main->windowTitle(), S("DVB-S2 HD PC Yazılımı"));
        Choose(0);
        CompareAllWindows(nullptr);
    }
};

QTEST_MAIN(TestLanguageAllWindows)
#include "TestLanguageAllWindows.moc"
