// The translatable texts of the export's file types: one table of this feature's own, joined with
// the others in uLangConstTable.h. Append new texts of this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef ExportTextTable[] = {
    // The export's file types beside Excel 97-2003.
    {"ExcelWorkbookFiles", "Excel Workbook"},
    {"CsvFiles", "CSV Files"},
};
