// Turns the user manual (Markdown) into help.pdf, the document the Help button opens.
//   make-help-pdf MANUAL.md OUTPUT.pdf IMAGE_FOLDER...
// Qt reads the Markdown into a QTextDocument; this tool gives it the manual's look
// (fonts, headings, tables, code, pictures), lays it out on A4 pages with the headings
// kept with what follows them, fills in the table of contents (the paragraph "[TOC]")
// with page numbers, and paints the pages into a QPdfWriter with a footer. Pictures are
// looked for in the image folders in the order given; a missing picture is an error.
// Needs a Qt platform; the build runs it offscreen.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Resolution = 300; // dots per inch of the layout
constexpr double PointsPerInch = 72.0;
const QString BodyFamily = QStringLiteral("Carlito");
const QString CodeFamily = QStringLiteral("DejaVu Sans Mono");
constexpr double BodyPoints = 10.5;
const QColor HeadingColour(0, 64, 128); // the lists' header text colour
const QColor RuleColour(255, 128, 0);   // the lists' header background
const QColor BandColour(0xC5, 0xD0, 0xE7);
const QColor CodeBackground(0xF1, 0xF3, 0xF8);
const QColor GridColour(0xA0, 0xA8, 0xB8);

struct TPage {
    double Width = 0, Height = 0;                  // the whole sheet, in dots
    double Left = 0, Top = 0, Right = 0, Foot = 0; // margins
    double BodyWidth() const { return Width - Left - Right; }
    double BodyHeight() const { return Height - Top - Foot; }
};

// Margins, paddings and borders of a text document are in pixels of 96 per inch; the
// layout scales them to the paint device.
constexpr double Pt(double points) {
    return points * 96.0 / PointsPerInch;
}

double Dots(double millimetres) {
    return std::round(millimetres / 25.4 * Resolution);
}

void Fail(const QString& message) {
    std::fprintf(stderr, "make-help-pdf: %s\n", qPrintable(message));
    std::exit(1);
}

bool IsCodeBlock(const QTextBlock& block) {
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence) ||
           block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// Headings, paragraphs, code and inline code get the manual's fonts and spacing.
void StyleBlocks(QTextDocument& doc) {
    QTextCursor cursor(&doc);
    bool firstTitle = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        if (level > 0) {
            QTextCharFormat text;
            text.setFontFamilies({BodyFamily});
            text.setFontWeight(QFont::Bold);
            text.setForeground(HeadingColour);
            text.setFontPointSize(level == 1 ? 20 : level == 2 ? 14.5 : 12);
            format.setTopMargin(Pt(level == 1 ? (firstTitle ? 0 : 18) : level == 2 ? 10 : 7));
            format.setBottomMargin(Pt(level == 1 ? 6 : 3));
            if (level == 1)
                firstTitle = false;
            cursor.setBlockFormat(format);
            cursor.select(QTextCursor::BlockUnderCursor);
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(text);
            continue;
        }
        if (IsCodeBlock(block)) {
            format.setBackground(CodeBackground);
            format.setLeftMargin(Pt(10));
            // A code block is one block a line: the first gets room above, the last below.
            format.setTopMargin(IsCodeBlock(block.previous()) ? 0 : Pt(2));
            format.setBottomMargin(IsCodeBlock(block.next()) ? 0 : Pt(6));
            format.setNonBreakableLines(true);
            cursor.setBlockFormat(format);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFontFamilies({CodeFamily});
            code.setFontPointSize(BodyPoints - 2);
            cursor.mergeCharFormat(code);
            continue;
        }
        format.setTopMargin(0);
        format.setBottomMargin(block.textList() ? Pt(2) : Pt(5));
        format.setLineHeight(112, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(format);
        // Inline code: the fixed-pitch font, a little smaller, on a light band.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().fontFixedPitch())
                continue;
            QTextCursor span(&doc);
            span.setPosition(fragment.position());
            span.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFontFamilies({CodeFamily});
            code.setFontPointSize(BodyPoints - 1.5);
            code.setBackground(CodeBackground);
            span.mergeCharFormat(code);
        }
    }
}

// The widest line of a cell, in dots.
double NaturalWidth(const QTextTableCell& cell, QPaintDevice* device) {
    double width = 0;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        double line = 0;
        for (auto f = block.begin(); !f.atEnd(); ++f)
            line += QFontMetricsF(f.fragment().charFormat().font(), device)
                        .horizontalAdvance(f.fragment().text());
        width = std::max(width, line);
    }
    return width;
}

// Column widths: every column as wide as its widest cell while the table fits the text
// width, the last column taking what is left; when it does not fit, the narrow columns
// keep their width and the wide ones share the rest by their widths.
void FitColumns(QTextTable* table, double textWidth, double padding, QPaintDevice* device) {
    const int columns = table->columns();
    std::vector<double> natural(size_t(columns), 0.0);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < columns; ++c)
            natural[size_t(c)] = std::max(
                natural[size_t(c)], NaturalWidth(table->cellAt(r, c), device) + 2 * padding + 4);
    std::vector<double> width = natural;
    double sum = 0;
    for (double w : natural)
        sum += w;
    if (sum <= textWidth) {
        width.back() += textWidth - sum;
    } else {
        const double share = textWidth / columns;
        double fixed = 0, wide = 0;
        for (double w : natural)
            (w <= share ? fixed : wide) += w;
        for (double& w : width)
            if (w > share)
                w = w / wide * (textWidth - fixed);
    }
    QVector<QTextLength> constraints;
    for (double w : width)
        constraints << QTextLength(QTextLength::PercentageLength, 100.0 * w / textWidth);
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(constraints);
    table->setFormat(format);
}

// Tables: a thin grid, a bold header row on the dialogs' label band that repeats on every
// page the table runs over, columns fitted to their contents.
void StyleTables(QTextDocument& doc, double textWidthDots) {
    std::vector<QTextTable*> tables;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (QTextTable* table = qobject_cast<QTextTable*>(QTextCursor(block).currentFrame()))
            if (tables.empty() || tables.back() != table)
                tables.push_back(table);
    const double padding = Pt(2.5);
    for (QTextTable* table : tables) {
        QTextTableFormat format = table->format();
        format.setBorder(Pt(0.5));
        format.setBorderBrush(GridColour);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(padding);
        format.setCellSpacing(0);
        format.setHeaderRowCount(1);
        format.setTopMargin(Pt(2));
        format.setBottomMargin(Pt(8));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(format);
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setBorder(Pt(0.5));
                cellFormat.setBorderBrush(GridColour);
                cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                cellFormat.setTopPadding(Pt(1));
                cellFormat.setBottomPadding(Pt(1.5));
                cellFormat.setLeftPadding(padding);
                cellFormat.setRightPadding(padding);
                if (r == 0)
                    cellFormat.setBackground(BandColour);
                cell.setFormat(cellFormat);
                QTextCursor cursor = cell.firstCursorPosition();
                QTextBlockFormat block = cursor.blockFormat();
                block.setTopMargin(0);
                block.setBottomMargin(0);
                block.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
                cursor.setBlockFormat(block);
                if (r == 0) {
                    cursor.setPosition(cell.lastCursorPosition().position(),
                                       QTextCursor::KeepAnchor);
                    QTextCharFormat bold;
                    bold.setFontWeight(QFont::Bold);
                    cursor.mergeCharFormat(bold);
                }
            }
        FitColumns(table, textWidthDots, padding * Resolution / 96.0,
                   doc.documentLayout()->paintDevice());
    }
}

// Pictures: found in the image folders, shown at four fifths of their own size but never
// wider than the text, centred on a line of their own. Sizes are in the layout's 96-dpi pixels.
void PlacePictures(QTextDocument& doc, const QStringList& folders, double bodyWidthDots) {
    const double maxWidth = bodyWidthDots / Resolution * 96.0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            QString path;
            for (const QString& folder : folders)
                if (QFileInfo::exists(folder + QLatin1Char('/') + image.name()))
                    path = folder + QLatin1Char('/') + image.name();
            if (path.isEmpty())
                Fail(QStringLiteral("picture %1 not found").arg(image.name()));
            const QImage picture(path);
            if (picture.isNull())
                Fail(QStringLiteral("picture %1 cannot be read").arg(path));
            doc.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            // Screenshots wider than the text shrink to its width; the small ones (dialogs)
            // to four fifths, which still shows their texts at the size of the manual's.
            const double width = std::min<double>(picture.width() * 0.8, maxWidth);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
            QTextBlockFormat centred = block.blockFormat();
            centred.setAlignment(Qt::AlignHCenter);
            centred.setTopMargin(Pt(4));
            centred.setBottomMargin(Pt(8));
            cursor.setBlockFormat(centred);
        }
    }
}

struct THeading {
    QTextBlock Block;
    int Level;
};

std::vector<THeading> Headings(const QTextDocument& doc, int maxLevel) {
    std::vector<THeading> headings;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level > 0 && level <= maxLevel)
            headings.push_back({block, level});
    }
    return headings;
}

// The block "[TOC]" becomes a two-column table of the headings of levels 1 and 2 (all
// but the title) with room for their page numbers; a page break follows it.
QTextTable* InsertContents(QTextDocument& doc) {
    QTextBlock marker;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().trimmed() == QLatin1String("[TOC]"))
            marker = block;
    if (!marker.isValid())
        return nullptr;
    std::vector<THeading> headings = Headings(doc, 2);
    if (!headings.empty())
        headings.erase(headings.begin()); // the title
    QTextCursor cursor(marker);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.setPosition(marker.position());
    cursor.setPosition(marker.position() + marker.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QTextCharFormat heading;
    heading.setFontPointSize(14.5);
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(HeadingColour);
    QTextBlockFormat headingBlock;
    headingBlock.setBottomMargin(Pt(8));
    headingBlock.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.setBlockFormat(headingBlock);
    cursor.insertText(QStringLiteral("Contents"), heading);

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(Pt(1.5));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                      QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable* table = cursor.insertTable(int(headings.size()), 2, format);
    for (size_t i = 0; i < headings.size(); ++i) {
        const bool chapter = headings[i].Level == 1;
        QTextCharFormat text;
        text.setFontWeight(chapter ? QFont::Bold : QFont::Normal);
        text.setForeground(chapter ? HeadingColour : QColor(Qt::black));
        QTextCursor title = table->cellAt(int(i), 0).firstCursorPosition();
        QTextBlockFormat titleBlock;
        titleBlock.setLeftMargin(chapter ? 0 : Pt(12));
        titleBlock.setTopMargin(chapter && i > 0 ? Pt(4) : 0);
        title.setBlockFormat(titleBlock);
        title.insertText(headings[i].Block.text(), text);
        QTextCursor page = table->cellAt(int(i), 1).firstCursorPosition();
        QTextBlockFormat pageBlock;
        pageBlock.setAlignment(Qt::AlignRight);
        pageBlock.setTopMargin(titleBlock.topMargin());
        page.setBlockFormat(pageBlock);
        page.insertText(QStringLiteral("00"), text);
    }
    // The first chapter after the contents starts a page of its own.
    for (QTextBlock block = doc.findBlock(table->lastPosition()).next(); block.isValid();
         block = block.next())
        if (block.blockFormat().headingLevel() == 1) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            format.setTopMargin(0);
            QTextCursor(block).setBlockFormat(format);
            break;
        }
    return table;
}

// Lays the whole document out again. Qt lays out a changed document only in part, and
// the rest later; page numbers are only right on a complete layout.
void Relayout(QTextDocument& doc) {
    doc.markContentsDirty(0, doc.characterCount());
    doc.pageCount();
}

int PageOf(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    return int(std::floor((rect.top() + 0.5) / pageHeight));
}

// The position of a block in the document, for blocks inside table cells too.
double TopOf(const QTextDocument& doc, const QTextBlock& block) {
    QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    return rect.top();
}

bool InTable(const QTextBlock& block) {
    return qobject_cast<QTextTable*>(QTextCursor(block).currentFrame()) != nullptr;
}

// The page of each line of a block.
std::vector<int> LinePages(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
    std::vector<int> pages;
    const double top = TopOf(doc, block);
    const QTextLayout* layout = block.layout();
    for (int i = 0; layout && i < layout->lineCount(); ++i)
        pages.push_back(int(std::floor((top + layout->lineAt(i).y() + 0.5) / pageHeight)));
    return pages;
}

// Whether a block must start on the next page: a heading whose following block starts
// there, or a paragraph that a page break would leave with a single line on one of the
// two pages.
bool StartsNextPage(const QTextDocument& doc, const QTextBlock& block, double pageHeight) {
    if (block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
        return false;
    if (block.blockFormat().headingLevel() > 0) {
        // Where the next block's first line is: a picture's line may go to the next page
        // while its block still begins on this one.
        const QTextBlock next = block.next();
        if (!next.isValid())
            return false;
        const std::vector<int> nextPages = LinePages(doc, next, pageHeight);
        const int nextPage = nextPages.empty()
                                 ? int(std::floor((TopOf(doc, next) + 0.5) / pageHeight))
                                 : nextPages.front();
        return nextPage > PageOf(doc, block, pageHeight);
    }
    if (InTable(block) || IsCodeBlock(block))
        return false;
    const std::vector<int> pages = LinePages(doc, block, pageHeight);
    if (pages.size() < 2 || pages.front() == pages.back())
        return false;
    const auto first = std::count(pages.begin(), pages.end(), pages.front());
    return first == 1 || std::count(pages.begin(), pages.end(), pages.back()) == 1;
}

// Headings stay with what follows them, and paragraphs leave no single line behind or
// ahead. Repeated until the layout no longer changes.
void KeepTogether(QTextDocument& doc, double pageHeight) {
    QSet<int> ours; // the blocks that got a break here
    for (int round = 0; round < 100; ++round) {
        Relayout(doc);
        bool moved = false;
        for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
            if (!StartsNextPage(doc, block, pageHeight))
                continue;
            // A heading takes over the break of the paragraph after it, when it was ours.
            const QTextBlock next = block.next();
            if (block.blockFormat().headingLevel() > 0 && next.isValid() &&
                ours.contains(next.blockNumber())) {
                QTextBlockFormat format = next.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
                QTextCursor(next).setBlockFormat(format);
                ours.remove(next.blockNumber());
            }
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            ours.insert(block.blockNumber());
            moved = true; // the layout after it has changed
        }
        if (!moved)
            return;
    }
}

void FillContents(QTextDocument& doc, QTextTable* table, double pageHeight) {
    if (!table)
        return;
    std::vector<THeading> headings = Headings(doc, 2);
    headings.erase(headings.begin());
    for (size_t i = 0; i < headings.size(); ++i) {
        QTextTableCell cell = table->cellAt(int(i), 1);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(PageOf(doc, headings[i].Block, pageHeight) + 1));
    }
}

QString DocumentTitle(const QTextDocument& doc) {
    const std::vector<THeading> headings = Headings(doc, 1);
    return headings.empty() ? QString() : headings.front().Block.text();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-help-pdf MANUAL.md OUTPUT.pdf IMAGE_FOLDER...\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1").arg(source.fileName()));
    QStringList folders;
    for (int i = 3; i < argc; ++i)
        folders << QString::fromLocal8Bit(argv[i]);

    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString partial = output + QStringLiteral(".part");
    QPdfWriter writer(partial);
    writer.setResolution(Resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("make-help-pdf"));

    TPage page;
    page.Width =
        std::round(QPageSize(QPageSize::A4).sizePoints().width() / PointsPerInch * Resolution);
    page.Height =
        std::round(QPageSize(QPageSize::A4).sizePoints().height() / PointsPerInch * Resolution);
    page.Left = page.Right = Dots(20);
    page.Top = Dots(18);
    page.Foot = Dots(20);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    QFont body(BodyFamily);
    body.setPointSizeF(BodyPoints);
    // Without ligatures ("fi", "ft", "ti") the PDF's text can be searched and copied.
    body.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    doc.setDefaultFont(body);
    doc.setDocumentMargin(0);
    doc.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
    if (doc.isEmpty())
        Fail(QStringLiteral("%1 is empty").arg(source.fileName()));

    StyleBlocks(doc);
    StyleTables(doc, page.BodyWidth());
    PlacePictures(doc, folders, page.BodyWidth());
    QTextTable* contents = InsertContents(doc);
    doc.setPageSize(QSizeF(page.BodyWidth(), page.BodyHeight()));
    KeepTogether(doc, page.BodyHeight());
    FillContents(doc, contents, page.BodyHeight());
    Relayout(doc);

    const QString title = DocumentTitle(doc);
    writer.setTitle(title);
    const int pages = doc.pageCount();
    QPainter painter(&writer);
    QFont footFont(BodyFamily);
    footFont.setPointSizeF(8.5);
    footFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.translate(page.Left, page.Top - p * page.BodyHeight());
        QAbstractTextDocumentLayout::PaintContext context;
        // The last dot row belongs to the next page: an object that starts there (a
        // picture moved to the next page) must not leave a line at this page's foot.
        context.clip = QRectF(0, p * page.BodyHeight(), page.BodyWidth(), page.BodyHeight() - 1);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        if (p == 0)
            continue; // the title page has no footer
        const double y = page.Height - page.Foot + Dots(7);
        painter.setPen(QPen(RuleColour, Dots(0.35)));
        painter.drawLine(QPointF(page.Left, y), QPointF(page.Width - page.Right, y));
        painter.setPen(HeadingColour);
        painter.setFont(footFont);
        const QRectF line(page.Left, y + Dots(1.5), page.BodyWidth(), Dots(5));
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, title);
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("%1 / %2").arg(p + 1).arg(pages));
    }
    if (!painter.end())
        Fail(QStringLiteral("cannot write %1").arg(partial));
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        Fail(QStringLiteral("cannot write %1").arg(output));
    std::printf("%s: %d pages\n", qPrintable(output), pages);
    return 0;
}
