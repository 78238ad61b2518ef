/*
 * Lays out and paints a printable job card for one site: its details, then three tables for the
 * satellites above the horizon (pointing, the profile's switching, and the chosen transponders).
 * TLayout does all the placing in its constructor. It moves Y down the page, opens new pages when
 * Room finds too little space, and records TPlaced items per page in unscaled points. Painting
 * only replays those items, scaled by the painter. Table items name a row range of a kept
 * TPrintTable, so one table can run over several pages. JobCardPdf builds the pages before any PDF
 * is begun, and WriteJobCardPdf saves the bytes through SafeWriteFile.
 */
#include "uJobCard.h"

#include "uCoordinates.h"
#include "uLangConsts.h"
#include "uListExport.h"
#include "uPointingCells.h"
#include "uSafeFile.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Type sizes in points: the site's lines and the sections' headings.
constexpr double LinePoints = 9.5;
constexpr double HeadingPoints = 11.5;
// One line step is 9.5 × 1.45 = 13.775 points.
constexpr double LineHeight = 1.45;   // ems of the line's type
constexpr double SectionGap = 10.0;   // above a section's heading
// A heading step is 11.5 × 1.7 = 19.55 points.
constexpr double HeadingHeight = 1.7; // ems of the heading's type
constexpr double LabelGap = 12.0;     // between a label and its value

// Looks up the translated text for the constant's name.
QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// A number as the lists show numbers: the user's decimal point, `decimals` places.
QString Decimal(double value, int decimals) {
    // The threshold is half a unit in the last place shown: with 2 decimals it is 0.005, so -0.004
    // prints as "0.00" instead of "-0.00".
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0; // no "-0.00"
    return QLocale().toString(value, 'f', decimals);
}

QString Degrees(double value, int decimals = 2) {
    return Decimal(value, decimals) + QChar(0x00B0);
}

// A measure typed by a person (altitude, offset): as many places as it has, up to three.
QString Typed(double value) {
    // Formats with three places, then trims trailing zeros. "12.500" becomes "12.5", "3.000"
    // becomes "3", and -0.0001 gives "-0.000", then "-0." and "-0", which is returned as "0".
    QString text = QLocale().toString(value, 'f', 3);
    // The locale's own decimal point, which may be a comma, so trimming works for any language.
    const QChar point = QLocale().decimalPoint().front();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString SkyStateText(TSkyState state) {
    switch (state) {
    case TSkyState::Below:
        return Text("JobCardStateBelow");
    case TSkyState::Low:
        return Text("JobCardStateLow");
    // Ok leaves the switch; any value not matched above also gets the Ok text.
    case TSkyState::Ok:
        break;
    }
    return Text("JobCardStateOk");
}

// The lines of `text` as they fit `room` points in `font`: at its line breaks, then
// between words; a word longer than the room is cut with "…".
QStringList Wrapped(const QFont& font, const QString& text, double room) {
    // A paragraph's first word is always taken even when too wide, so no empty line is made from a
    // long word; PrintElidedText then cuts it. Runs of spaces collapse, and an empty paragraph
    // still yields one empty line.
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (PrintTextWidth(font, longer) <= room || line.isEmpty()) {
                line = longer;
                continue;
            }
            lines << line;
            line = word;
        }
        lines << PrintElidedText(font, line, room);
    }
    return lines;
}

// One thing painted on a page: a line of text at its baseline, or a run of a table's
// rows below its caption row.
struct TPlaced {
    // X and Y are unscaled points; for a text item Y is the baseline. Table is -1 for a line of
    // text, otherwise an index into TLayout::Tables, with rows First up to but not including End.
    double X = 0, Y = 0;
    QString Line;
    // Points at one of TLayout's own fonts, so it is valid only while that layout lives.
    const QFont* Font = nullptr;
    int Table = -1;
    size_t First = 0, End = 0;
};

} // namespace

// Picks the transponders of the satellites in the pointing table that are not below the horizon
// and whose position the profile names. Positions are compared as PositionTenths values, so every
// satellite at a named position is chosen. Indexes outside the Satellite List are skipped, and the
// result keeps TP List order.
std::vector<int> ProfileTransponders(const TDatabase& db, const TSite& site,
                                     const TPointingTable& pointing) {
    std::set<int> named;
    for (const TSwitching& s : site.Profile)
        named.insert(PositionTenths(s.Orbit));
    std::vector<uint8_t> chosen(db.SATCount, 0);
    for (const TPointingRow& row : pointing.Rows)
        if (row.SatelliteIndex < db.SATCount && row.Pointing.State != TSkyState::Below &&
            named.count(PositionTenths(db.SATList[row.SatelliteIndex].Orbit)))
            chosen[row.SatelliteIndex] = 1;
    std::vector<int> transponders;
    for (unsigned t = 0; t < db.TPCount; ++t)
        if (db.TPList[t].Satellite < db.SATCount && chosen[db.TPList[t].Satellite])
            transponders.push_back(int(t));
    return transponders;
}

struct TJobCardPages::TLayout {
    const TDatabase& Db;
    const TJobCardSource& Source;
    TPrintHeading Heading;
    QSizeF Page;
    // TPlaced::Font points at these fonts, so they must live as long as Pages.
    QFont LineFont = PrintPointFont(LinePoints), LabelFont = PrintPointFont(LinePoints, true),
          HeadingFont = PrintPointFont(HeadingPoints, true);
    // The sheets of the three tables and their tables, in the order printed.
    std::vector<std::unique_ptr<TXlsSheet>> Sheets;
    std::vector<std::unique_ptr<TPrintTable>> Tables;
    // The placed items of each page in paint order. Top and Bottom bound the usable band between
    // header and footer, and Y is the next free position on the last page.
    std::vector<std::vector<TPlaced>> Pages;
    double Top = 0, Bottom = 0, Y = 0;
    // Set from the painter each time a page is painted, because the layout itself is in points.
    double Scale = 1;

    // The heading is filled first because Top depends on its height. NewPage must run before
    // anything is placed, since Place appends to Pages.back().
    TLayout(const TDatabase& db, const TJobCardSource& source, const QPageLayout& layout)
        : Db(db), Source(source), Page(layout.paintRect(QPageLayout::Point).size()) {
        Heading.Title = Text("JobCardTitle").arg(QString::fromStdString(source.Site.Name));
        Heading.Database = source.DatabaseName;
        Heading.Date = QDate::currentDate();
        Top = PrintHeaderHeight(Heading);
        Bottom = Page.height() - PrintFooterHeight();
        NewPage();

        // Computed first because it checks every pointing row's satellite index and throws before
        // any satellite is looked up.
        const std::vector<unsigned> visible = VisibleSatellites();
        SiteLines();
        Section("JobCardPointing", PointingSheet(visible), PointingAlign(),
                Text("JobCardNoneVisible"));
        // The legend is printed only when a visible row carries the " !" marker set in
        // PointingSheet.
        if (std::any_of(Source.Pointing.Rows.begin(), Source.Pointing.Rows.end(),
                        [](const TPointingRow& r) {
                            return r.Pointing.State != TSkyState::Below &&
                                   r.Pointing.BeyondMotorLimit;
                        }))
            Note(Text("JobCardMotorLegend"));
        std::unique_ptr<TXlsSheet> switching = SwitchingSheet(visible);
        // The empty text tells apart a site with no profile from a profile that names none of the
        // visible satellites.
        Section("JobCardSwitching", std::move(switching), {},
                Source.Site.Profile.empty() ? Text("JobCardNoProfile")
                                            : Text("JobCardProfileNamesNone"));
        Section("JobCardTransponders", TransponderSheet(visible),
                {TCellAlign::Right, TCellAlign::Left, TCellAlign::Right, TCellAlign::Right,
                 TCellAlign::Center},
                Text("JobCardNoTransponders"));
    }

    void NewPage() {
        Pages.emplace_back();
        Y = Top;
    }

    // Starts a new page unless `height` fits below what is placed (or the page is empty).
    void Room(double height) {
        // The 1e-6 slack absorbs rounding. On a still empty page, an item taller than the page is
        // placed anyway rather than opening page after page.
        if (Y + height > Bottom + 1e-6 && Y > Top + 1e-6)
            NewPage();
    }

    void Place(double x, double baseline, const QString& line, const QFont& font) {
        TPlaced p;
        p.X = x;
        p.Y = baseline;
        p.Line = line;
        p.Font = &font;
        Pages.back().push_back(std::move(p));
    }

    double LineStep() const { return LinePoints * LineHeight; }

    // A line of note below a table.
    void Note(const QString& text) {
        for (const QString& line : Wrapped(LineFont, text, Page.width())) {
            Room(LineStep());
            // The baseline sits 1.1 ems (10.45 points) below the line's top.
            Place(0, Y + LinePoints * 1.1, line, LineFont);
            Y += LineStep();
        }
    }

    // The satellites above the horizon, in the pointing table's order.
    std::vector<unsigned> VisibleSatellites() const {
        std::vector<unsigned> out;
        for (size_t i = 0; i < Source.Pointing.Rows.size(); ++i) {
            const TPointingRow& row = Source.Pointing.Rows[i];
            // Rows and satellites are shown 1-based in the message.
            if (row.SatelliteIndex >= Db.SATCount)
                throw std::out_of_range(
                    "pointing row " + std::to_string(i + 1) + " names satellite " +
                    std::to_string(row.SatelliteIndex + 1) + ", but the Satellite List has " +
                    std::to_string(Db.SATCount));
            // Collects indexes into the pointing rows, not satellite indexes.
            if (row.Pointing.State != TSkyState::Below)
                out.push_back(unsigned(i));
        }
        return out;
    }

    QString SatelliteName(unsigned satellite) const {
        // Takes the second of the satellite's row values as its name.
        return SATRowValues(Db, Db.SATList[satellite], int(satellite))[1].toString();
    }
    QString SatellitePosition(unsigned satellite) const {
        return OrbitScreenText(Db.SATList[satellite].Orbit);
    }

    void SiteLines() {
        const TSite& site = Source.Site;
        const TSiteLocation& at = site.Location;
        const TDeclination& declination = Source.Pointing.Declination;
        QString magnetic;
        // The declination is optional; without it the reason comes from NoDeclinationText.
        if (declination.Degrees) {
            const double d = *declination.Degrees;
            magnetic =
                Text("JobCardDeclinationValue")
                    .arg(Text(d < 0 ? "JobCardWest" : "JobCardEast").arg(Degrees(std::fabs(d))),
                         QString::fromStdString(Source.Date));
        } else {
            magnetic = Text("JobCardDeclinationNone").arg(NoDeclinationText(declination));
        }
        const std::vector<std::pair<QString, QString>> lines = {
            {Text("JobCardSite"), QString::fromStdString(site.Name)},
            {Text("JobCardCustomer"), QString::fromStdString(site.Customer)},
            {Text("JobCardLatitude"), Degrees(at.Latitude, 6) + QStringLiteral("  (") +
                                          QString::fromStdString(DmsText(at.Latitude, true)) +
                                          QLatin1Char(')')},
            {Text("JobCardLongitude"), Degrees(at.Longitude, 6) + QStringLiteral("  (") +
                                           QString::fromStdString(DmsText(at.Longitude, false)) +
                                           QLatin1Char(')')},
            {Text("JobCardAltitude"), Text("JobCardMetres").arg(Typed(at.Altitude))},
            {Text("JobCardOffset"), Typed(at.Offset) + QChar(0x00B0)},
            {Text("JobCardMap"), QString::fromStdString(GeoUriText(at.Latitude, at.Longitude))},
            {Text("JobCardDeclination"), magnetic},
            {Text("JobCardNotes"), QString::fromStdString(site.Notes)},
        };
        // The value column starts after the widest label, counting labels whose empty values are
        // skipped below, so it stays fixed.
        double labels = 0;
        for (const auto& [label, value] : lines)
            labels = std::max(labels, PrintTextWidth(LabelFont, label));
        const double valueX = labels + LabelGap;
        for (const auto& [label, value] : lines) {
            if (value.trimmed().isEmpty())
                continue; // a site without a customer or notes prints no empty line
            const QStringList wrapped = Wrapped(LineFont, value, Page.width() - valueX);
            for (qsizetype i = 0; i < wrapped.size(); ++i) {
                Room(LineStep());
                const double baseline = Y + LinePoints * 1.1;
                // Only the first wrapped line of a value carries its label.
                if (i == 0)
                    Place(0, baseline, label, LabelFont);
                Place(valueX, baseline, wrapped[i], LineFont);
                Y += LineStep();
            }
        }
    }

    // Nine alignments, one for each of the pointing sheet's nine captions.
    static std::vector<TCellAlign> PointingAlign() {
        return {TCellAlign::Left,  TCellAlign::Right, TCellAlign::Right,
                TCellAlign::Right, TCellAlign::Right, TCellAlign::Right,
                TCellAlign::Right, TCellAlign::Right, TCellAlign::Left};
    }

    std::unique_ptr<TXlsSheet> PointingSheet(const std::vector<unsigned>& visible) const {
        auto sheet = std::make_unique<TXlsSheet>();
        sheet->Captions = {Text("JobCardColSatellite"), Text("JobCardColPosition"),
                           Text("JobCardColAzimuth"),   Text("JobCardColMagneticAzimuth"),
                           Text("JobCardColElevation"), Text("JobCardColMechanical"),
                           Text("JobCardColSkew"),      Text("JobCardColMotor"),
                           Text("JobCardColState")};
        for (unsigned i : visible) {
            const TPointingRow& row = Source.Pointing.Rows[i];
            const TPointing& p = row.Pointing;
            sheet->Rows.push_back(
                {SatelliteName(row.SatelliteIndex), SatellitePosition(row.SatelliteIndex),
                 Degrees(p.Azimuth),
                 p.MagneticAzimuth ? Degrees(*p.MagneticAzimuth) : QStringLiteral("\u2013"),
                 Degrees(p.Elevation), Degrees(p.MechanicalElevation), Degrees(p.Skew),
                 Degrees(p.MotorAngle) + (p.BeyondMotorLimit ? QStringLiteral(" !") : QString()),
                 SkyStateText(p.State)});
        }
        return sheet;
    }

    // The profile's switching of each satellite above the horizon whose position it
    // names, shown as the Satellite List would show the satellite with that switching.
    std::unique_ptr<TXlsSheet> SwitchingSheet(const std::vector<unsigned>& visible) const {
        auto sheet = std::make_unique<TXlsSheet>();
        sheet->Captions = {Text("JobCardColSatellite"),  Text("JobCardColPosition"),
                           Text("JobCardColLNB"),        Text("JobCardColDiseqcType"),
                           Text("JobCardColDiseqcPort"), Text("JobCardColLNBPower")};
        for (unsigned i : visible) {
            const unsigned s = Source.Pointing.Rows[i].SatelliteIndex;
            const int position = PositionTenths(Db.SATList[s].Orbit);
            // Only the first profile entry at the satellite's position is used.
            const auto entry = std::find_if(
                Source.Site.Profile.begin(), Source.Site.Profile.end(),
                [position](const TSwitching& w) { return PositionTenths(w.Orbit) == position; });
            if (entry == Source.Site.Profile.end())
                continue;
            // A copy of the satellite with the profile's switching, formatted through ListRowTexts
            // so the cells read as the Satellite List would show them.
            TSATRec switched = Db.SATList[s];
            switched.LNB = entry->LNB;
            switched.DiseqcType = entry->DiseqcType;
            switched.DiseqcPort = entry->DiseqcPort;
            switched.LNBPower = entry->LNBPower;
            const QStringList cells = ListRowTexts(TTable::SAT, SATRowValues(Db, switched, int(s)));
            // QStringList::value gives an empty string for a column outside the row.
            const auto cell = [&cells](TSATColumn c) { return cells.value(Column(c)); };
            sheet->Rows.push_back({SatelliteName(s), SatellitePosition(s), cell(TSATColumn::LNB),
                                   cell(TSATColumn::DiseqcType), cell(TSATColumn::DiseqcPort),
                                   cell(TSATColumn::Power)});
        }
        return sheet;
    }

    // The chosen transponders of the satellites above the horizon, in the order chosen,
    // with the cells the TP List shows.
    std::unique_ptr<TXlsSheet> TransponderSheet(const std::vector<unsigned>& visible) const {
        // Flags by satellite index, marking the satellites of the visible pointing rows.
        std::vector<uint8_t> shown(Db.SATCount, 0);
        for (unsigned i : visible)
            shown[Source.Pointing.Rows[i].SatelliteIndex] = 1;
        auto sheet = std::make_unique<TXlsSheet>();
        sheet->Captions = {Text("JobCardColNo"), Text("JobCardColSatellite"),
                           Text("JobCardColFrequency"), Text("JobCardColSymbolRate"),
                           Text("JobCardColPolarity")};
        for (const int t : Source.Transponders) {
            // Indexes are checked before use and reported 1-based; a bad one stops the whole
            // layout.
            if (t < 0 || unsigned(t) >= Db.TPCount)
                throw std::out_of_range("transponder " + std::to_string(t + 1) +
                                        " is not in the TP List (" + std::to_string(Db.TPCount) +
                                        " rows)");
            const unsigned satellite = Db.TPList[size_t(t)].Satellite;
            // Transponders of satellites below the horizon, or of unknown satellites, are left out
            // silently.
            if (satellite >= Db.SATCount || !shown[satellite])
                continue;
            const QStringList cells = ListRowTexts(TTable::TP, ListRowValues(Db, TTable::TP, t));
            const auto cell = [&cells](TTPColumn c) { return cells.value(Column(c)); };
            sheet->Rows.push_back({cell(TTPColumn::No), cell(TTPColumn::Satellite),
                                   cell(TTPColumn::Frequency), cell(TTPColumn::SymbolRate),
                                   cell(TTPColumn::Polarity)});
        }
        return sheet;
    }

    // A section: its heading, then its table, carried on to the next pages below the
    // heading and the caption row again; `empty` instead of a table without rows.
    void Section(const char* heading, std::unique_ptr<TXlsSheet> sheet,
                 std::vector<TCellAlign> align, const QString& empty) {
        const double headingStep = HeadingPoints * HeadingHeight;
        // Each table is as wide as the printable page.
        auto table = std::make_unique<TPrintTable>(*sheet, std::move(align), Page.width());
        const double row = table->RowHeight();
        const size_t rows = sheet->Rows.size();
        const int index = int(Tables.size());
        Sheets.push_back(std::move(sheet));
        Tables.push_back(std::move(table));

        // The gap is left out at the top of a page.
        if (Y > Top + 1e-6)
            Y += SectionGap;
        // The heading stays with the caption row and the first row (or the empty note).
        Room(headingStep + (rows ? 2 * row : LineStep()));
        Place(0, Y + HeadingPoints * 1.15, Text(heading), HeadingFont);
        Y += headingStep;
        if (rows == 0) {
            Note(empty);
            return;
        }
        size_t first = 0;
        while (first < rows) {
            // Rows that fit below a caption row. With Bottom 800, Y 700 and a row of 20, (800 -
            // 700 - 20) / 20 gives 4; the 1e-9 keeps an exact 4.0 from flooring to 3.
            size_t fit = size_t(std::max(0.0, std::floor((Bottom - Y - row) / row + 1e-9)));
            // No row fits here, so the table continues on a new page under a "continued" heading.
            if (fit == 0) {
                NewPage();
                Place(0, Y + HeadingPoints * 1.15, Text("JobCardContinued").arg(Text(heading)),
                      HeadingFont);
                Y += headingStep;
                continue;
            }
            const size_t end = std::min(rows, first + fit);
            TPlaced p;
            p.Y = Y;
            p.Table = index;
            p.First = first;
            p.End = end;
            Pages.back().push_back(p);
            // Advances past the caption row and the rows placed: 4 rows take 5 row heights.
            Y += row * double(end - first + 1);
            first = end;
        }
    }

    void PaintPage(QPainter& painter, int page) const {
        PaintPageFrame(painter, Scale, Heading, Page, page, int(Pages.size()));
        // Saving and restoring the painter keeps this page's pen and fonts from reaching the
        // caller's painter.
        painter.save();
        painter.setPen(QColor(0, 0, 0));
        for (const TPlaced& p : Pages[size_t(page)]) {
            if (p.Table >= 0) {
                Tables[size_t(p.Table)]->Paint(painter, Scale, p.X, p.Y, p.First, p.End);
                continue;
            }
            painter.setFont(*p.Font);
            // Scaling is applied only here, at paint time, so the layout stays in points.
            painter.drawText(QPointF(p.X * Scale, p.Y * Scale), p.Line);
        }
        painter.restore();
    }
};

TJobCardPages::TJobCardPages(const TDatabase& db, const TJobCardSource& source,
                             const QPageLayout& layout)
    : L(std::make_unique<TLayout>(db, source, layout)) {}

// Defined here, where TLayout is complete, as the unique_ptr's deleter needs.
TJobCardPages::~TJobCardPages() = default;

int TJobCardPages::PageCount() const {
    return int(L->Pages.size());
}

void TJobCardPages::PaintPage(QPainter& painter, int page) const {
    // The scale is taken anew from each painter, so one layout serves devices of different
    // resolutions.
    L->Scale = PrintScale(painter);
    L->PaintPage(painter, page);
}

bool TJobCardPages::Paint(QPagedPaintDevice& device) const {
    return PaintAllPages(device, PageCount(),
                         [this](QPainter& painter, int page) { PaintPage(painter, page); });
}

QPageLayout JobCardPageLayout(const QPageSize& size) {
    // Job cards are always portrait.
    return ListPageLayout(size, QPageLayout::Portrait);
}

std::vector<uint8_t> JobCardPdf(const TDatabase& db, const TJobCardSource& source,
                                const QPageSize& size) {
    const QPageLayout layout = JobCardPageLayout(size);
    const TJobCardPages pages(db, source, layout); // raises before any PDF is begun
    return PdfInMemory(layout, Text("JobCardTitle").arg(QString::fromStdString(source.Site.Name)),
                       [&pages](QPagedPaintDevice& writer) { return pages.Paint(writer); });
}

void WriteJobCardPdf(const std::string& fileName, const TDatabase& db, const TJobCardSource& source,
                     const QPageSize& size) {
    try {
        // JobCardPdf runs before SafeWriteFile, so a layout error writes nothing and leaves an
        // existing file as it was.
        SafeWriteFile(fileName, JobCardPdf(db, source, size));
    } catch (const std::exception& e) {
        // Any failure, whether of the data or of the file, is reported with the file's name.
        throw ESheetWriteError("Cannot write the file \"" + fileName + "\": " + e.what(), fileName);
    }
}
