// Export of the full Channel List (10001 rows): the .xls and the .xlsx workbook, each
// beside writing the same texts as a .csv file, the simplest of the three formats; the
// printed list as a PDF file beside the .xlsx workbook of the same rows.
#include "BenchHarness.h"
#include "FullChannelList.h"

#include "uDatabase.h"
#include "uListExport.h"
#include "uListPrint.h"
#include "uSafeFile.h"
#include "uXlsxWriter.h"

#include <memory>
#include <xlsxwriter.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// The database these figures work on.
TDatabase& Db() {
    static const auto db = std::make_unique<TDatabase>();
    return *db;
}

void FillFullDatabase() {
    FillFullChannelList(Db(), 7, false);
}

// The output files of these figures, removed when the program ends.
struct TOutputFiles {
    std::string Xls = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".xls";
    std::string Xlsx = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".xlsx";
    std::string Csv = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".csv";
    std::string Library = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + "-library.xlsx";
    std::string Pdf = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".pdf";
    ~TOutputFiles() {
        for (const std::string* file : {&Xls, &Xlsx, &Csv, &Library, &Pdf})
            std::remove(file->c_str());
    }
};
TOutputFiles& Files() {
    static TOutputFiles files;
    return files;
}

TXlsSheet& PreparedSheet() {
    static TXlsSheet sheet;
    return sheet;
}

void ExportChannels(const std::string& file) {
    WriteListFile(Db(), file, TTable::Channel, ListTableOrder(Db(), TTable::Channel));
}

TRegisterBench ExportFile({
    "export channels 10001 rows: xls vs csv",
    FillFullDatabase,
    [] { ExportChannels(Files().Xls); },
    FillFullDatabase,
    [] { ExportChannels(Files().Csv); },
    5,
});

TRegisterBench ExportXlsxFile({
    "export channels 10001 rows: xlsx vs csv",
    FillFullDatabase,
    [] { ExportChannels(Files().Xlsx); },
    FillFullDatabase,
    [] { ExportChannels(Files().Csv); },
    5,
});

// The PDF as qm72tr-cli writes it (A4, the orientation the columns fit, every page
// laid out and painted, the fonts embedded), beside the .xlsx workbook of the same rows.
void FillForPrinting() {
    // Fonts need an application object; one for the whole run, never removed.
    static const TPrintingApplication* printing = new TPrintingApplication;
    BenchKeep(printing);
    FillFullDatabase();
}

TRegisterBench ExportPdfFile({
    "export channels 10001 rows: pdf vs xlsx",
    FillForPrinting,
    [] {
        WriteListPdf(Db(), Files().Pdf, TTable::Channel, ListTableOrder(Db(), TTable::Channel),
                     ListHeading(TTable::Channel, QStringLiteral("bench.db5")),
                     QPageSize(QPageSize::A4));
    },
    FillFullDatabase,
    [] { ExportChannels(Files().Xlsx); },
    3,
});

// The formats alone, in memory, from texts gathered beforehand.
TRegisterBench ExportBytes({
    "channel texts to bytes: xls vs csv",
    [] {
        FillFullDatabase();
        PreparedSheet() = ListSheet(Db(), TTable::Channel, ListTableOrder(Db(), TTable::Channel));
    },
    [] {
        const std::vector<uint8_t> file = XlsWorkbookFile(PreparedSheet());
        BenchKeep(file.data());
    },
    {},
    [] {
        const std::vector<uint8_t> file = CsvFile(PreparedSheet());
        BenchKeep(file.data());
    },
    7,
});

TRegisterBench ExportXlsxBytes({
    "channel texts to bytes: xlsx vs csv",
    [] {
        FillFullDatabase();
        PreparedSheet() = ListSheet(Db(), TTable::Channel, ListTableOrder(Db(), TTable::Channel));
    },
    [] {
        const std::vector<uint8_t> file = XlsxWorkbookFile(PreparedSheet());
        BenchKeep(file.data());
    },
    {},
    [] {
        const std::vector<uint8_t> file = CsvFile(PreparedSheet());
        BenchKeep(file.data());
    },
    7,
});

// The .xlsx library by itself, the floor of any .xlsx export written with it: the same
// cells as UTF-8 texts made beforehand, handed to it in its fastest mode (rows streamed
// to the file, strings inline) and nothing else of ours, beside the whole .csv export.
std::vector<std::vector<std::string>>& PreparedUtf8() {
    static std::vector<std::vector<std::string>> rows;
    return rows;
}

void WriteWithLibraryAlone() {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(Files().Library.c_str(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Channels");
    const auto& rows = PreparedUtf8();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].c_str(),
                                       nullptr);
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("the library did not write its workbook");
}

TRegisterBench XlsxLibraryAlone({
    "xlsx library alone vs csv export",
    [] {
        FillFullDatabase();
        const TXlsSheet sheet =
            ListSheet(Db(), TTable::Channel, ListTableOrder(Db(), TTable::Channel));
        auto& rows = PreparedUtf8();
        rows.clear();
        const auto add = [&rows](const QStringList& texts) {
            rows.emplace_back();
            for (const QString& text : texts)
                rows.back().push_back(text.toStdString());
        };
        add(sheet.Captions);
        for (const QStringList& texts : sheet.Rows)
            add(texts);
    },
    WriteWithLibraryAlone,
    FillFullDatabase,
    [] { ExportChannels(Files().Csv); },
    5,
});

} // namespace
