#include "uListPrint.h"

#include "uLangConsts.h"
#include "uListExport.h"
#include "uSafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

// Type sizes in points: the table's normal size and the smallest it is shrunk to, the
// list's name, the header's and footer's lines.
constexpr double NormalPoints = 9.0;
constexpr double SmallestPoints = 7.0;
constexpr double TitlePoints = 13.0;
constexpr double NotePoints = 8.0;
// A cell's padding on either side and a row's height, in ems of the table's type.
constexpr double Padding = 0.35;
constexpr double RowEms = 1.5;
// The size the texts are measured at, in pixels; every width scales from it.
constexpr int MeasurePixels = 100;
constexpr double PageMarginMm = 12.0;

QFont PrintFont(bool bold = false) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Calibri"), QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false); // widths of texts are the sums of their letters'
    // No ligatures either: "fi" or "ti" set as one glyph would read as a gap in the text a
    // PDF reader copies or searches.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(bold);
    return font;
}

QFont MeasureFont(bool bold = false) {
    QFont font = PrintFont(bold);
    font.setPixelSize(MeasurePixels);
    return font;
}

QFont PointFont(double points, bool bold = false) {
    QFont font = PrintFont(bold);
    font.setPointSizeF(points);
    return font;
}

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// The glyphs of one font for the letters of the scripts written left to right without
// joining (up to U+058F: Latin, Greek, Cyrillic, Armenian), looked up once: a cell of
// such letters is set letter by letter, its width the sum of their advances, with no
// shaping; that is what a list's cells need, and the PDF of ten thousand rows is made in
// a fraction of the time. A text with another character, a combining mark or a letter
// the font lacks is measured and painted by Qt's text layout (shaping, other fonts).
class TLetters {
public:
    explicit TLetters(const QFont& font) : Raw(QRawFont::fromFont(font)) {
        std::vector<QChar> chars;
        for (char16_t c = 0; c < LetterEnd; ++c)
            chars.push_back(QChar(c));
        std::vector<quint32> glyphs(chars.size());
        std::vector<QPointF> advances(chars.size());
        int count = int(glyphs.size());
        if (!Raw.isValid() ||
            !Raw.glyphIndexesForChars(chars.data(), int(chars.size()), glyphs.data(), &count) ||
            count != int(chars.size()) ||
            !Raw.advancesForGlyphIndexes(glyphs.data(), advances.data(), count,
                                         QRawFont::UseDesignMetrics))
            return;
        for (size_t c = 0; c < chars.size(); ++c) {
            const bool combining = c >= 0x300 && c < 0x370;
            if (glyphs[c] != 0 && c >= 0x20 && !combining)
                Known[c] = {glyphs[c], float(advances[c].x())};
        }
    }

    // The width of `text` at the font's size; false when it is not set letter by letter.
    bool Width(const QString& text, double& width) const {
        double sum = 0;
        for (QChar c : text) {
            if (c.unicode() >= LetterEnd || Known[c.unicode()].Glyph == 0)
                return false;
            sum += Known[c.unicode()].Advance;
        }
        width = sum;
        return true;
    }

    // Appends the glyphs of `text` with their positions, the first at `x`, `y` (device
    // pixels), `scale` device pixels a pixel of the font's size. Each glyph sits on a
    // whole device pixel (a 600th of an inch for the PDF): the PDF writer then writes short
    // whole numbers, which makes the file smaller and quicker to compress. False, and
    // nothing appended, when the text is not set letter by letter.
    bool Append(const QString& text, double x, double y, double scale, QList<quint32>& glyphs,
                QList<QPointF>& positions) const {
        for (QChar c : text)
            if (c.unicode() >= LetterEnd || Known[c.unicode()].Glyph == 0)
                return false;
        for (QChar c : text) {
            const TLetter& letter = Known[c.unicode()];
            if (c != QLatin1Char(' ')) { // a blank is its room alone
                glyphs.append(letter.Glyph);
                positions.append(QPointF(std::round(x), std::round(y)));
            }
            x += letter.Advance * scale;
        }
        return true;
    }

    QRawFont Raw;

private:
    static constexpr char16_t LetterEnd = 0x590;
    struct TLetter {
        quint32 Glyph = 0;
        float Advance = 0;
    };
    std::array<TLetter, LetterEnd> Known{};
};

// The widths of a sheet's texts at MeasurePixels: the captions in bold, every cell.
struct TMeasured {
    std::vector<double> Caption;
    std::vector<float> Cells; // row-major, Columns a row
    std::vector<double> Widest;
    int Columns = 0;
};

TMeasured Measure(const TXlsSheet& sheet, const TLetters& letters) {
    TMeasured m;
    m.Columns = int(sheet.Captions.size());
    for (const QStringList& row : sheet.Rows)
        m.Columns = std::max(m.Columns, int(row.size()));
    const QFontMetricsF plain(MeasureFont()), bold(MeasureFont(true));
    m.Caption.assign(size_t(m.Columns), 0.0);
    for (int c = 0; c < int(sheet.Captions.size()); ++c)
        m.Caption[size_t(c)] = bold.horizontalAdvance(sheet.Captions[c]);
    m.Widest = m.Caption;
    m.Cells.assign(sheet.Rows.size() * size_t(m.Columns), 0.0f);
    for (size_t r = 0; r < sheet.Rows.size(); ++r) {
        const QStringList& row = sheet.Rows[r];
        float* cells = m.Cells.data() + r * size_t(m.Columns);
        for (int c = 0; c < int(row.size()); ++c) {
            const QString& text = row[c];
            double width = 0;
            if (!text.isEmpty() && !letters.Width(text, width))
                width = plain.horizontalAdvance(text);
            cells[c] = float(width);
            m.Widest[size_t(c)] = std::max(m.Widest[size_t(c)], width);
        }
    }
    return m;
}

TMeasured Measure(const TXlsSheet& sheet) {
    return Measure(sheet, TLetters(MeasureFont()));
}

// The width, in points, the columns need at `points` to show every text whole.
double NaturalWidth(const TMeasured& m, int column, double points) {
    return m.Widest[size_t(column)] * points / MeasurePixels + 2 * Padding * points;
}

double NaturalTotal(const TMeasured& m, double points) {
    double total = 0;
    for (int c = 0; c < m.Columns; ++c)
        total += NaturalWidth(m, c, points);
    return total;
}

} // namespace

std::vector<TCellAlign> ListColumnAlignment(TTable kind) {
    std::vector<TCellAlign> align;
    for (const TListColumn& column : ListColumns(kind))
        align.push_back(column.Align);
    return align;
}

TPrintHeading ListHeading(TTable kind, const QString& databaseFile) {
    TPrintHeading heading;
    heading.Title = ListSheetName(kind);
    heading.Database = QFileInfo(databaseFile).fileName();
    heading.Date = QDate::currentDate();
    heading.Align = ListColumnAlignment(kind);
    return heading;
}

QPageLayout ListPageLayout(const QPageSize& size, QPageLayout::Orientation orientation) {
    return QPageLayout(size, orientation,
                       QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                       QPageLayout::Millimeter);
}

QPageLayout::Orientation FittingOrientation(const TXlsSheet& sheet, const QPageSize& size) {
    const double across =
        ListPageLayout(size, QPageLayout::Portrait).paintRect(QPageLayout::Point).width();
    return NaturalTotal(Measure(sheet), NormalPoints) <= across ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape;
}

QPageSize DefaultPrintPageSize() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

// ---------------------------------------------------------------------------------
// A table's columns, in points from the table's left edge

struct TPrintTable::TImpl {
    const TXlsSheet& Sheet;
    std::vector<TCellAlign> Align;
    double Across; // the width the table may take
    TLetters Letters;
    TMeasured Measured;
    double Points = NormalPoints;
    std::vector<double> Left, Width; // of each column
    bool Whole = true;
    double Row = 0; // a row's height
    QFont Plain, Bold;
    double Ascent = 0, Descent = 0; // of the table's type

    TImpl(const TXlsSheet& sheet, std::vector<TCellAlign> align, double across)
        : Sheet(sheet), Align(std::move(align)), Across(across), Letters(MeasureFont()),
          Measured(Measure(sheet, Letters)) {
        FitColumns();
        Plain = PointFont(Points);
        Bold = PointFont(Points, true);
        const QFontMetricsF measure(MeasureFont());
        Ascent = measure.ascent() * Points / MeasurePixels;
        Descent = measure.descent() * Points / MeasurePixels;
        Row = RowEms * Points;
    }

    void FitColumns() {
        const int n = Measured.Columns;
        const double across = Across;
        Points = NormalPoints;
        double total = NaturalTotal(Measured, Points);
        if (total > across) // the type shrinks with the widths, down to its floor
            Points = std::max(SmallestPoints, NormalPoints * across / total * 0.999);
        std::vector<double> natural(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c)
            natural[size_t(c)] = NaturalWidth(Measured, c, Points);
        total = std::accumulate(natural.begin(), natural.end(), 0.0);
        Width = natural;
        if (total <= across) {
            // Room to spare: every column gets its share of it.
            if (total > 0)
                for (double& w : Width)
                    w *= across / total;
        } else {
            // Still too wide at the smallest type: the widest columns are cut to one
            // width, so that the narrow ones keep their texts whole.
            std::vector<double> sorted = natural;
            std::sort(sorted.begin(), sorted.end());
            double cut = across / n, before = 0;
            for (int i = 0; i < n; ++i) {
                const double level = (across - before) / (n - i);
                if (level <= sorted[size_t(i)]) {
                    cut = level;
                    break;
                }
                before += sorted[size_t(i)];
            }
            for (double& w : Width)
                if (w > cut) {
                    w = cut;
                    Whole = false;
                }
        }
        Left.assign(size_t(n), 0.0);
        for (int c = 1; c < n; ++c)
            Left[size_t(c)] = Left[size_t(c - 1)] + Width[size_t(c - 1)];
    }

    // The text of a cell as it fits into `room` points; `measured` its width at
    // MeasurePixels. Sets `width` to the width printed, in points.
    QString Fitted(const QString& text, double measured, double room, bool bold,
                   double& width) const {
        const double scale = Points / MeasurePixels;
        if (measured * scale <= room + 1e-6) {
            width = measured * scale;
            return text;
        }
        const QFontMetricsF metrics(MeasureFont(bold));
        const QString elided = metrics.elidedText(text, Qt::ElideRight, room / scale);
        double measuredElided = 0;
        if (bold || !Letters.Width(elided, measuredElided))
            measuredElided = metrics.horizontalAdvance(elided);
        width = measuredElided * scale;
        return elided;
    }

    double CellX(int column, double width) const {
        const double left = Left[size_t(column)] + Padding * Points;
        const double room = Width[size_t(column)] - 2 * Padding * Points;
        const TCellAlign align =
            size_t(column) < Align.size() ? Align[size_t(column)] : TCellAlign::Left;
        switch (align) {
        case TCellAlign::Right:
            return left + room - width;
        case TCellAlign::Center:
            return left + (room - width) / 2;
        case TCellAlign::Left:
            break;
        }
        return left;
    }

    double Paint(QPainter& p, double scale, double x0, double tableTop, size_t first,
                 size_t end) const {
        const auto at = [&](double x, double y) { return QPointF((x0 + x) * scale, y * scale); };
        const auto box = [&](double x, double y, double w, double h) {
            return QRectF((x0 + x) * scale, y * scale, w * scale, h * scale);
        };
        const QColor rule(150, 150, 150), shade(238, 241, 246), captionShade(214, 224, 238);
        p.save();
        p.setPen(QColor(0, 0, 0));
        // The caption row, then the rows, every other one shaded.
        const double tableWidth = Left.empty() ? 0 : Left.back() + Width.back();
        const double baseline = (Row - Ascent - Descent) / 2 + Ascent;
        p.fillRect(box(0, tableTop, tableWidth, Row), captionShade);
        p.setFont(Bold);
        for (int c = 0; c < int(Sheet.Captions.size()); ++c) {
            double width = 0;
            const QString text = Fitted(Sheet.Captions[c], Measured.Caption[size_t(c)],
                                        Width[size_t(c)] - 2 * Padding * Points, true, width);
            p.drawText(at(CellX(c, width), tableTop + baseline), text);
        }
        end = std::min(end, Sheet.Rows.size());
        double top = tableTop + Row;
        for (size_t r = first; r < end; ++r, top += Row)
            if ((r - first) % 2 == 1)
                p.fillRect(box(0, top, tableWidth, Row), shade);
        // Each row's letters as one run of glyphs; a text not set letter by letter is
        // painted on its own.
        p.setFont(Plain);
        QRawFont raw = Letters.Raw;
        raw.setPixelSize(Points * scale);
        const double glyphScale = Points * scale / MeasurePixels;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QGlyphRun run;
        run.setRawFont(raw);
        top = tableTop + Row;
        for (size_t r = first; r < end; ++r, top += Row) {
            const QStringList& row = Sheet.Rows[r];
            const float* measured = Measured.Cells.data() + r * size_t(Measured.Columns);
            glyphs.clear();
            positions.clear();
            for (int c = 0; c < int(row.size()); ++c) {
                if (row[c].isEmpty())
                    continue;
                double width = 0;
                const QString text = Fitted(row[c], measured[c],
                                            Width[size_t(c)] - 2 * Padding * Points, false, width);
                const QPointF point = at(CellX(c, width), top + baseline);
                if (!Letters.Append(text, point.x(), point.y(), glyphScale, glyphs, positions))
                    p.drawText(point, text);
            }
            if (!glyphs.isEmpty()) {
                run.setGlyphIndexes(glyphs);
                run.setPositions(positions);
                p.drawGlyphRun(QPointF(0, 0), run);
            }
        }
        p.setPen(QPen(rule, 0.5 * scale));
        p.drawLine(at(0, tableTop + Row), at(tableWidth, tableTop + Row));
        p.drawLine(at(0, top), at(tableWidth, top));
        p.restore();
        return top;
    }
};

TPrintTable::TPrintTable(const TXlsSheet& sheet, std::vector<TCellAlign> align, double across)
    : I(std::make_unique<TImpl>(sheet, std::move(align), across)) {}

TPrintTable::~TPrintTable() = default;

double TPrintTable::RowHeight() const {
    return I->Row;
}

double TPrintTable::PointSize() const {
    return I->Points;
}

bool TPrintTable::TextsWhole() const {
    return I->Whole;
}

size_t TPrintTable::RowCount() const {
    return I->Sheet.Rows.size();
}

double TPrintTable::Paint(QPainter& painter, double scale, double left, double top, size_t first,
                          size_t end) const {
    return I->Paint(painter, scale, left, top, first, end);
}

// ---------------------------------------------------------------------------------
// The page around the table, in points from the top left corner of the paint rectangle

QFont PrintPointFont(double points, bool bold) {
    return PointFont(points, bold);
}

double PrintTextWidth(const QFont& font, const QString& text) {
    QFont measure = font;
    measure.setPixelSize(MeasurePixels);
    return QFontMetricsF(measure).horizontalAdvance(text) * font.pointSizeF() / MeasurePixels;
}

QString PrintElidedText(const QFont& font, const QString& text, double room) {
    QFont measure = font;
    measure.setPixelSize(MeasurePixels);
    const QFontMetricsF metrics(measure);
    const double width = room * MeasurePixels / font.pointSizeF();
    if (metrics.horizontalAdvance(text) <= width + 0.5)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

double PrintHeaderHeight(const TPrintHeading& heading) {
    // The list's name (and the database's name beside it), the filter's line when there is
    // a filter, a gap of half a line.
    double height = TitlePoints * 1.4;
    if (!heading.Filter.isEmpty())
        height += NotePoints * 1.5;
    return height + NotePoints * 0.8;
}

double PrintFooterHeight() {
    return NotePoints * 2.2;
}

void PaintPageFrame(QPainter& p, double scale, const TPrintHeading& heading, QSizeF pageSize,
                    int page, int pages) {
    const auto at = [scale](double x, double y) { return QPointF(x * scale, y * scale); };
    const QFont title = PointFont(TitlePoints, true), note = PointFont(NotePoints);
    const double across = pageSize.width();
    p.save();
    p.setPen(QColor(0, 0, 0));

    // The header: the list's name on the left, the database on the right, the filter
    // below them.
    p.setFont(title);
    const double titleBase = TitlePoints;
    QString database;
    double databaseWidth = 0;
    if (!heading.Database.isEmpty()) {
        database = Text("PrintDatabase").arg(heading.Database);
        databaseWidth = std::min(PrintTextWidth(note, database), across / 2);
        database = PrintElidedText(note, database, databaseWidth);
    }
    p.drawText(at(0, titleBase),
               PrintElidedText(title, heading.Title, across - databaseWidth - NotePoints));
    if (!database.isEmpty()) {
        p.setFont(note);
        p.drawText(at(across - databaseWidth, titleBase), database);
    }
    if (!heading.Filter.isEmpty()) {
        p.setFont(note);
        p.drawText(at(0, titleBase + NotePoints * 1.6),
                   PrintElidedText(note, Text("PrintFilter").arg(heading.Filter), across));
    }

    // The footer: the date on the left, "page n of m" on the right.
    const double footerBase = pageSize.height() - NotePoints * 0.4;
    p.setPen(QPen(QColor(150, 150, 150), 0.5 * scale));
    p.drawLine(at(0, footerBase - NotePoints * 1.3), at(across, footerBase - NotePoints * 1.3));
    p.setPen(QColor(0, 0, 0));
    p.setFont(note);
    if (heading.Date.isValid()) // year-month-day, read the same way in every language
        p.drawText(at(0, footerBase), heading.Date.toString(Qt::ISODate));
    const QString pageOf = Text("PrintPageOf").arg(page + 1).arg(pages);
    p.drawText(at(across - PrintTextWidth(note, pageOf), footerBase), pageOf);
    p.restore();
}

double PrintScale(const QPainter& painter) {
    return painter.device() ? painter.device()->logicalDpiY() / 72.0 : 1.0;
}

// ---------------------------------------------------------------------------------
// A list's pages

struct TSheetPages::TLayout {
    const TPrintHeading& Heading;
    QSizeF Page; // the paint rectangle
    TPrintTable Table;
    double TableTop = 0; // the caption row's top
    int PerPage = 1, Pages = 1;
    double Scale = 1; // device pixels a point

    TLayout(const TXlsSheet& sheet, const TPrintHeading& heading, const QPageLayout& layout)
        : Heading(heading), Page(layout.paintRect(QPageLayout::Point).size()),
          Table(sheet, heading.Align, Page.width()) {
        TableTop = PrintHeaderHeight(Heading);
        const double row = Table.RowHeight();
        const double room = Page.height() - TableTop - row - PrintFooterHeight();
        PerPage = std::max(1, int(std::floor(room / row + 1e-9)));
        const int rows = int(sheet.Rows.size());
        Pages = std::max(1, (rows + PerPage - 1) / PerPage);
    }

    void PaintPage(QPainter& p, int page) const {
        PaintPageFrame(p, Scale, Heading, Page, page, Pages);
        const size_t first = size_t(page) * size_t(PerPage);
        Table.Paint(p, Scale, 0, TableTop, first, first + size_t(PerPage));
    }
};

TSheetPages::TSheetPages(const TXlsSheet& sheet, const TPrintHeading& heading,
                         const QPageLayout& layout)
    : L(std::make_unique<TLayout>(sheet, heading, layout)) {}

TSheetPages::~TSheetPages() = default;

int TSheetPages::PageCount() const {
    return L->Pages;
}

int TSheetPages::RowsPerPage() const {
    return L->PerPage;
}

double TSheetPages::PointSize() const {
    return L->Table.PointSize();
}

bool TSheetPages::TextsWhole() const {
    return L->Table.TextsWhole();
}

void TSheetPages::PaintPage(QPainter& painter, int page) const {
    // Device pixels a point: the fonts are given in points and scale with the device.
    L->Scale = PrintScale(painter);
    L->PaintPage(painter, page);
}

bool TSheetPages::Paint(QPagedPaintDevice& device) const {
    return PaintAllPages(device, L->Pages,
                         [this](QPainter& painter, int page) { PaintPage(painter, page); });
}

bool PaintAllPages(QPagedPaintDevice& device, int pages,
                   const std::function<void(QPainter&, int)>& paintPage) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

std::vector<uint8_t> PdfInMemory(const QPageLayout& layout, const QString& title,
                                 const std::function<bool(QPagedPaintDevice&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("QM72TR PC Software"));
        writer.setTitle(title);
        if (!paint(writer))
            throw std::runtime_error("the PDF could not be made");
    }
    const QByteArray& bytes = buffer.data();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> SheetPdf(const TXlsSheet& sheet, const TPrintHeading& heading,
                              const QPageLayout& layout) {
    return PdfInMemory(layout, heading.Title, [&](QPagedPaintDevice& writer) {
        return TSheetPages(sheet, heading, layout).Paint(writer);
    });
}

void WriteSheetPdf(const std::string& fileName, const TXlsSheet& sheet,
                   const TPrintHeading& heading, const QPageLayout& layout) {
    try {
        SafeWriteFile(fileName, SheetPdf(sheet, heading, layout));
    } catch (const std::exception& e) {
        throw ESheetWriteError("Cannot write the file \"" + fileName + "\": " + e.what(), fileName);
    }
}

bool IsPdfFileName(const QString& fileName) {
    const QStringView name = QStringView(fileName).mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && name.mid(dot + 1).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

void WriteListPdf(const TDatabase& db, const std::string& fileName, TTable kind,
                  std::span<const int> shownRows, const TPrintHeading& heading,
                  const QPageSize& size) {
    TXlsSheet sheet;
    try {
        sheet = ListSheet(db, kind, shownRows);
    } catch (const std::out_of_range& e) {
        throw ESheetWriteError("Cannot write the file \"" + fileName + "\": " + e.what(), fileName);
    }
    WriteSheetPdf(fileName, sheet, heading, ListPageLayout(size, FittingOrientation(sheet, size)));
}

// ---------------------------------------------------------------------------------

namespace {

QtMessageHandler PreviousHandler = nullptr;

// Qt's own notes about the platform it runs on ("XDG_RUNTIME_DIR not set") are no concern
// of a command-line user: only its fatal messages go through.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && PreviousHandler)
        PreviousHandler(type, context, message);
}

} // namespace

TPrintingApplication::TPrintingApplication() {
    if (QCoreApplication::instance())
        return;
    PreviousHandler = qInstallMessageHandler(QuietHandler);
    static char name[] = "qm72tr", option[] = "-platform", platform[] = "offscreen";
    Argv[0] = name;
    Argv[1] = option;
    Argv[2] = platform;
    App = std::make_unique<QGuiApplication>(Argc, Argv);
}

TPrintingApplication::~TPrintingApplication() {
    if (!App)
        return;
    App.reset();
    qInstallMessageHandler(PreviousHandler);
}
