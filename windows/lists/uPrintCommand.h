// Print... and Export as PDF: the list of the active tab as it is shown (the rows and
// cells Export to Excel writes: the filter, the sort order, the texts the rows hold, the
// current captions) laid out on pages (uListPrint.h), headed by the list's name, the
// database's file name and the list's filter. Tf_main's aPrintExecute and aExportPdfExecute
// run these.
#pragma once

#include "uListPrint.h"

#include <QString>

class QWidget;
class TListView;
struct TFileDialog;

// The list's filter in words, in the language in force: each filtered column's caption
// with its conditions ("Satellite in Astra 19.2E, Hot Bird; TV / Radio equals TV"), in
// column order. Empty when the list shows every row.
QString ListFilterWords(const TListView& list);

// What the pages of the list as shown print around it: its name, the file name of
// `databaseFile` (without its folder; empty when no file is open), its filter, today, the
// columns' alignment.
TPrintHeading ShownListHeading(const TListView& list, const QString& databaseFile);

// The name the PDF dialog starts with: the tab's default name ("QM72TR_TPs.pdf") in the
// folder of `lastChosen`, or in the program folder before anything was chosen.
QString PdfStartName(int tabIndex, const QString& lastChosen);

// Export as PDF: `dialog` (its title and file type set by the window) starts with
// PdfStartName; cancelled, nothing happens. A name chosen without the ".pdf" extension gets
// it in place of its own ("tps.txt" -> "tps.pdf"), and a file of that name is not replaced
// without a question (No ends the command). The list as shown is written there on
// `pageSize`, upright when its columns fit across, else on its side. Gives the file written,
// empty when none. A failure raises ESheetWriteError naming the file and leaves none behind.
QString ExportPdfCommand(QWidget* parent, TFileDialog& dialog, int tabIndex, const TListView& list,
                         const QString& databaseFile, const QPageSize& pageSize);

// Print...: the print preview of the list as shown (through the dialog seam), starting on
// `pageSize` upright when its columns fit across, else on its side; the preview lays the
// pages out again for the page size and orientation chosen there. True when printed.
bool PrintListCommand(QWidget* parent, const TListView& list, const QString& databaseFile,
                      const QPageSize& pageSize);
