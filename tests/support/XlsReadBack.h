// The workbook read-back of XlsReadBackCore.h for GoogleTest: every problem found is a
// test failure. Shared by the writer tests and the export tests.
#pragma once

#include "XlsReadBackCore.h"

#include <gtest/gtest.h>

namespace xlstest {

inline void AddFailures(const QStringList& problems) {
    for (const QString& problem : problems)
        ADD_FAILURE() << problem.toStdString();
}

// What xlrd read, as xls_dump.py describes it. A reader failure fails the calling test.
inline QJsonObject ReadBack(const std::string& path) {
    QStringList problems;
    QJsonObject book = ReadBookJson(path, problems);
    AddFailures(problems);
    return book;
}

// The one sheet of a workbook xlrd read without a warning, as BIFF8.
inline QJsonObject OnlySheet(const QJsonObject& book) {
    QStringList problems;
    QJsonObject sheet = OnlySheetOf(book, problems);
    AddFailures(problems);
    return sheet;
}

// The one sheet of a file of any export format (ReadOnlySheetJson); every problem found
// fails the calling test.
inline QJsonObject ReadOnlySheet(const std::string& path) {
    QStringList problems;
    QJsonObject sheet = ReadOnlySheetJson(path, problems);
    AddFailures(problems);
    return sheet;
}

// Every cell as expected: the exact text in a text cell, an empty text as a blank cell;
// `rows` holds the caption row first. Stops after a few differences.
inline void ExpectCells(const QJsonObject& sheet, const std::vector<QStringList>& rows) {
    AddFailures(CellDifferences(sheet, rows));
}

} // namespace xlstest
