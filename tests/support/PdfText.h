// A PDF file read back by a reader nobody here wrote: Poppler's pdftotext with -layout,
// which keeps each printed line of a page on one line of text. For the tests of the
// printed lists.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdftest {

// The text of each page of `pdf`, in order; empty with `problem` set when pdftotext
// failed.
inline QStringList PdfPages(const QString& pdf, QString& problem) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(300000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        problem = QStringLiteral("pdftotext failed on %1: %2")
                      .arg(pdf, QString::fromUtf8(reader.readAllStandardError()));
        return {};
    }
    // A form feed ends every page.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// What Poppler's pdfinfo says of `pdf` (the page size, the page count...).
inline QString PdfInfo(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

// Whether `line` shows the non-empty `cells` left to right, each one whole: it starts at
// the line's start or after a blank and ends at the line's end or before a blank.
inline bool LineShows(const QString& line, const QStringList& cells) {
    qsizetype from = 0;
    for (const QString& cell : cells) {
        if (cell.isEmpty())
            continue;
        qsizetype at = from;
        for (;;) {
            at = line.indexOf(cell, at);
            if (at < 0)
                return false;
            const qsizetype end = at + cell.size();
            if ((at == 0 || line[at - 1].isSpace()) && (end == line.size() || line[end].isSpace()))
                break;
            ++at;
        }
        from = at + cell.size();
    }
    return true;
}

// The differences between the pages of a printed list and what they must show: on
// every page the caption row above its rows and "page n of m" (m the page count); the
// rows, each on a line of its own, in the order given. Empty when the pages show that.
inline QStringList PrintedListDifferences(const QStringList& pages, const QStringList& captions,
                                          const std::vector<QStringList>& rows,
                                          const QString& pageOf = QStringLiteral("page %1 of %2")) {
    QStringList problems;
    if (pages.isEmpty())
        return {QStringLiteral("no pages")};
    size_t next = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QLatin1Char('\n'));
        qsizetype captionLine = -1;
        for (qsizetype l = 0; l < lines.size() && captionLine < 0; ++l)
            if (LineShows(lines[l], captions))
                captionLine = l;
        if (captionLine < 0)
            problems << QStringLiteral("page %1: no caption row").arg(p + 1);
        const QString footer = pageOf.arg(p + 1).arg(pages.size());
        if (!pages[p].contains(footer))
            problems << QStringLiteral("page %1: no \"%2\"").arg(p + 1).arg(footer);
        for (qsizetype l = captionLine + 1; l < lines.size(); ++l)
            if (next < rows.size() && LineShows(lines[l], rows[next]))
                ++next;
    }
    if (next < rows.size())
        problems << QStringLiteral("row %1 of %2 not printed in its place: %3")
                        .arg(next + 1)
                        .arg(rows.size())
                        .arg(rows[next].join(QLatin1Char('|')));
    return problems;
}

} // namespace pdftest
