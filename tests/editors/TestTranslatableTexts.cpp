// The translatable texts each dialog declares for its language controller: every ID of
// the window's section, once, with its built-in text, and setters that rewrite the
// widgets without touching a list's chosen entry.
#include "uChannel.h"
#include "uLNB.h"
#include "uRecordCommands.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include "EditorFixture.h"
#include "FakeMainLink.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <set>

namespace {

std::map<int, QString> ById(const TTranslatableTexts& texts) {
    std::map<int, QString> byId;
    for (const TTranslatableText& t : texts) {
        if (byId.count(t.ID))
            qWarning("ID %d declared twice", t.ID);
        byId[t.ID] = t.Get();
    }
    return byId;
}

std::set<int> Keys(const std::map<int, QString>& byId) {
    std::set<int> keys;
    for (const auto& [id, text] : byId)
        keys.insert(id);
    return keys;
}

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const TTranslatableText* Find(const TTranslatableTexts& texts, int id) {
    for (const TTranslatableText& t : texts)
        if (t.ID == id)
            return &t;
    return nullptr;
}

} // namespace

class TestTranslatableTexts : public QObject {
    Q_OBJECT

private slots:
    void init() { MakeEditorFixture(); }

    void everyWindowDeclaresItsIDs() {
        TFakeMainLink link;
        TF_LNB lnb;
        TF_SAT sat;
        TF_TP tp;
        TF_Channels channels;
        TF_Settings settings;
        TListsByCallbacks lists; // the menus' texts need no list
        TRecordCommands commands(&link.Window, link, lists, [](TListKind, int) {});
        struct TWindow {
            const char* Name;
            TTranslatableTexts Texts;
            std::set<int> IDs;
        };
        const TWindow windows[] = {
            {"F_LNB", lnb.TranslatableTexts(), {1,  4,  5,  8,  9,  10, 12, 15, 16, 31,
                                                32, 33, 34, 35, 36, 37, 38, 39, 40, 41}},
            {"F_SAT",
             sat.TranslatableTexts(),
             {1, 4, 8, 9, 10, 12, 15, 16, 24, 25, 26, 27, 28, 29, 30, 31}},
            {"F_TP", tp.TranslatableTexts(), {1, 4, 5, 8, 9, 12, 22, 24, 31, 32, 33, 34, 35}},
            {"F_Channels", channels.TranslatableTexts(), {1,  4,  5,  8,  9,  10, 12, 15,
                                                          16, 18, 20, 21, 22, 23, 24, 25,
                                                          26, 27, 28, 29, 30, 31, 32}},
            {"F_Settings", settings.TranslatableTexts(), {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                          11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                          21, 22, 23, 24, 25, 26, 27, 28}},
            {"f_main menus",
             commands.TranslatableTexts(),
             {106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116}},
        };
        for (const TWindow& w : windows) {
            QCOMPARE(w.Texts.size(), w.IDs.size());
            QVERIFY2(Keys(ById(w.Texts)) == w.IDs, w.Name);
        }

        // A few built-in texts, as the translation files know them.
        const auto satTexts = ById(sat.TranslatableTexts());
        QCOMPARE(satTexts.at(12), S("Satellite ")); // with its trailing blank
        QCOMPARE(satTexts.at(27), S("0.0 \u00B0"));
        QCOMPARE(satTexts.at(29), S("NONE\r\nTONE BURST\r\nDISEQC 1.0\r\nDISEQC 1.1\r\n"
                                    "DISEQC 1.2 MOTOR\r\nUSALS MOTOR\r\nUNICABLE\r\nUNICABLE II"));
        QCOMPARE(ById(lnb.TranslatableTexts()).at(1), S("LNB Details"));
        QCOMPARE(ById(tp.TranslatableTexts()).at(35), S("0 KB"));
        QCOMPARE(ById(channels.TranslatableTexts()).at(32),
                 S("?\r\nMPEG\r\nAC3\r\nMPEG\r\nMPEG4\r\nAAC\r\nAC3P\r\nAC3"));
        QCOMPARE(ById(settings.TranslatableTexts()).at(24), S("OSD Transp."));
        QCOMPARE(ById(commands.TranslatableTexts()).at(107), S("Delete"));
    }

    void settersRewriteTheWidgets() {
        TF_SAT sat;
        sat.LoadRecord(2);
        const TTranslatableTexts texts = sat.TranslatableTexts();
        Find(texts, 8)->Set(S("Yörünge"));
        QCOMPARE(sat.findChild<QLabel*>(QStringLiteral("lbl_cxSE_Orbit"))->text(), S("Yörünge"));
        // A list keeps its chosen entry, and the port list is not rebuilt.
        Find(texts, 29)->Set(S("YOK\nTON\nD 1.0\nD 1.1\nD 1.2\nUSALS\nUC\nUC II"));
        QCOMPARE(sat.cxCB_DiseqcType->currentText(), S("D 1.0"));
        QCOMPARE(sat.cxCB_DiseqcPort->currentText(), S("PORT C"));
        Find(texts, 27)->Set(S("0.0 derece"));
        QCOMPARE(sat.cxSE_Orbit->suffix(), S(" derece"));
        // A list of data is spared: the LNB names stay.
        Find(texts, 26)->Set(S("X\nY"));
        QCOMPARE(sat.cxCB_LNB->count(), 4);
        sat.cxButton1->click();
        QCOMPARE(SATList[2].DiseqcType, uint8_t(2));
        QCOMPARE(SATList[2].DiseqcPort, uint8_t(2));
    }
};

QTEST_MAIN(TestTranslatableTexts)
#include "TestTranslatableTexts.moc"
