// The translatable texts of the export's file types: one table of this feature's own, joined with
// the others in uLangConstTable.h. Append new texts of this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef ExportTextTable[] = {
    // The export's file types beside Excel 97-2003.
    {"ExcelWorkbookFiles", "Excel Workbook"},
    {"CsvFiles", "CSV Files"},
    // Print... and Export as PDF: the ribbon's buttons, the dialogs, the words printed
    // around a list.
    {"PrintButton", "Print..."},
    {"PrintHint", "Print the list as it is shown"},
    {"ExportPdfButton", "Export as PDF"},
    {"ExportPdfHint", "Write the list as it is shown to a PDF file"},
    {"PdfFiles", "PDF Files"},
    {"PrintPreviewTitle", "Print Preview"},
    {"PrintPageOf", "page %1 of %2"},
    {"PrintDatabase", "Database: %1"},
    {"PrintFilter", "Filter: %1"},
    {"StatusPrinted", "%1 printed"},
};
