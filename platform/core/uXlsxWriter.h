// An Excel workbook in the Office Open XML format (".xlsx") with one worksheet of text
// cells, written by libxlsxwriter: the first row the captions, then one row per given
// row. Every non-empty cell is a string cell, so spreadsheet programs keep "00123" or
// "11362-H-22000" as text; an empty text leaves its cell empty. The sheet's name and the
// column widths are those of the .xls workbook (uXlsWriter.h).
#pragma once

#include "uXlsWriter.h"

#include <cstdint>
#include <vector>

// What an .xlsx worksheet can hold.
constexpr int XlsxMaxRows = 1048576; // the caption row included
constexpr int XlsxMaxColumns = 16384;

// The whole .xlsx file. libxlsxwriter writes only to a file, so the workbook is made in a
// temporary folder of its own ("qm72tr-xlsx-<pid>-XXXXXX" in the system's temporary
// folder) and read back from there; nothing is left behind, and what a killed export left
// is removed by the next one once its process is gone. A sheet
// beyond the limits above or with an invalid name raises std::invalid_argument, any
// other failure std::runtime_error.
std::vector<uint8_t> XlsxWorkbookFile(const TXlsSheet& sheet);
