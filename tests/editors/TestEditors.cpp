// The four record editors on a small fixture: what LoadRecord shows, what OK writes,
// the moves with their renumbering, and the close box discarding.
#include "uChannel.h"
#include "uEditorCommon.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uTP.h"

#include "DatabaseState.h"
#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "uCodePage.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Turns a UTF-8 literal into a QString for the data rows.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Builds an expected list of texts from UTF-8 literals.
QStringList Texts(std::initializer_list<const char*> utf8) {
    QStringList items;
    for (const char* t : utf8)
        items << QString::fromUtf8(t);
    return items;
}

// Reads a 16-byte name through Name16ToStr as Latin-1, so each stored byte becomes one character.
QString Name(const TName16& name) {
    return QString::fromLatin1(Name16ToStr(name));
}

// Returns a combo box's entries in list order.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Types into a field the way the user does: everything selected, then the keys.
void TypeInto(QWidget* field, const QString& text) {
    // A compound field such as a spin box is typed into through the QLineEdit it contains, so the
    // field must either be a QLineEdit or hold one.
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        edit = field->findChild<QLineEdit*>();
    // Selecting everything first makes the key clicks replace the old text rather than add to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A row counts as shown only when both its field and its label are visible relative to the dialog.
// isVisibleTo also answers while the dialog itself is hidden. A mismatch warns and returns false.
bool RowShown(TLookDialog& dialog, QWidget* field) {
    const bool fieldShown = field->isVisibleTo(&dialog);
    const bool labelShown = dialog.LabelOf(field)->isVisibleTo(&dialog);
    if (fieldShown != labelShown)
        qWarning("a field and its label differ in visibility");
    return fieldShown && labelShown;
}

// The satellite a transponder refers to, by name, for comparing references across a move.
QStringList SatelliteNamesOfTransponders(const TDatabase& db) {
    QStringList names;
    // References are compared by satellite name, not by index, because a move renumbers the
    // indexes while each transponder must keep pointing at the same satellite.
    for (unsigned i = 0; i < db.TPCount; ++i)
        names << Name(db.SATAt(db.TPList[i].Satellite).Descr);
    return names;
}

QStringList TransponderNamesOfChannels(const TDatabase& db) {
    QStringList names;
    // This matches each channel to its transponder's network name, for the same reason as above.
    for (unsigned i = 0; i < db.CHCount; ++i)
        names << Name(db.TPAt(db.CHList[i].TP).Network);
    return names;
}

} // namespace

// Exercises the LNB, satellite, transponder and channel editors against a fresh fixture document,
// with scripted message boxes and a probe that records what gets written.
class TestEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document;
    // Built over the Document. WrittenRows and Focus record what the editors wrote and focused,
    // and RowMatchesTable compares a written row with its table.
    std::unique_ptr<TDocumentProbe> Probe;

    // Re-read after every click, because an editor's write changes the document's database.
    const TDatabase& Db() const { return Document->Database(); }
    // Changes the open database outside the editors, as a file may bring it: no step,
    // no mark.
    void Change(const std::function<void(TDatabase&)>& change) {
        // The change is made on a copy, which then replaces the open database. Later checks of
        // !IsModified rely on this path leaving the modified mark clear.
        auto db = std::make_unique<TDatabase>(Db());
        change(*db);
        Document->Replace(*db);
    }

private slots:
    // Message boxes are scripted for the whole run. DialogSeam::Shown() then lists the boxes the
    // editors raised, and init clears that list so each test counts only its own boxes.
    void initTestCase() { DialogSeam::SetScripted(true); }
    void init() {
        Document = EditorFixtureDocument();
        Probe = std::make_unique<TDocumentProbe>(*Document);
        DialogSeam::Clear();
    }
    void cleanup() {
        // The probe is released before the document it was built over.
        Probe.reset();
        Document.reset();
    }

    // --- LNB editor ------------------------------------------------------------------

    void lnbReadOnlyDisablesEveryFieldAndOkOnlyCloses() {
        TF_LNB editor(*Document);
        // Record 0 is the built-in LNB. The title shows record numbers counted from 1.
        editor.LoadRecord(0);
        QCOMPARE(editor.Record(), 0);
        QCOMPARE(editor.windowTitle(), QStringLiteral("LNB Details (1)"));
        const QWidgetList fields = {
            editor.cxTE_LNB_Descr, editor.cxCB_LNB_Type, editor.cxCB_Circular,
            editor.cxCB_LNB_Power, editor.cxSE_SwitchF,  editor.cxSE_LO1F,
            editor.cxSE_LO2F,      editor.cxSE_LO3F,     editor.cxSE_LO4F};
        for (QWidget* field : fields)
            QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QVERIFY(editor.cxB_Update->isEnabled());
        // A line says why: below the last shown row, above the OK, inside the window.
        QVERIFY(!editor.cxL_BuiltIn->isHidden());
        QCOMPARE(editor.cxL_BuiltIn->text(),
                 QStringLiteral("Built into the meter: this LNB cannot be changed."));
        // The bottom of the lowest field that is not hidden is used, which works even though the
        // editor has not been shown yet.
        int lastRowBottom = 0;
        for (QWidget* field : fields)
            if (!field->isHidden())
                lastRowBottom = std::max(lastRowBottom, field->geometry().bottom());
        QVERIFY(editor.cxL_BuiltIn->y() > lastRowBottom);
        QVERIFY(editor.cxL_BuiltIn->geometry().bottom() < editor.cxB_Update->y());
        QVERIFY(editor.cxL_BuiltIn->geometry().right() < editor.width());

        const TDatabase before = Db();
        editor.cxTE_LNB_Descr->setText(QStringLiteral("CHANGED"));
        editor.cxCB_LNB_Type->setCurrentIndex(2);
        // The editor is shown so that isHidden afterwards proves the OK closed it.
        editor.show();
        editor.cxB_Update->click();
        // On the built-in LNB, OK only closes the dialog: the tables stay equal, no row is written
        // and the document stays unmodified, even though fields were changed programmatically.
        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Document->IsModified());
        QVERIFY(Probe->WrittenRows.isEmpty());
        QVERIFY(editor.isHidden());
        QCOMPARE(editor.result(), int(QDialog::Accepted));
    }

    void lnbSingleShowsOnlyLO1AndWritesHiddenValuesBack() {
        TF_LNB editor(*Document);
        editor.LoadRecord(1);
        QCOMPARE(editor.windowTitle(), QStringLiteral("LNB Details (2)"));
        QCOMPARE(editor.cxCB_LNB_Type->currentText(), QStringLiteral("SINGLE"));
        QVERIFY(RowShown(editor, editor.cxSE_LO1F));
        QVERIFY(!RowShown(editor, editor.cxSE_SwitchF));
        QVERIFY(!RowShown(editor, editor.cxSE_LO2F));
        QVERIFY(!RowShown(editor, editor.cxSE_LO3F));
        QVERIFY(!RowShown(editor, editor.cxSE_LO4F));
        // The shown rows close up: LO1 right below the power.
        QCOMPARE(editor.cxSE_LO1F->y(), editor.cxCB_LNB_Power->y() + 28);
        QCOMPARE(editor.LabelOf(editor.cxSE_LO1F)->y(), editor.cxSE_LO1F->y());
        // Stored values below the bounds are shown as they are.
        QCOMPARE(editor.cxSE_SwitchF->value(), 0);
        QCOMPARE(editor.cxSE_LO3F->value(), 1234);

        const TLNBRec before = Db().LNBList[1];
        // An unchanged OK still writes: the record stays equal, the document is marked modified,
        // and the row "LNB 1" is written.
        editor.cxB_Update->click();
        QCOMPARE(Db().LNBList[1], before);
        QVERIFY(Document->IsModified());
        QCOMPARE(Probe->WrittenRows, Texts({"LNB 1"}));
        QVERIFY(Probe->RowMatchesTable(TTable::LNB, 1));
    }

    void lnbMduToUniversalHidesLO3AndLO4AndKeepsThem() {
        TF_LNB editor(*Document);
        // Loading the built-in LNB first and then a user LNB checks that the second load hides the
        // built-in line again.
        editor.LoadRecord(0);
        editor.LoadRecord(2);
        QVERIFY(editor.cxL_BuiltIn->isHidden()); // a user LNB: no line about built-in ones
        QVERIFY(RowShown(editor, editor.cxSE_LO3F));
        QVERIFY(RowShown(editor, editor.cxSE_LO4F));
        // Type index 0 shows the switch and LO2 rows and hides LO3 and LO4. The hidden LO3 and LO4
        // values are written back unchanged.
        editor.cxCB_LNB_Type->setCurrentIndex(0);
        QVERIFY(!RowShown(editor, editor.cxSE_LO3F));
        QVERIFY(!RowShown(editor, editor.cxSE_LO4F));
        QVERIFY(RowShown(editor, editor.cxSE_SwitchF));
        QVERIFY(RowShown(editor, editor.cxSE_LO2F));
        editor.cxB_Update->click();
        QCOMPARE(Db().LNBList[2].LNBType, uint8_t(0));
        QCOMPARE(Db().LNBList[2].LO3Freq, uint16_t(10750));
        QCOMPARE(Db().LNBList[2].LO4Freq, uint16_t(11250));
    }

    void lnbWritesEditedFieldsNameCutTo15AndTypedFrequenciesBounded() {
        TF_LNB editor(*Document);
        editor.LoadRecord(2);
        // Twenty typed characters are stored as the first 15, and the name's last byte is zero.
        TypeInto(editor.cxTE_LNB_Descr, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        editor.cxCB_Circular->setCurrentIndex(1);
        editor.cxCB_LNB_Power->setCurrentIndex(3);
        TypeInto(editor.cxSE_LO1F, QStringLiteral("60000"));
        TypeInto(editor.cxSE_LO2F, QStringLiteral("100"));
        TypeInto(editor.cxSE_SwitchF, QStringLiteral("12000"));
        editor.cxB_Update->click();
        const TLNBRec& lnb = Db().LNBList[2];
        QCOMPARE(Name16ToStr(lnb.Descr), std::string("ABCDEFGHIJKLMNO"));
        QCOMPARE(lnb.Descr[15], uint8_t(0));
        QCOMPARE(lnb.Circular, uint8_t(1));
        QCOMPARE(lnb.LNBPower, uint8_t(3));
        // Typed frequencies end up within the fields' ranges: 60000 is stored as 45000 and 100 as
        // 500, while 12000 is stored as typed.
        QCOMPARE(lnb.LO1Freq, uint16_t(45000));
        QCOMPARE(lnb.LO2Freq, uint16_t(500));
        QCOMPARE(lnb.SwitchFreq, uint16_t(12000));
    }

    void lnbCodesWithoutEntryShowNoChoiceAndAreKept() {
        TF_LNB editor(*Document);
        // Record 3 holds type 5, circular 3 and power 9, none of which has an entry in its list,
        // so each combo box shows no choice (index -1).
        editor.LoadRecord(3);
        QCOMPARE(editor.cxCB_LNB_Type->currentIndex(), -1);
        QCOMPARE(editor.cxCB_Circular->currentIndex(), -1);
        QCOMPARE(editor.cxCB_LNB_Power->currentIndex(), -1);
        // With no type chosen, the rows are laid out as for SINGLE.
        QVERIFY(!RowShown(editor, editor.cxSE_SwitchF)); // no type: as SINGLE
        QVERIFY(RowShown(editor, editor.cxSE_LO1F));
        editor.cxB_Update->click();
        QCOMPARE(Db().LNBList[3].LNBType, uint8_t(5));
        QCOMPARE(Db().LNBList[3].Circular, uint8_t(3));
        QCOMPARE(Db().LNBList[3].LNBPower, uint8_t(9));

        editor.LoadRecord(3);
        // Picking only a power entry stores that power, while the type code 5, still without an
        // entry, is kept.
        editor.cxCB_LNB_Power->setCurrentIndex(6);
        editor.cxB_Update->click();
        QCOMPARE(Db().LNBList[3].LNBType, uint8_t(5));
        QCOMPARE(Db().LNBList[3].LNBPower, uint8_t(6));
    }

    void unEditedNamesKeepTheirBytes() {
        // Sixteen bytes without a closing zero: shown whole, and written back unchanged
        // when nobody edits the name.
        Change([](TDatabase& db) {
            // Fills all 16 bytes with the letters A to P, leaving no zero byte anywhere in the
            // name.
            for (size_t i = 0; i < 16; ++i)
                db.LNBList[1].Descr[i] = uint8_t('A' + i);
        });
        TF_LNB editor(*Document);
        editor.LoadRecord(1);
        QCOMPARE(editor.cxTE_LNB_Descr->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        const TName16 before = Db().LNBList[1].Descr;
        editor.cxB_Update->click();
        // All 16 bytes come back unchanged, rather than the shown text being cut to 15 characters
        // with a closing zero.
        QCOMPARE(Db().LNBList[1].Descr, before);
    }

    // --- satellite editor ------------------------------------------------------------

    void satLoadShowsTheRecordAndOkWritesTheSameBack() {
        TF_SAT editor(*Document);
        editor.LoadRecord(2);
        QCOMPARE(editor.Record(), 2);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Satellite Details (3)"));
        // The number spin box counts from 1. Its maximum of 6 equals the six satellites of the
        // fixture.
        QCOMPARE(editor.cxSE_No->value(), 3);
        QCOMPARE(editor.cxSE_No->Minimum(), 1);
        QCOMPARE(editor.cxSE_No->Maximum(), 6);
        QCOMPARE(editor.cxTE_SAT_Descr->text(), QStringLiteral("SAT 2"));
        // The LNB list shows the descriptions of the LNB table in order, so the index chosen is
        // the satellite's LNB index.
        QCOMPARE(Items(editor.cxCB_LNB),
                 Texts({"UNIVERSAL", "USER SINGLE", "USER MDU", "ODD CODES"}));
        QCOMPARE(editor.cxCB_LNB->currentIndex(), 2);
        QCOMPARE(editor.cxCB_LNB_Power->currentText(), QStringLiteral("18V"));
        QCOMPARE(editor.cxCB_DiseqcType->currentText(), QStringLiteral("DISEQC 1.0"));
        QCOMPARE(editor.cxCB_DiseqcPort->currentText(), QStringLiteral("PORT C"));
        QCOMPARE(editor.cxSE_Orbit->value(), 19.2);
        QCOMPARE(editor.cxCB_OrbitDir->currentText(), QStringLiteral("E"));

        const TDatabase before = Db();
        editor.cxButton1->click();
        QVERIFY(SameRecordTables(Db(), before));
        // 19.2 E is 192 tenths with the east bit 0x8000 set, which gives 0x80C0.
        QCOMPARE(Db().SATList[2].Orbit, uint16_t(0x80C0));
        QVERIFY(Document->IsModified());
        QCOMPARE(Probe->WrittenRows, Texts({"SAT 2"}));
        QVERIFY(Probe->RowMatchesTable(TTable::SAT, 2));
    }

    void satPortListFollowsTheType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        // The samples are entries 0, 1 (or 0 again when there is only one), count/2 and the last.
        // For TONE BURST with two entries these are items 0, 1, 1 and 1. For UNICABLE, entry 8 is
        // already SAT B MODE 1.
        QTest::addColumn<QStringList>("samples"); // entries 0, 1, count/2 and the last
        QTest::newRow("NONE") << 0 << 0 << QStringList{};
        QTest::newRow("TONE BURST") << 1 << 2 << Texts({"TONE A", "TONE B", "TONE B", "TONE B"});
        QTest::newRow("DISEQC 1.0") << 2 << 4 << Texts({"PORT A", "PORT B", "PORT C", "PORT D"});
        for (int type : {3, 4, 5})
            QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type)))
                << type << 16 << Texts({"PORT 1", "PORT 2", "PORT 9", "PORT 16"});
        QTest::newRow("UNICABLE") << 6 << 16
                                  << Texts({"SAT A MODE 1", "SAT A MODE 2", "SAT B MODE 1",
                                            "SAT B MODE 8"});
        QTest::newRow("UNICABLE II")
            << 7 << 64 << Texts({"SAT A MODE 1", "SAT A MODE 2", "SAT B MODE 1", "SAT B MODE 32"});
    }
    void satPortListFollowsTheType() {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QStringList, samples);
        TF_SAT editor(*Document);
        editor.LoadRecord(0);
        editor.cxCB_DiseqcType->setCurrentIndex(type);
        const QStringList items = Items(editor.cxCB_DiseqcPort);
        // The editor's list must equal DiseqcPortItems for the same type, so the two cannot drift
        // apart.
        QCOMPARE(items, DiseqcPortItems(type));
        QCOMPARE(items.size(), count);
        if (count > 0) {
            QCOMPARE(
                (QStringList{items[0], items[count > 1 ? 1 : 0], items[count / 2], items.last()}),
                samples);
        }
        // The port row is shown only for types above 0.
        QCOMPARE(RowShown(editor, editor.cxCB_DiseqcPort), type > 0);
    }

    void satPortPositionIsKeptWhenItFits() {
        TF_SAT editor(*Document);
        editor.LoadRecord(2); // DISEQC 1.0, PORT C
        // The list position is kept: PORT C is entry 2, so type 3 shows its entry 2, PORT 3.
        editor.cxCB_DiseqcType->setCurrentIndex(3);
        QCOMPARE(editor.cxCB_DiseqcPort->currentText(), QStringLiteral("PORT 3"));
        editor.cxCB_DiseqcPort->setCurrentIndex(11);
        // Position 11 does not fit the two tone entries, so the first entry is chosen.
        editor.cxCB_DiseqcType->setCurrentIndex(1);
        QCOMPARE(editor.cxCB_DiseqcPort->currentText(), QStringLiteral("TONE A"));
        editor.cxCB_DiseqcType->setCurrentIndex(7);
        editor.cxCB_DiseqcPort->setCurrentIndex(40);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[2].DiseqcType, uint8_t(7));
        // The stored port equals the chosen list position, here 40.
        QCOMPARE(Db().SATList[2].DiseqcPort, uint8_t(40));
    }

    void satTypeNoneHidesThePortAndStoresZero() {
        TF_SAT editor(*Document);
        editor.LoadRecord(4); // NONE with a port of 5 left in the record
        QVERIFY(!RowShown(editor, editor.cxCB_DiseqcPort));
        editor.cxButton1->click();
        // Type NONE stores port 0 even though the record held 5.
        QCOMPARE(Db().SATList[4].DiseqcType, uint8_t(0));
        QCOMPARE(Db().SATList[4].DiseqcPort, uint8_t(0));

        editor.LoadRecord(2);
        // Switching a record to NONE also clears its port on OK.
        editor.cxCB_DiseqcType->setCurrentIndex(0);
        QVERIFY(!RowShown(editor, editor.cxCB_DiseqcPort));
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[2].DiseqcPort, uint8_t(0));
    }

    void satCodesWithoutEntryShowNoChoiceAndAreKept() {
        TF_SAT editor(*Document);
        editor.LoadRecord(5); // LNB 30 of 4, type 9, port 7, power 8
        QCOMPARE(editor.cxCB_LNB->currentIndex(), -1);
        QCOMPARE(editor.cxCB_DiseqcType->currentIndex(), -1);
        QCOMPARE(editor.cxCB_LNB_Power->currentIndex(), -1);
        QVERIFY(!RowShown(editor, editor.cxCB_DiseqcPort));
        // An untouched OK must leave every one of these unlisted codes in place.
        const TSATRec before = Db().SATList[5];
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[5], before);

        // A port past its type's list: no choice, kept; picking an entry stores it.
        Change([](TDatabase& db) { db.SATList[1].DiseqcPort = 9; }); // DISEQC 1.0 has 4 ports
        editor.LoadRecord(1);
        // Port 9 lies past DISEQC 1.0's four entries, so no entry is chosen and the stored port
        // survives the OK.
        QCOMPARE(editor.cxCB_DiseqcPort->currentIndex(), -1);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[1].DiseqcPort, uint8_t(9));
        editor.LoadRecord(1);
        editor.cxCB_DiseqcPort->setCurrentIndex(3);
        editor.cxCB_LNB->setCurrentIndex(1);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[1].DiseqcPort, uint8_t(3));
        QCOMPARE(Db().SATList[1].LNB, uint8_t(1));
    }

    void satNewRecordShowsZeroValues() {
        Change([](TDatabase& db) {
            // A zeroed satellite is appended through Change, becoming record 6, which the editor
            // shows as No 7.
            db.SATList[db.SATCount] = TSATRec{};
            ++db.SATCount;
        });
        TF_SAT editor(*Document);
        editor.LoadRecord(6);
        QCOMPARE(editor.cxSE_No->value(), 7);
        QCOMPARE(editor.cxTE_SAT_Descr->text(), QString());
        // Zero codes show the first entry of each list: UNIVERSAL, 0V (OFF), W and NONE.
        QCOMPARE(editor.cxCB_LNB->currentText(), QStringLiteral("UNIVERSAL"));
        QCOMPARE(editor.cxCB_LNB_Power->currentText(), QStringLiteral("0V (OFF)"));
        QCOMPARE(editor.cxSE_Orbit->value(), 0.0);
        QCOMPARE(editor.cxCB_OrbitDir->currentText(), QStringLiteral("W"));
        QCOMPARE(editor.cxCB_DiseqcType->currentText(), QStringLiteral("NONE"));
        QVERIFY(!RowShown(editor, editor.cxCB_DiseqcPort));
        editor.cxButton1->click();
        // Writing back the zero record leaves it all zero, yet still marks the document modified.
        QCOMPARE(Db().SATList[6], TSATRec{});
        QCOMPARE(Db().SATCount, uint8_t(7));
        QVERIFY(Document->IsModified());
    }

    void orbitCodeRoundsHalvesToEven_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("code");
        // The code is the degrees in tenths, rounded with halves to even, plus 32768 for direction
        // 1. For example, 0.25 gives 2.5 tenths, stored as 2; 0.75 gives 7.5, stored as 8; and
        // 3276.7 E gives 32767 + 32768 = 65535.
        QTest::newRow("19.2 E") << 19.2 << 1 << 0x80C0;
        QTest::newRow("0.0 W") << 0.0 << 0 << 0;
        QTest::newRow("180.0 W") << 180.0 << 0 << 1800;
        QTest::newRow("0.25 (2.5 tenths) to 2") << 0.25 << 0 << 2;
        QTest::newRow("0.75 (7.5 tenths) to 8") << 0.75 << 0 << 8;
        QTest::newRow("1.25 E (12.5 tenths) to 12") << 1.25 << 1 << 32768 + 12;
        QTest::newRow("3276.7 E") << 3276.7 << 1 << 65535;
    }
    void orbitCodeRoundsHalvesToEven() {
        QFETCH(double, degrees);
        QFETCH(int, direction);
        QFETCH(int, code);
        QCOMPARE(int(OrbitCode(degrees, direction)), code);
    }

    void satOrbitBeyond180IsKeptUntilTheUserChangesIt() {
        TF_SAT editor(*Document);
        editor.LoadRecord(3);
        // A stored 2000 is shown as 200.0, and an untouched OK writes it back as it was.
        QCOMPARE(editor.cxSE_Orbit->value(), 200.0);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[3].Orbit, uint16_t(2000));

        editor.LoadRecord(3);
        // Typing 250.0 goes through the field, and the value is stored as 1800, that is 180.0.
        TypeInto(editor.cxSE_Orbit, QStringLiteral("250.0"));
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[3].Orbit, uint16_t(1800));

        editor.LoadRecord(0);
        TypeInto(editor.cxSE_Orbit, QStringLiteral("13.0"));
        // Direction index 1 sets the east bit: 13.0 E gives 0x8000 plus 130.
        editor.cxCB_OrbitDir->setCurrentIndex(1);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[0].Orbit, uint16_t(0x8000 | 130));
    }

    void satMoveFromNo5ToNo2RenumbersTheTransponders() {
        const TDatabase before = Db();
        const QStringList references = SatelliteNamesOfTransponders(Db());
        TF_SAT editor(*Document);
        editor.LoadRecord(4);
        // Moving No 5 (index 4) to No 2 (index 1) shifts indexes 1 to 3 down by one place, while
        // indexes 0 and 5 stay as they were.
        editor.cxSE_No->setValue(2);
        editor.cxButton1->click();
        QCOMPARE(Db().SATList[1].Descr, before.SATList[4].Descr);
        QCOMPARE(Db().SATList[2].Descr, before.SATList[1].Descr);
        QCOMPARE(Db().SATList[3].Descr, before.SATList[2].Descr);
        QCOMPARE(Db().SATList[4].Descr, before.SATList[3].Descr);
        QCOMPARE(Db().SATList[0], before.SATList[0]);
        QCOMPARE(Db().SATList[5], before.SATList[5]);
        // Every transponder still names the same satellite, so the transponder table's satellite
        // indexes were renumbered along with the move.
        QCOMPARE(SatelliteNamesOfTransponders(Db()), references);
        // The whole satellite table is rewritten, and the focus follows the moved record to its
        // new row.
        QCOMPARE(Probe->WrittenRows, Texts({"SAT 0", "SAT 1", "SAT 2", "SAT 3", "SAT 4", "SAT 5"}));
        QVERIFY(Probe->RowsMatchTables(TTable::SAT));
        QCOMPARE(Probe->Focus, QStringLiteral("SAT 1"));
    }

    void satMoveLastToFirstAndBackRestoresTheTables() {
        const TDatabase before = Db();
        TF_SAT editor(*Document);
        editor.LoadRecord(5);
        editor.cxSE_No->setValue(1);
        editor.cxButton1->click();
        // The first move really changes the tables, so the restored equality afterwards proves the
        // reverse move undoes it.
        QVERIFY(!(SameRecordTables(Db(), before)));
        editor.LoadRecord(0);
        editor.cxSE_No->setValue(6);
        editor.cxButton1->click();
        QVERIFY(SameRecordTables(Db(), before));
    }

    // --- transponder editor ----------------------------------------------------------

    void tpLoadShowsTheRecordAndOkWritesTheFields() {
        TF_TP editor(*Document);
        editor.LoadRecord(4);
        QCOMPARE(editor.Record(), 4);
        QCOMPARE(editor.windowTitle(), QStringLiteral("TP Details (5)"));
        QCOMPARE(editor.cxSE_No->value(), 5);
        // The maximum of 12 equals the number of transponders in the fixture.
        QCOMPARE(editor.cxSE_No->Maximum(), 12);
        QCOMPARE(editor.cxTE_Network->text(), QStringLiteral("NET 4"));
        // The satellite list shows every satellite description, so the list index is the stored
        // satellite index.
        QCOMPARE(Items(editor.cxCB_Satellite),
                 Texts({"SAT 0", "SAT 1", "SAT 2", "SAT 3", "SAT 4", "SAT 5"}));
        QCOMPARE(editor.cxCB_Satellite->currentIndex(), 1);
        QCOMPARE(editor.cxSE_Frequency->value(), 11100);
        QCOMPARE(editor.cxSE_SymbolRate->value(), 27504);
        QCOMPARE(editor.cxCB_Polarity->currentText(), QStringLiteral("VERTICAL"));

        TypeInto(editor.cxTE_Network, QStringLiteral("NEW NET"));
        editor.cxCB_Satellite->setCurrentIndex(5);
        TypeInto(editor.cxSE_Frequency, QStringLiteral("50000"));
        TypeInto(editor.cxSE_SymbolRate, QStringLiteral("900"));
        editor.cxCB_Polarity->setCurrentIndex(3);
        editor.cxButton1->click();
        QCOMPARE(Name(Db().TPList[4].Network), QStringLiteral("NEW NET"));
        QCOMPARE(Db().TPList[4].Satellite, uint8_t(5));
        // The typed values are brought into range: a frequency of 50000 is stored as 45000 and a
        // symbol rate of 900 as 1000.
        QCOMPARE(Db().TPList[4].Frequency, uint16_t(45000));
        QCOMPARE(Db().TPList[4].SymbolRate, uint16_t(1000));
        QCOMPARE(Db().TPList[4].Polarity, uint8_t(3));
        QVERIFY(Document->IsModified());
        QCOMPARE(Probe->WrittenRows, Texts({"TP 4"}));
        QVERIFY(Probe->RowMatchesTable(TTable::TP, 4));
    }

    void tpStoredValuesOutsideTheBoundsAreWrittenBack_data() {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("symbolRate");
        // A new record's zeros, the upper bounds, and values beyond them are all shown as they are
        // and written back unchanged when nothing is edited.
        QTest::newRow("new record") << 0 << 0;
        QTest::newRow("upper bounds") << 45000 << 45000;
        QTest::newRow("beyond") << 65535 << 50000;
    }
    void tpStoredValuesOutsideTheBoundsAreWrittenBack() {
        QFETCH(int, frequency);
        QFETCH(int, symbolRate);
        Change([&](TDatabase& db) {
            db.TPList[7].Frequency = uint16_t(frequency);
            db.TPList[7].SymbolRate = uint16_t(symbolRate);
            db.TPList[7].Satellite = 40; // past SATCount: no choice, kept
            // Polarity 7 has no list entry, so it shows no choice and is kept.
            db.TPList[7].Polarity = 7;
        });
        const TTPRec before = Db().TPList[7];
        TF_TP editor(*Document);
        editor.LoadRecord(7);
        QCOMPARE(editor.cxSE_Frequency->value(), frequency);
        QCOMPARE(editor.cxSE_SymbolRate->value(), symbolRate);
        QCOMPARE(editor.cxCB_Satellite->currentIndex(), -1);
        QCOMPARE(editor.cxCB_Polarity->currentIndex(), -1);
        editor.cxButton1->click();
        QCOMPARE(Db().TPList[7], before);
    }

    void tpMoveFromNo10ToNo3RenumbersTheChannels() {
        const TDatabase before = Db();
        const QStringList references = TransponderNamesOfChannels(Db());
        TF_TP editor(*Document);
        // Moving No 10 (index 9) to No 3 (index 2) shifts indexes 2 to 8 to 3 to 9, while index 10
        // stays in place.
        editor.LoadRecord(9);
        editor.cxSE_No->setValue(3);
        editor.cxButton1->click();
        QCOMPARE(Db().TPList[2], before.TPList[9]);
        for (int n = 3; n <= 9; ++n)
            QCOMPARE(Db().TPList[size_t(n)], before.TPList[size_t(n - 1)]);
        QCOMPARE(Db().TPList[10], before.TPList[10]);
        QCOMPARE(TransponderNamesOfChannels(Db()), references);
        // Channel 6, which was on old index 9, now refers to index 2.
        QCOMPARE(Db().CHList[6].TP, uint16_t(2)); // the channel on old No 10
        QCOMPARE(Probe->Focus, QStringLiteral("TP 2"));
        // All 12 transponder rows are written, not only the rows that moved.
        QCOMPARE(Probe->WrittenRows.filter(QStringLiteral("TP ")).size(), 12);
        QVERIFY(Probe->RowsMatchTables(TTable::TP));
    }

    // --- channel editor --------------------------------------------------------------

    void channelShowsTheSatelliteAndItsTransponders() {
        TF_Channels editor(*Document);
        editor.LoadRecord(2); // TP 8, a transponder of the third satellite
        QCOMPARE(editor.Record(), 2);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Channel Details (3)"));
        QCOMPARE(editor.cxSE_No->value(), 3);
        QCOMPARE(editor.cxSE_No->Maximum(), 8);
        // The satellite shown is the channel transponder's satellite, here index 2.
        QCOMPARE(editor.cxCB_Satellite->currentIndex(), 2);
        QCOMPARE(Items(editor.cxCB_TP), (QStringList{QString::fromLatin1(TPText(Db(), 2)),
                                                     QString::fromLatin1(TPText(Db(), 5)),
                                                     QString::fromLatin1(TPText(Db(), 8))}));
        // TPIndexMap maps each entry of the transponder list to a transponder index in table
        // order, and TPIndexCount counts the entries. FindTPItem looks up the reverse way and
        // gives -1 for a transponder that is not listed.
        QCOMPARE(editor.TPIndexCount, 3);
        QCOMPARE(editor.TPIndexMap[0], 2);
        QCOMPARE(editor.TPIndexMap[2], 8);
        QCOMPARE(editor.cxCB_TP->currentIndex(), 2);
        QCOMPARE(editor.FindTPItem(8), 2);
        QCOMPARE(editor.FindTPItem(0), -1);
        QCOMPARE(editor.cxTE_Channel->text(), QStringLiteral("CH 2"));
        QCOMPARE(editor.cxTE_SID->text(), QStringLiteral("102"));
        QCOMPARE(editor.cxTE_PCRPID->text(), QStringLiteral("402"));
        QCOMPARE(editor.cxCB_AudioCodec->currentIndex(), 2);

        // The transponder list is rebuilt from the current table at every opening.
        Change([](TDatabase& db) { db.TPList[11].Satellite = 2; });
        editor.LoadRecord(2);
        // After moving transponder 11 to satellite 2, the rebuilt list holds four entries, with 11
        // last.
        QCOMPARE(editor.TPIndexCount, 4);
        QCOMPARE(editor.TPIndexMap[3], 11);

        const TChannelRec before = Db().CHList[2];
        // An unchanged OK writes the same record, marks the document modified, and writes the row
        // "Channel 2".
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[2], before);
        QVERIFY(Document->IsModified());
        QCOMPARE(Probe->WrittenRows, Texts({"Channel 2"}));
        QVERIFY(Probe->RowMatchesTable(TTable::Channel, 2));
    }

    void channelNewRecordShowsDefaults() {
        TChannelRec fresh{};
        fresh.AudioCodec = 1;
        Change([&](TDatabase& db) {
            // The appended record is all zero except for audio codec 1, which has no zero entry to
            // fall back on.
            db.CHList[db.CHCount] = fresh;
            ++db.CHCount;
        });
        TF_Channels editor(*Document);
        editor.LoadRecord(8);
        QCOMPARE(editor.cxSE_No->value(), 9);
        QCOMPARE(editor.cxTE_Channel->text(), QString());
        for (QLineEdit* f :
             {editor.cxTE_SID, editor.cxTE_VideoPID, editor.cxTE_AudioPID, editor.cxTE_PCRPID})
            QCOMPARE(f->text(), QStringLiteral("0"));
        QCOMPARE(editor.cxCB_Radio->currentText(), QStringLiteral("TV"));
        QCOMPARE(editor.cxCB_VideoCodec->currentText(), QStringLiteral("MPEG2"));
        QCOMPARE(editor.cxCB_AudioCodec->currentIndex(), 1);
        QCOMPARE(editor.cxCB_AudioCodec->currentText(), QStringLiteral("MPEG"));
        // Transponder 0 belongs to satellite 0, so the new record shows that satellite and
        // transponder.
        QCOMPARE(editor.cxCB_Satellite->currentIndex(), 0); // the satellite of TP 0
        QCOMPARE(editor.TPIndexMap[size_t(editor.cxCB_TP->currentIndex())], 0);
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[8], fresh);
    }

    void channelNumberFields_data() {
        QTest::addColumn<QString>("text");
        // Accepted texts take $ and 0x hex prefixes and a leading blank, and are stored modulo
        // 65536: -1 becomes 65535, 65536 becomes 0, and 70000 becomes 4464. A trailing blank, an
        // empty text, letters, or a value above 32 bits is refused.
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::newRow("$1F") << S("$1F") << 31;
        QTest::newRow("0x1f") << S("0x1f") << 31;
        QTest::newRow("leading blank") << S(" 31") << 31;
        QTest::newRow("-1") << S("-1") << 65535;
        QTest::newRow("65536") << S("65536") << 0;
        QTest::newRow("70000") << S("70000") << 70000 - 65536;
        QTest::newRow("$FFFFFFFF") << S("$FFFFFFFF") << 65535;
        QTest::newRow("trailing blank") << S("31 ") << -1;
        QTest::newRow("empty") << S("") << -1;
        QTest::newRow("abc") << S("abc") << -1;
        QTest::newRow("beyond 32 bits") << S("4294967296") << -1;
    }
    void channelNumberFields() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        TF_Channels editor(*Document);
        editor.LoadRecord(1);
        editor.cxTE_SID->setText(text);
        editor.show();
        editor.cxButton1->click();
        // An accepted number raises no box and closes the editor.
        if (stored >= 0) {
            QCOMPARE(Db().CHList[1].SID, uint16_t(stored));
            QVERIFY(DialogSeam::Shown().empty());
            QVERIFY(editor.isHidden());
            return;
        }
        // A refused number leaves the fixture's SID of 101, raises exactly one error box with only
        // an OK button, and keeps the editor open.
        QCOMPARE(Db().CHList[1].SID, uint16_t(101));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog& box = DialogSeam::Shown().front();
        QCOMPARE(box.Text,
                 QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value."));
        QCOMPARE(box.Icon, TMsgIcon::Error);
        QCOMPARE(box.Buttons, std::vector<TMsgButton>{TMsgButton::Ok});
        QVERIFY(editor.isVisible());
    }

    // An invalid number refuses the whole OK: nothing is written, the mark stays clear,
    // and the close box afterwards discards the whole edit.
    void channelInvalidNumberWritesNothing() {
        const TDatabase before = Db();
        TF_Channels editor(*Document);
        editor.LoadRecord(3);
        editor.show();
        editor.cxCB_Satellite->setCurrentIndex(3);
        editor.cxCB_TP->setCurrentIndex(0);
        TypeInto(editor.cxTE_Channel, QStringLiteral("HALF EDIT"));
        editor.cxTE_SID->setText(QStringLiteral("7"));
        editor.cxTE_VideoPID->setText(QStringLiteral("$20"));
        editor.cxCB_Radio->setCurrentIndex(1);
        editor.cxTE_PCRPID->setText(QStringLiteral("zz"));
        // One invalid field refuses the whole OK, even though every other field here is valid.
        editor.cxButton1->click();
        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Document->IsModified());
        QVERIFY(Probe->WrittenRows.isEmpty());
        QVERIFY(editor.isVisible());
        QCOMPARE(DialogSeam::Shown().back().Text,
                 QStringLiteral("'zz' is not a valid integer value."));

        // Closing after a refusal writes nothing, so a half-applied edit cannot reach the tables.
        editor.close();
        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Document->IsModified());

        // Corrected and confirmed, everything is written.
        editor.LoadRecord(3);
        editor.show();
        editor.cxCB_Satellite->setCurrentIndex(3);
        editor.cxCB_TP->setCurrentIndex(0);
        editor.cxTE_PCRPID->setText(QStringLiteral("0x1FFF"));
        editor.cxButton1->click();
        // Entry 0 of satellite 3's list is transponder 6.
        QCOMPARE(Db().CHList[3].TP, uint16_t(6));
        QCOMPARE(Db().CHList[3].PCRPID, uint16_t(0x1FFF));
        QVERIFY(Document->IsModified());
    }

    void channelAnotherSatelliteAndTransponder() {
        TF_Channels editor(*Document);
        editor.LoadRecord(0); // TP 5 of satellite 2
        // Changing the satellite clears the transponder choice and lists that satellite's
        // transponders 7 and 10.
        editor.cxCB_Satellite->setCurrentIndex(4);
        QCOMPARE(editor.cxCB_TP->currentIndex(), -1);
        QCOMPARE(editor.TPIndexCount, 2); // transponders 7 and 10
        editor.cxCB_TP->setCurrentIndex(1);
        editor.cxCB_AudioCodec->setCurrentIndex(3);
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[0].TP, uint16_t(10));
        QCOMPARE(Db().SatelliteOfChannel(0), 4u);
        QCOMPARE(Db().CHList[0].AudioCodec, uint8_t(3));
        // Codes 3 and 1 share a text, yet the chosen code 3 is the one stored.
        QCOMPARE(AudioCodecText(3), AudioCodecText(1));
    }

    void channelWithoutAChosenTransponder() {
        TF_Channels editor(*Document);
        editor.LoadRecord(0); // TP 5 of satellite 2
        editor.show();

        // Another satellite, no transponder picked: refused, nothing written.
        const TDatabase before = Db();
        // On another satellite with no transponder chosen, OK is refused with an error box and
        // nothing is written.
        editor.cxCB_Satellite->setCurrentIndex(1);
        TypeInto(editor.cxTE_Channel, QStringLiteral("RENAMED"));
        editor.cxButton1->click();
        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Document->IsModified());
        QVERIFY(editor.isVisible());
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(DialogSeam::Shown().back().Icon, TMsgIcon::Error);

        // A satellite without transponders: refused with its own message.
        editor.cxCB_Satellite->setCurrentIndex(5);
        QCOMPARE(editor.cxCB_TP->count(), 0);
        editor.cxButton1->click();
        QVERIFY(SameRecordTables(Db(), before));
        QCOMPARE(DialogSeam::Shown().size(), size_t(2));
        // An empty transponder list gives a different message.
        QVERIFY(DialogSeam::Shown().back().Text.contains(QStringLiteral("no transponders")));

        // Back on the channel's own satellite: the previous transponder stays.
        editor.cxCB_Satellite->setCurrentIndex(2);
        // On the channel's own satellite, no transponder choice is needed: OK keeps transponder 5
        // and writes the name typed earlier, which survived both refusals.
        QCOMPARE(editor.cxCB_TP->currentIndex(), -1);
        editor.cxButton1->click();
        QVERIFY(editor.isHidden());
        QCOMPARE(Db().CHList[0].TP, uint16_t(5));
        QCOMPARE(Name(Db().CHList[0].Channel), QStringLiteral("RENAMED"));
    }

    void channelWithATransponderPastTheTable() {
        Change([](TDatabase& db) { db.CHList[4].TP = 500; });
        TF_Channels editor(*Document);
        editor.LoadRecord(4);
        // Transponder 500 lies past the table, so no satellite is chosen and the transponder list
        // is empty.
        QCOMPARE(editor.cxCB_Satellite->currentIndex(), -1);
        QCOMPARE(editor.cxCB_TP->count(), 0);
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[4].TP, uint16_t(500));
        // This OK keeps 500 and leaves the document unmodified.
        QVERIFY(!Document->IsModified());
        editor.cxCB_Satellite->setCurrentIndex(0);
        // Entry 2 of satellite 0's list is transponder 11.
        editor.cxCB_TP->setCurrentIndex(2);
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[4].TP, uint16_t(11));
    }

    void channelMoveFromNo1ToTheEnd() {
        const TDatabase before = Db();
        TF_Channels editor(*Document);
        editor.LoadRecord(0);
        // Moving No 1 to No 8 (the end) shifts every other channel up one place.
        editor.cxSE_No->setValue(8);
        editor.cxButton1->click();
        QCOMPARE(Db().CHList[7], before.CHList[0]);
        for (size_t n = 0; n < 7; ++n)
            QCOMPARE(Db().CHList[n], before.CHList[n + 1]);
        QCOMPARE(Probe->Focus, QStringLiteral("Channel 7"));
        // All 8 channel rows are written, and the focus follows the moved channel to index 7.
        QCOMPARE(Probe->WrittenRows.size(), 8);
        QVERIFY(Probe->RowsMatchTables(TTable::Channel));
    }

    // --- all editors -----------------------------------------------------------------

    // A typed character the code page cannot hold would be stored as '?': OK refuses
    // instead, in every editor, and writes nothing.
    void namesTheCodePageCannotHoldAreRefused() {
        // Ω is not in Windows code page 1252, but Ä is, which is why the accepted name below
        // stores Ä as the single byte 0xC4.
        SetAnsiCodePage(1252);
        const QString greek = QString::fromUtf8("Ω SAT");
        TF_LNB lnb(*Document);
        lnb.LoadRecord(1);
        TF_SAT sat(*Document);
        sat.LoadRecord(1);
        TF_TP tp(*Document);
        tp.LoadRecord(1);
        TF_Channels channel(*Document);
        channel.LoadRecord(1);
        const std::pair<TLookDialog*, QLineEdit*> editors[] = {{&lnb, lnb.cxTE_LNB_Descr},
                                                               {&sat, sat.cxTE_SAT_Descr},
                                                               {&tp, tp.cxTE_Network},
                                                               {&channel, channel.cxTE_Channel}};
        // Each editor is checked on its own: the probe is reset, then the untypable name is
        // refused with a box while the editor stays open and the tables stay unchanged.
        for (const auto& [dialog, name] : editors) {
            const TDatabase before = Db();
            Probe->Reset();
            dialog->show();
            name->setText(greek);
            dialog->findChild<QPushButton*>()->click();
            QVERIFY(dialog->isVisible());
            QVERIFY(SameRecordTables(Db(), before));
            QVERIFY(!Document->IsModified());
            QCOMPARE(DialogSeam::Shown().back().Text,
                     QStringLiteral("'") + greek +
                         QStringLiteral("' holds characters that the meter's names cannot hold."));
            // Past the 15 stored characters nothing is checked: that part is cut anyway.
            name->setText(QString::fromUtf8("Äpfel und Birne Ω"));
            dialog->findChild<QPushButton*>()->click();
            QVERIFY(dialog->isHidden());
        }
        // Exactly one box per editor: the four refusals.
        QCOMPARE(DialogSeam::Shown().size(), size_t(4));
        QCOMPARE(Name16ToStr(Db().SATList[1].Descr), std::string("\xC4pfel und Birne"));
    }

    void closeBoxDiscardsInEveryEditor() {
        const TDatabase before = Db();
        TF_LNB lnb(*Document);
        lnb.LoadRecord(2);
        TypeInto(lnb.cxTE_LNB_Descr, QStringLiteral("X"));
        lnb.cxCB_LNB_Type->setCurrentIndex(0);
        TypeInto(lnb.cxSE_LO1F, QStringLiteral("10000"));
        TF_SAT sat(*Document);
        sat.LoadRecord(1);
        TypeInto(sat.cxTE_SAT_Descr, QStringLiteral("X"));
        sat.cxSE_No->setValue(3);
        sat.cxCB_DiseqcType->setCurrentIndex(5);
        TF_TP tp(*Document);
        tp.LoadRecord(1);
        tp.cxSE_No->setValue(5);
        tp.cxCB_Satellite->setCurrentIndex(4);
        TF_Channels channel(*Document);
        channel.LoadRecord(1);
        channel.cxCB_Satellite->setCurrentIndex(4);
        channel.cxCB_TP->setCurrentIndex(0);
        channel.cxTE_SID->setText(QStringLiteral("999"));

        // Each editor holds unsaved edits. The close box rejects the dialog, and the checks after
        // the loop prove that nothing was written and the document stayed unmodified.
        for (TLookDialog* dialog : std::initializer_list<TLookDialog*>{&lnb, &sat, &tp, &channel}) {
            dialog->show();
            QVERIFY(dialog->isVisible());
            // close() returns true once the close has been accepted.
            QVERIFY(dialog->close());
            QVERIFY(dialog->isHidden());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Document->IsModified());
        QVERIFY(Probe->WrittenRows.isEmpty());
    }
};

QTEST_MAIN(TestEditors)
#include "TestEditors.moc"
