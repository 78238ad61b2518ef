/*
 * Drives the qm72tr-cli export command end to end. Each test builds a TDatabase in memory, saves
 * it with SaveDatabase and runs the CLI as a child process through RunCli. It then reads the
 * written file back and compares cells with ExpectCells, or for PDFs compares text pages with the
 * pdftest helpers. SmallDatabase fills two LNBs, two satellites, two transponders and three
 * channels, and SmallDatabaseSheet holds the cells each list is expected to show for that data, so
 * a change to one must be mirrored in the other. The last test calls WriteListFile directly,
 * without the CLI, for subsets of shown rows.
 */
#include "FullChannelList.h"
#include "PdfText.h"
#include "XlsReadBack.h"

#include "uDatabase.h"
#include "uListExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace xlstest;

namespace {

// Two of each, with names in Windows-1252 (ü, Ç), a flag value of 256 and an empty
// DiSEqC port text.
void SmallDatabase(TDatabase& db) {
    // Clearing first lets the same Db be refilled on each loop pass in the tests below.
    db.Clear();
    db.LNBCount = 2;
    StrToName16("UNIVERSAL", db.LNBList[0].Descr);
    // The name is written into Descr first and then copied back in as the first member of the
    // value that replaces the entry.
    db.LNBList[0] = {db.LNBList[0].Descr, 0, 11700, 9750, 10600, 0, 0, 0, 6, 0};
    TName16 user{};
    StrToName16("USER \xC7", user);
    db.LNBList[1] = {user, 2, 0, 10750, 0, 0, 0, 1, 1, 1};

    db.SATCount = 2;
    TName16 turksat{}, nilesat{};
    StrToName16("T\xFCrksat 42E", turksat);
    StrToName16("Nilesat 7W", nilesat);
    // Per SmallDatabaseSheet, 420 with bit 0x8000 set is expected to read 42.0° E, and the plain
    // 70 below is expected to read 7.0° W.
    db.SATList[0] = {turksat, 0, 0, 0, 6, 420 | 0x8000};
    db.SATList[1] = {nilesat, 1, 1, 1, 1, 70};

    db.TPCount = 2;
    TName16 trt{}, nile{};
    StrToName16("TRT", trt);
    StrToName16("Nilesat", nile);
    // The first member is the satellite index; polarity 0 is expected as V and 1 as H, giving
    // 11054-V-30000 and 11096-H-27500.
    db.TPList[0] = {0, trt, 11054, 30000, 0};
    db.TPList[1] = {1, nile, 11096, 27500, 1};

    db.CHCount = 3;
    TName16 cocuk{}, radyo{}, nileTv{};
    StrToName16("TRT \xC7ocuk", cocuk);
    StrToName16("TRT Radyo 1", radyo);
    StrToName16("Nile TV", nileTv);
    // The first member is the transponder index. Per the expected sheet, 256 in the seventh member
    // turns the last column from FTA to $, a 1 in the eighth member gives RADIO, and a 1 in the
    // ninth gives H.264.
    db.CHList[0] = {0, 10003, cocuk, 2201, 2202, 2201, 0, 0, 1, 1};
    db.CHList[1] = {0, 100, radyo, 0, 2401, 2401, 0, 1, 0, 1};
    db.CHList[2] = {1, 20, nileTv, 1011, 1012, 1011, 256, 0, 0, 1};
}

// What the lists of SmallDatabase show, caption row first, indexed by TTable.
const std::vector<QStringList>& SmallDatabaseSheet(TTable kind) {
    // Static, so the returned reference stays valid for the whole run. The array is indexed by
    // int(kind), so its four blocks must follow TTable's numbering: Channel, TP, SAT, LNB.
    static const std::vector<QStringList> Sheets[ListTableCount] = {
        {
            Strings({"No", "Satellite", "TP", "Channel", "SID", "Video PID", "Audio PID", "PCR PID",
                     "TV / Radio", "Video Codec", "Audio Codec", "$"}),
            Strings({"1", "Türksat 42E", "11054-V-30000", "TRT Çocuk", "10003", "2201", "2202",
                     "2201", "TV", "H.264", "MPEG", "FTA"}),
            Strings({"2", "Türksat 42E", "11054-V-30000", "TRT Radyo 1", "100", "0", "2401", "2401",
                     "RADIO", "MPEG2", "MPEG", "FTA"}),
            Strings({"3", "Nilesat 7W", "11096-H-27500", "Nile TV", "20", "1011", "1012", "1011",
                     "TV", "MPEG2", "MPEG", "$"}),
        },
        {
            Strings({"No", "Satellite", "Network", "Frequency", "Symbol Rate", "Polarity"}),
            Strings({"1", "Türksat 42E", "TRT", "11054", "30000", "VER"}),
            Strings({"2", "Nilesat 7W", "Nilesat", "11096", "27500", "HOR"}),
        },
        {
            Strings({"No", "SAT Name", "LNB", "DiseqC Type", "DiseqC Port", "Power", "Orbit"}),
            Strings({"1", "Türksat 42E", "UNIVERSAL", "NONE", "", "AUTO", "42.0° E"}),
            Strings({"2", "Nilesat 7W", "USER Ç", "TONE BURST", "TONE B", "13V", "7.0° W"}),
        },
        {
            Strings({"No", "LNB Name", "LNB Type", "Switch Freq", "LO1 Freq", "LO2 Freq",
                     "LO3 Freq", "LO4 Freq", "Circular", "Power", "User LNB"}),
            Strings({"1", "UNIVERSAL", "UNIVERSAL", "11700 MHz", "9750 MHz", "10600 MHz", "0 MHz",
                     "0 MHz", "NO", "AUTO", "NO"}),
            Strings({"2", "USER Ç", "SINGLE", "0 MHz", "10750 MHz", "0 MHz", "0 MHz", "0 MHz",
                     "YES", "13V", "YES"}),
        },
    };
    return Sheets[int(kind)];
}

// One list the export command accepts: the command-line word, the table it selects, and the sheet
// name expected in .xls and .xlsx output.
struct TListArg {
    const char* Arg;
    TTable Kind;
    const char* SheetName;
};
// Tests below index this by position: Lists[0] is channels and Lists[3] is lnbs.
const TListArg Lists[] = {
    {"channels", TTable::Channel, "Channel List"},
    {"tps", TTable::TP, "TP List"},
    {"satellites", TTable::SAT, "Satellite List"},
    {"lnbs", TTable::LNB, "LNB List"},
};

// ExitCode is -1 when the process did not exit normally, so a crash cannot pass for exit code 0, 1
// or 2.
struct TRun {
    int ExitCode;
    std::string Errors;
};

// Runs qm72tr-cli in a German locale, whose decimal comma the built-in language does not use.
TRun RunCli(const QStringList& args) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both LC_ALL and LANG are set because either may decide the locale the CLI sees; a decimal
    // comma in output would break cells such as 42.0° E.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    cli.setProcessEnvironment(env);
    // QM72TR_CLI must expand to a string literal naming the program to start.
    cli.start(QStringLiteral(QM72TR_CLI), args);
    // Waits up to 120 seconds, room for the 10001-row exports; a timeout fails the test but still
    // goes on to read the status.
    EXPECT_TRUE(cli.waitForFinished(120000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            cli.readAllStandardError().toStdString()};
}

class CliExportTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, so file names such as list.xls can be reused across
    // tests.
    QTemporaryDir Dir;
    QString PathOf(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
    TDatabase Db;

    // Saves the tables as a database file and exports `list` from it with qm72tr-cli to
    // a file named `out`, whose extension chooses the format; gives the sheet read back.
    QJsonObject SaveAndExport(const TListArg& list, const char* out = "list.xls") {
        // The database file is rewritten on each call, so a loop that refills Db between calls
        // exports the new content.
        const QString db = PathOf("meter.db5"), path = PathOf(out);
        SaveDatabase(Db, db.toStdString());
        const TRun run = RunCli({QStringLiteral("export"), db, QString::fromUtf8(list.Arg), path});
        EXPECT_EQ(run.ExitCode, 0) << run.Errors;
        // The sheet is read even after a nonzero exit, so a missing or stale file also shows up as
        // a cell mismatch.
        const QJsonObject sheet = ReadOnlySheet(path.toStdString());
        // CSV carries no sheet name, so only the workbook formats are checked against SheetName.
        // The comparison ignores case so that LIST.CSV counts as CSV.
        if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            EXPECT_EQ(sheet.value(QStringLiteral("name")).toString().toStdString(), list.SheetName);
        }
        return sheet;
    }
};

} // namespace

// OUT's extension picks the format: .xlsx, .csv, and .xls for any other.
const char* const OutputNames[] = {"list.xls", "list.xlsx", "list.csv", "LIST.CSV", "list.txt"};

TEST_F(CliExportTest, EachListInTableOrderWithTheCellsTheListShows) {
    // Five file names times four lists gives 20 runs; the trace names the pair that failed.
    for (const char* out : OutputNames) {
        for (const TListArg& list : Lists) {
            SCOPED_TRACE(std::string(list.Arg) + " to " + out);
            SmallDatabase(Db);
            ExpectCells(SaveAndExport(list, out), SmallDatabaseSheet(list.Kind));
        }
    }
}

TEST_F(CliExportTest, TheFormatFollowsTheExtension) {
    SmallDatabase(Db);
    const struct {
        const char* Out;
        QByteArray Start;
    } cases[] = {
        {"list.xls", QByteArray("\xD0\xCF\x11\xE0", 4)}, // compound file
        {"list.txt", QByteArray("\xD0\xCF\x11\xE0", 4)},
        {"list.xlsx", QByteArray("PK\x03\x04")}, // zip container
        {"list.csv", QByteArray("\xEF\xBB\xBFNo,LNB Name,")},
    };
    for (const auto& c : cases) {
        // Lists[3] is the LNB list, which is why the CSV case expects its caption row to begin
        // after the leading bytes in Start; list.txt is expected to fall back to the .xls format.
        SaveAndExport(Lists[3], c.Out);
        QFile f(PathOf(c.Out));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.Out;
        EXPECT_TRUE(f.readAll().startsWith(c.Start)) << c.Out;
    }
}

// Clear leaves every table empty, so each export must still write the caption row, which is
// element 0 of the expected sheet.
TEST_F(CliExportTest, EmptyListsGiveTheCaptionRowOnly) {
    for (const TListArg& list : Lists) {
        SCOPED_TRACE(list.Arg);
        Db.Clear();
        ExpectCells(SaveAndExport(list), {SmallDatabaseSheet(list.Kind)[0]});
    }
}

// The expected sheet comes from ListSheet in table order, so this checks that every CLI format
// agrees with the library's own rendering of MaxCH channels.
TEST_F(CliExportTest, FullChannelListOf10001Rows) {
    FillFullChannelList(Db, 5, true); // some channels refer past the transponders
    const TXlsSheet expected = ListSheet(Db, TTable::Channel, ListTableOrder(Db, TTable::Channel));
    ASSERT_EQ(expected.Rows.size(), size_t(MaxCH));
    EXPECT_EQ(expected.Rows.back().first(), QStringLiteral("10001"));
    // The last channel's name holds þ, a letter outside ASCII, so the text encoding is checked on
    // the final row as well.
    EXPECT_EQ(expected.Rows.back().at(3), QString::fromUtf8("Kanal þ10000"));
    for (const char* out : {"channels.xls", "channels.xlsx", "channels.csv"}) {
        SCOPED_TRACE(out);
        ExpectCells(SaveAndExport(Lists[0], out), WithCaptions(expected.Captions, expected.Rows));
    }
}

TEST_F(CliExportTest, ExitCodes) {
    SmallDatabase(Db);
    const QString db = PathOf("meter.db5");
    SaveDatabase(Db, db.toStdString());
    // The bytes are captured before any run, so the end of the test can show that no case rewrote
    // the database, including the case that names it as the output.
    const QByteArray dbBytes = [&] {
        QFile f(db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QFile garbage(PathOf("garbage.db5"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Content that is not a database makes the rejected-database case, with exit code 2, while a
    // missing file gives exit code 1.
    garbage.write("not a database of the meter");
    garbage.close();
    const QString out = PathOf("out.xls"), missingFolder = PathOf("no-such-folder/out.xls");
    const QString missingXlsx = PathOf("no-such-folder/out.xlsx"),
                  missingCsv = PathOf("no-such-folder/out.csv");

    // Exit code 2 is expected for usage and content errors and 1 for file-system ones. An empty
    // InMessage is found at position 0 of any stderr, so those cases check only the code.
    const struct {
        const char* What;
        QStringList Args;
        int ExitCode;
        QString InMessage;
    } cases[] = {
        {"too few arguments", {db, QStringLiteral("tps")}, 2, {}},
        {"unknown list", {db, QStringLiteral("transponders"), out}, 2, {}},
        {"missing database", {PathOf("missing.db5"), QStringLiteral("tps"), out}, 1, {}},
        {"rejected database", {garbage.fileName(), QStringLiteral("tps"), out}, 2, {}},
        {"output folder missing", {db, QStringLiteral("tps"), missingFolder}, 1, missingFolder},
        {"output folder missing, .xlsx", {db, QStringLiteral("tps"), missingXlsx}, 1, missingXlsx},
        {"output folder missing, .csv", {db, QStringLiteral("tps"), missingCsv}, 1, missingCsv},
        {"output is the database", {db, QStringLiteral("tps"), db}, 2, {}},
    };
    for (const auto& c : cases) {
        const TRun run = RunCli(QStringList{QStringLiteral("export")} + c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.What << ": " << run.Errors;
        EXPECT_NE(run.Errors.find(c.InMessage.toStdString()), std::string::npos)
            << c.What << ": " << run.Errors;
        // No case may leave out.xls behind, even one that fails after starting to write.
        EXPECT_FALSE(QFile::exists(out)) << c.What;
    }
    // The database must come out byte for byte unchanged, above all after the case that names it
    // as the output.
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dbBytes) << "the database file was changed";
}

// OUT.pdf: the list printed, as pdftotext reads it back: every row in table order with
// the texts the list shows (names with ü, Ç, ä, ß, þ), the caption row and "page n of m"
// on every page; A4 unless --page letter; the 10001 channels on many pages.
TEST_F(CliExportTest, PdfOfEachListReadBackWithPoppler) {
    SmallDatabase(Db);
    // The two adjacent literals are joined into one; splitting them keeps the hex escape from
    // taking in the following letter e.
    StrToName16("Stra\xDF"
                "e & B\xE4r",
                Db.CHList[2].Channel); // German letters
    // This is a copy, so replacing Nile TV at row 3, column 3 leaves the shared static sheet
    // intact for the other tests.
    std::vector<QStringList> channels = SmallDatabaseSheet(TTable::Channel);
    channels[3][3] = QString::fromUtf8("Straße & Bär");
    const QString db = PathOf("meter.db5");
    SaveDatabase(Db, db.toStdString());
    for (const TListArg& list : Lists) {
        SCOPED_TRACE(list.Arg);
        // The same file is overwritten for each list; PdfPages reads it back before the next run.
        const QString out = PathOf("list.PDF"); // the extension in any letter case
        const TRun run = RunCli({QStringLiteral("export"), db, QString::fromUtf8(list.Arg), out});
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        QString problem;
        const QStringList pages = pdftest::PdfPages(out, problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        const std::vector<QStringList>& sheet =
            list.Kind == TTable::Channel ? channels : SmallDatabaseSheet(list.Kind);
        const QStringList differences = pdftest::PrintedListDifferences(
            pages, sheet.front(), std::vector<QStringList>(sheet.begin() + 1, sheet.end()));
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
        // The header: the list's name and the database's file name.
        EXPECT_TRUE(pages.front().contains(QString::fromUtf8(list.SheetName)));
        EXPECT_TRUE(pages.front().contains(QStringLiteral("Database: meter.db5")));
        // PdfInfo's text is expected to name the page size in parentheses, (A4) by default.
        EXPECT_TRUE(pdftest::PdfInfo(out).contains(QStringLiteral("(A4)")));
    }

    // Letter on request, in any letter case.
    const QString letter = PathOf("letter.pdf");
    // Both the separate-argument form and the = form are tried, with the value in two letter
    // cases.
    for (const QStringList& args : {QStringList{QStringLiteral("--page"), QStringLiteral("letter")},
                                    QStringList{QStringLiteral("--page=LETTER")}}) {
        const TRun run =
            RunCli(QStringList{QStringLiteral("export"), db, QStringLiteral("tps"), letter} + args);
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        EXPECT_TRUE(pdftest::PdfInfo(letter).contains(QStringLiteral("(letter)")))
            << pdftest::PdfInfo(letter).toStdString();
        // The file is removed so the next form's check cannot pass on the previous run's output.
        QFile::remove(letter);
    }

    // The full Channel List: every row in order over many pages.
    FillFullChannelList(Db, 5, true);
    // full is built from Db after the fill, so the expected rows match whatever the fill leaves,
    // including the edited third channel if it survives.
    const TXlsSheet full = ListSheet(Db, TTable::Channel, ListTableOrder(Db, TTable::Channel));
    // Saved again so that the CLI reads the full list rather than the small one saved above.
    SaveDatabase(Db, db.toStdString());
    const QString out = PathOf("channels.pdf");
    const TRun run = RunCli({QStringLiteral("export"), db, QStringLiteral("channels"), out});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    QString problem;
    const QStringList pages = pdftest::PdfPages(out, problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // More than 100 pages for 10001 rows shows that the list really is split across pages.
    EXPECT_GT(pages.size(), 100);
    const QStringList differences =
        pdftest::PrintedListDifferences(pages, full.Captions, full.Rows);
    // Only the first ten differences are printed, to keep a failure readable.
    EXPECT_TRUE(differences.isEmpty())
        << differences.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}

// The PDF's refusals: an unknown page size, --page for another format, a folder that does
// not exist; nothing is written.
TEST_F(CliExportTest, PdfRefusals) {
    SmallDatabase(Db);
    const QString db = PathOf("meter.db5");
    SaveDatabase(Db, db.toStdString());
    // No case may create out.pdf or no-such-folder; the check after each run expects meter.db5 to
    // be the only entry.
    const QString out = PathOf("out.pdf"), missing = PathOf("no-such-folder/out.pdf");
    // The unknown-size case must name legal in its message and the workbook case must mention
    // .pdf; the missing-size case checks only the exit code.
    const struct {
        const char* What;
        QStringList Args;
        int ExitCode;
        QString InMessage;
    } cases[] = {
        {"unknown page size",
         {db, QStringLiteral("tps"), out, QStringLiteral("--page"), QStringLiteral("legal")},
         2,
         QStringLiteral("legal")},
        {"page size missing", {db, QStringLiteral("tps"), out, QStringLiteral("--page")}, 2, {}},
        {"page size of a workbook",
         {db, QStringLiteral("tps"), PathOf("out.xlsx"), QStringLiteral("--page=a4")},
         2,
         QStringLiteral(".pdf")},
        {"output folder missing", {db, QStringLiteral("tps"), missing}, 1, missing},
    };
    for (const auto& c : cases) {
        const TRun run = RunCli(QStringList{QStringLiteral("export")} + c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.What << ": " << run.Errors;
        EXPECT_NE(run.Errors.find(c.InMessage.toStdString()), std::string::npos)
            << c.What << ": " << run.Errors;
        // Listing files and folders together catches both a stray output file and a created
        // folder.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("meter.db5")})
            << c.What;
    }
}

// WriteListFile is given Shown, the table rows in the order a filtered and sorted view shows them.
// The file must hold the caption row followed by exactly those rows.
TEST(ListExport, RowsOfAFilteredSortedListInTheirShownOrder) {
    TDatabase db;
    SmallDatabase(db);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("shown.xls")).toStdString();
    const std::vector<QStringList>& all = SmallDatabaseSheet(TTable::Channel);
    const struct {
        const char* What;
        std::vector<int> Shown;
    } cases[] = {
        {"filtered and sorted", {2, 0}},
        {"sorted backwards", {2, 1, 0}},
        {"filter hides every row", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The same path is rewritten for each case, so each read checks only that case's output.
        WriteListFile(db, path, TTable::Channel, c.Shown);
        std::vector<QStringList> expected{all[0]};
        for (int row : c.Shown)
            expected.push_back(all[size_t(row) + 1]);
        ExpectCells(OnlySheet(ReadBack(path)), expected);
    }

    // A row the table does not hold is refused before anything is written.
    for (const char* name : {"refused.xls", "refused.xlsx", "refused.csv"}) {
        const std::string refused = dir.filePath(QString::fromUtf8(name)).toStdString();
        // 3 is one past the three channels and -1 is negative. Either must throw ESheetWriteError
        // and leave no file, in each of the three formats.
        for (const std::vector<int>& shown : {std::vector<int>{0, 3}, std::vector<int>{-1}}) {
            EXPECT_THROW(WriteListFile(db, refused, TTable::Channel, shown), ESheetWriteError)
                << name;
            EXPECT_FALSE(QFile::exists(QString::fromStdString(refused))) << name;
        }
    }
}
