// Export to Excel: the list of the active tab written as an Excel 97-2003 workbook, as
// the list shows it. Tf_main::aExportExcelExecute runs ExportListCommand.
#pragma once

#include "uXlsWriter.h"

#include <QString>

class QWidget;
class TListView;
struct TFileDialog;

// The worksheet of a list as it is shown now: its current column captions, then one
// row per shown row (those that pass the list's filter, in its sort order), each cell
// the text the list shows for it. The cells are the list's own: a row keeps the texts it
// was written with (YES/NO in the language of that moment) until it is written again.
TXlsSheet ShownListSheet(const TListView& list);

// The name the export dialog starts with: the tab's default name ("QM72TR_TPs.xls"...)
// in the folder of `lastChosen`, or in the program folder before anything was chosen.
QString ExportStartName(int tabIndex, const QString& lastChosen);

// The question before a file is replaced that the dialog did not ask about (the name
// chosen there was "tps.txt", the file written is "tps.xls").
QString ExportReplaceQuestion(const QString& fileName);

// The command: `dialog` (sdExcel) starts with the tab's default name; cancelled, nothing
// happens. The chosen name's extension becomes ".xls"; when that names another file
// than the dialog confirmed and the file exists, a warning asks first, and No ends the
// command. Then `list` is written there as ShownListSheet gives it. Gives the written
// file's name, empty when nothing was written. A write failure raises EXlsWriteError
// (its message names the file) and leaves no file behind.
QString ExportListCommand(QWidget* parent, TFileDialog& dialog, int tabIndex,
                          const TListView& list);
