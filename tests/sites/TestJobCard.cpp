// The job card read back from its PDF with Poppler's pdftotext: the site, the pointing
// of the satellites above the horizon and of no other, their switching, the chosen
// transponders in their order, names in German and Turkish letters, and a card that runs
// over several pages.
#include "PdfText.h"

#include "uCodePage.h"
#include "uDatabase.h"
#include "uJobCard.h"
#include "uLangConsts.h"
#include "uListPrint.h"
#include "uPointing.h"
#include "uTranslationFile.h"
#include "uXlsWriter.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace pdftest;

namespace {

// Munich: satellites from 5.0W to 42.0E are above its horizon, 100.0E and 150.0W are not.
constexpr double MunichLat = 48.1375, MunichLon = 11.5755;

struct TSat {
    const char* Name; // Windows-1252
    int Position;     // tenths of a degree, East positive
};

uint16_t Orbit(int tenths) {
    return uint16_t((tenths > 0 ? 0x8000 : 0) | std::abs(tenths));
}

void AddSatellite(TDatabase& db, const char* name, int tenths) {
    TSATRec& s = db.SATList[db.SATCount++];
    s = {};
    StrToName16(name, s.Descr);
    s.Orbit = Orbit(tenths);
}

void AddTransponder(TDatabase& db, uint8_t satellite, uint16_t frequency, uint8_t polarity,
                    uint16_t rate) {
    TTPRec& t = db.TPList[db.TPCount++];
    t = {};
    t.Satellite = satellite;
    t.Frequency = frequency;
    t.Polarity = polarity;
    t.SymbolRate = rate;
}

// Five satellites (two of them below Munich's horizon) and six transponders.
void SmallDatabase(TDatabase& db) {
    db.Clear();
    db.LNBCount = 2;
    StrToName16("UNIVERSAL", db.LNBList[0].Descr);
    db.LNBList[0].LO1Freq = 9750;
    db.LNBList[0].LO2Freq = 10600;
    StrToName16("SINGLE 10750", db.LNBList[1].Descr);
    db.LNBList[1].LNBType = 2;
    db.LNBList[1].LO1Freq = 10750;
    AddSatellite(db, "Astra 19.2E", 192);    // 0
    AddSatellite(db, "Hot Bird 13E", 130);   // 1
    AddSatellite(db, "AsiaSat 100E", 1000);  // 2: below the horizon
    AddSatellite(db, "T\xFCrksat 42E", 420); // 3: "Türksat", not in the profile
    AddSatellite(db, "Galaxy 150W", -1500);  // 4: below the horizon
    AddSatellite(db, "Eutelsat 5W", -50);    // 5
    AddTransponder(db, 0, 11362, 1, 22000);  // 0
    AddTransponder(db, 1, 10992, 0, 27500);  // 1
    AddTransponder(db, 2, 12000, 0, 30000);  // 2: of a satellite below the horizon
    AddTransponder(db, 3, 11054, 0, 30000);  // 3
    AddTransponder(db, 0, 11494, 1, 22000);  // 4
    AddTransponder(db, 5, 11221, 1, 30000);  // 5: Eutelsat 5W, not chosen
}

TSite MunichSite() {
    TSite site;
    site.Name = "Müller, Çamlıca Sokak 5";
    site.Customer = "Hans Müller";
    site.Location = {MunichLat, MunichLon, 520, 26.5};
    site.Notes = "Dish on the garage roof\nKey at the neighbour's";
    // DiSEqC 1.0 PORT A and PORT B, and a position below the horizon on PORT C.
    site.Profile = {{Orbit(192), 0, 2, 0, 4}, {Orbit(130), 1, 2, 1, 1}, {Orbit(1000), 0, 2, 2, 0}};
    return site;
}

// The site's pointing without a magnetic model: its reason stands in the card.
TJobCardSource Source(const TDatabase& db, TSite site, std::vector<int> transponders) {
    TJobCardSource source;
    source.Site = std::move(site);
    source.Pointing = PointingTable(db, source.Site.Location, nullptr, 2026.2);
    source.Date = "2026-03-15";
    source.Transponders = std::move(transponders);
    source.DatabaseName = QStringLiteral("customer.db5");
    return source;
}

QStringList Utf8(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QString Two(double value) {
    return QString::number(value, 'f', 2) + QChar(0x00B0);
}

class JobCard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        SetAnsiCodePage(1252);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { ResetLangConsts(); }

    // The card's pages as pdftotext reads them; empty when it was not written.
    QStringList Card(const TDatabase& db, const TJobCardSource& source,
                     const QPageSize& size = QPageSize(QPageSize::A4)) {
        const QString file = Dir.filePath(QStringLiteral("card%1.pdf").arg(++Written));
        try {
            WriteJobCardPdf(QFile::encodeName(file).toStdString(), db, source, size);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return {};
        }
        QString problem;
        const QStringList pages = PdfPages(file, problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        LastFile = file;
        return pages;
    }

    const TPrintingApplication Printing;
    QTemporaryDir Dir;
    int Written = 0;
    QString LastFile;
};

// The lines of the text between a section's heading and the next heading given (or the
// end), over all pages.
QStringList SectionLines(const QStringList& pages, const QString& heading, const QString& next) {
    const QStringList lines = pages.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    QStringList out;
    bool inside = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed == heading)
            inside = true;
        else if (!next.isEmpty() && trimmed == next)
            inside = false;
        else if (inside)
            out << line;
    }
    return out;
}

// The indices of the lines that show `rows`, each in a line of its own, in order; -1 for a
// row not found after the one before.
std::vector<qsizetype> RowLines(const QStringList& lines, const std::vector<QStringList>& rows) {
    std::vector<qsizetype> at;
    qsizetype from = 0;
    for (const QStringList& row : rows) {
        qsizetype found = -1;
        for (qsizetype l = from; l < lines.size() && found < 0; ++l)
            if (LineShows(lines[l], row))
                found = l;
        at.push_back(found);
        if (found >= 0)
            from = found + 1;
    }
    return at;
}

qsizetype LinesShowing(const QStringList& lines, const QStringList& cells) {
    qsizetype n = 0;
    for (const QString& line : lines)
        n += LineShows(line, cells);
    return n;
}

} // namespace

TEST_F(JobCard, ShowsTheSiteItsVisibleSatellitesTheirSwitchingAndTheChosenTransponders) {
    auto db = std::make_unique<TDatabase>();
    SmallDatabase(*db);
    // Chosen in this order: transponder 5, the one of a satellite below the horizon, 4, 2.
    const TJobCardSource source = Source(*db, MunichSite(), {4, 2, 3, 1});
    const QStringList pages = Card(*db, source);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];

    // The site.
    for (const char* shown :
         {"Job card: Müller, Çamlıca Sokak 5", "Hans Müller", "geo:48.1375,11.5755", "48.137500°",
          "48°08'15.0\"N", "11.575500°", "11°34'31.8\"E", "520 m", "26.5°",
          "Dish on the garage roof", "Key at the neighbour's", "no magnetic model",
          "Database: customer.db5", "page 1 of 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();

    // Every satellite above the horizon with its pointing, in the table's order; those
    // below it nowhere on the card.
    const QStringList pointing =
        SectionLines(pages, QStringLiteral("Pointing (satellites above the horizon)"),
                     QStringLiteral("Switching"));
    std::vector<QStringList> wantPointing;
    for (const TPointingRow& row : source.Pointing.Rows) {
        const TPointing& p = row.Pointing;
        const QString name = NameBytesToText(Name16ToStr(db->SATList[row.SatelliteIndex].Descr));
        if (p.Elevation <= 0) {
            EXPECT_FALSE(text.contains(name)) << name.toStdString();
            continue;
        }
        wantPointing.push_back({name, Two(p.Azimuth), QStringLiteral("\u2013"), Two(p.Elevation),
                                Two(p.MechanicalElevation), Two(p.Skew), Two(p.MotorAngle)});
    }
    ASSERT_EQ(wantPointing.size(), 4u);
    for (qsizetype at : RowLines(pointing, wantPointing))
        EXPECT_GE(at, 0) << text.toStdString();
    EXPECT_EQ(LinesShowing(pointing, {QStringLiteral("Astra 19.2E"), QStringLiteral("ok")}), 1);

    // The profile's switching of the satellites above the horizon it names.
    const QStringList switching =
        SectionLines(pages, QStringLiteral("Switching"), QStringLiteral("Transponders to measure"));
    const std::vector<QStringList> wantSwitching = {
        Utf8({"Astra 19.2E", "UNIVERSAL", "DISEQC 1.0", "PORT A", "13V 22KHZ"}),
        Utf8({"Hot Bird 13E", "SINGLE 10750", "DISEQC 1.0", "PORT B", "13V"})};
    for (qsizetype at : RowLines(switching, wantSwitching))
        EXPECT_GE(at, 0) << switching.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LinesShowing(switching, {QStringLiteral("DISEQC")}), 2); // no PORT C row
    EXPECT_EQ(LinesShowing(switching, {QString::fromUtf8("Türksat 42E")}), 0);

    // The chosen transponders of satellites above the horizon, in the order chosen.
    const QStringList transponders =
        SectionLines(pages, QStringLiteral("Transponders to measure"), QString());
    const std::vector<QStringList> wantTransponders = {
        Utf8({"5", "Astra 19.2E", "11494", "22000", "HOR"}),
        Utf8({"4", "Türksat 42E", "11054", "30000", "VER"}),
        Utf8({"2", "Hot Bird 13E", "10992", "27500", "VER"})};
    for (qsizetype at : RowLines(transponders, wantTransponders))
        EXPECT_GE(at, 0) << transponders.join(QLatin1Char('\n')).toStdString();
    for (const char* absent : {"11362", "12000", "11221"}) // not chosen, or below the horizon
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
}

// What a card says where a section has nothing, and the CLI's choice of transponders.
TEST_F(JobCard, EmptySectionsSaySoAndTheProfileChoosesTheTransponders) {
    auto db = std::make_unique<TDatabase>();
    SmallDatabase(*db);
    TSite bare = MunichSite();
    bare.Profile.clear();
    bare.Customer.clear();
    bare.Notes.clear();
    const QStringList pages = Card(*db, Source(*db, bare, {}));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("The site has no switching profile.")));
    EXPECT_TRUE(
        pages[0].contains(QStringLiteral("No transponders of these satellites are chosen.")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Customer")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Notes")));

    // Profile transponders: of the visible satellites the profile names, in table order
    // (100.0E is named but below the horizon).
    const TSite site = MunichSite();
    const TPointingTable pointing = PointingTable(*db, site.Location, nullptr, 2026.2);
    EXPECT_EQ(ProfileTransponders(*db, site, pointing), (std::vector<int>{0, 1, 4}));
    EXPECT_TRUE(ProfileTransponders(*db, bare, pointing).empty());

    // A site that sees none of the satellites (the South Pole sees no geostationary one).
    TSite pole = site;
    pole.Location = {-90, 0, 2800, 0};
    const QStringList polePages = Card(*db, Source(*db, pole, {0, 1, 4}));
    ASSERT_EQ(polePages.size(), 1);
    EXPECT_TRUE(polePages[0].contains(
        QStringLiteral("No satellite of the database is above the horizon here.")));
    EXPECT_TRUE(polePages[0].contains(
        QStringLiteral("The switching profile names none of these satellites.")));
    EXPECT_FALSE(polePages[0].contains(QStringLiteral("Astra")));
}

// A record outside the tables is refused with the file's name, and no file is written.
TEST_F(JobCard, ARecordOutsideTheTablesWritesNothing) {
    auto db = std::make_unique<TDatabase>();
    SmallDatabase(*db);
    const std::string file =
        QFile::encodeName(Dir.filePath(QStringLiteral("bad.pdf"))).toStdString();
    TJobCardSource farTransponder = Source(*db, MunichSite(), {0, int(db->TPCount)});
    TJobCardSource farSatellite = Source(*db, MunichSite(), {0});
    farSatellite.Pointing.Rows.back().SatelliteIndex = db->SATCount;
    for (const TJobCardSource* source : {&farTransponder, &farSatellite}) {
        try {
            WriteJobCardPdf(file, *db, *source, QPageSize(QPageSize::A4));
            ADD_FAILURE() << "written";
        } catch (const ESheetWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.pdf"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    }
}

// Sixty satellites and three hundred transponders: the card runs over pages; each page
// says "page n of m", a table carried on to a page repeats its heading and caption row,
// and no row is lost or repeated.
TEST_F(JobCard, ALongCardRepeatsTheCaptionRowOnEveryPage) {
    auto db = std::make_unique<TDatabase>();
    db->Clear();
    db->LNBCount = 1;
    StrToName16("UNIVERSAL", db->LNBList[0].Descr);
    for (int s = 0; s < 60; ++s)
        AddSatellite(*db, ("SAT " + std::to_string(s)).c_str(), -300 + 10 * s);
    std::vector<int> chosen;
    for (int t = 0; t < 300; ++t) {
        AddTransponder(*db, uint8_t(t % 60), uint16_t(10700 + t * 6), uint8_t(t % 2), 27500);
        chosen.push_back(299 - t); // the reverse of table order
    }
    TSite site = MunichSite();
    for (int s = 0; s < 60; ++s)
        site.Profile.push_back({Orbit(-300 + 10 * s), 0, 3, uint8_t(s % 16), 0});
    const TJobCardSource source = Source(*db, site, chosen);
    for (const QPageSize& size : {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)}) {
        const QStringList pages = Card(*db, source, size);
        ASSERT_GE(pages.size(), 4) << size.name().toStdString();
        std::vector<QStringList> rows;
        for (int t : chosen)
            rows.push_back({QString::number(t + 1), QStringLiteral("SAT %1").arg(t % 60),
                            QString::number(10700 + t * 6)});
        const QStringList captions =
            Utf8({"No", "Satellite", "Frequency", "Symbol rate", "Polarity"});
        const QStringList lines =
            SectionLines(pages, QStringLiteral("Transponders to measure"), QString());
        std::vector<qsizetype> at = RowLines(lines, rows);
        for (size_t r = 0; r < at.size(); ++r)
            ASSERT_GE(at[r], 0) << "row " << r << " on " << size.name().toStdString();
        qsizetype continued = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            EXPECT_TRUE(
                pages[p].contains(QStringLiteral("page %1 of %2").arg(p + 1).arg(pages.size())))
                << p;
            const QStringList pageLines = pages[p].split(QLatin1Char('\n'));
            const bool carriesTransponders =
                pages[p].contains(QStringLiteral("Transponders to measure (continued)"));
            continued += carriesTransponders;
            if (carriesTransponders || p + 1 == pages.size()) {
                EXPECT_GE(LinesShowing(pageLines, captions), 1) << "page " << p + 1;
            }
        }
        EXPECT_GE(continued, 1);
        // Each row once: a row printed twice would match a second line.
        for (size_t r = 0; r < rows.size(); r += 37)
            EXPECT_EQ(LinesShowing(lines, rows[r]), 1) << r;
        EXPECT_TRUE(PdfInfo(LastFile).contains(
            QLatin1String(size.id() == QPageSize::Letter ? "(letter)" : "(A4)")))
            << PdfInfo(LastFile).toStdString();
    }
}

// A value that rounds to zero is printed without a sign: a site a hair west of Astra.
TEST_F(JobCard, NumbersThatRoundToZeroHaveNoSign) {
    auto db = std::make_unique<TDatabase>();
    SmallDatabase(*db);
    TSite site = MunichSite();
    site.Location.Longitude = 19.2000001;
    const TJobCardSource source = Source(*db, site, {});
    ASSERT_LT(source.Pointing.Rows[0].Pointing.Skew, 0);
    const QStringList pages = Card(*db, source);
    ASSERT_EQ(pages.size(), 1);
    const QStringList pointing =
        SectionLines(pages, QStringLiteral("Pointing (satellites above the horizon)"),
                     QStringLiteral("Switching"));
    EXPECT_EQ(LinesShowing(pointing, Utf8({"Astra 19.2E", "0.00°", "0.00°", "ok"})), 1)
        << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("-0.00")));
}

// With the German translation in force every caption and word of the card is German,
// and names keep their letters.
TEST_F(JobCard, GermanCard) {
    const TTranslationFile german =
        ReadTranslationFile(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"));
    for (const TTranslationConstant& c : german.Constants)
        if (const int index = LangConstIndex(c.Name); index >= 0)
            SetLangConst(index, c.Text);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto db = std::make_unique<TDatabase>();
    SmallDatabase(*db);
    const TJobCardSource source = Source(*db, MunichSite(), {4, 3, 1});
    const QStringList pages = Card(*db, source);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    for (const char* shown : {"Auftragskarte: Müller, Çamlıca Sokak 5", "Standort", "Kunde",
                              "Ausrichtung (Satelliten über dem Horizont)", "Umschaltung",
                              "Zu messende Transponder", "Seite 1 von 1", "48,137500°", "26,5°",
                              "geo:48.1375,11.5755", "Türksat 42E", "keine: kein Magnetfeldmodell"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Pointing")));
    EXPECT_FALSE(text.contains(QStringLiteral("magnetic model")));
}
