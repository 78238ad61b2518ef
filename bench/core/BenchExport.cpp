// Export of the full Channel List (10001 rows): the .xls and the .xlsx workbook, each
// beside writing the same texts as a .csv file, the simplest of the three formats.
#include "BenchHarness.h"
#include "FullChannelList.h"

#include "uDatabase.h"
#include "uListExport.h"
#include "uSafeFile.h"
#include "uXlsxWriter.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void FillFullDatabase() {
    FillFullChannelList(7, false);
}

// The output files of these figures, removed when the program ends.
struct TOutputFiles {
    std::string Xls = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".xls";
    std::string Xlsx = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".xlsx";
    std::string Csv = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".csv";
    ~TOutputFiles() {
        for (const std::string* file : {&Xls, &Xlsx, &Csv})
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
    WriteListFile(file, TListKind::Channel, ListTableOrder(TListKind::Channel));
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

// The formats alone, in memory, from texts gathered beforehand.
TRegisterBench ExportBytes({
    "channel texts to bytes: xls vs csv",
    [] {
        FillFullDatabase();
        PreparedSheet() = ListSheet(TListKind::Channel, ListTableOrder(TListKind::Channel));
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
        PreparedSheet() = ListSheet(TListKind::Channel, ListTableOrder(TListKind::Channel));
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

} // namespace
