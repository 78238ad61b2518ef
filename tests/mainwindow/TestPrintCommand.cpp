// Print... and Export as PDF from the main window: the list of the active tab as it is
// shown (filter, sort order, the texts its rows hold) on pages read back with Poppler's
// pdftotext, the header with the list, the database and the filter, the print preview
// through the dialog seam (its Print and its Close), and the words and names of another
// language.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "PdfText.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangConsts.h"
#include "uListPrint.h"
#include "uProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace pdftest;

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

const QStringList ChannelCaptions = {
    QStringLiteral("No"),          QStringLiteral("Satellite"),   QStringLiteral("TP"),
    QStringLiteral("Channel"),     QStringLiteral("SID"),         QStringLiteral("Video PID"),
    QStringLiteral("Audio PID"),   QStringLiteral("PCR PID"),     QStringLiteral("TV / Radio"),
    QStringLiteral("Video Codec"), QStringLiteral("Audio Codec"), QStringLiteral("$")};

// The Channel List of tests/fixtures/small.db5 as the list shows it, by record.
QStringList SmallChannel(int record) {
    static const char* const rows[][12] = {
        {"1", "Astra 19.2E", "11362-H-22000", "Das Erste HD", "28721", "5101", "5102", "5101", "TV",
         "H.264", "MPEG", "FTA"},
        {"2", "Hot Bird", "10992-V-27500", "Rai 1", "3401", "512", "650", "8190", "TV", "MPEG2",
         "MPEG", "FTA"},
        {"3", "Astra 19.2E", "11953-H-27500", "ZDF HD", "11110", "6110", "6120", "6110", "TV",
         "H.264", "AAC", "$"},
        {"4", "Türksat 42E", "11054-V-30000", "TRT Çocuk", "10001", "2201", "2202", "2201", "TV",
         "H.264", "AC3", "FTA"},
        {"5", "Astra 19.2E", "11362-H-22000", "DLF", "28400", "0", "711", "711", "RADIO", "MPEG2",
         "MPEG", "FTA"},
        {"6", "Hot Bird", "12597-R-27500", "SIXTEEN BYTES 16", "8511", "160", "80", "160", "TV",
         "MPEG2", "AC3", "$"},
    };
    QStringList row;
    for (const char* cell : rows[record])
        row << QString::fromUtf8(cell);
    return row;
}

std::vector<QStringList> SmallChannels(const std::vector<int>& records) {
    std::vector<QStringList> rows;
    for (int r : records)
        rows.push_back(SmallChannel(r));
    return rows;
}

// The pages of a PDF file as pdftotext reads them, all in one text.
QString PdfText(const QString& pdf) {
    QString problem;
    const QStringList pages = PdfPages(pdf, problem);
    return problem.isEmpty() ? pages.join(QLatin1Char('\f')) : problem;
}

} // namespace

class TestPrintCommand : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document;
    std::unique_ptr<Tf_main> Window;

    QString File(const char* name) const { return Folders.File(QString::fromUtf8(name)); }
    Tf_main* Open() {
        Window = std::make_unique<Tf_main>(*Document);
        Window->show(); // the default database QM72TR.qmd, when there is one
        return Window.get();
    }
    // The small database as the default database, its channels filtered to the Astra and
    // Hot Bird satellites and sorted by Video PID, largest first.
    TListView* FilteredChannels() {
        QFile::copy(Fixtures + QStringLiteral("/small.db5"), File("QM72TR.qmd"));
        Open();
        TListView* view = Window->List(TTable::Channel);
        view->ApplyFilterChoice(1, TListView::TFilterChoice::Value, QStringLiteral("Astra 19.2E"));
        view->ApplyFilterChoice(1, TListView::TFilterChoice::Value, QStringLiteral("Hot Bird"),
                                true);
        view->sortByColumn(5, Qt::DescendingOrder);
        return view;
    }
    void Click(int tab, const char* button) {
        Window->PageControl()->setCurrentIndex(tab);
        QTest::mouseClick(Window->Button(button), Qt::LeftButton);
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        Document = std::make_unique<TDocument>();
        ResetLangConsts();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        ResetLangConsts();
        QCOMPARE(Folders.End(), 0);
    }

    // Export as PDF of a filtered, re-sorted Channel List: the dialog, then exactly the
    // rows shown in their order, with the header naming the list, the database and the
    // filter; the rows the filter hides are not printed.
    void exportPdfOfAFilteredResortedList() {
        TListView* view = FilteredChannels();
        QCOMPARE(view->Proxy()->rowCount(), 5);
        DialogSeam::PushFileName(File("out/channels")); // no extension: ".pdf" is added
        QVERIFY(QDir(Folders.ProgramPath()).mkpath(QStringLiteral("out")));
        Click(0, "dxBLB_ExportPdf");

        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog dialog = DialogSeam::Shown().front();
        QCOMPARE(dialog.Kind, TShownDialog::SaveFile);
        QCOMPARE(dialog.Title, QStringLiteral("Export as PDF"));
        QCOMPARE(dialog.NameFilters, QStringList{QStringLiteral("PDF Files (*.pdf)")});
        QCOMPARE(dialog.Text, File("QM72TR_Channels.pdf"));

        const QString pdf = File("out/channels.pdf");
        QString problem;
        const QStringList pages = PdfPages(pdf, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList differences =
            PrintedListDifferences(pages, ChannelCaptions, SmallChannels({2, 0, 1, 5, 4}));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        const QString text = pages.join(QLatin1Char('\f'));
        QVERIFY(!text.contains(QStringLiteral("TRT"))); // the hidden row
        QVERIFY2(text.contains(QStringLiteral("Channel List")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Database: QM72TR.qmd")), qPrintable(text));
        QVERIFY2(text.simplified().contains(QStringLiteral("Filter: Satellite")), qPrintable(text));
        QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)) ||
                text.contains(QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
        QVERIFY(Window->StatusMessageText().contains(QDir::toNativeSeparators(pdf)));
        QVERIFY(ShownMessages().empty());

        // A name with another extension gets ".pdf" in its place.
        DialogSeam::PushFileName(File("out/tps.txt"));
        Click(1, "dxBLB_ExportPdf");
        QVERIFY(!QFile::exists(File("out/tps.txt")));
        QVERIFY(PdfText(File("out/tps.pdf")).contains(QStringLiteral("ZDFvision")));
    }

    // Print... (Ctrl+P): the preview starts upright for a list whose columns fit across
    // and on its side for one whose columns do not; its Print prints the list as shown,
    // its Close prints nothing.
    void printPreviewOfTheListAsShown() {
        FilteredChannels();
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        DialogSeam::SetPrintFile(File("printed.pdf"));
        DialogSeam::PushButton(TMsgButton::Ok);
        Window->PageControl()->setCurrentIndex(0);
        QTest::keyClick(Window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        QCOMPARE(DialogSeam::Shown().back().Kind, TShownDialog::PrintPreview);
        QCOMPARE(DialogSeam::Shown().back().Title, QStringLiteral("Print Preview"));
        QCOMPARE(DialogSeam::Shown().back().Text, QStringLiteral("A4, portrait"));
        QString problem;
        const QStringList pages = PdfPages(File("printed.pdf"), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QStringList differences =
            PrintedListDifferences(pages, ChannelCaptions, SmallChannels({2, 0, 1, 5, 4}));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        QVERIFY(Window->StatusMessageText().contains(QStringLiteral("Channel List printed")));

        // Names as wide as the meter holds: the Channel List no longer fits upright, the
        // Satellite List still does. Closed: nothing printed.
        Window.reset();
        auto db = std::make_unique<TDatabase>();
        QCOMPARE(LoadDatabase(*db, File("QM72TR.qmd").toStdString()).Kind, TLoadOutcome::Loaded);
        for (unsigned c = 0; c < db->CHCount; ++c)
            StrToName16("WWWWWWWWWWWWWWWW", db->CHList[c].Channel);
        for (unsigned s = 0; s < db->SATCount; ++s)
            StrToName16("WWWWWWWWWWWWWWW" + std::to_string(s), db->SATList[s].Descr);
        SaveDatabase(*db, File("QM72TR.qmd").toStdString());
        Open();
        QVERIFY(QFile::remove(File("printed.pdf")));
        for (const auto& [tab, page] :
             {std::pair{0, "A4, landscape"}, std::pair{2, "A4, portrait"}}) {
            DialogSeam::PushButton(TMsgButton::Closed);
            Click(tab, "dxBLB_Print");
            QCOMPARE(DialogSeam::Shown().back().Kind, TShownDialog::PrintPreview);
            QCOMPARE(DialogSeam::Shown().back().Text, QString::fromLatin1(page));
        }
        QVERIFY(!QFile::exists(File("printed.pdf")));
        QVERIFY(ShownMessages().empty());
    }

    // In Turkish the pages carry the Turkish words, and names in the Turkish code page
    // (ş, ğ, ı, as on a Turkish system) with German letters (ä, ß) print as the list
    // shows them; the fonts are embedded. Cyrillic and Greek names print too.
    void namesAndWordsOfOtherLanguages() {
        const int codePage = AnsiCodePage();
        SetAnsiCodePage(1254);
        const auto restore = qScopeGuard([codePage] { SetAnsiCodePage(codePage); });
        auto db = std::make_unique<TDatabase>();
        QCOMPARE(LoadDatabase(*db, (Fixtures + QStringLiteral("/small.db5")).toStdString()).Kind,
                 TLoadOutcome::Loaded);
        StrToName16("\xDE\xF0\xFD Stra\xDF"
                    "e B\xE4r",
                    db->CHList[4].Channel); // Windows-1254
        SaveDatabase(*db, File("QM72TR.qmd").toStdString());
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/Turkish.lng"),
                            File("Turkish.lng")));
        Open();
        Window->LanguageList()->setCurrentIndex(1);
        const QString name = QString::fromUtf8("Şğı Straße Bär");
        QCOMPARE(Window->List(TTable::Channel)->Model()->CellText(4, 3), name);
        DialogSeam::PushFileName(File("kanallar.pdf"));
        Click(0, "dxBLB_ExportPdf");
        const QString pdf = File("kanallar.pdf");
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(name), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("sayfa 1 / 1")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Veritabanı: QM72TR.qmd")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("RADYO")), qPrintable(text));

        // Every font of the file is embedded (pdffonts: the "emb" column).
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 2, qPrintable(lines.join(QLatin1Char('\n'))));
        for (const QString& line : lines.mid(2)) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(fields.size() > 5 && fields[fields.size() - 5] == QLatin1String("yes"),
                     qPrintable(line));
        }

        // Names of other scripts, straight through the page layout (Georgian from another
        // font than the table's).
        TXlsSheet sheet;
        sheet.Captions = {QStringLiteral("No"), QStringLiteral("Channel")};
        sheet.Rows = {{QStringLiteral("1"), QString::fromUtf8("Первый канал")},
                      {QStringLiteral("2"), QString::fromUtf8("ΕΡΤ Ελλάδα")},
                      {QStringLiteral("3"), QString::fromUtf8("Rustavi მთავარი")}};
        TPrintHeading heading;
        heading.Title = QStringLiteral("Channels");
        WriteSheetPdf(File("scripts.pdf").toStdString(), sheet, heading,
                      ListPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait));
        QString problem;
        const QStringList differences =
            PrintedListDifferences(PdfPages(File("scripts.pdf"), problem), sheet.Captions,
                                   sheet.Rows, QString::fromUtf8("sayfa %1 / %2"));
        QVERIFY2(problem.isEmpty() && differences.isEmpty(),
                 qPrintable(problem + differences.join(QLatin1Char('\n'))));
        Window->LanguageList()->setCurrentIndex(0);
    }
};

QTEST_MAIN(TestPrintCommand)
#include "TestPrintCommand.moc"
