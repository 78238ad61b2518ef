// Reads a written workbook back with xlrd (Debian's /usr/bin/python3 and python3-xlrd,
// a reader nobody here wrote) through xls_dump.py, an .xlsx workbook with openpyxl and a
// .csv file with Python's csv module through sheet_dump.py, and compares it with the
// expected cells. Free of any test framework: every check gives the problems it found as
// texts, for GoogleTest (XlsReadBack.h) and Qt Test alike.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

namespace xlstest {

// The cell types of xlrd.
constexpr int XlCellText = 1;
constexpr int XlCellBlank = 6;

// What the dump script `script` (in tests/platform/core) printed for `path`; a reader
// failure adds to `problems`.
inline QJsonObject RunDumpScript(const char* script, const std::string& path,
                                 QStringList& problems) {
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(QM72TR_SOURCE_DIR "/tests/platform/core/") + QString::fromUtf8(script),
         QString::fromStdString(path)});
    if (!python.waitForFinished(120000))
        problems << QStringLiteral("%1 did not finish").arg(QString::fromUtf8(script));
    const QByteArray out = python.readAllStandardOutput();
    if (python.exitCode() != 0)
        problems << QStringLiteral("%1 failed on %2:\n%3")
                        .arg(QString::fromUtf8(script), QString::fromStdString(path),
                             QString::fromLocal8Bit(python.readAllStandardError()));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError)
        problems << error.errorString();
    return doc.object();
}

// What xlrd read, as xls_dump.py describes it; a reader failure adds to `problems`.
inline QJsonObject ReadBookJson(const std::string& path, QStringList& problems) {
    return RunDumpScript("xls_dump.py", path, problems);
}

// The one sheet of a workbook; what keeps it from being a BIFF8 workbook of one sheet
// that xlrd read without a warning adds to `problems`.
inline QJsonObject OnlySheetOf(const QJsonObject& book, QStringList& problems) {
    if (const int biff = book.value(QStringLiteral("biff_version")).toInt(); biff != 80)
        problems << QStringLiteral("BIFF version %1, expected 80").arg(biff);
    if (const QString log = book.value(QStringLiteral("log")).toString(); !log.isEmpty())
        problems << QStringLiteral("xlrd warned: ") + log;
    const QJsonObject records = book.value(QStringLiteral("records")).toObject();
    if (const int longest = records.value(QStringLiteral("max_length")).toInt(); longest > 8224)
        problems << QStringLiteral("a record of %1 bytes, more than 8224").arg(longest);
    if (const int trailing = records.value(QStringLiteral("trailing_bytes")).toInt())
        problems << QStringLiteral("%1 bytes after the last record").arg(trailing);
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    if (sheets.size() != 1)
        problems << QStringLiteral("%1 sheets, expected 1").arg(sheets.size());
    return sheets.isEmpty() ? QJsonObject() : sheets.first().toObject();
}

// The one sheet of an .xlsx workbook (openpyxl) or a .csv file (csv), as sheet_dump.py
// describes it; a reader failure, a warning, more than one sheet, and for a .csv file a
// missing byte order mark or anything but minimal quoting and CR LF line ends add to
// `problems`.
inline QJsonObject ReadOtherSheetJson(const std::string& path, QStringList& problems) {
    const QJsonObject book = RunDumpScript("sheet_dump.py", path, problems);
    if (const QString log = book.value(QStringLiteral("log")).toString(); !log.isEmpty())
        problems << QStringLiteral("the reader warned: ") + log;
    if (book.value(QStringLiteral("format")).toString() == QLatin1String("csv")) {
        if (!book.value(QStringLiteral("bom")).toBool())
            problems << QStringLiteral("no UTF-8 byte order mark");
        if (!book.value(QStringLiteral("canonical")).toBool())
            problems << QStringLiteral("not comma separated with minimal quoting and CR LF");
    }
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    if (sheets.size() != 1)
        problems << QStringLiteral("%1 sheets, expected 1").arg(sheets.size());
    return sheets.isEmpty() ? QJsonObject() : sheets.first().toObject();
}

// The one sheet of a file of any export format, by its extension: .xls through xlrd,
// .xlsx and .csv through sheet_dump.py.
inline QJsonObject ReadOnlySheetJson(const std::string& path, QStringList& problems) {
    const QString name = QString::fromStdString(path);
    if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return ReadOtherSheetJson(path, problems);
    return OnlySheetOf(ReadBookJson(path, problems), problems);
}

// Where the sheet differs from `rows` (the caption row first): every cell must hold the
// exact text in a text cell, an empty text as a blank cell. Stops after a few.
inline QStringList CellDifferences(const QJsonObject& sheet, const std::vector<QStringList>& rows) {
    const QJsonArray got = sheet.value(QStringLiteral("rows")).toArray();
    const QJsonObject types = sheet.value(QStringLiteral("types")).toObject();
    const int nrows = sheet.value(QStringLiteral("nrows")).toInt();
    if (size_t(nrows) != rows.size() || size_t(got.size()) != rows.size())
        return {QStringLiteral("%1 rows, expected %2").arg(nrows).arg(rows.size())};
    QStringList differences;
    for (size_t r = 0; r < rows.size() && differences.size() < 5; ++r) {
        const QJsonArray row = got.at(qsizetype(r)).toArray();
        if (row.size() != rows[r].size()) {
            differences << QStringLiteral("row %1 has %2 cells, expected %3")
                               .arg(r)
                               .arg(row.size())
                               .arg(rows[r].size());
            continue;
        }
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString key = QStringLiteral("%1,%2").arg(r).arg(c);
            const int type = types.value(key).toInt(XlCellText);
            const int wantType = rows[r][c].isEmpty() ? XlCellBlank : XlCellText;
            if (row.at(c).toString() != rows[r][c] || type != wantType)
                differences << QStringLiteral("cell %1,%2: got '%3' of type %4, expected '%5' "
                                              "of type %6")
                                   .arg(r)
                                   .arg(c)
                                   .arg(row.at(c).toString())
                                   .arg(type)
                                   .arg(rows[r][c])
                                   .arg(wantType);
        }
    }
    return differences;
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
