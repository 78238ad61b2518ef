// Export to Excel from the main window: the dialog with the active tab's default name,
// its three file types and the extension rule of each, the list written as it is shown
// (filter, sort order, the texts its rows hold, the current captions), a cancelled
// dialog, and failures that reach the general error handler; Ctrl+C in a list. The files
// are read back with xlrd (.xls), openpyxl (.xlsx) and Python's csv module (.csv).
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "XlsReadBackCore.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uExportCommand.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace xlstest;

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

// The extension of each file type of the export dialog, in its order.
const QString Extensions[] = {QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("csv")};

// What the lists show for tests/fixtures/small.db5, caption row first, by TTable.
const std::vector<QStringList>& SmallSheet(TTable kind) {
    static const std::vector<QStringList> Sheets[ListTableCount] = {
        {
            Strings({"No", "Satellite", "TP", "Channel", "SID", "Video PID", "Audio PID", "PCR PID",
                     "TV / Radio", "Video Codec", "Audio Codec", "$"}),
            Strings({"1", "Astra 19.2E", "11362-H-22000", "Das Erste HD", "28721", "5101", "5102",
                     "5101", "TV", "H.264", "MPEG", "FTA"}),
            Strings({"2", "Hot Bird", "10992-V-27500", "Rai 1", "3401", "512", "650", "8190", "TV",
                     "MPEG2", "MPEG", "FTA"}),
            Strings({"3", "Astra 19.2E", "11953-H-27500", "ZDF HD", "11110", "6110", "6120", "6110",
                     "TV", "H.264", "AAC", "$"}),
            Strings({"4", "Türksat 42E", "11054-V-30000", "TRT Çocuk", "10001", "2201", "2202",
                     "2201", "TV", "H.264", "AC3", "FTA"}),
            Strings({"5", "Astra 19.2E", "11362-H-22000", "DLF", "28400", "0", "711", "711",
                     "RADIO", "MPEG2", "MPEG", "FTA"}),
            Strings({"6", "Hot Bird", "12597-R-27500", "SIXTEEN BYTES 16", "8511", "160", "80",
                     "160", "TV", "MPEG2", "AC3", "$"}),
        },
        {
            Strings({"No", "Satellite", "Network", "Frequency", "Symbol Rate", "Polarity"}),
            Strings({"1", "Astra 19.2E", "ARD", "11362", "22000", "HOR"}),
            Strings({"2", "Hot Bird", "RAI", "10992", "27500", "VER"}),
            Strings({"3", "Astra 19.2E", "ZDFvision", "11953", "27500", "HOR"}),
            Strings({"4", "Türksat 42E", "TRT", "11054", "30000", "VER"}),
            Strings({"5", "Hot Bird", "Eutelsat", "12597", "27500", "RIGHT"}),
        },
        {
            Strings({"No", "SAT Name", "LNB", "DiseqC Type", "DiseqC Port", "Power", "Orbit"}),
            Strings({"1", "Astra 19.2E", "UNIVERSAL", "DISEQC 1.0", "PORT B", "AUTO", "19.2° E"}),
            Strings({"2", "Hot Bird", "UNIVERSAL", "TONE BURST", "TONE B", "13V", "13.0° E"}),
            Strings({"3", "Türksat 42E", "USER SINGLE", "UNICABLE II", "SAT B MODE 9", "13V 22KHZ",
                     "42.0° E"}),
        },
        {
            Strings({"No", "LNB Name", "LNB Type", "Switch Freq", "LO1 Freq", "LO2 Freq",
                     "LO3 Freq", "LO4 Freq", "Circular", "Power", "User LNB"}),
            Strings({"1", "UNIVERSAL", "UNIVERSAL", "11700 MHz", "9750 MHz", "10600 MHz", "0 MHz",
                     "0 MHz", "NO", "AUTO", "NO"}),
            Strings({"2", "USER SINGLE", "SINGLE", "0 MHz", "10750 MHz", "0 MHz", "0 MHz", "0 MHz",
                     "YES", "18V", "YES"}),
        },
    };
    return Sheets[int(kind)];
}

// The caption row and the given records' rows of the small database's list.
std::vector<QStringList> SmallRows(TTable kind, const std::vector<int>& records) {
    std::vector<QStringList> rows{SmallSheet(kind).front()};
    for (int r : records)
        rows.push_back(SmallSheet(kind)[size_t(r) + 1]);
    return rows;
}

// Every file below a folder, as paths relative to it, with its size.
QStringList FolderContents(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QDir(folder).relativeFilePath(info.filePath()) + QLatin1Char(' ') +
                       (info.isDir() ? QStringLiteral("dir") : QString::number(info.size()));
    }
    entries.sort();
    return entries;
}

} // namespace

class TestExportCommand : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QString File(const QString& name) const { return Folder->filePath(name); }
    QString File(const char* name) const { return File(QString::fromUtf8(name)); }
    void PutSmallDatabase() {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"), File("QM72TR.qmd")));
    }
    Tf_main* Open() {
        Window = std::make_unique<Tf_main>(*Document);
        Window->show(); // FormShow: the default database, when there is one
        return Window.get();
    }
    TListView* List(TTable kind) const { return Window->List(kind); }
    // The tables changed as `change` does behind the lists' back: no list, gauge or
    // history hears of it, so the rows keep what they were last written with.
    void ChangeBehindTheLists(const std::function<void(TDatabase&)>& change) {
        const QSignalBlocker quiet(Document.get());
        auto db = std::make_unique<TDatabase>(Document->Database());
        change(*db);
        Document->Replace(*db);
    }
    // Runs the command as the ribbon does, with the tab `tab` active and `typed` as the
    // name the user gives the dialog (empty: cancelled) under its file type `filter`
    // (0 .xls, 1 .xlsx, 2 .csv).
    void Export(int tab, const QString& typed, int filter = 0) {
        Window->PageControl()->setCurrentIndex(tab);
        DialogSeam::PushFileName(typed, filter);
        QTest::mouseClick(Window->Button("dxBarLargeButton5"), Qt::LeftButton);
    }
    // The file at `path` read back by a reader of its format (xlrd, openpyxl, csv): one
    // sheet named `sheetName` (a .csv file has no name) with exactly the text cells `rows`.
    static void ExpectWorkbook(const QString& path, const QString& sheetName,
                               const std::vector<QStringList>& rows) {
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QStringList problems;
        const QJsonObject sheet = ReadOnlySheetJson(LocalPath(path), problems);
        problems << CellDifferences(sheet, rows);
        const QString name = sheet.value(QStringLiteral("name")).toString();
        if (SheetFormatOfFile(path) != TSheetFormat::Csv && name != sheetName)
            problems << QStringLiteral("sheet '%1', expected '%2'").arg(name, sheetName);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    // The clipboard's text and HTML.
    static std::pair<QString, QString> Clipboard() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? std::pair{data->text(), data->html()} : std::pair{QString(), QString()};
    }

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        SetProgramFolder(Folder->path());
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        Document = std::make_unique<TDocument>();
        ResetLangConsts();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        ResetLangConsts();
        SetProgramFolder(QString());
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    // The active tab picks the list, the default name and the sheet; an empty list
    // gives the caption row only.
    void activeTabPicksListAndDefaultName_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QString>("sheetName");
        QTest::newRow("Channel List")
            << 0 << QStringLiteral("QM72TR_Channels.xls") << QStringLiteral("Channel List");
        QTest::newRow("TP List") << 1 << QStringLiteral("QM72TR_TPs.xls")
                                 << QStringLiteral("TP List");
        QTest::newRow("Satellite List")
            << 2 << QStringLiteral("QM72TR_Satellites.xls") << QStringLiteral("Satellite List");
        QTest::newRow("LNB List") << 3 << QStringLiteral("QM72TR_LNBs.xls")
                                  << QStringLiteral("LNB List");
    }
    void activeTabPicksListAndDefaultName() {
        QFETCH(int, tab);
        QFETCH(QString, defaultName);
        QFETCH(QString, sheetName);
        const TTable kind = ListAtTab(tab);

        // No database: every list is empty.
        Open();
        Export(tab, File("empty"));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog dialog = DialogSeam::Shown().front();
        QCOMPARE(dialog.Kind, TShownDialog::SaveFile);
        QCOMPARE(dialog.Title, QStringLiteral("Export to Excel"));
        QCOMPARE(dialog.NameFilters, (QStringList{QStringLiteral("Excel Files (*.xls)"),
                                                  QStringLiteral("Excel Workbook (*.xlsx)"),
                                                  QStringLiteral("CSV Files (*.csv)")}));
        // The command completes a name after the file type chosen, not the dialog.
        QCOMPARE(dialog.DefaultSuffix, QString());
        QCOMPARE(dialog.Text, File(defaultName)); // in the program folder at first
        ExpectWorkbook(File("empty.xls"), sheetName, {SmallSheet(kind).front()});

        // With the small database, the whole list in table order.
        Window.reset();
        PutSmallDatabase();
        Open();
        DialogSeam::Clear();
        Export(tab, File(defaultName));
        QCOMPARE(DialogSeam::Shown().front().Text, File(defaultName));
        ExpectWorkbook(File(defaultName), sheetName, SmallSheet(kind));
        QVERIFY(ShownMessages().empty());
    }

    // The dialog gets the active tab's default name anew each time, in the folder
    // chosen last; the chosen name's extension becomes ".xls".
    void defaultNameAnewAndTheExtensionRule() {
        PutSmallDatabase();
        Open();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("my.folder")));
        Export(1, File("my.folder/tps.txt"));
        ExpectWorkbook(File("my.folder/tps.xls"), QStringLiteral("TP List"),
                       SmallSheet(TTable::TP));
        QVERIFY(!QFile::exists(File("my.folder/tps.txt")));

        Export(2, QString()); // cancelled
        QCOMPARE(DialogSeam::Shown().back().Text, File("my.folder/QM72TR_Satellites.xls"));
        // No extension: the file type's. The dialog confirmed "tps", so the command asks
        // before it replaces the "tps.xls" written above.
        DialogSeam::PushButton(TMsgButton::Yes);
        Export(1, File("my.folder/tps"));
        const std::vector<TShownDialog> shown = DialogSeam::Shown();
        QCOMPARE(shown[shown.size() - 2].Text, File("my.folder/QM72TR_TPs.xls"));
        QCOMPARE(shown.back().Text,
                 QDir::toNativeSeparators(File("my.folder/tps.xls")) +
                     QStringLiteral(" already exists.\nDo you want to replace it?"));

        // Only the last part of the path has an extension; a name with several dots
        // loses only the last one.
        Export(3, File("my.folder/lnbs.2024.bak"));
        ExpectWorkbook(File("my.folder/lnbs.2024.xls"), QStringLiteral("LNB List"),
                       SmallSheet(TTable::LNB));
        QCOMPARE(FolderContents(File("my.folder")).size(), 2);
        QCOMPARE(ShownMessages().size(), size_t(1)); // the question above
    }

    void cancelledDialogWritesNothing() {
        PutSmallDatabase();
        Open();
        const QStringList before = FolderContents(Folder->path());
        for (int tab = 0; tab < ListTableCount; ++tab)
            Export(tab, QString());
        QCOMPARE(DialogSeam::Shown().size(), size_t(ListTableCount));
        QCOMPARE(FolderContents(Folder->path()), before);
        QVERIFY(ShownMessages().empty());
    }

    // The rows the Channel List shows, in the order it shows them, with the texts it
    // shows.
    void channelListAsShown_data() {
        QTest::addColumn<QStringList>("satellites"); // the values of the "Satellite" filter
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<std::vector<int>>("records");
        const QString astra = QStringLiteral("Astra 19.2E"), hotBird = QStringLiteral("Hot Bird");
        QTest::newRow("filtered, SID sorted as text")
            << QStringList{astra, hotBird} << 4 << false << std::vector<int>{2, 4, 0, 1, 5};
        QTest::newRow("filtered, Video PID descending as numbers")
            << QStringList{astra, hotBird} << 5 << true << std::vector<int>{2, 0, 1, 5, 4};
        QTest::newRow("one satellite, sorted by Channel")
            << QStringList{hotBird} << 3 << false << std::vector<int>{1, 5};
        QTest::newRow("sorted, no filter")
            << QStringList{} << 3 << true << std::vector<int>{2, 3, 5, 1, 4, 0};
        QTest::newRow("filter that hides every row")
            << QStringList{QStringLiteral("Nowhere")} << -1 << false << std::vector<int>{};
    }
    void channelListAsShown() {
        QFETCH(QStringList, satellites);
        QFETCH(int, sortColumn);
        QFETCH(bool, descending);
        QFETCH(std::vector<int>, records);
        PutSmallDatabase();
        Open();
        TListView* view = List(TTable::Channel);
        for (qsizetype i = 0; i < satellites.size(); ++i)
            view->ApplyFilterChoice(1, TListView::TFilterChoice::Value, satellites[i], i > 0);
        if (sortColumn >= 0)
            view->sortByColumn(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(view->Proxy()->rowCount(), int(records.size()));

        const std::vector<QStringList> expected = SmallRows(TTable::Channel, records);
        for (int filter = 0; filter < 3; ++filter) {
            const QString name = QStringLiteral("channels.") + Extensions[filter];
            Export(0, File(name), filter);
            ExpectWorkbook(File(name), QStringLiteral("Channel List"), expected);
        }
        // The same texts as the view shows, row by row.
        for (int r = 0; r < view->Proxy()->rowCount(); ++r)
            for (int c = 0; c < view->Proxy()->columnCount(); ++c)
                QCOMPARE(view->Proxy()->index(r, c).data().toString(), expected[size_t(r) + 1][c]);
    }

    // The list's own cells: a row keeps its texts (YES/NO in the language they were
    // written in, the name of another record as it was) until it is written again, and
    // the captions are the list's current ones.
    void listsOwnCellsAndCurrentCaptions() {
        PutSmallDatabase();
        Tf_main* w = Open();
        SetLangConst(LangConstIndex(QStringLiteral("YES")), QStringLiteral("EVET"));
        SetLangConst(LangConstIndex(QStringLiteral("NO")), QStringLiteral("HAYIR"));
        List(TTable::LNB)->Model()->SetCaption(8, QString::fromUtf8("Dairesel"));
        ChangeBehindTheLists([](TDatabase& db) { StrToName16("Renamed", db.SATList[1].Descr); });

        Export(3, File("lnbs-before.xls"));
        std::vector<QStringList> lnbs = SmallSheet(TTable::LNB);
        lnbs[0][8] = QStringLiteral("Dairesel");
        ExpectWorkbook(File("lnbs-before.xls"), QStringLiteral("LNB List"), lnbs);
        Export(1, File("tps-before.xls"));
        ExpectWorkbook(File("tps-before.xls"), QStringLiteral("TP List"), SmallSheet(TTable::TP));

        w->RefillList(TTable::LNB);
        w->FillTPRow(1);
        Export(3, File("lnbs-after.xls"));
        for (size_t r = 1; r < lnbs.size(); ++r)
            for (int c : {8, 10})
                lnbs[r][c] = lnbs[r][c] == QLatin1String("YES") ? QStringLiteral("EVET")
                                                                : QStringLiteral("HAYIR");
        ExpectWorkbook(File("lnbs-after.xls"), QStringLiteral("LNB List"), lnbs);
        Export(1, File("tps-after.xls"));
        std::vector<QStringList> tps = SmallSheet(TTable::TP);
        tps[2][1] = QStringLiteral("Renamed"); // row 1 only: row 4 was not written again
        ExpectWorkbook(File("tps-after.xls"), QStringLiteral("TP List"), tps);
    }

    // The dialog asks before replacing the file it was given; a different file under
    // the name actually written is asked about here.
    void replacingTheWrittenFileIsAsked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("written");
        QTest::newRow("other extension, No")
            << QStringLiteral("tps.txt") << int(TMsgButton::No) << false;
        QTest::newRow("other extension, Yes")
            << QStringLiteral("tps.txt") << int(TMsgButton::Yes) << true;
        QTest::newRow("other extension, box closed")
            << QStringLiteral("tps.txt") << int(TMsgButton::Closed) << false;
        QTest::newRow("the dialog's own name") << QStringLiteral("tps.xls") << -1 << true;
    }
    void replacingTheWrittenFileIsAsked() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, written);
        PutSmallDatabase();
        Open();
        {
            QFile old(File("tps.xls"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the user's own file");
        }
        if (answer >= 0)
            DialogSeam::PushButton(TMsgButton(answer));
        Export(1, File(typed));
        const std::vector<TShownDialog> boxes = ShownMessages();
        if (answer >= 0) {
            QCOMPARE(boxes.size(), size_t(1));
            const TShownDialog& question = boxes.front();
            QCOMPARE(question.Title, QStringLiteral("Warning"));
            QCOMPARE(question.Icon, TMsgIcon::Warning);
            QCOMPARE(question.Text, QDir::toNativeSeparators(File("tps.xls")) +
                                        QStringLiteral(" already exists.\nDo you want to "
                                                       "replace it?"));
            QCOMPARE(question.Buttons, (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No}));
            QCOMPARE(question.DefaultButton, TMsgButton::No);
        } else {
            QVERIFY(boxes.empty());
        }
        if (written) {
            ExpectWorkbook(File("tps.xls"), QStringLiteral("TP List"), SmallSheet(TTable::TP));
        } else {
            QFile old(File("tps.xls"));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("the user's own file"));
        }
        QVERIFY(!QFile::exists(File(typed)) || typed == QLatin1String("tps.xls"));
    }

    // A file that cannot be written: the general error handler shows the message with
    // the path, and nothing is left behind.
    void unwritableTargetReachesTheErrorHandler_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::newRow("name of a folder") << QStringLiteral("taken.xls") << 0;
        QTest::newRow("name of a folder, .csv") << QStringLiteral("taken.csv") << 2;
    }

    // A folder that does not exist is refused by the dialog, which is shown again.
    void folderThatDoesNotExistIsRefused() {
        PutSmallDatabase();
        Open();
        const QStringList before = FolderContents(Folder->path());
        Window->PageControl()->setCurrentIndex(0);
        DialogSeam::PushFileName(File("missing/out.xls"));
        DialogSeam::PushFileName(QString()); // the second time the user cancels
        QTest::mouseClick(Window->Button("dxBarLargeButton5"), Qt::LeftButton);
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes.front().Icon, TMsgIcon::Warning);
        QVERIFY2(boxes.front().Text.contains(QDir::toNativeSeparators(File("missing"))),
                 qPrintable(boxes.front().Text));
        QCOMPARE(FolderContents(Folder->path()), before);
    }
    void unwritableTargetReachesTheErrorHandler() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        PutSmallDatabase();
        Tf_main* w = Open();
        for (const char* taken : {"taken.xls", "taken.csv"})
            QVERIFY(QDir(Folder->path()).mkpath(QString::fromUtf8(taken)));
        const QStringList before = FolderContents(Folder->path());
        Export(0, File(typed), filter);
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        const TShownDialog& error = boxes.front();
        QCOMPARE(error.Icon, TMsgIcon::Error);
        QCOMPARE(error.Title, QStringLiteral("QM72TR PC Software"));
        QCOMPARE(error.Buttons, std::vector<TMsgButton>{TMsgButton::Ok});
        QVERIFY2(error.Text.contains(File(typed)), qPrintable(error.Text));
        QVERIFY(error.Text.endsWith(QLatin1Char('.')));
        QCOMPARE(FolderContents(Folder->path()), before);
        // The window goes on: the next export works.
        QVERIFY(w->isVisible());
        Export(0, File("channels.xls"));
        ExpectWorkbook(File("channels.xls"), QStringLiteral("Channel List"),
                       SmallSheet(TTable::Channel));
    }

    // A typed extension of a format written (.xls, .xlsx, .csv, any letter case) keeps
    // the name and chooses that format, whatever file type is selected; any other name
    // gets the selected type's extension in place of its own, and its format.
    void eachFileTypeGivesItsExtensionAndFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("format");
        const int xls = int(TSheetFormat::Xls), xlsx = int(TSheetFormat::Xlsx),
                  csv = int(TSheetFormat::Csv);
        QTest::newRow(".xls type, a .csv name")
            << QStringLiteral("ch.csv") << 0 << QStringLiteral("ch.csv") << csv;
        QTest::newRow(".xls type, an .xlsx name")
            << QStringLiteral("ch.xlsx") << 0 << QStringLiteral("ch.xlsx") << xlsx;
        QTest::newRow(".xls type, another extension")
            << QStringLiteral("tps.txt") << 0 << QStringLiteral("tps.xls") << xls;
        QTest::newRow(".xls type, no extension")
            << QStringLiteral("tps") << 0 << QStringLiteral("tps.xls") << xls;
        QTest::newRow(".xlsx type, another extension")
            << QStringLiteral("tps.txt") << 1 << QStringLiteral("tps.xlsx") << xlsx;
        QTest::newRow(".xlsx type, an .xls name")
            << QStringLiteral("tps.xls") << 1 << QStringLiteral("tps.xls") << xls;
        QTest::newRow(".xlsx type, several dots")
            << QStringLiteral("tps.2024.bak") << 1 << QStringLiteral("tps.2024.xlsx") << xlsx;
        QTest::newRow(".csv type, no extension")
            << QStringLiteral("tps") << 2 << QStringLiteral("tps.csv") << csv;
        QTest::newRow(".csv type, upper case")
            << QStringLiteral("TPS.CSV") << 2 << QStringLiteral("TPS.CSV") << csv;
        QTest::newRow(".csv type, an upper-case .XLSX name")
            << QStringLiteral("TPS.XLSX") << 2 << QStringLiteral("TPS.XLSX") << xlsx;
        QTest::newRow(".csv type, a hidden name")
            << QStringLiteral(".csv") << 2 << QStringLiteral(".csv.csv") << csv;
    }
    void eachFileTypeGivesItsExtensionAndFormat() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(int, format);
        PutSmallDatabase();
        Open();
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("out")));
        Export(1, File(QStringLiteral("out/") + typed), filter);
        QCOMPARE(
            FolderContents(File("out")),
            QStringList{written + QLatin1Char(' ') +
                        QString::number(QFileInfo(File(QStringLiteral("out/") + written)).size())});
        // Read back by the reader of the format expected (a CSV reader would take an
        // .xls file for text).
        const QString copy =
            File(QStringLiteral("readback.") + SheetFormatExtension(TSheetFormat(format)));
        QVERIFY(QFile::copy(File(QStringLiteral("out/") + written), copy));
        ExpectWorkbook(copy, QStringLiteral("TP List"), SmallSheet(TTable::TP));
        QVERIFY(ShownMessages().empty());
    }

    // The words a list takes from the language follow a switch at once: after Turkish
    // and back, the Channel List, its TV / Radio filter and the export are in English
    // again (no "RADYO" left), and a filter chosen on "RADYO" now keeps "RADIO".
    void exportAfterSwitchingBackToEnglish() {
        PutSmallDatabase();
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/Turkish.lng"),
                            File("Turkish.lng")));
        Tf_main* w = Open();
        QCOMPARE(w->LanguageList()->count(), 2);
        TListView* channels = List(TTable::Channel);
        const int tvRadio = Column(TChannelColumn::TVRadio);
        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(channels->Model()->CellText(4, tvRadio), QString::fromUtf8("RADYO"));
        channels->ApplyFilterChoice(tvRadio, TListView::TFilterChoice::Value,
                                    QString::fromUtf8("RADYO"));
        QCOMPARE(channels->Proxy()->rowCount(), 1);
        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(channels->Model()->CellText(4, tvRadio), QStringLiteral("RADIO"));
        QCOMPARE(channels->Proxy()->rowCount(), 1);
        QCOMPARE(channels->Proxy()->ColumnFilter(tvRadio).Conditions.front().Values,
                 QVariantList{QStringLiteral("RADIO")});
        // The drop-down: the column's values, the chosen one among them.
        QCOMPARE(channels->Proxy()->DistinctValues(tvRadio),
                 (QVariantList{QStringLiteral("RADIO"), QStringLiteral("TV")}));
        channels->Proxy()->ClearAllFilters();
        Export(0, File("channels.csv"), 0);
        ExpectWorkbook(File("channels.csv"), QString(), SmallSheet(TTable::Channel));
        QFile csv(File("channels.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(!csv.readAll().contains("RADYO"));
    }

    // The descriptions of the two further file types are localized constants; the first
    // is the dialog's own translated filter.
    void fileTypesInTheCurrentLanguage() {
        Tf_main* w = Open();
        SetLangConst(LangConstIndex(QStringLiteral("ExcelWorkbookFiles")),
                     QString::fromUtf8("Excel Çalışma Kitabı"));
        SetLangConst(LangConstIndex(QStringLiteral("CsvFiles")),
                     QString::fromUtf8("CSV Dosyaları"));
        w->sdExcel.SetFilter(QString::fromUtf8("Excel Dosyaları|*.xls"));
        Export(0, QString());
        QCOMPARE(DialogSeam::Shown().back().NameFilters,
                 (QStringList{QString::fromUtf8("Excel Dosyaları (*.xls)"),
                              QString::fromUtf8("Excel Çalışma Kitabı (*.xlsx)"),
                              QString::fromUtf8("CSV Dosyaları (*.csv)")}));
    }

    // Ctrl+C in the Channel List copies its selected rows in the order shown, the caption
    // row first, as tab-separated text and as an HTML table; in the other lists the
    // focused row.
    void copyRowsWithCtrlC_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("sortColumn");             // descending; -1: table order
        QTest::addColumn<std::vector<int>>("shownRows"); // selected (the last one focused)
        QTest::addColumn<std::vector<int>>("records");   // copied
        QTest::newRow("channels, several, sorted")
            << 0 << 3 << std::vector<int>{3, 0, 2} << std::vector<int>{2, 5, 1};
        QTest::newRow("channels, one") << 0 << -1 << std::vector<int>{4} << std::vector<int>{4};
        QTest::newRow("transponders, focused")
            << 1 << -1 << std::vector<int>{3} << std::vector<int>{3};
        QTest::newRow("satellites, focused, sorted")
            << 2 << 1 << std::vector<int>{0} << std::vector<int>{2};
        QTest::newRow("LNBs, focused") << 3 << -1 << std::vector<int>{1} << std::vector<int>{1};
    }
    void copyRowsWithCtrlC() {
        QFETCH(int, tab);
        QFETCH(int, sortColumn);
        QFETCH(std::vector<int>, shownRows);
        QFETCH(std::vector<int>, records);
        PutSmallDatabase();
        Tf_main* w = Open();
        w->PageControl()->setCurrentIndex(tab);
        QVERIFY(QTest::qWaitForWindowActive(w));
        TListView* view = List(ListAtTab(tab));
        if (sortColumn >= 0)
            view->sortByColumn(sortColumn, Qt::DescendingOrder);
        view->clearSelection();
        for (int row : shownRows) {
            view->selectionModel()->setCurrentIndex(view->Proxy()->index(row, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
        }
        view->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

        const std::vector<QStringList> rows = SmallRows(ListAtTab(tab), records);
        QStringList lines;
        for (const QStringList& row : rows)
            lines << row.join(QLatin1Char('\t'));
        const auto [text, html] = Clipboard();
        QCOMPARE(text, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(html.count(QStringLiteral("<tr>")), qsizetype(rows.size()));
        QCOMPARE(html.count(QStringLiteral("<th>")), rows.front().size());
        for (const QString& cell : rows.back())
            QVERIFY2(html.contains(QStringLiteral("<td>") + cell.toHtmlEscaped() +
                                   QStringLiteral("</td>")),
                     qPrintable(html));
    }

    // Nothing to copy (an empty list, or no row selected in the Channel List): the
    // clipboard keeps what it held.
    void copyWithoutRowsLeavesTheClipboard() {
        Tf_main* w = Open(); // no database: every list is empty
        QVERIFY(QTest::qWaitForWindowActive(w));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        for (int tab = 0; tab < ListTableCount; ++tab) {
            w->PageControl()->setCurrentIndex(tab);
            List(ListAtTab(tab))->setFocus();
            QTest::keyClick(List(ListAtTab(tab)), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(Clipboard().first, QStringLiteral("before"));
        }

        Window.reset();
        PutSmallDatabase();
        w = Open();
        QVERIFY(QTest::qWaitForWindowActive(w));
        TListView* channels = List(TTable::Channel);
        channels->setCurrentIndex(channels->Proxy()->index(2, 0));
        channels->clearSelection();
        channels->setFocus();
        QTest::keyClick(channels, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard().first, QStringLiteral("before"));
    }
};

QTEST_MAIN(TestExportCommand)
#include "TestExportCommand.moc"
