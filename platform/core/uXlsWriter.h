// An Excel 97-2003 workbook (".xls": BIFF8 records in the "Workbook" stream of an OLE2
// compound file) with one worksheet of text cells: the first row the captions, then one
// row per given row. Every non-empty cell is a text cell from the shared string table
// (SST with LABELSST), so spreadsheet programs keep "00123" or "11362-H-22000" as text;
// an empty text gives a blank cell. Column widths follow the longest text of each column.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// What one worksheet of a workbook holds.
struct TXlsSheet {
    QString Name;                  // 1 to 31 characters, none of []:*?/\, no ' at either end
    QStringList Captions;          // the first row
    std::vector<QStringList> Rows; // one sheet row each, after the captions
};

// What a BIFF8 worksheet can hold.
constexpr int XlsMaxRows = 65536;       // the caption row included
constexpr int XlsMaxColumns = 256;      // of the captions and of every row
constexpr int XlsMaxCellLength = 32767; // UTF-16 code units of one cell

// Writing a sheet to a file (in any of the formats of uSheetFile.h) failed: the message
// names the file and the reason.
class ESheetWriteError : public std::runtime_error {
public:
    ESheetWriteError(const std::string& message, const std::string& fileName);
    std::string FileName;
};

// Writing a workbook (.xls or .xlsx) failed.
class EXlsWriteError : public ESheetWriteError {
public:
    EXlsWriteError(const std::string& fileName, const std::string& reason);
};

// Raises std::invalid_argument for a sheet that a workbook of at most `maxRows` rows (the
// caption row included) and `maxColumns` columns cannot hold, for a cell text longer than
// XlsMaxCellLength, and for a sheet name that no workbook takes (empty, longer than 31
// characters, one of []:*?/\\ in it, ' at either end).
void CheckSheetLimits(const TXlsSheet& sheet, int maxRows, int maxColumns);

// The width of each column in characters, as the workbooks set it: room for the column's
// longest text (a surrogate pair counts once) and a margin of two, at most 255.
std::vector<int> SheetColumnChars(const TXlsSheet& sheet);

// The "Workbook" stream: the BIFF8 records of the globals and of the one worksheet.
// A sheet beyond the limits above or with an invalid name raises std::invalid_argument.
std::vector<uint8_t> XlsWorkbookStream(const TXlsSheet& sheet);

// The whole .xls file: the workbook stream inside a compound file.
std::vector<uint8_t> XlsWorkbookFile(const TXlsSheet& sheet);

// Writes the workbook to `fileName` (a path in the system's 8-bit encoding, replaced
// when it exists). The file is written under a temporary name in the same folder and
// renamed at the end, so a failure leaves neither a half-written file nor the temporary
// behind, and an existing file of that name untouched. Any failure, also a sheet the
// format cannot hold, raises EXlsWriteError.
void WriteXlsWorkbook(const std::string& fileName, const TXlsSheet& sheet);
