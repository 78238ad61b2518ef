// Export to Excel: the list of the active tab written as a file, as the list shows it:
// an Excel 97-2003 workbook (.xls, the dialog's first file type), an Excel workbook
// (.xlsx) or a CSV file (.csv). Tf_main::aExportExcelExecute runs ExportListCommand.
// Also the copy of a list's rows to the clipboard (Ctrl+C in a list).
#pragma once

#include "uSheetFile.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QWidget;
class TListView;
struct TFileDialog;

// The worksheet of a list as it is shown now: its current column captions, then one
// row per shown row (those that pass the list's filter, in its sort order), each cell
// the text the list shows for it. The cells are the list's own: a row keeps the texts it
// was written with (YES/NO in the language of that moment) until it is written again.
TXlsSheet ShownListSheet(const TListView& list);

// The same for the given rows of the list as shown (proxy rows), in the order given.
TXlsSheet ListRowsSheet(const TListView& list, const std::vector<int>& shownRows);

// What Ctrl+C copies: the Channel List's selected rows, the other lists' focused row,
// in the order the list shows them. No row: no rows, only the captions.
TXlsSheet CopiedRowsSheet(const TListView& list);

// Puts CopiedRowsSheet on the clipboard as tab-separated text and as an HTML table.
// Without a row to copy the clipboard stays as it is. Gives whether it copied.
bool CopyListRows(const TListView& list);

// The name the export dialog starts with: the tab's default name ("QM72TR_TPs.xls"...)
// in the folder of `lastChosen`, or in the program folder before anything was chosen.
QString ExportStartName(int tabIndex, const QString& lastChosen);

// The export dialog's file types: those of its stored filter (`pairs`, translated with
// the window: "Excel Files|*.xls"), then the Excel workbook (*.xlsx) and the CSV file
// (*.csv), whose descriptions are the localized constants "ExcelWorkbookFiles" and
// "CsvFiles".
QStringList ExportNameFilters(const QString& pairs);

// The format of the file type at `filterIndex` of ExportNameFilters (`filterCount` of
// them): the last two .xlsx and .csv, every one before them .xls.
TSheetFormat ExportFormatOfFilter(int filterIndex, qsizetype filterCount);

// The file an export writes and its format. A name typed with the extension of a format
// written (.xls, .xlsx, .csv, in any letter case) is kept and chooses that format,
// whatever file type is selected ("ch.csv" under "Excel Files (*.xls)" writes a CSV file
// "ch.csv"). Any other name gets the selected file type's extension in place of its
// own ("tps.txt" -> "tps.xls", "tps" -> "tps.xls") and its format.
std::pair<QString, TSheetFormat> ExportTarget(const QString& chosen, int filterIndex,
                                              qsizetype filterCount);

// The question before a file is replaced that the dialog did not ask about (the name
// chosen there was "tps.txt", the file written is "tps.xls").
QString ExportReplaceQuestion(const QString& fileName);

// The command: `dialog` (sdExcel) starts with the tab's default name and the file types
// of ExportNameFilters, the first selected, and no default suffix of its own (a name
// typed without an extension is completed here, after the file type chosen);
// cancelled, nothing happens. ExportTarget gives the file and its format; when that names another
// file than the dialog confirmed and the file exists, a warning asks first, and No ends the
// command. Then `list` is written there in that format as ShownListSheet gives it. Gives the
// written file's name, empty when nothing was written. A write failure raises ESheetWriteError (its
// message names the file) and leaves no file behind.
QString ExportListCommand(QWidget* parent, TFileDialog& dialog, int tabIndex,
                          const TListView& list);
// The same for a list of another window, starting with `startName`.
QString ExportListCommand(QWidget* parent, TFileDialog& dialog, const QString& startName,
                          const TListView& list);
