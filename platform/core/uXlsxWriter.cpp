#include "uXlsxWriter.h"

#include "uFileIO.h"
#include "uSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

// Closes (and so frees) a workbook that was not closed on the way to its end.
struct TWorkbookCloser {
    void operator()(lxw_workbook* book) const { workbook_close(book); }
};
using TWorkbook = std::unique_ptr<lxw_workbook, TWorkbookCloser>;

void Check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// The text of a string cell as the file holds it. A reader turns "_xHHHH_" into the
// character HHHH (that is how control characters are stored), so such a sequence in the
// text itself keeps its "_" as "_x005F_".
QByteArray CellText(const QString& text) {
    if (!text.contains(QLatin1Char('_')))
        return text.toUtf8();
    static const QRegularExpression Escape(QStringLiteral("_(?=[xX][0-9A-Fa-f]{4}_)"));
    QString escaped = text;
    escaped.replace(Escape, QStringLiteral("_x005F_"));
    return escaped.toUtf8();
}

void WriteRow(lxw_worksheet* sheet, int row, const QStringList& texts) {
    for (qsizetype c = 0; c < texts.size(); ++c) {
        if (texts[c].isEmpty())
            continue;
        Check(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c),
                                     CellText(texts[c]).constData(), nullptr),
              "writing a cell");
    }
}

// The workbook's scratch folders in the temporary folder: "qm72tr-xlsx-<pid>-XXXXXX".
const QString ScratchStart = QStringLiteral("qm72tr-xlsx-");

// Removes the scratch folders that exports killed on the way left behind: those of a
// process that is gone, of the user's own, never through a link.
void RemoveScratchOfGoneProcesses() {
    const QDir temp(QDir::tempPath());
    const QFileInfoList folders = temp.entryInfoList({ScratchStart + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& info : folders) {
        const QString rest = info.fileName().mid(ScratchStart.size());
        bool number = false;
        const long pid = rest.section(QLatin1Char('-'), 0, 0).toLong(&number);
        if (number && pid > 0 && pid != long(::getpid()) && ProcessIsGone(pid) &&
            info.ownerId() == ::geteuid())
            QDir(info.filePath()).removeRecursively();
    }
}

} // namespace

std::vector<uint8_t> XlsxWorkbookFile(const TXlsSheet& sheet) {
    CheckSheetLimits(sheet, XlsxMaxRows, XlsxMaxColumns);
    // Named after the process, so that the next export removes what a killed one left.
    RemoveScratchOfGoneProcesses();
    const QTemporaryDir folder(QDir::tempPath() + QLatin1Char('/') + ScratchStart +
                               QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("cannot make a temporary folder: " +
                                 folder.errorString().toStdString());
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("sheet.xlsx")));
    QByteArray tmpdir = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data(); // the library's own scratch files go there as well
    // Each row goes to the file as it is written, its strings inline: less than half the
    // time of a shared string table, and the memory of one row.
    options.constant_memory = LXW_TRUE;
    TWorkbook book(workbook_new_opt(path.constData(), &options));
    if (!book)
        throw std::runtime_error("cannot start the workbook");
    lxw_worksheet* worksheet = workbook_add_worksheet(book.get(), sheet.Name.toUtf8().constData());
    if (!worksheet)
        throw std::runtime_error("cannot add the worksheet");
    const std::vector<int> widths = SheetColumnChars(sheet);
    for (size_t c = 0; c < widths.size(); ++c)
        Check(
            worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), double(widths[c]), nullptr),
            "setting a column width");
    WriteRow(worksheet, 0, sheet.Captions);
    for (size_t r = 0; r < sheet.Rows.size(); ++r)
        WriteRow(worksheet, int(r) + 1, sheet.Rows[r]);
    // The workbook is put together in the temporary folder: a failure there names that
    // folder, and a full disk says so in the run-time library's words rather than the
    // zip library's "Zip generic error".
    errno = 0;
    const lxw_error closed = workbook_close(book.release());
    const int err = errno;
    if (closed != LXW_NO_ERROR) {
        const std::string where =
            "writing the workbook in the temporary folder " + tmpdir.toStdString() + ": ";
        if (err == ENOSPC || err == EDQUOT)
            throw EInOutError(IOErrDiskFull, where + InOutErrorFromErrno(err).what());
        Check(closed, where.substr(0, where.size() - 2).c_str());
    }
    return ReadWholeFile(path.toStdString());
}
