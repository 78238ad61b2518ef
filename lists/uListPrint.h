// A sheet of texts (a list as shown, or as the tables give it) laid out on pages: a
// header with the list's name, the database's file name and the filter, the caption row
// at the top of every page, the rows, and a footer with the date and "page n of m". The
// same pages go to the print preview (a QPrinter) and to a PDF file (QPdfWriter): Qt Gui,
// no widgets, so qm72tr-cli writes the same PDF as the window program.
//
// The columns take the widths their longest text needs at the normal type size. When they
// do not fit across the page the type gets smaller, down to a floor; below that the widest
// columns are narrowed and the texts that no longer fit end in "…". The fonts are
// embedded in the PDF (Calibri or its metric twin Carlito, which carry Latin, Turkish,
// German, Greek and Cyrillic letters; a text with letters of other scripts takes them
// from another font). A row's cells are painted as one run of glyphs, letter by letter,
// where their letters allow it, which keeps the PDF of a full Channel List quick.
#pragma once

#include "uListCells.h"
#include "uXlsWriter.h"

#include <QDate>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QGuiApplication;
class QPagedPaintDevice;
class QPainter;

// What the pages print around the table.
struct TPrintHeading {
    QString Title;    // the list's name ("Channel List")
    QString Database; // the database's file name; empty: none is printed
    QString Filter;   // the list's filter in words; empty: the list is not filtered
    QDate Date;       // printed in the footer
    // How each column's texts sit in their cells, in column order; a column without an
    // entry is left-aligned.
    std::vector<TCellAlign> Align;
};

// The alignment of the columns of a list, in column order.
std::vector<TCellAlign> ListColumnAlignment(TTable kind);

// The heading of a list of the tables in table order, as qm72tr-cli prints it: the
// list's name, the database file's name (without its folder), today's date.
TPrintHeading ListHeading(TTable kind, const QString& databaseFile);

// The page layout a list is printed on: `size` with the program's margins, in
// `orientation`.
QPageLayout ListPageLayout(const QPageSize& size, QPageLayout::Orientation orientation);

// Portrait when the sheet's columns fit across a portrait page of `size` at the normal
// type size, landscape when they do not.
QPageLayout::Orientation FittingOrientation(const TXlsSheet& sheet, const QPageSize& size);

// A4, or Letter where the locale in force measures in US units.
QPageSize DefaultPrintPageSize();

// The pieces of a printed page, for other printed documents of the program (the job card
// of a site): every length in points, every painter's device of a page's paint rectangle
// at its origin, `scale` its device pixels a point (PrintScale).

// One sheet's caption row and rows as a table across `across` points: the columns take
// the widths their texts need, the type shrinks down to a floor when they do not fit,
// then the widest columns are cut. Keeps a reference to the sheet.
class TPrintTable {
public:
    TPrintTable(const TXlsSheet& sheet, std::vector<TCellAlign> align, double across);
    ~TPrintTable();
    TPrintTable(const TPrintTable&) = delete;
    TPrintTable& operator=(const TPrintTable&) = delete;

    double RowHeight() const; // the caption row's too
    double PointSize() const;
    bool TextsWhole() const;
    size_t RowCount() const;
    // Paints the caption row with its top at `top`, the rows `first` to `end` (not
    // included) below it, `left` points from the left edge; gives the bottom.
    double Paint(QPainter& painter, double scale, double left, double top, size_t first,
                 size_t end) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> I;
};

// The type the pages print in (Calibri or Carlito, embedded), `points` large.
QFont PrintPointFont(double points, bool bold = false);
// A text's width in `font`, and the text shortened with "…" to `room`.
double PrintTextWidth(const QFont& font, const QString& text);
QString PrintElidedText(const QFont& font, const QString& text, double room);
// Device pixels a point of the painter's device.
double PrintScale(const QPainter& painter);
// The room the header (title, database, filter) and the footer take.
double PrintHeaderHeight(const TPrintHeading& heading);
double PrintFooterHeight();
// The header and the footer ("page n of m", n = page + 1) of a page of `pageSize`.
void PaintPageFrame(QPainter& painter, double scale, const TPrintHeading& heading, QSizeF pageSize,
                    int page, int pages);

// Paints `pages` pages on `device` with `paintPage(painter, page)`, a new page before each
// but the first. False when the device cannot be painted on.
bool PaintAllPages(QPagedPaintDevice& device, int pages,
                   const std::function<void(QPainter&, int)>& paintPage);

// The pages of one sheet on one page layout. Keeps a reference to the sheet and the
// heading, which must outlive it.
class TSheetPages {
public:
    TSheetPages(const TXlsSheet& sheet, const TPrintHeading& heading, const QPageLayout& layout);
    ~TSheetPages();
    TSheetPages(const TSheetPages&) = delete;
    TSheetPages& operator=(const TSheetPages&) = delete;

    int PageCount() const;
    // Rows on each full page (the last page may hold fewer).
    int RowsPerPage() const;
    // The type size of the table, in points.
    double PointSize() const;
    // Whether every text is printed whole (no column had to be narrowed below its text).
    bool TextsWhole() const;

    // Paints page `page` (0-based) with `painter`, whose device has this layout's paint
    // rectangle at its origin.
    void PaintPage(QPainter& painter, int page) const;
    // Paints every page on `device` (a QPrinter, a QPdfWriter), whose page layout this
    // must be, starting a new page after each but the last. The painter is ended when
    // it returns. False when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;

private:
    struct TLayout;
    std::unique_ptr<TLayout> L;
};

// A PDF made in memory on `layout`, titled `title`, its pages painted by `paint` (false:
// the device could not be painted on, which raises std::runtime_error).
std::vector<uint8_t> PdfInMemory(const QPageLayout& layout, const QString& title,
                                 const std::function<bool(QPagedPaintDevice&)>& paint);

// The PDF file of `sheet` on `layout`, made in memory.
std::vector<uint8_t> SheetPdf(const TXlsSheet& sheet, const TPrintHeading& heading,
                              const QPageLayout& layout);

// Writes SheetPdf to `fileName` (a path in the system's 8-bit encoding) through the safe
// writer: a failure leaves no half-written file and an existing one untouched, and
// raises ESheetWriteError naming the file.
void WriteSheetPdf(const std::string& fileName, const TXlsSheet& sheet,
                   const TPrintHeading& heading, const QPageLayout& layout);

// Whether `fileName`'s extension is ".pdf", without regard to case (only the last part
// of the path counts).
bool IsPdfFileName(const QString& fileName);

// The PDF of a list of the tables, the rows `shownRows` (table indices) in that order,
// as WriteListFile takes them, on `size` in the orientation its columns fit. A row index
// outside the table raises ESheetWriteError, and nothing is written then.
void WriteListPdf(const TDatabase& db, const std::string& fileName, TTable kind,
                  std::span<const int> shownRows, const TPrintHeading& heading,
                  const QPageSize& size);

// Fonts need a QGuiApplication. A program without an application object (qm72tr-cli, the
// benchmarks) makes one of these for its printing: it makes a QGuiApplication on the
// offscreen platform, whatever QT_QPA_PLATFORM says (no display is needed), and removes
// it again at its end; while it lives, Qt's notes other than fatal ones are not printed.
// Where an application object exists already it does nothing.
class TPrintingApplication {
public:
    TPrintingApplication();
    ~TPrintingApplication();
    TPrintingApplication(const TPrintingApplication&) = delete;
    TPrintingApplication& operator=(const TPrintingApplication&) = delete;

private:
    int Argc = 3;
    char* Argv[4] = {};
    std::unique_ptr<QGuiApplication> App;
};
