// Reads a written workbook back with xlrd (Debian's /usr/bin/python3 and python3-xlrd,
// a reader nobody here wrote) through xls_dump.py, and compares it with the expected
// cells. Shared by the writer tests and the export tests.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace xlstest {

// The cell types of xlrd.
constexpr int XlCellText = 1;
constexpr int XlCellBlank = 6;

// What xlrd read, as xls_dump.py describes it. A reader failure fails the calling test.
inline QJsonObject ReadBack(const std::string& path) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(QM72TR_SOURCE_DIR "/tests/platform/core/xls_dump.py"),
                  QString::fromStdString(path)});
    EXPECT_TRUE(python.waitForFinished(120000)) << "xlrd did not finish";
    const QByteArray out = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << "xlrd failed on " << path << ":\n"
                                    << python.readAllStandardError().toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// The one sheet of a workbook xlrd read without a warning, as BIFF8.
inline QJsonObject OnlySheet(const QJsonObject& book) {
    EXPECT_EQ(book.value(QStringLiteral("biff_version")).toInt(), 80);
    EXPECT_EQ(book.value(QStringLiteral("log")).toString().toStdString(), "");
    const QJsonObject records = book.value(QStringLiteral("records")).toObject();
    EXPECT_LE(records.value(QStringLiteral("max_length")).toInt(), 8224);
    EXPECT_EQ(records.value(QStringLiteral("trailing_bytes")).toInt(), 0);
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    EXPECT_EQ(sheets.size(), 1);
    return sheets.isEmpty() ? QJsonObject() : sheets.first().toObject();
}

// Every cell as expected: the exact text in a text cell, an empty text as a blank cell;
// `rows` holds the caption row first. Stops after a few differences.
inline void ExpectCells(const QJsonObject& sheet, const std::vector<QStringList>& rows) {
    const QJsonArray got = sheet.value(QStringLiteral("rows")).toArray();
    const QJsonObject types = sheet.value(QStringLiteral("types")).toObject();
    ASSERT_EQ(size_t(sheet.value(QStringLiteral("nrows")).toInt()), rows.size());
    ASSERT_EQ(size_t(got.size()), rows.size());
    int differences = 0;
    for (size_t r = 0; r < rows.size() && differences < 5; ++r) {
        const QJsonArray row = got.at(qsizetype(r)).toArray();
        if (row.size() != rows[r].size()) {
            ADD_FAILURE() << "row " << r << " has " << row.size() << " cells, expected "
                          << rows[r].size();
            ++differences;
            continue;
        }
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString key = QStringLiteral("%1,%2").arg(r).arg(c);
            const int type = types.value(key).toInt(XlCellText);
            const int wantType = rows[r][c].isEmpty() ? XlCellBlank : XlCellText;
            if (row.at(c).toString() != rows[r][c] || type != wantType) {
                ADD_FAILURE() << "cell " << r << "," << c << ": got '"
                              << row.at(c).toString().toStdString() << "' of type " << type
                              << ", expected '" << rows[r][c].toStdString() << "' of type "
                              << wantType;
                ++differences;
            }
        }
    }
}

// A row of texts written in UTF-8.
inline QStringList Strings(std::initializer_list<const char*> utf8) {
    QStringList out;
    for (const char* s : utf8)
        out.append(QString::fromUtf8(s));
    return out;
}

// The captions followed by the rows.
inline std::vector<QStringList> WithCaptions(const QStringList& captions,
                                             const std::vector<QStringList>& rows) {
    std::vector<QStringList> all{captions};
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
}

} // namespace xlstest
