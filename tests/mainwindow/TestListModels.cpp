// The list models: held cells, row counts inside and outside a batch, sorting by the
// held type, the column filters and their comparisons.
#include "uListModel.h"

#include "uDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A TP List model with rows of (No, Satellite, Network, Frequency, Symbol Rate, Polarity).
void WriteTP(TListModel& m, int row, const char* sat, const char* net, int freq) {
    // The No column gets row + 1, so record r shows number r + 1; the fixed symbol rate and
    // polarity leave only satellite, network and frequency varying between rows.
    m.WriteRow(row, {row + 1, QString::fromLatin1(sat), QString::fromLatin1(net), freq, 27500,
                     QStringLiteral("H")});
}

// Maps each proxy row back to its source record in shown order, so one vector captures both the
// filter's and the sort's outcome.
std::vector<int> ShownRecords(const TListProxy& proxy) {
    std::vector<int> records;
    for (int r = 0; r < proxy.rowCount(); ++r)
        records.push_back(proxy.RecordOfRow(r));
    return records;
}

} // namespace

class TestListModels : public QObject {
    Q_OBJECT
private slots:
    void rowsKeepTheirCellsUntilWrittenAgain() {
        TListModel model(TTable::TP);
        // The tester checks every signal and index the model gives out against Qt's model rules
        // for as long as the test runs, and reports any breach as a QtTest failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetRowCount(2);
        WriteTP(model, 0, "Astra", "ARD", 11362);
        QCOMPARE(model.CellText(0, 1), QStringLiteral("Astra"));
        // Held returns the stored QVariant; rows added by SetRowCount stay null until a WriteRow
        // fills them.
        QVERIFY(model.Held(1, 1).isNull()); // added empty, not yet written
        // The raw role keeps the integer while the display role gives its text; integers are right
        // aligned, and only the horizontal part is compared because vertical flags may be set too.
        QCOMPARE(model.data(model.index(0, 3), TListModel::RawValueRole), QVariant(11362));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QStringLiteral("11362"));
        QCOMPARE(model.data(model.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);

        // A larger count adds empty rows at the end; rows that stay keep their cells.
        model.BeginUpdate();
        // Growing from 2 to 3 rows keeps rows 0 and 1, so row 0 still shows ARD afterwards.
        model.SetRowCount(3);
        WriteTP(model, 2, "Hot Bird", "RAI", 10992);
        model.EndUpdate();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.CellText(0, 2), QStringLiteral("ARD"));
        QCOMPARE(model.CellText(2, 2), QStringLiteral("RAI"));
        model.SetRowCount(1); // outside a batch: rows removed from the end
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.CellText(0, 2), QStringLiteral("ARD"));
        // A row index beyond the count is ignored rather than growing the model.
        model.WriteRow(5, {}); // beyond the rows: nothing happens
        QCOMPARE(model.rowCount(), 1);
    }

    // LNB columns 3 and 6 add " MHz" to the shown text only; Held keeps the integer, so sorts and
    // filters work on the number.
    void mhzColumnsShowTheFormatButHoldTheNumber() {
        TListModel model(TTable::LNB);
        model.SetRowCount(1);
        model.WriteRow(0, {1, QStringLiteral("UNIVERSAL"), QStringLiteral("UNIVERSAL"), 11700, 9750,
                           10600, 0, 0, QStringLiteral("NO"), QStringLiteral("AUTO"),
                           QStringLiteral("NO")});
        QCOMPARE(model.CellText(0, 3), QStringLiteral("11700 MHz"));
        QCOMPARE(model.CellText(0, 6), QStringLiteral("0 MHz"));
        QCOMPARE(model.Held(0, 3), QVariant(11700));
    }

    void sortingComparesTheHeldType() {
        TListModel model(TTable::TP);
        TListProxy proxy(&model);
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetRowCount(4);
        WriteTP(model, 0, "b", "100", 900);
        WriteTP(model, 1, "A", "20", 10000);
        WriteTP(model, 2, "a", "3", 20);
        WriteTP(model, 3, "B", "", 100);
        // Frequencies 900, 10000, 20 and 100 sort as 20 (record 2), 100 (3), 900 (0), 10000 (1).
        proxy.sort(3, Qt::AscendingOrder); // integer: numerically
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{2, 3, 0, 1}));
        // Networks "100", "20", "3" and "" compare as text: the empty one first, then "100" < "20"
        // < "3".
        proxy.sort(2, Qt::AscendingOrder); // text: "100" before "20"
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{3, 0, 1, 2}));
        // Satellites b, A, a and B: the a group gives A (1) then a (2), the b group gives B (3)
        // then b (0).
        proxy.sort(1, Qt::AscendingOrder); // letters without regard to case, then upper first
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{1, 2, 3, 0}));
        // Descending is the exact reverse of ascending, the upper-first tie-break included.
        proxy.sort(1, Qt::DescendingOrder);
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{0, 3, 2, 1}));
        // A write re-sorts: the cached text order is dropped.
        WriteTP(model, 3, "0", "", 100);
        // Record 3 now holds "0", which sorts below every letter, so in descending order it is the
        // last proxy row.
        QCOMPARE(proxy.RecordOfRow(3), 3);
        // The record of a row stays its table index.
        QCOMPARE(proxy.RowOfRecord(3), 3);
        // Proxy row 0 is record 0, whose No cell holds 1.
        QCOMPARE(proxy.index(0, 0).data(TListModel::RawValueRole), QVariant(1));
    }

    // The operator is passed as a plain int and turned back into TFilterOperator in comparisons().
    void comparisons_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("isInteger");
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<bool>("holds");
        using O = TFilterOperator;
        auto row = [](const char* name, O op, QVariantList v, bool isInt, QVariant held, bool h) {
            QTest::newRow(name) << int(op) << v << isInt << held << h;
        };
        row("equal int", O::Equal, {5101}, true, 5101, true);
        // Equal on text is case-sensitive, so "ZDF" does not match "zdf".
        row("equal text exact", O::Equal, {QStringLiteral("ZDF")}, false, QStringLiteral("zdf"),
            false);
        row("not equal", O::NotEqual, {5}, true, 6, true);
        row("less int numeric", O::Less, {100}, true, 20, true);
        row("less text", O::Less, {QStringLiteral("b")}, false, QStringLiteral("A"), true);
        row("less or equal", O::LessEqual, {20}, true, 20, true);
        row("greater", O::Greater, {20}, true, 20, false);
        row("greater or equal", O::GreaterEqual, {20}, true, 21, true);
        // In Like, % stands for any run of characters and _ for exactly one; the match ignores
        // case, as "%hd" matches "ZDF HD".
        row("like series", O::Like, {QStringLiteral("%hd")}, false, QStringLiteral("ZDF HD"), true);
        row("like single", O::Like, {QStringLiteral("Rai _")}, false, QStringLiteral("Rai 1"),
            true);
        row("like single too short", O::Like, {QStringLiteral("Rai __")}, false,
            QStringLiteral("Rai 1"), false);
        row("like inner", O::Like, {QStringLiteral("%a%e%")}, false, QStringLiteral("Das Erste"),
            true);
        // On an integer column, Like matches against the number's text, so 5101 matches "51%".
        row("like on integer text", O::Like, {QStringLiteral("51%")}, true, 5101, true);
        row("not like", O::NotLike, {QStringLiteral("%HD")}, false, QStringLiteral("DLF"), true);
        row("between inclusive", O::Between, {10, 20}, true, 20, true);
        // Between is inclusive at both ends and takes its two bounds in either order.
        row("between either order", O::Between, {20, 10}, true, 15, true);
        row("not between", O::NotBetween, {10, 20}, true, 21, true);
        row("in", O::InList, {1, 2, 3}, true, 2, true);
        row("not in", O::NotInList, {QStringLiteral("a")}, false, QStringLiteral("a"), false);
        row("blank text", O::IsBlank, {}, false, QStringLiteral(""), true);
        // An integer cell is never blank, even when it holds 0.
        row("integer never blank", O::IsBlank, {}, true, 0, false);
        row("not blank", O::IsNotBlank, {}, false, QStringLiteral("x"), true);
    }
    void comparisons() {
        QFETCH(int, op);
        QFETCH(QVariantList, values);
        QFETCH(bool, isInteger);
        QFETCH(QVariant, held);
        QFETCH(bool, holds);
        QCOMPARE(ConditionHolds({TFilterOperator(op), values}, held, isInteger), holds);
    }

    void twoConditionsJoinedByAndOrOr() {
        TColumnFilter f;
        // Without JoinedByOr both conditions must hold: 15 lies inside (10, 20), 25 fails Less 20.
        f.Conditions = {{TFilterOperator::Greater, {10}}, {TFilterOperator::Less, {20}}};
        QVERIFY(FilterHolds(f, 15, true));
        QVERIFY(!FilterHolds(f, 25, true));
        f.JoinedByOr = true;
        QVERIFY(FilterHolds(f, 25, true));
        f.Conditions = {{TFilterOperator::Less, {10}}, {TFilterOperator::Greater, {20}}};
        // With OR joining, 15 is neither below 10 nor above 20, so both conditions fail.
        QVERIFY(!FilterHolds(f, 15, true));
    }

    void columnFiltersHideRowsAndNarrowTheOtherDropDowns() {
        TListModel model(TTable::TP);
        TListProxy proxy(&model);
        QAbstractItemModelTester tester(&proxy,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetRowCount(5);
        WriteTP(model, 0, "Astra", "ARD", 11362);
        WriteTP(model, 1, "Hot Bird", "RAI", 10992);
        WriteTP(model, 2, "Astra", "ZDF", 11953);
        WriteTP(model, 3, "Hot Bird", "", 12597);
        WriteTP(model, 4, "Astra", "ARD", 12000);
        // Counts FiltersChanged emissions; one SetColumnFilter call gives exactly one.
        QSignalSpy changed(&proxy, &TListProxy::FiltersChanged);
        // The braces give the condition list, then JoinedByOr false.
        proxy.SetColumnFilter(1, {{{TFilterOperator::Equal, {QStringLiteral("Astra")}}}, false});
        QCOMPARE(changed.count(), 1);
        QVERIFY(proxy.IsColumnFiltered(1));
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{0, 2, 4}));
        // The Network drop-down offers only what the Astra rows hold, once each.
        QCOMPARE(proxy.DistinctValues(2),
                 (QVariantList{QStringLiteral("ARD"), QStringLiteral("ZDF")}));
        // The filtered column itself still offers all its values.
        QCOMPARE(proxy.DistinctValues(1),
                 (QVariantList{QStringLiteral("Astra"), QStringLiteral("Hot Bird")}));
        // The frequencies come back as integers, and only from rows the other columns' filters let
        // through, so Hot Bird's 10992 and 12597 are left out.
        QCOMPARE(proxy.DistinctValues(3), (QVariantList{11362, 11953, 12000}));
        proxy.SetColumnFilter(3, {{{TFilterOperator::Greater, {11500}}}, false});
        // Astra and above 11500: record 0 at 11362 drops out, leaving 2 (11953) and 4 (12000).
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{2, 4}));
        proxy.ClearColumnFilter(1);
        // With only the frequency filter left, record 3 (12597) joins, while record 1 (10992)
        // stays hidden.
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{2, 3, 4}));
        proxy.SetColumnFilter(2, {{{TFilterOperator::IsBlank, {}}}, false});
        // Above 11500 and a blank network: only record 3 meets both.
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{3}));
        proxy.ClearAllFilters();
        QVERIFY(!proxy.HasFilter());
        QCOMPARE(proxy.rowCount(), 5);
        // A refill keeps the filter.
        proxy.SetColumnFilter(1, {{{TFilterOperator::Equal, {QStringLiteral("Hot Bird")}}}, false});
        // Record 0 turns into Hot Bird inside a batch; at EndUpdate the kept filter picks it up
        // along with records 1 and 3.
        model.BeginUpdate();
        WriteTP(model, 0, "Hot Bird", "ARD", 11362);
        model.EndUpdate();
        QCOMPARE(ShownRecords(proxy), (std::vector<int>{0, 1, 3}));
    }
};

// QTEST_MAIN supplies main() and runs each private slot; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestListModels)
#include "TestListModels.moc"
