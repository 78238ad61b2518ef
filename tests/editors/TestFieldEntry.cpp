// Typing into the dialogs as a user does: where the focus is when a dialog opens, numbers
// typed beyond a spin field's bounds, name fields that take 15 characters, and the
// device settings' sliders reached with Tab and showing their values. With QM72TR_SHOTS
// set to a folder, the settings dialog is saved there as a picture to look at.
#include "uChannel.h"
#include "uEditorCommon.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "WindowTestFolders.h"
#include "uDatabase.h"
#include "uDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Shows a dialog as the main window does and waits until it has the keyboard.
bool ShowActive(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

QString FocusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                       : QStringLiteral("<none>");
}

// A spin field in a window with a second field to leave it for.
struct TSpinWindow {
    QWidget Window;
    QLineEdit* Other;
    TSpinWindow() : Other(new QLineEdit(&Window)) { Other->setObjectName(QStringLiteral("Other")); }
};

} // namespace

class TestFieldEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document; // outlives the dialogs showing it

private slots:
    void init() { Document = EditorFixtureDocument(); }
    void cleanup() { Document.reset(); }

    // Each dialog opens with the focus on its first field, also after the user left the
    // focus elsewhere when it last closed; a text there is selected whole.
    void dialogsOpenOnTheirFirstField_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("LNB, a user LNB") << "F_LNB"
                                         << "cxTE_LNB_Descr"
                                         << "cxSE_LO1F";
        QTest::newRow("satellite") << "F_SAT"
                                   << "cxSE_No"
                                   << "cxTE_SAT_Descr";
        QTest::newRow("transponder") << "F_TP"
                                     << "cxSE_No"
                                     << "cxSE_Frequency";
        QTest::newRow("channel") << "F_Channels"
                                 << "cxSE_No"
                                 << "cxTE_Channel";
        QTest::newRow("device settings") << "F_Settings"
                                         << "cxCB_Language"
                                         << "sb_Color";
    }
    void dialogsOpenOnTheirFirstField() {
        QFETCH(QString, dialog);
        QFETCH(QString, first);
        QFETCH(QString, elsewhere);
        std::unique_ptr<TLookDialog> window;
        std::function<void()> load = [] {};
        if (dialog == QLatin1String("F_LNB")) {
            auto* lnb = new TF_LNB(*Document);
            load = [lnb] { lnb->LoadRecord(2); };
            window.reset(lnb);
        } else if (dialog == QLatin1String("F_SAT")) {
            auto* sat = new TF_SAT(*Document);
            load = [sat] { sat->LoadRecord(1); };
            window.reset(sat);
        } else if (dialog == QLatin1String("F_TP")) {
            auto* tp = new TF_TP(*Document);
            load = [tp] { tp->LoadRecord(3); };
            window.reset(tp);
        } else if (dialog == QLatin1String("F_Channels")) {
            auto* channel = new TF_Channels(*Document);
            load = [channel] { channel->LoadRecord(2); };
            window.reset(channel);
        } else {
            window.reset(new TF_Settings(*Document));
        }
        for (int opening = 0; opening < 2; ++opening) {
            load();
            QVERIFY(ShowActive(window.get()));
            QCOMPARE(FocusName(), first);
            QCOMPARE(window->FirstField()->objectName(), first);
            if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                QCOMPARE(edit->selectedText(), edit->text());
            window->findChild<QWidget*>(elsewhere)->setFocus();
            QCOMPARE(FocusName(), elsewhere);
            window->reject();
        }
    }

    // A read-only (built-in) LNB disables its name: the first field that takes input
    // gets the focus, and a hidden row is passed over.
    void firstEnabledAndShownField() {
        TLookDialog dialog(nullptr, QStringLiteral("Rows"));
        auto* disabled = new QLineEdit;
        disabled->setObjectName(QStringLiteral("Disabled"));
        auto* hidden = new QLineEdit;
        hidden->setObjectName(QStringLiteral("Hidden"));
        auto* taking = new QLineEdit;
        taking->setObjectName(QStringLiteral("Taking"));
        dialog.AddRow(0, QStringLiteral("A"), disabled);
        dialog.AddRow(1, QStringLiteral("B"), hidden);
        dialog.AddRow(2, QStringLiteral("C"), taking);
        dialog.AddOkButton(QStringLiteral("OK"));
        disabled->setEnabled(false);
        dialog.SetRowVisible(hidden, false);
        QVERIFY(ShowActive(&dialog));
        QCOMPARE(FocusName(), QStringLiteral("Taking"));
    }

    // Typed, then the field is left: a number beyond the bounds becomes the bound, also
    // one with more digits than the largest stored value has.
    void typedValuesBeyondTheBoundsBecomeTheBound_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("left");
        QTest::newRow("frequency 70000") << 0 << 45000 << "70000" << 45000;
        QTest::newRow("symbol rate 99999") << 1000 << 45000 << "99999" << 45000;
        QTest::newRow("LNB frequency 99999") << 500 << 45000 << "99999" << 45000;
        QTest::newRow("far beyond 16 bits") << 500 << 45000 << "1234567890123" << 45000;
        QTest::newRow("above the bound, within 16 bits") << 500 << 45000 << "50000" << 45000;
        QTest::newRow("below the bound") << 500 << 45000 << "12" << 500;
        QTest::newRow("within the bounds") << 1000 << 45000 << "27500" << 27500;
    }
    void typedValuesBeyondTheBoundsBecomeTheBound() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, typed);
        QFETCH(int, left);
        TSpinWindow w;
        auto* field = new TIntSpinField(&w.Window, QStringLiteral("Field"));
        field->SetBounds(low, high);
        field->SetDisplayFormat(QStringLiteral("0 MHz"));
        field->SetStoredValue(11000);
        w.Other->move(0, 40);
        QVERIFY(ShowActive(&w.Window));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->findChild<QLineEdit*>()->text(), typed); // no digit refused while typing
        w.Other->setFocus();
        QCOMPARE(field->value(), left);
        QCOMPARE(field->FieldValue(), left);
        QCOMPARE(field->text(), QStringLiteral("%1 MHz").arg(left));
    }

    void typedOrbitBeyondItsStorage() {
        TSpinWindow w;
        auto* orbit = new TFloatSpinField(&w.Window, QStringLiteral("Orbit"));
        orbit->SetStorageRange(0.0, 3276.7);
        orbit->SetBounds(0.0, 180.0);
        orbit->SetStoredValue(19.2);
        w.Other->move(0, 40);
        QVERIFY(ShowActive(&w.Window));
        orbit->setFocus();
        orbit->selectAll();
        QTest::keyClicks(orbit, QStringLiteral("40000"));
        w.Other->setFocus();
        QCOMPARE(orbit->value(), 180.0);
    }

    // A name field takes 15 characters as they are typed; a stored name of 16 bytes
    // (from a file) is shown whole until the user edits it.
    void nameFieldsTakeFifteenCharacters() {
        TF_SAT sat(*Document);
        sat.LoadRecord(0);
        QVERIFY(ShowActive(&sat));
        QLineEdit* name = sat.cxTE_SAT_Descr;
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
        QCOMPARE(name->text(), QStringLiteral("ABCDEFGHIJKLMNO"));
        sat.reject();

        TNameField field(nullptr, QStringLiteral("Name"));
        TName16 sixteen{};
        const char bytes[] = "SIXTEEN BYTES 16";
        std::copy(bytes, bytes + 16, sixteen.begin());
        field.Load(sixteen);
        QCOMPARE(field.text(), QStringLiteral("SIXTEEN BYTES 16"));
        field.show();
        field.setFocus();
        field.end(false);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("SIXTEEN BYTES 1"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, QStringLiteral("XYZ"));
        QCOMPARE(field.text(), QStringLiteral("SIXTEEN BYTES X"));
    }

    // Tab walks through the five sliders; each shows its value 0 to 20 beside it, also
    // when the keyboard moves it.
    void settingsSlidersTakeTabAndShowTheirValue() {
        auto db = std::make_unique<TDatabase>(Document->Database());
        db->DevSettings.Volume = 15;
        db->DevSettings.Brightness = 14;
        db->DevSettings.Color = 13;
        db->DevSettings.Contrast = 12;
        db->DevSettings.Transparency = 7;
        Document->Replace(*db);
        TF_Settings settings(*Document);
        QVERIFY(ShowActive(&settings));
        QStringList reached;
        for (int i = 0; i < 40 && !reached.contains(FocusName()); ++i) {
            reached << FocusName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const std::pair<QScrollBar*, int> sliders[] = {{settings.sb_Volume, 15},
                                                       {settings.sb_Brightness, 14},
                                                       {settings.sb_Color, 13},
                                                       {settings.sb_contrast, 12},
                                                       {settings.sb_transparency, 7}};
        for (const auto& [slider, value] : sliders) {
            QVERIFY2(reached.contains(slider->objectName()), qPrintable(reached.join(u' ')));
            auto* shown =
                settings.findChild<QLabel*>(QStringLiteral("val_") + slider->objectName());
            QVERIFY(shown);
            QCOMPARE(shown->text(), QString::number(value));
            QVERIFY(shown->isVisible());
            QVERIFY(!shown->geometry().intersects(slider->geometry()));
            QVERIFY(settings.rect().contains(shown->geometry()));
        }
        SaveShot(settings.grab().toImage(), "settings.png");
        settings.sb_Volume->setFocus();
        QCOMPARE(settings.sb_Volume->value(), 15);
        QTest::keyClick(settings.sb_Volume, Qt::Key_Right);
        QTest::keyClick(settings.sb_Volume, Qt::Key_Right);
        QTest::keyClick(settings.sb_Volume, Qt::Key_Right);
        QCOMPARE(settings.sb_Volume->value(), 18);
        QCOMPARE(settings.findChild<QLabel*>(QStringLiteral("val_sb_Volume"))->text(),
                 QStringLiteral("18"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(settings.sb_Volume, Qt::Key_Right);
        QCOMPARE(settings.findChild<QLabel*>(QStringLiteral("val_sb_Volume"))->text(),
                 QStringLiteral("20"));
    }
};

QTEST_MAIN(TestFieldEntry)
#include "TestFieldEntry.moc"
