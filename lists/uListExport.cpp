/*
 * Builds a worksheet from a list table and writes it to a file. ListSheet takes the sheet name and
 * captions from the list's kind, then reads each requested row's values and turns them into cell
 * texts. WriteListFile finds the format from the file name first, so that a bad row index from
 * ListSheet can be reported through ThrowSheetWriteError for that format before WriteSheetFile is
 * reached.
 */
#include "uListExport.h"

#include "uLangConsts.h"
#include <QFile>

#include <numeric>
#include <stdexcept>

QStringList ListCaptions(TTable kind) {
    QStringList captions;
    for (const TListColumn& column : ListColumns(kind))
        captions.append(column.Caption);
    return captions;
}

QStringList ListRowTexts(TTable kind, const std::vector<QVariant>& values) {
    const std::vector<TListColumn>& columns = ListColumns(kind);
    QStringList texts;
    texts.reserve(qsizetype(values.size()));
    // Stops at the shorter of values and columns: 5 values against 4 columns give 4 texts, and 3
    // values give a 3-text row.
    for (size_t c = 0; c < values.size() && c < columns.size(); ++c)
        texts.append(ListCellText(columns[c], values[c]));
    return texts;
}

QString WorkbookSheetName(const QString& text, const QString& fallback) {
    // A workbook refuses a sheet name with one of : \ / ? * [ ], or longer than 31.
    QString name;
    for (QChar c : text)
        name += QStringLiteral(":\\/?*[]").contains(c) || c.unicode() < 32 ? QLatin1Char(' ') : c;
    // Cutting before trimming drops a blank left at the cut; a name of blanks only ends up empty
    // and takes the fallback.
    name = name.left(31).trimmed();
    return name.isEmpty() ? fallback : name;
}

QString ListSheetName(TTable kind) {
    // LNB's constant is the default, so any kind not listed also gets it.
    const char* constant = "LNBSheet";
    switch (kind) {
    case TTable::Channel:
        constant = "ChannelSheet";
        break;
    case TTable::TP:
        constant = "TPSheet";
        break;
    case TTable::SAT:
        constant = "SatelliteSheet";
        break;
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    const QString name = QString::fromLatin1(constant);
    return WorkbookSheetName(LangConst(name), LangConstBuiltIn(LangConstIndex(name)));
}

std::vector<int> ListTableOrder(const TDatabase& db, TTable kind) {
    std::vector<int> rows(size_t(ListRowCount(db, kind)));
    // Count 3 gives {0, 1, 2}.
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

TXlsSheet ListSheet(const TDatabase& db, TTable kind, std::span<const int> shownRows) {
    const int count = ListRowCount(db, kind);
    TXlsSheet sheet;
    sheet.Name = ListSheetName(kind);
    sheet.Captions = ListCaptions(kind);
    sheet.Rows.reserve(shownRows.size());
    TListCellBatch batch;
    for (int row : shownRows) {
        // Each index is checked before its values are read; a repeated index yields a repeated
        // row.
        if (row < 0 || row >= count)
            throw std::out_of_range("row " + std::to_string(row) + " is not a row of the list (" +
                                    std::to_string(count) + " rows)");
        sheet.Rows.push_back(ListRowTexts(kind, ListRowValues(db, kind, row)));
    }
    return sheet;
}

void WriteListFile(const TDatabase& db, const std::string& fileName, TTable kind,
                   std::span<const int> shownRows) {
    const TSheetFormat format = SheetFormatOfFile(QFile::decodeName(fileName.c_str()));
    TXlsSheet sheet;
    try {
        sheet = ListSheet(db, kind, shownRows);
    } catch (const std::out_of_range& e) {
        ThrowSheetWriteError(fileName, format, e.what());
    }
    WriteSheetFile(fileName, sheet, format);
}
