// The translatable texts of the five dialogs and of the list menus: every ID of the
// window's section in the catalogue of designed texts is bound, with the text the
// widget shows built in; a language switch rewrites them, keeps a list's chosen entry,
// spares the lists filled with data, and switching back restores the built-in texts.
#include "uChannel.h"
#include "uLNB.h"
#include "uRecordCommands.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "uAccessKeys.h"
#include "uDocument.h"
#include "uLangCatalogue.h"
#include "uLangManager.h"
#include "uTranslationFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <set>

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The texts of a window compared with the catalogue: each catalogue ID once, with its
// designed text; nothing else.
void CompareWithCatalogue(const char* window, const TTranslatableTexts& texts, int firstID = 0,
                          int lastID = 1 << 30) {
    std::set<int> bound;
    for (const TTranslatableText& t : texts) {
        QVERIFY2(bound.insert(t.ID).second,
                 qPrintable(QStringLiteral("%1: ID %2 twice").arg(S(window)).arg(t.ID)));
        const QString designed = DesignedText(S(window), t.ID);
        QVERIFY2(
            !designed.isNull(),
            qPrintable(QStringLiteral("%1: ID %2 not in the catalogue").arg(S(window)).arg(t.ID)));
        QCOMPARE(t.Get(), designed);
    }
    for (const TCatalogueEntry& e : CatalogueOf(S(window)))
        if (e.ID >= firstID && e.ID <= lastID)
            QVERIFY2(bound.count(e.ID),
                     qPrintable(QStringLiteral("%1: ID %2 not bound").arg(S(window)).arg(e.ID)));
}

const TTranslatableText& Find(const TTranslatableTexts& texts, int id) {
    for (const TTranslatableText& t : texts)
        if (t.ID == id)
            return t;
    qFatal("ID %d not found", id);
}

} // namespace

class TestTranslatableTexts : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document; // outlives the dialogs showing it

private slots:
    void init() { Document = EditorFixtureDocument(); }
    void cleanup() {
        LangManager().ApplyLanguage(TLangManager::DefaultLangID);
        Document.reset();
    }

    void everyCatalogueTextIsBound() {
        QWidget owner;
        TF_LNB lnb(*Document);
        TF_SAT sat(*Document);
        TF_TP tp(*Document);
        TF_Channels channels(*Document);
        TF_Settings settings(*Document);
        CompareWithCatalogue("F_LNB", lnb.TranslatableTexts());
        CompareWithCatalogue("F_SAT", sat.TranslatableTexts());
        CompareWithCatalogue("F_TP", tp.TranslatableTexts());
        CompareWithCatalogue("F_Channels", channels.TranslatableTexts());
        CompareWithCatalogue("F_Settings", settings.TranslatableTexts());
        QCOMPARE(lnb.dkLC.EntryCount(), int(CatalogueOf(S("F_LNB")).size()));
        QCOMPARE(settings.dkLC.EntryCount(), int(CatalogueOf(S("F_Settings")).size()));

        TListsByCallbacks lists; // the menus' texts need no list
        TRecordCommands commands(&owner, *Document, lists, [](TTable, int) {});
        QCOMPARE(commands.TranslatableTexts().size(), size_t(11));
        CompareWithCatalogue("f_main", commands.TranslatableTexts(), 106, 116);
    }

    void aLanguageSwitchRewritesTheDialogs() {
        TLangManager& manager = LangManager();
        manager.FindLangFiles(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations"),
                              QStringLiteral("*.lng"), false);
        const uint16_t german = 1031;
        QVERIFY(manager.IndexOfLangID(german) > 0);

        TF_SAT sat(*Document);
        sat.LoadRecord(2); // DISEQC 1.0, PORT C
        QLabel* orbit = sat.findChild<QLabel*>(QStringLiteral("lbl_cxSE_Orbit"));
        manager.ApplyLanguage(german);
        const TTranslationSection* section = manager.CurrentTranslation()->Window(S("F_SAT"));
        QVERIFY(section);
        QCOMPARE(WithoutAccessKey(orbit->text()), section->Texts.at(8));
        QVERIFY(WithoutAccessKey(orbit->text()) != S("Orbit"));
        QCOMPARE(sat.cxButton1->text(), section->Texts.at(24));
        // Lists keep their chosen entry; the LNB names and the port list stay as they are.
        QCOMPARE(sat.cxCB_DiseqcType->currentIndex(), 2);
        QCOMPARE(sat.cxCB_LNB->count(), 4);
        QCOMPARE(sat.cxCB_DiseqcPort->currentText(), S("PORT C"));
        sat.cxButton1->click();
        QCOMPARE(Document->Database().SATList[2].DiseqcType, uint8_t(2));
        QCOMPARE(Document->Database().SATList[2].DiseqcPort, uint8_t(2));

        // A window created while German is current comes up in German.
        TF_Settings settings(*Document);
        QCOMPARE(settings.windowTitle(),
                 manager.CurrentTranslation()->Window(S("F_Settings"))->Texts.at(1));

        manager.ApplyLanguage(TLangManager::DefaultLangID);
        QCOMPARE(WithoutAccessKey(orbit->text()), S("Orbit"));
        QCOMPARE(settings.windowTitle(), S("Device Settings"));
        CompareWithCatalogue("F_SAT", sat.TranslatableTexts());
        CompareWithCatalogue("F_Settings", settings.TranslatableTexts());
    }

    void settersRewriteTheWidgets() {
        TF_SAT sat(*Document);
        sat.LoadRecord(2);
        const TTranslatableTexts texts = sat.TranslatableTexts();
        Find(texts, 29).Set(S("YOK\nTON\nD 1.0\nD 1.1\nD 1.2\nUSALS\nUC\nUC II"));
        QCOMPARE(sat.cxCB_DiseqcType->currentText(), S("D 1.0"));
        QCOMPARE(sat.cxCB_DiseqcPort->currentText(), S("PORT C"));
        Find(texts, 27).Set(S("0.0 derece"));
        QCOMPARE(sat.cxSE_Orbit->suffix(), S(" derece"));
        Find(texts, 26).Set(S("X\nY"));
        QCOMPARE(sat.cxCB_LNB->count(), 4);
    }
};

QTEST_MAIN(TestTranslatableTexts)
#include "TestTranslatableTexts.moc"
