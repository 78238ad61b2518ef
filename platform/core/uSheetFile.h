// A sheet of texts (TXlsSheet: a name, a caption row, rows of cell texts) as a file or
// as clipboard text. One writer per format, chosen by the file's extension:
//   .xls   Excel 97-2003 workbook (uXlsWriter.h)
//   .xlsx  Excel workbook, Office Open XML (uXlsxWriter.h)
//   .csv   UTF-8 with a byte order mark, comma separated, fields quoted as RFC 4180
//          says (a field with a comma, a quote or a line break is put in quotes, and a
//          quote in it doubled), CR LF after every row
// The export of the main window, its clipboard copy and qm72tr-cli all go through here.
#pragma once

#include "uXlsWriter.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QMimeData;

enum class TSheetFormat { Xls, Xlsx, Csv };

// The format of a file name's extension, without regard to case: ".xlsx" and ".csv" their
// formats, any other name (".xls", another extension, none) the .xls workbook. Only the
// last part of the path counts.
TSheetFormat SheetFormatOfFile(const QString& fileName);

// "xls", "xlsx" or "csv".
QString SheetFormatExtension(TSheetFormat format);

// The .csv file: the byte order mark, then every row.
std::vector<uint8_t> CsvFile(const TXlsSheet& sheet);

// The whole file in `format`. Failures raise what the format's writer raises.
std::vector<uint8_t> SheetFileBytes(const TXlsSheet& sheet, TSheetFormat format);

// Writes the sheet to `fileName` (a path in the system's 8-bit encoding) in `format`,
// replacing a file of that name. Written under a temporary name beside it and renamed at
// the end: a failure leaves no half-written file behind and an existing file untouched.
// Any failure raises ESheetWriteError naming the file (EXlsWriteError for the workbooks).
void WriteSheetFile(const std::string& fileName, const TXlsSheet& sheet, TSheetFormat format);

// Raises the error WriteSheetFile raises for `fileName` in `format` ("Cannot write the
// workbook ..." for the workbooks, "Cannot write the file ..." for .csv).
[[noreturn]] void ThrowSheetWriteError(const std::string& fileName, TSheetFormat format,
                                       const std::string& reason);

// The rows as tab-separated text, for the clipboard: the captions first, fields quoted
// as in the .csv file (with a tab where the file has a comma), a line feed after each row.
QString SheetTabText(const TXlsSheet& sheet);

// The rows as an HTML table, for programs that paste rich text: the captions as header
// cells, every text escaped.
QString SheetHtml(const TXlsSheet& sheet);

// Clipboard data of the sheet: text/plain as SheetTabText, text/html as SheetHtml.
QMimeData* SheetMimeData(const TXlsSheet& sheet);
