// The job card of a site: what an installer takes to the roof, on one page or more. The
// site (name, customer, coordinates in decimal degrees and in degrees, minutes and
// seconds, altitude, the dish's offset, a geo: link, the magnetic declination, notes);
// where to point the dish to each satellite above the horizon; how each of those
// satellites is switched by the site's profile; and the transponders to measure. The
// pages are those of the printed lists (header, footer with "page n of m", embedded
// fonts); a table that runs over a page goes on on the next one below its caption row.
#pragma once

#include "uListPrint.h"
#include "uPointing.h"
#include "uSites.h"

#include <QPageSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TDatabase;
class QPagedPaintDevice;
class QPainter;

// What a job card shows besides the database's tables.
struct TJobCardSource {
    TSite Site;
    // The site's pointing over the database's satellites (PointingTable), with the
    // declination found for `Date`; the card shows its satellites above the horizon.
    TPointingTable Pointing;
    std::string Date; // "YYYY-MM-DD", the day of the declination
    // Transponders to measure: table indices in the order to print them (the TP List's
    // rows as its filter shows them). The card keeps those of satellites above the
    // horizon and leaves out the others.
    std::vector<int> Transponders;
    QString DatabaseName; // printed in the header; empty: none
};

// The transponders of the satellites above the horizon whose positions the site's
// profile names, in table order: what to measure when nobody chose (none without a
// profile).
std::vector<int> ProfileTransponders(const TDatabase& db, const TSite& site,
                                     const TPointingTable& pointing);

// The pages of a job card on one page layout. Raises std::out_of_range when a pointing
// row or a transponder is outside the database's tables. Keeps references to `db` and
// `source`, which must outlive it.
class TJobCardPages {
public:
    TJobCardPages(const TDatabase& db, const TJobCardSource& source, const QPageLayout& layout);
    ~TJobCardPages();
    TJobCardPages(const TJobCardPages&) = delete;
    TJobCardPages& operator=(const TJobCardPages&) = delete;

    int PageCount() const;
    // Paints page `page` (0-based) with `painter`, whose device has this layout's paint
    // rectangle at its origin.
    void PaintPage(QPainter& painter, int page) const;
    // Paints every page on `device` (a QPrinter, a QPdfWriter), whose page layout this
    // must be. False when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;

private:
    struct TLayout;
    std::unique_ptr<TLayout> L;
};

// The page layout of a job card: `size`, upright, with the lists' margins.
QPageLayout JobCardPageLayout(const QPageSize& size);

// The job card's PDF, made in memory. Raises std::out_of_range as TJobCardPages does.
std::vector<uint8_t> JobCardPdf(const TDatabase& db, const TJobCardSource& source,
                                const QPageSize& size);

// Writes JobCardPdf to `fileName` (a path in the system's 8-bit encoding) through the safe
// writer: a failure (a record outside the tables too) leaves no half-written file and an
// existing one untouched, and raises ESheetWriteError naming the file.
void WriteJobCardPdf(const std::string& fileName, const TDatabase& db, const TJobCardSource& source,
                     const QPageSize& size);
