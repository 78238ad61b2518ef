// A list written out as a file (.xls, .xlsx or .csv): the captions and cell texts come
// from uListCells, the file from the writers of uSheetFile.h. Qt Core only; part of the
// listcells library.
#pragma once

#include "uListCells.h"
#include "uSheetFile.h"

#include <QStringList>

#include <span>
#include <string>
#include <vector>

// The built-in captions of a list, in column order.
QStringList ListCaptions(TTable kind);

// The texts a row shows for its held values (as ListRowValues gives them, or as the
// window's list holds them), in column order.
QStringList ListRowTexts(TTable kind, const std::vector<QVariant>& values);

// The worksheet's name for a list in the current language ("Channel List", "TP List", ...).
QString ListSheetName(TTable kind);
// `text` as a workbook takes it as a sheet name: characters a sheet name cannot hold
// become blanks, at most 31 characters; `fallback` when nothing is left.
QString WorkbookSheetName(const QString& text, const QString& fallback);

// Table indices 0 to the list's counter - 1: a list shown in table order.
std::vector<int> ListTableOrder(const TDatabase& db, TTable kind);

// The worksheet of a list as the tables give it now: the built-in captions, then the
// rows `shownRows` (table indices, in the order shown). A row index outside the used
// part of the table raises std::out_of_range.
TXlsSheet ListSheet(const TDatabase& db, TTable kind, std::span<const int> shownRows);

// Writes ListSheet(kind, shownRows) to `fileName` in the format of its extension
// (SheetFormatOfFile: .xlsx, .csv, else .xls); failures raise ESheetWriteError (a row
// index outside the table too), and no file is written then.
void WriteListFile(const TDatabase& db, const std::string& fileName, TTable kind,
                   std::span<const int> shownRows);
