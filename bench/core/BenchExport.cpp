// Export to Excel of the full Channel List (10001 rows), beside writing the same texts
// as a plain CSV file: what the BIFF8 workbook costs over the simplest text format.
#include "BenchHarness.h"
#include "FullChannelList.h"

#include "uDatabase.h"
#include "uListExport.h"
#include "uSafeFile.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void FillFullDatabase() {
    FillFullChannelList(7, false);
}

std::string CsvField(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n'))
        return utf8.toStdString();
    QByteArray quoted = utf8;
    quoted.replace("\"", "\"\"");
    return '"' + quoted.toStdString() + '"';
}

std::vector<uint8_t> CsvOf(const TXlsSheet& sheet) {
    std::string out;
    auto row = [&out](const QStringList& texts) {
        for (qsizetype c = 0; c < texts.size(); ++c)
            out += (c ? "," : "") + CsvField(texts[c]);
        out += "\r\n";
    };
    row(sheet.Captions);
    for (const QStringList& r : sheet.Rows)
        row(r);
    return std::vector<uint8_t>(out.begin(), out.end());
}

// The two output files of this figure, removed when the program ends.
struct TOutputFiles {
    std::string Xls = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".xls";
    std::string Csv = "/tmp/qm72tr-bench-" + std::to_string(::getpid()) + ".csv";
    ~TOutputFiles() {
        std::remove(Xls.c_str());
        std::remove(Csv.c_str());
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

TRegisterBench ExportFile({
    "export channels 10001 rows: xls vs csv",
    FillFullDatabase,
    [] { WriteListWorkbook(Files().Xls, TListKind::Channel, ListTableOrder(TListKind::Channel)); },
    FillFullDatabase,
    [] {
        const TXlsSheet sheet = ListSheet(TListKind::Channel, ListTableOrder(TListKind::Channel));
        SafeWriteFile(Files().Csv, CsvOf(sheet));
    },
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
        const std::vector<uint8_t> file = CsvOf(PreparedSheet());
        BenchKeep(file.data());
    },
    7,
});

} // namespace
