/*
 * Turns a TXlsSheet into file bytes or clipboard content. SheetFormatOfFile picks a format from a
 * name's extension. SheetFileBytes hands the sheet to the .xlsx, .csv or .xls builder.
 * WriteSheetFile stores those bytes through SafeWriteFile, or leaves .xls to WriteXlsWorkbook, and
 * turns any failure into the format's error via ThrowSheetWriteError. The .csv file and the
 * clipboard's tab text share DelimitedUtf8, which differs between them only in separator and line
 * end.
 */
#include "uSheetFile.h"

#include "uSafeFile.h"
#include "uXlsxWriter.h"

#include <QMimeData>

namespace {

// A field needs quotes when it holds the separator, a quote, a CR or a LF: with ',' the text "a,b"
// does, "a b" does not.
bool NeedsQuotes(const QString& text, QChar separator) {
    for (QChar c : text)
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    return false;
}

// Every row, each field quoted where it needs it, `lineEnd` after each row.
QByteArray DelimitedUtf8(const TXlsSheet& sheet, char separator, const char* lineEnd) {
    QByteArray out;
    auto appendRow = [&](const QStringList& row) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += separator;
            const QString& text = row[c];
            if (NeedsQuotes(text, QLatin1Char(separator))) {
                QString quoted = text;
                // Inner quotes are doubled before the field is wrapped, so say "hi" becomes "say
                // ""hi""".
                quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                out += '"' + quoted.toUtf8() + '"';
            } else {
                out += text.toUtf8();
            }
        }
        // Every row, the captions included and even an empty one, ends with lineEnd, so a sheet
        // with no captions and no rows still gives one line end.
        out += lineEnd;
    };
    appendRow(sheet.Captions);
    for (const QStringList& row : sheet.Rows)
        appendRow(row);
    return out;
}

// The one place that puts the bytes of a .xlsx or .csv file on disk.
void WriteSheetBytes(const std::string& fileName, std::span<const uint8_t> bytes) {
    SafeWriteFile(fileName, bytes);
}

} // namespace

TSheetFormat SheetFormatOfFile(const QString& fileName) {
    // Only the part after the last '/' is searched, so a dot in a folder name never counts:
    // "v1.2/data" has no extension.
    const QStringView name = QStringView(fileName).mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    // A dot that is the name's first character starts no extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name like ".csv" gives dot 0, so it has no extension and falls through to Xls.
    const QStringView extension = dot > 0 ? name.mid(dot + 1) : QStringView();
    for (TSheetFormat format : {TSheetFormat::Xlsx, TSheetFormat::Csv})
        if (extension.compare(SheetFormatExtension(format), Qt::CaseInsensitive) == 0)
            return format;
    return TSheetFormat::Xls;
}

QString SheetFormatExtension(TSheetFormat format) {
    switch (format) {
    case TSheetFormat::Xlsx:
        return QStringLiteral("xlsx");
    case TSheetFormat::Csv:
        return QStringLiteral("csv");
    case TSheetFormat::Xls:
        break;
    }
    return QStringLiteral("xls");
}

std::vector<uint8_t> CsvFile(const TXlsSheet& sheet) {
    // The UTF-8 byte order mark comes first, then comma-separated rows, each ending in CR LF.
    const QByteArray file = QByteArrayLiteral("\xEF\xBB\xBF") + DelimitedUtf8(sheet, ',', "\r\n");
    return std::vector<uint8_t>(file.begin(), file.end());
}

std::vector<uint8_t> SheetFileBytes(const TXlsSheet& sheet, TSheetFormat format) {
    switch (format) {
    case TSheetFormat::Xlsx:
        return XlsxWorkbookFile(sheet);
    case TSheetFormat::Csv:
        return CsvFile(sheet);
    case TSheetFormat::Xls:
        break;
    }
    return XlsWorkbookFile(sheet);
}

void WriteSheetFile(const std::string& fileName, const TXlsSheet& sheet, TSheetFormat format) {
    // WriteXlsWorkbook does its own safe write and raises EXlsWriteError itself, so .xls bypasses
    // the catch below.
    if (format == TSheetFormat::Xls) {
        WriteXlsWorkbook(fileName, sheet);
        return;
    }
    try {
        WriteSheetBytes(fileName, SheetFileBytes(sheet, format));
    } catch (const std::exception& e) {
        // Any failure in building or writing, an invalid sheet included, is rethrown as the
        // format's error, with the original message as the reason.
        ThrowSheetWriteError(fileName, format, e.what());
    }
}

void ThrowSheetWriteError(const std::string& fileName, TSheetFormat format,
                          const std::string& reason) {
    // Xlsx gets EXlsWriteError, like the .xls path; only Csv gets the plain ESheetWriteError.
    if (format != TSheetFormat::Csv)
        throw EXlsWriteError(fileName, reason);
    throw ESheetWriteError("Cannot write the file \"" + fileName + "\": " + reason, fileName);
}

QString SheetTabText(const TXlsSheet& sheet) {
    // The quoting is the same as in .csv, but with tabs and bare line feeds, and the UTF-8 is
    // decoded back into a QString.
    return QString::fromUtf8(DelimitedUtf8(sheet, '\t', "\n"));
}

QString SheetHtml(const TXlsSheet& sheet) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    // The cell tag is "th" for the caption row and "td" for data rows.
    auto appendRow = [&html](const QStringList& row, QLatin1String cell) {
        html += QLatin1String("<tr>");
        for (const QString& text : row)
            html += QLatin1Char('<') + cell + QLatin1Char('>') + text.toHtmlEscaped() +
                    QLatin1String("</") + cell + QLatin1Char('>');
        html += QLatin1String("</tr>\n");
    };
    appendRow(sheet.Captions, QLatin1String("th"));
    for (const QStringList& row : sheet.Rows)
        appendRow(row, QLatin1String("td"));
    html += QLatin1String("</table></body></html>\n");
    return html;
}

QMimeData* SheetMimeData(const TXlsSheet& sheet) {
    // The object is allocated here and returned to the caller with both the plain text and the
    // HTML set.
    auto* data = new QMimeData;
    data->setText(SheetTabText(sheet));
    data->setHtml(SheetHtml(sheet));
    return data;
}
