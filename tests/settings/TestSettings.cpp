// The device settings window: what it shows of DevSettings, what OK stores, and that it
// never touches the fields it does not show.
#include "uSettings.h"

#include "DocumentProbe.h"
#include "uAccessKeys.h"
#include "uDatabase.h"
#include "uLangManager.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Reads the literal as UTF-8, so expected texts with letters beyond ASCII, such as the ü and Ç in
// language names, match the list items.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A settings block with every field set, the hidden ones included.
TDeviceSettings SampleSettings() {
    // Every field gets a nonzero value, so an OK that zeroed or dropped any of them, shown or
    // hidden, breaks the whole-block comparisons below.
    TDeviceSettings s;
    s.AutoPowerOff = 2;
    s.Backlit = 4;
    s.PowerDisplay = 1;
    s.Language = 11;
    s.OSDDelay = 5;
    s.Transparency = 7;
    // Each array adds its index to its own base, so its elements differ from one another, e.g.
    // AuxWords[2] becomes 0x1102, and a shifted or reordered array would not compare equal.
    for (size_t i = 0; i < s.AuxWords.size(); ++i)
        s.AuxWords[i] = uint16_t(0x1100 + i);
    for (size_t i = 0; i < s.ListWords.size(); ++i)
        s.ListWords[i] = uint16_t(0x2200 + i);
    for (size_t i = 0; i < s.ListBytes.size(); ++i)
        s.ListBytes[i] = uint8_t(0x30 + i);
    s.AuxWordA = 0xAAAA;
    s.AuxWordB = 0xBBBB;
    s.Contrast = 12;
    s.Color = 13;
    s.Brightness = 14;
    s.Volume = 15;
    s.SoundEffects = 3;
    // 28 is the last position of the loop-count list, which shows it as "32".
    s.AutoLoopCount = 28;
    s.RfLevelAdj = 2;
    s.LNBBoost = 1;
    s.Aspect = 2;
    s.Dolby = 1;
    s.ExtWordA = 0xE1E1;
    s.ExtWordB = 0xE2E2;
    s.ExtByteA = 0xEA;
    s.ExtByteB = 0xEB;
    return s;
}

// Collects the item texts of a combo box in index order; used here to count entries.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

// Each test slot gets a fresh document from init and loses it in cleanup, so settings changed by
// one test never reach the next.
class TestSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document; // outlives the windows showing it
    // Built on *Document in init and reset before it in cleanup, because it refers to that
    // document.
    std::unique_ptr<TDocumentProbe> Probe;

    // Reads through the document's current database, so after a Replace it sees the new block.
    const TDeviceSettings& DevSettings() const { return Document->Database().DevSettings; }
    // Changes the open database's settings outside any step, as a file may bring them.
    void ChangeSettings(const std::function<void(TDeviceSettings&)>& change) {
        // The copy starts from the document's current database, so only the fields the lambda
        // touches differ from what a window last read.
        auto db = std::make_unique<TDatabase>(Document->Database());
        change(db->DevSettings);
        Document->Replace(*db);
    }

private slots:
    void init() {
        // The document is built and given the sample block first; only then is the probe attached
        // to it.
        Document = std::make_unique<TDocument>();
        auto db = std::make_unique<TDatabase>();
        db->DevSettings = SampleSettings();
        Document->Replace(*db);
        Probe = std::make_unique<TDocumentProbe>(*Document);
    }
    void cleanup() {
        Probe.reset();
        Document.reset();
        LangManager().Reset(); // a test that switched the language leaves the built-in one
    }

    void listsHoldTheMetersEntries() {
        TF_Settings window(*Document);
        QCOMPARE(window.objectName(), QStringLiteral("F_Settings"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Device Settings"));
        // Each combo box's item index is the code it stands for, so Language offers codes 0 to 14.
        QCOMPARE(window.cxCB_Language->count(), 15);
        QCOMPARE(window.cxCB_Language->itemText(1), S("Türkçe"));
        QCOMPARE(window.cxCB_Language->itemText(3), S("FRANÇAIS"));
        QCOMPARE(window.cxCB_Language->itemText(9), S("Italiano"));
        // Items 9 and 11 are different entries; the sample's Language code 11 must select the
        // second one.
        QCOMPARE(window.cxCB_Language->itemText(11), S("Italian"));
        QCOMPARE(window.cxCB_Language->itemText(14), S("L15"));
        // 29 entries cover codes 0 to 28, from "4" up to "32".
        QCOMPARE(window.cxCB_AutoLoopCount->count(), 29);
        QCOMPARE(window.cxCB_SoundEffects->itemText(2), S("Search + Short Sounds"));
        QCOMPARE(Items(window.cxCB_Backlit).size(), 5);
        for (QScrollBar* slider : {window.sb_Volume, window.sb_Brightness, window.sb_Color,
                                   window.sb_contrast, window.sb_transparency}) {
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->maximum(), 20);
            QCOMPARE(slider->singleStep(), 1);
        }
    }

    // Each combo box selects the item whose index equals the stored code, e.g. Language 11 gives
    // "Italian", Backlit 4 gives "30 Sec" and AutoLoopCount 28 gives "32", while each slider takes
    // the stored number as it is.
    void showingLoadsEveryControl() {
        TF_Settings window(*Document);
        window.show();
        QCOMPARE(window.cxCB_Language->currentText(), S("Italian"));
        QCOMPARE(window.cxCB_PowerDisplay->currentText(), S("dBuV"));
        QCOMPARE(window.cxCB_RfLevelAdj->currentText(), S("-5 dB"));
        QCOMPARE(window.cxCB_AutoLoopCount->currentText(), S("32"));
        QCOMPARE(window.cxCB_LNBBoost->currentText(), S("ON"));
        QCOMPARE(window.cxCB_AutoPowerOff->currentText(), S("10 Min"));
        QCOMPARE(window.cxCB_OSDDelay->currentText(), S("10 Sec"));
        QCOMPARE(window.cxCB_Aspect->currentText(), S("4:3 NORMAL"));
        QCOMPARE(window.cxCB_SoundEffects->currentText(), S("Search + Long Sounds"));
        QCOMPARE(window.sb_Volume->value(), 15);
        QCOMPARE(window.sb_Brightness->value(), 14);
        QCOMPARE(window.sb_Color->value(), 13);
        QCOMPARE(window.sb_contrast->value(), 12);
        QCOMPARE(window.sb_transparency->value(), 7);
        QCOMPARE(window.cxCB_dolby->currentText(), S("ON"));
        QCOMPARE(window.cxCB_Backlit->currentText(), S("30 Sec"));

        // Every showing reloads.
        window.close();
        // Code 0 is the first loop-count entry, "4", so seeing it after the second show proves
        // that showing reads the database again instead of keeping the first load.
        ChangeSettings([](TDeviceSettings& s) { s.AutoLoopCount = 0; });
        window.show();
        QCOMPARE(window.cxCB_AutoLoopCount->currentText(), S("4"));
    }

    // OK marks the document modified and hides the window even when no control changed, and the
    // block it writes equals the one it read.
    void okWithoutChangesKeepsEverythingAndSetsTheMark() {
        TF_Settings window(*Document);
        window.show();
        window.cxB_Update->click();
        // The comparison covers the whole block, hidden arrays and words included.
        QVERIFY(DevSettings() == SampleSettings());
        QVERIFY(Document->IsModified());
        QVERIFY(window.isHidden());
    }

    void okStoresTheControlsAndNothingElse() {
        TF_Settings window(*Document);
        window.show();
        // OK stores each combo box's current index as the code, so index 1 must come back as
        // Language 1.
        window.cxCB_Language->setCurrentIndex(1);
        window.cxCB_AutoLoopCount->setCurrentIndex(0);
        window.cxCB_SoundEffects->setCurrentIndex(0);
        window.sb_Volume->setValue(20);
        window.sb_transparency->setValue(0);
        window.cxCB_Backlit->setCurrentIndex(1);
        window.cxB_Update->click();

        // Only the six changed fields may differ from the sample; AuxWords, ListWords, ListBytes
        // and the Ext fields must come back untouched.
        TDeviceSettings expected = SampleSettings();
        expected.Language = 1;
        expected.AutoLoopCount = 0;
        expected.SoundEffects = 0;
        expected.Volume = 20;
        expected.Transparency = 0;
        expected.Backlit = 1;
        QVERIFY(DevSettings() == expected);
    }

    // A stored 35 or 255 lies beyond the slider's maximum of 20, so the slider shows 20 and OK
    // writes that 20 back over the stored value.
    void sliderAbove20ShowsAndStores20() {
        ChangeSettings([](TDeviceSettings& s) {
            s.Contrast = 35;
            s.Volume = 255;
        });
        TF_Settings window(*Document);
        window.show();
        QCOMPARE(window.sb_contrast->value(), 20);
        QCOMPARE(window.sb_Volume->value(), 20);
        window.cxB_Update->click();
        QCOMPARE(DevSettings().Contrast, uint8_t(20));
        QCOMPARE(DevSettings().Volume, uint8_t(20));
    }

    // A code past the last item leaves the combo box at index -1, and OK then keeps the stored
    // code instead of writing -1 or the first entry.
    void codesWithoutEntryShowNoChoiceAndAreKept() {
        ChangeSettings([](TDeviceSettings& s) {
            s.Language = 20;
            s.AutoLoopCount = 29; // "4" to "32" are positions 0 to 28
            s.Backlit = 200;
        });
        TF_Settings window(*Document);
        window.show();
        QCOMPARE(window.cxCB_Language->currentIndex(), -1);
        QCOMPARE(window.cxCB_AutoLoopCount->currentIndex(), -1);
        QCOMPARE(window.cxCB_Backlit->currentIndex(), -1);
        window.cxB_Update->click();
        QCOMPARE(DevSettings().Language, uint8_t(20));
        QCOMPARE(DevSettings().AutoLoopCount, uint8_t(29));
        QCOMPARE(DevSettings().Backlit, uint8_t(200));
    }

    // Other windows (the comparison of two databases) name a setting and show its values as
    // this window does, in the language in force: every label and list item agrees.
    void otherWindowsNameTheSettingsAsThisWindowDoes() {
        // At least two language files must be found, otherwise the loop below would not compare
        // texts in more than one language.
        QVERIFY(
            LangManager().FindLangFiles(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations"),
                                        QStringLiteral("*.lng"), false) >= 2);
        {
            // The window is kept alive across all three languages, so its labels and items must
            // follow each ApplyLanguage while it exists.
            TF_Settings window(*Document);
            // Pairs the field name that SettingsFieldLabel and SettingsValueText take with the
            // control the window shows for that field.
            const struct {
                const char* Field;
                QWidget* Control;
            } fields[] = {
                {"Language", window.cxCB_Language},
                {"PowerDisplay", window.cxCB_PowerDisplay},
                {"RfLevelAdj", window.cxCB_RfLevelAdj},
                {"AutoLoopCount", window.cxCB_AutoLoopCount},
                {"LNBBoost", window.cxCB_LNBBoost},
                {"AutoPowerOff", window.cxCB_AutoPowerOff},
                {"OSDDelay", window.cxCB_OSDDelay},
                {"Aspect", window.cxCB_Aspect},
                {"SoundEffects", window.cxCB_SoundEffects},
                {"Volume", window.sb_Volume},
                {"Brightness", window.sb_Brightness},
                {"Color", window.sb_Color},
                {"Contrast", window.sb_contrast},
                {"Transparency", window.sb_transparency},
                {"Dolby", window.cxCB_dolby},
                {"Backlit", window.cxCB_Backlit},
            };
            for (uint16_t lang : {1031, 1055, 1033}) {
                LangManager().ApplyLanguage(lang);
                for (const auto& f : fields) {
                    const QString name = QString::fromLatin1(f.Field);
                    const QString where = name + QStringLiteral(" in ") + QString::number(lang);
                    // The window's label is passed through WithoutAccessKey before the comparison;
                    // the shared label is expected to carry no access-key marker.
                    QVERIFY2(SettingsFieldLabel(name) ==
                                 WithoutAccessKey(window.LabelOf(f.Control)->text()),
                             qPrintable(where + QStringLiteral(": ") + SettingsFieldLabel(name)));
                    if (auto* list = qobject_cast<QComboBox*>(f.Control)) {
                        // Every code that has a list entry must be named with exactly the text of
                        // the entry at that index.
                        for (int code = 0; code < list->count(); ++code)
                            QVERIFY2(SettingsValueText(name, unsigned(code)) ==
                                         list->itemText(code),
                                     qPrintable(where + QStringLiteral(" code %1").arg(code)));
                        // One past the last entry there is no name, so the value prints as its
                        // number, e.g. code 29 of the loop-count list gives "29".
                        QCOMPARE(SettingsValueText(name, unsigned(list->count())),
                                 QString::number(list->count()));
                    } else {
                        // Slider values have no names and print as plain numbers.
                        QCOMPARE(SettingsValueText(name, 17), QStringLiteral("17"));
                    }
                }
            }
            // A field the window does not show gets an empty label, and its value prints as a
            // plain number: 4660 gives "4660".
            QCOMPARE(SettingsFieldLabel(QStringLiteral("AuxWords[0]")), QString());
            QCOMPARE(SettingsValueText(QStringLiteral("AuxWords[0]"), 4660),
                     QStringLiteral("4660"));
        }
        // The window's block has ended, so the window is destroyed before the language returns to
        // the built-in one.
        LangManager().Reset();
    }

    // Closing with the close box stores nothing from the controls and leaves the document
    // unmodified.
    void closeBoxDiscards() {
        TF_Settings window(*Document);
        window.show();
        window.cxCB_Language->setCurrentIndex(0);
        window.sb_Color->setValue(0);
        window.cxCB_dolby->setCurrentIndex(0);
        // close returns true: edits in the controls do not make the window refuse to close.
        QVERIFY(window.close());
        QVERIFY(DevSettings() == SampleSettings());
        QVERIFY(!Document->IsModified());

        // Showing again reloads from the database, so the edits made before closing are gone.
        window.show();
        QCOMPARE(window.cxCB_Language->currentText(), S("Italian"));
        QCOMPARE(window.sb_Color->value(), 13);
    }
};

QTEST_MAIN(TestSettings)
#include "TestSettings.moc"
