/*
 * Turns a list view's rows into a TXlsSheet, either for the clipboard or for an export file.
 * ListRowsSheet maps view rows through the proxy to records and takes the model's cell text for
 * every column. ShownListSheet passes all shown rows, CopiedRowsSheet the selected or current
 * ones. ExportListCommand runs the file dialog, takes the format from a typed extension or else
 * from the chosen filter, asks before replacing a file under a changed name, and writes every
 * shown row.
 */
#include "uExportCommand.h"

#include "uDialogs.h"
#include "uExportNames.h"
#include "uLangConsts.h"
#include "uListExport.h"
#include "uListView.h"
#include "uProgramFolder.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <numeric>

// View rows with no record are skipped, so the sheet can have fewer rows than shownRows.
TXlsSheet ListRowsSheet(const TListView& list, const std::vector<int>& shownRows) {
    const TListModel* model = list.Model();
    const TListProxy* proxy = list.Proxy();
    const int columns = model->columnCount();
    TXlsSheet sheet;
    sheet.Name = list.SheetName();
    for (int c = 0; c < columns; ++c)
        sheet.Captions.append(model->Caption(c));
    sheet.Rows.reserve(shownRows.size());
    for (int r : shownRows) {
        // The held cells of the record shown on this row, as the list shows them.
        const int record = proxy->RecordOfRow(r);
        if (record < 0)
            continue;
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(model->CellText(record, c));
        sheet.Rows.push_back(std::move(cells));
    }
    return sheet;
}

TXlsSheet ShownListSheet(const TListView& list) {
    // Rows 0 to rowCount-1 in order, so the sheet follows the view's present sorting and
    // filtering.
    std::vector<int> rows(size_t(list.Proxy()->rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return ListRowsSheet(list, rows);
}

TXlsSheet CopiedRowsSheet(const TListView& list) {
    std::vector<int> rows;
    // With extended selection, the selected rows are sorted so the copy follows view order rather
    // than the order of selection. In any other mode only the current row is copied.
    if (list.selectionMode() == QAbstractItemView::ExtendedSelection) {
        if (const QItemSelectionModel* selection = list.selectionModel())
            for (const QModelIndex& index : selection->selectedRows())
                rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
    } else if (const QModelIndex current = list.currentIndex(); current.isValid()) {
        rows.push_back(current.row());
    }
    return ListRowsSheet(list, rows);
}

// When no rows are taken, the clipboard is left as it was and false is returned.
bool CopyListRows(const TListView& list) {
    const TXlsSheet sheet = CopiedRowsSheet(list);
    if (sheet.Rows.empty())
        return false;
    QGuiApplication::clipboard()->setMimeData(SheetMimeData(sheet));
    return true;
}

QString ExportStartName(int tabIndex, const QString& lastChosen) {
    // The start folder is the last chosen file's folder, or the program folder before any choice;
    // the file name is the tab's default.
    const QString folder =
        lastChosen.isEmpty() ? ProgramFolder() : QFileInfo(lastChosen).absolutePath();
    return QDir(folder).filePath(ExportDefaultFileName(tabIndex));
}

QStringList ExportNameFilters(const QString& pairs) {
    // xlsx and csv are appended last; ExportFormatOfFilter relies on this order.
    return NameFiltersFromPairs(pairs)
           << LangConst(QStringLiteral("ExcelWorkbookFiles")) + QStringLiteral(" (*.xlsx)")
           << LangConst(QStringLiteral("CsvFiles")) + QStringLiteral(" (*.csv)");
}

// With 3 filters, index 1 is Xlsx, index 2 is Csv, and index 0 (any earlier index) is Xls.
TSheetFormat ExportFormatOfFilter(int filterIndex, qsizetype filterCount) {
    if (filterIndex == filterCount - 2)
        return TSheetFormat::Xlsx;
    if (filterIndex == filterCount - 1)
        return TSheetFormat::Csv;
    return TSheetFormat::Xls;
}

std::pair<QString, TSheetFormat> ExportTarget(const QString& chosen, int filterIndex,
                                              qsizetype filterCount) {
    // The extension typed with the name, if it is one of the formats written.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString typed = dot > 0 ? name.mid(dot + 1) : QString();
    // A known extension typed by the user wins over the filter, with case ignored. "List.CSV" with
    // the xlsx filter is written as CSV under that same name.
    for (TSheetFormat format : {TSheetFormat::Xls, TSheetFormat::Xlsx, TSheetFormat::Csv})
        if (typed.compare(SheetFormatExtension(format), Qt::CaseInsensitive) == 0)
            return {chosen, format};
    // Otherwise the selected filter picks the format, and ExportFileName applies that format's
    // extension to the chosen name.
    const TSheetFormat format = ExportFormatOfFilter(filterIndex, filterCount);
    return {ExportFileName(chosen, SheetFormatExtension(format)), format};
}

QString ExportReplaceQuestion(const QString& fileName) {
    return LangConst(QStringLiteral("ReplaceFile")).arg(QDir::toNativeSeparators(fileName));
}

QString ExportListCommand(QWidget* parent, TFileDialog& dialog, int tabIndex,
                          const TListView& list) {
    // dialog.FileName holds the last chosen name, which sets the start folder.
    return ExportListCommand(parent, dialog, ExportStartName(tabIndex, dialog.FileName), list);
}

QString ExportListCommand(QWidget* parent, TFileDialog& dialog, const QString& startName,
                          const TListView& list) {
    dialog.FileName = startName;
    dialog.NameFilters = ExportNameFilters(dialog.Filter);
    // Cancelling the dialog returns an empty string and writes nothing.
    if (!dialog.Execute(parent))
        return QString();
    const auto [target, format] =
        ExportTarget(dialog.FileName, dialog.SelectedFilter, dialog.NameFilters.size());
    // The dialog asked about the name typed there; a file under the name actually
    // written is not replaced without a question either.
    if (target != dialog.FileName && QFileInfo::exists(target) &&
        ShowMessageBox(parent, WarningTitle(), ExportReplaceQuestion(target), TMsgIcon::Warning,
                       {TMsgButton::Yes, TMsgButton::No}, TMsgButton::No) != TMsgButton::Yes)
        return QString();
    // Every shown row is written, not just the selection; the name actually written is returned.
    WriteSheetFile(LocalPath(target), ShownListSheet(list), format);
    return target;
}
