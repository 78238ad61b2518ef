// The sheet of texts in every export format: .xlsx read back with openpyxl, .csv with
// Python's csv module, .xls with xlrd; the clipboard texts; the choice of the format by
// the file's extension; failures; and LibreOffice opening each format where it is there.
#include "XlsReadBack.h"

#include "uExportNames.h"
#include "uSheetFile.h"
#include "uXlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace xlstest;

namespace {

const TSheetFormat AllFormats[] = {TSheetFormat::Xls, TSheetFormat::Xlsx, TSheetFormat::Csv};

// Texts that a careless writer or a reader's guessing would change: numbers, dates,
// formulas, separators, quotes, line breaks, control characters, the reader's own escape
// sequence, blanks at the ends, other scripts and characters beyond 16 bits.
TXlsSheet AwkwardSheet() {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Channel List");
    sheet.Captions = Strings({"No", "Satellite", "TP", "Channel", "SID"});
    sheet.Rows = {
        Strings({"1", "Astra 19.2E", "11362-H-22000", "Das Erste HD", "00123"}),
        Strings({"2", "", "1/2", "=1+2", "1E5"}),
        Strings({"3", "a,b", "say \"hi\"", "\"quoted\"", "TRUE"}),
        Strings({"4", "line\nbreak", "cr\rlf\r\nend", "tab\there", "  padded  "}),
        Strings({"5", "ctrl \x01\x1f", "_x0041_", "_X0041_ and _x00", "-5"}),
        Strings({"6", "Türksat 42E", "TRT Çocuk", "Первый канал", "42.0° E"}),
        Strings({"7", "Sat \xF0\x9F\x93\xA1", "<b>&amp;</b>", "\xC2\x90 C1", ""}),
    };
    return sheet;
}

class SheetFileTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string PathOf(const QString& name) const { return Dir.filePath(name).toStdString(); }
    std::string PathOf(const char* name) const { return PathOf(QString::fromUtf8(name)); }
    QStringList Entries() const {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    static QByteArray Contents(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(SheetFileTest, EveryFormatReadsBackWithEveryCellAndTheSheetName) {
    const TXlsSheet sheet = AwkwardSheet();
    for (TSheetFormat format : AllFormats) {
        const QString extension = SheetFormatExtension(format);
        SCOPED_TRACE(extension.toStdString());
        const std::string path = PathOf(QStringLiteral("book.") + extension);
        WriteSheetFile(path, sheet, format);
        const QJsonObject read = ReadOnlySheet(path);
        ExpectCells(read, WithCaptions(sheet.Captions, sheet.Rows));
        if (format != TSheetFormat::Csv) { // a .csv file has no sheet name
            EXPECT_EQ(read.value(QStringLiteral("name")).toString(), sheet.Name);
        }
    }
}

TEST_F(SheetFileTest, EmptyListGivesTheCaptionRowOnly) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("LNB List");
    sheet.Captions = Strings({"No", "LNB Name", "LNB Type"});
    for (TSheetFormat format : {TSheetFormat::Xlsx, TSheetFormat::Csv}) {
        const std::string path = PathOf(QStringLiteral("empty.") + SheetFormatExtension(format));
        WriteSheetFile(path, sheet, format);
        ExpectCells(ReadOnlySheet(path), {sheet.Captions});
    }
}

// The .xlsx columns are as wide as those of the .xls workbook: the longest text and a
// margin, at most 255 characters (openpyxl gives the width with the library's padding
// of less than one character).
// An export killed while it made its workbook leaves its scratch folder; the next export
// removes it once that process is gone, and leaves a running process's folder and
// anything not of the pattern alone; its own folder goes when it is done.
TEST(XlsxScratch, TheNextExportRemovesWhatAKilledOneLeft) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString dead = temp.filePath(QStringLiteral("qm72tr-xlsx-%1-abcdef").arg(gone));
    const QString alive = temp.filePath(QStringLiteral("qm72tr-xlsx-1-abcdef"));
    const QString other = temp.filePath(QStringLiteral("qt_temp-abcdef"));
    for (const QString& folder : {dead, alive, other}) {
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
        QFile file(folder + QStringLiteral("/sheet.xlsx"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::vector<uint8_t> bytes = XlsxWorkbookFile(AwkwardSheet());
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
    EXPECT_FALSE(bytes.empty());
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(alive));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2);
}

TEST_F(SheetFileTest, XlsxColumnWidthsAsTheXlsWorkbook) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Widths");
    sheet.Captions = Strings({"No", "A long caption over short cells", "Name", "Long"});
    sheet.Rows = {Strings({"1", "x", "Astra", "y"}),
                  {QStringLiteral("10001"), QStringLiteral("y"),
                   QString::fromUtf8("Sat \xF0\x9F\x93\xA1\xF0\x9F\x93\xA1"),
                   QStringLiteral("L").repeated(400)}};
    const std::vector<int> expected = SheetColumnChars(sheet);
    ASSERT_EQ(expected, (std::vector<int>{7, 33, 8, 255}));

    const std::string xls = PathOf("widths.xls"), xlsx = PathOf("widths.xlsx");
    WriteSheetFile(xls, sheet, TSheetFormat::Xls);
    WriteSheetFile(xlsx, sheet, TSheetFormat::Xlsx);
    const QJsonArray xlsWidths = ReadOnlySheet(xls).value(QStringLiteral("widths")).toArray();
    const QJsonArray xlsxWidths = ReadOnlySheet(xlsx).value(QStringLiteral("widths")).toArray();
    ASSERT_EQ(xlsWidths.size(), 4);
    ASSERT_EQ(xlsxWidths.size(), 4);
    for (qsizetype c = 0; c < 4; ++c) {
        EXPECT_EQ(xlsWidths.at(c).toInt(), expected[size_t(c)] * 256) << c;
        EXPECT_EQ(int(std::floor(xlsxWidths.at(c).toDouble())), expected[size_t(c)]) << c;
    }
}

// The .csv bytes: the byte order mark, commas, quotes only where RFC 4180 needs them
// (a comma, a quote or a line break in the field), a quote doubled, CR LF after each row.
TEST_F(SheetFileTest, CsvBytes) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("TP List");
    sheet.Captions = Strings({"No", "Network"});
    sheet.Rows = {Strings({"1", "a,b"}),  Strings({"2", "say \"hi\""}), Strings({"3", "x\ny"}),
                  Strings({"4", "r\rs"}), Strings({"5", ""}),           Strings({"6", " Ç "})};
    const std::vector<uint8_t> bytes = CsvFile(sheet);
    const QByteArray expected = "\xEF\xBB\xBFNo,Network\r\n1,\"a,b\"\r\n2,\"say \"\"hi\"\"\"\r\n"
                                "3,\"x\ny\"\r\n4,\"r\rs\"\r\n5,\r\n6, \xC3\x87 \r\n";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
              expected);
}

// The clipboard: tab-separated text with the caption row first, quoted like the .csv
// file where a field holds a tab, a quote or a line break, and an HTML table.
TEST(SheetClipboard, TabTextAndHtmlTable) {
    TXlsSheet sheet;
    sheet.Name = QStringLiteral("Channel List");
    sheet.Captions = Strings({"No", "Channel", "SID"});
    sheet.Rows = {Strings({"3", "ZDF, HD", "11110"}), Strings({"1", "a\tb <&> \"c\"", ""})};
    EXPECT_EQ(SheetTabText(sheet).toStdString(),
              "No\tChannel\tSID\n3\tZDF, HD\t11110\n1\t\"a\tb <&> \"\"c\"\"\"\t\n");
    const QString html = SheetHtml(sheet);
    EXPECT_NE(html.indexOf(QStringLiteral("<tr><th>No</th><th>Channel</th><th>SID</th></tr>")), -1)
        << html.toStdString();
    EXPECT_NE(html.indexOf(QStringLiteral("<tr><td>3</td><td>ZDF, HD</td><td>11110</td></tr>")), -1)
        << html.toStdString();
    EXPECT_NE(html.indexOf(QStringLiteral(
                  "<tr><td>1</td><td>a\tb &lt;&amp;&gt; &quot;c&quot;</td><td></td></tr>")),
              -1)
        << html.toStdString();

    const std::unique_ptr<QMimeData> data(SheetMimeData(sheet));
    EXPECT_EQ(data->text(), SheetTabText(sheet));
    EXPECT_EQ(data->html(), html);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/plain")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/html")));
}

TEST(SheetFormat, ChosenByTheExtension) {
    const std::pair<const char*, TSheetFormat> cases[] = {
        {"list.xlsx", TSheetFormat::Xlsx},
        {"LIST.XLSX", TSheetFormat::Xlsx},
        {"list.csv", TSheetFormat::Csv},
        {"/home/u/a.b/List.Csv", TSheetFormat::Csv},
        {"list.xls", TSheetFormat::Xls},
        {"list.txt", TSheetFormat::Xls},
        {"list", TSheetFormat::Xls},
        {"list.csv.bak", TSheetFormat::Xls},
        {"/home/u/my.csv/list", TSheetFormat::Xls},
        {"/home/u/.csv", TSheetFormat::Xls}, // a hidden file's name, not an extension
        {"listxlsx", TSheetFormat::Xls},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(SheetFormatOfFile(QString::fromUtf8(name)), format) << name;

    // The export dialog's rule for each format's filter.
    for (TSheetFormat format : AllFormats) {
        const QString extension = SheetFormatExtension(format);
        EXPECT_EQ(ExportFileName(QStringLiteral("/home/u/my.folder/tps.txt"), extension),
                  QStringLiteral("/home/u/my.folder/tps.") + extension);
        EXPECT_EQ(ExportFileName(QStringLiteral("tps"), extension),
                  QStringLiteral("tps.") + extension);
        EXPECT_EQ(SheetFormatOfFile(ExportFileName(QStringLiteral("a.xls"), extension)), format);
    }
}

// A file that cannot be written: the error names the file, nothing is left behind, and
// a file of that name keeps its bytes.
TEST_F(SheetFileTest, FailedWriteNamesTheFileAndLeavesNothingBehind) {
    TXlsSheet sheet = AwkwardSheet();
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("a-folder.xlsx")));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("a-folder.csv")));
    const std::string kept = PathOf("kept.xlsx");
    {
        QFile f(QString::fromStdString(kept));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own file");
    }
    TXlsSheet badName = sheet;
    badName.Name = QStringLiteral("TP/List");
    TXlsSheet tooLong = sheet;
    tooLong.Rows.push_back({QStringLiteral("x").repeated(XlsMaxCellLength + 1)});
    TXlsSheet tooWide = sheet;
    tooWide.Rows.push_back(QStringList(XlsxMaxColumns + 1, QStringLiteral("x")));
    const struct {
        const char* What;
        const char* Target;
        const TXlsSheet& Sheet;
        TSheetFormat Format;
        const char* InMessage;
    } cases[] = {
        {"missing folder", "missing/out.xlsx", sheet, TSheetFormat::Xlsx,
         "Cannot write the workbook"},
        {"missing folder", "missing/out.csv", sheet, TSheetFormat::Csv, "Cannot write the file"},
        {"folder under the name", "a-folder.xlsx", sheet, TSheetFormat::Xlsx, "workbook"},
        {"folder under the name", "a-folder.csv", sheet, TSheetFormat::Csv, "file"},
        {"sheet name", "kept.xlsx", badName, TSheetFormat::Xlsx, "sheet name"},
        {"cell too long", "kept.xlsx", tooLong, TSheetFormat::Xlsx, "32767"},
        {"too many columns", "kept.xlsx", tooWide, TSheetFormat::Xlsx, "16384"},
    };
    const QStringList before = Entries();
    for (const auto& c : cases) {
        const std::string path = PathOf(c.Target);
        try {
            WriteSheetFile(path, c.Sheet, c.Format);
            ADD_FAILURE() << "no error: " << c.What;
        } catch (const ESheetWriteError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.InMessage), std::string::npos) << e.what();
            EXPECT_EQ(e.FileName, path);
        }
        EXPECT_EQ(Entries(), before) << c.What;
    }
    EXPECT_EQ(Contents(kept), QByteArray("the user's own file"));

    // The good sheet then replaces the file.
    WriteSheetFile(kept, sheet, TSheetFormat::Xlsx);
    ExpectCells(ReadOnlySheet(kept), WithCaptions(sheet.Captions, sheet.Rows));
    EXPECT_EQ(Entries(), before);
}

// LibreOffice, where it is installed, opens each format and converts it to CSV with the
// same cells (without line breaks and control characters in cells, which a CSV file of
// LibreOffice's does not carry back unchanged).
TEST_F(SheetFileTest, LibreOfficeOpensEveryFormat) {
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed: the check that it opens every format "
                        "did not run";
    TXlsSheet sheet = AwkwardSheet();
    sheet.Rows[6][3] = QStringLiteral("C1");                          // no control characters
    sheet.Rows.erase(sheet.Rows.begin() + 3, sheet.Rows.begin() + 5); // nor line breaks
    for (TSheetFormat format : AllFormats) {
        const QString extension = SheetFormatExtension(format);
        SCOPED_TRACE(extension.toStdString());
        const QString in = Dir.filePath(QStringLiteral("in.") + extension);
        const QString outDir = Dir.filePath(QStringLiteral("out-") + extension);
        ASSERT_TRUE(QDir().mkpath(outDir));
        WriteSheetFile(in.toStdString(), sheet, format);
        QStringList args{QStringLiteral("-env:UserInstallation=file://") +
                             Dir.filePath(QStringLiteral("profile")),
                         QStringLiteral("--headless")};
        // A .csv file has no cell types: read every column as text, UTF-8, commas.
        if (format == TSheetFormat::Csv)
            args << QStringLiteral("--infilter=CSV:44,34,76,1,1/2/2/2/3/2/4/2/5/2");
        args << QStringLiteral("--convert-to")
             << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76")
             << QStringLiteral("--outdir") << outDir << in;
        QProcess soffice;
        soffice.start(office, args);
        ASSERT_TRUE(soffice.waitForFinished(180000));
        const std::string converted = QDir(outDir).filePath(QStringLiteral("in.csv")).toStdString();
        ASSERT_TRUE(QFile::exists(QString::fromStdString(converted)))
            << soffice.readAllStandardError().toStdString();
        QStringList problems;
        const QJsonObject read = ReadOtherSheetJson(converted, problems);
        ExpectCells(read, WithCaptions(sheet.Captions, sheet.Rows));
    }
}
