/*
 * Checks the cells the list views show for each table row. AllRows reads every row of one table
 * through ListRowCount and ListRowValues, and the tests compare those rows with and without a
 * TListCellBatch alive. They also check that a batch sees the database and language texts as they
 * are when it is created, the exact texts of a hand-built channel row, and how orbits follow the
 * default QLocale. Tests that change global state (language constants, default locale) restore it
 * before they end.
 */
#include "DatabaseState.h"
#include "uLangConsts.h"
#include "uListCells.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Calls ListRowCount on every pass, so the loop follows the table's row count as it is reported
// for this database.
std::vector<std::vector<QVariant>> AllRows(TDatabase& db, TTable kind) {
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < ListRowCount(db, kind); ++r)
        rows.push_back(ListRowValues(db, kind, r));
    return rows;
}

// The four tables whose rows the batch test compares.
const TTable Kinds[] = {TTable::Channel, TTable::TP, TTable::SAT, TTable::LNB};

} // namespace

// Reads each table once with no batch and once inside a TListCellBatch; the two results must be
// equal cell by cell, including rows whose references point past the counts.
TEST(ListCells, BatchGivesTheSameCellsAsRowByRow) {
    TDatabase db;
    FillRandomDatabase(db, 20, 300, 800, 4); // with references past the counts and the room
    db.LNBCount = 5;
    // i runs 0 to 19, so i % 40 equals i; the values 5 to 19 are past LNBCount = 5.
    for (unsigned i = 0; i < 20; ++i)
        db.SATList[i].LNB = uint8_t(i % 40); // some past LNBCount, some past the room
    for (TTable kind : Kinds) {
        auto alone = AllRows(db, kind);
        // The batch only needs to be alive while AllRows runs; it ends at the close of this loop
        // pass.
        TListCellBatch batch;
        EXPECT_EQ(AllRows(db, kind), alone) << int(kind);
    }
}

// The first batch must show the satellite's fallback name. After the satellite is renamed and the
// TV constant is changed, a new batch must show both new texts.
TEST(ListCells, EachBatchSeesTheTablesAsTheyAreWhenItStarts) {
    TDatabase db;
    FillRandomDatabase(db, 3, 4, 5, 1, false);
    {
        TListCellBatch batch;
        EXPECT_EQ(ListRowValues(db, TTable::TP, 0)[1].toString(),
                  QString::fromLatin1("SAT ") + QString::number(db.TPList[0].Satellite));
    }
    // Changed between the two batches, so only a batch created after this line can show it.
    StrToName16("Renamed", db.SATList[db.TPList[0].Satellite].Descr);
    SetLangConst(LangConstIndex(QStringLiteral("TV")), QStringLiteral("TELEVIZYON"));
    {
        TListCellBatch batch;
        EXPECT_EQ(ListRowValues(db, TTable::TP, 0)[1].toString(), QStringLiteral("Renamed"));
        EXPECT_EQ(ListRowValues(db, TTable::Channel, 0)[8].toString(),
                  QStringLiteral("TELEVIZYON"));
    }
    // Puts the TV constant back so later tests see the built-in texts.
    ResetLangConsts();
}

TEST(ListCells, ChannelRowCells) {
    TDatabase db;
    // The last argument false leaves the satellite unnamed; the test at 41 expects the fallback
    // "SAT " plus the index for such a satellite.
    FillRandomDatabase(db, 2, 2, 1, 1, false);
    // Resets the record so only the fields set below affect the row.
    db.TPList[1] = {};
    db.TPList[1].Satellite = 1;
    db.TPList[1].Frequency = 11778;
    db.TPList[1].SymbolRate = 27500;
    // The byte 0xFC is given in the name encoding; the expected text at 75 shows it read back as
    // "ü".
    StrToName16("T\xFCrksat", db.SATList[1].Descr);
    db.CHList[0] = {};
    db.CHList[0].TP = 1;
    db.CHList[0].SID = 100;
    // Edge values are set on purpose (VideoPID 65535, Radio 2, Encrypted 256), and the joined line
    // at 75 pins the text each column shows for them.
    db.CHList[0].VideoPID = 65535;
    db.CHList[0].Radio = 2;
    db.CHList[0].Encrypted = 256;
    db.CHList[0].AudioCodec = 3;
    QStringList texts;
    const auto& columns = ListColumns(TTable::Channel);
    auto values = ListRowValues(db, TTable::Channel, 0);
    // Each value is formatted by its own column's description, in column order.
    for (size_t c = 0; c < columns.size(); ++c)
        texts << ListCellText(columns[c], values[c]);
    EXPECT_EQ(texts.join(u'|'), QString::fromUtf8("1|Türksat|11778-V-27500||100|65535|0|0|RADIO|"
                                                  "MPEG2|MPEG|$"));
    // Cell types matter for sorting. The SID comes back as a string, while the PID column right
    // after it is an int.
    EXPECT_EQ(values[4].typeId(), QMetaType::QString); // SID is a text column
    EXPECT_EQ(values[5].typeId(), QMetaType::Int);
}

// The orbit shows the user's decimal separator; the meter's own text keeps its point.
TEST(ListCells, OrbitUnderACommaLocale) {
    // Holds the default locale so it can be restored at the end; setDefault below changes it for
    // the whole process.
    const QLocale previous;
    struct TCase {
        QLocale::Language Language;
        unsigned Orbit;
        const char* Shown; // UTF-8
    };
    // The cases show the encoding: the low 15 bits hold tenths of a degree and bit 15 marks east.
    // For example, 0x80C0 is 0x8000 | 192, which gives 19,2° E, and 1275 without the bit gives
    // 127,5° W. The last case is the largest value, 32767 tenths.
    const TCase cases[] = {
        {QLocale::German, 0x80C0, "19,2\xC2\xB0 E"},
        {QLocale::Turkish, 1275, "127,5\xC2\xB0 W"},
        {QLocale::English, 0x80C0, "19.2\xC2\xB0 E"},
        {QLocale::German, 0x8000 | 32767, "3276,7\xC2\xB0 E"},
    };
    for (const TCase& c : cases) {
        QLocale::setDefault(QLocale(c.Language));
        EXPECT_EQ(OrbitScreenText(c.Orbit).toStdString(), c.Shown);
        // Passing '.' as the separator must keep commas out of the text whatever the default
        // locale is.
        EXPECT_EQ(OrbitText(c.Orbit, '.').find(','), std::string::npos);
    }
    QLocale::setDefault(previous);
}
