// Pictures of the window program for the README: the main window with the sample
// database on each tab, and the splash window; then the main window and the satellite
// editor in each language whose translation file lies in the program folder (Turkish
// and German when the script copies the shipped ones there).
//   qm72tr-screenshots PROGRAM_FOLDER OUTPUT_FOLDER
// Runs on any Qt platform (offscreen too); the program folder holds QM72TR.qmd.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uCustomFilterDialog.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uEditors.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uSAT.h"
#include "uSplash.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// The main window at its smallest designed size, 800 x 600, with the check panel docked
// below the lists; the window's size and the panel are as before afterwards.
bool SaveCheckShot(Tf_main* main, const QDir& out, const QString& name) {
    const QSize size = main->size();
    main->resize(800, 600);
    main->aCheckExecute();
    QTest::qWait(50);
    const QString file = out.filePath(name);
    const bool saved = main->grab().save(file);
    main->CheckPanelDock()->close();
    main->resize(size);
    QTest::qWait(50);
    if (saved)
        std::printf("%s\n", qPrintable(file));
    return saved;
}

// The manual's picture of the LNB skew: the dish seen from behind, looking towards the
// satellite, the LNB turned by a positive skew (a satellite east of the site, northern
// hemisphere): its "vertical" leans to the left, counter-clockwise.
bool SaveSkewPicture(const QDir& out) {
    QImage image(520, 360, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    const QPointF centre(200, 190);
    // The back of the dish, its arm and the mount.
    p.setPen(QPen(QColor(42, 90, 156), 2));
    p.setBrush(QColor(223, 233, 247));
    p.drawEllipse(centre, 130, 120);
    p.setPen(QPen(QColor(90, 90, 90), 6));
    p.drawLine(centre + QPointF(0, 120), centre + QPointF(0, 165));
    // The upright the LNB is turned from.
    p.setPen(QPen(QColor(120, 120, 120), 1.5, Qt::DashLine));
    p.drawLine(centre + QPointF(0, -100), centre + QPointF(0, 100));
    // The LNB, turned counter-clockwise by the skew.
    const double skew = 24.4;
    p.save();
    p.translate(centre);
    p.rotate(-skew);
    p.setPen(QPen(QColor(162, 79, 0), 2));
    p.setBrush(QColor(240, 138, 36));
    p.drawRoundedRect(QRectF(-22, -40, 44, 80), 8, 8);
    p.setPen(QPen(QColor(120, 40, 0), 3));
    p.drawLine(QPointF(0, -95), QPointF(0, 95)); // the LNB's "vertical"
    p.restore();
    // The turn, as an arc with its arrow head.
    p.setPen(QPen(QColor(176, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(centre.x() - 80, centre.y() - 80, 160, 160);
    p.drawArc(arc, 90 * 16, int(skew * 16));
    const double end = (90 + skew) * M_PI / 180;
    const QPointF tip(centre.x() + 80 * std::cos(end), centre.y() - 80 * std::sin(end));
    p.setBrush(QColor(176, 0, 0));
    p.drawPolygon(QPolygonF({tip, tip + QPointF(10, -6), tip + QPointF(8, 8)}));
    p.setPen(Qt::black);
    p.drawText(QRectF(345, 40, 170, 300), Qt::TextWordWrap,
               QStringLiteral("Seen from behind the dish, looking towards the satellite.\n\n"
                              "Skew +24.4\u00B0 (a satellite east of the site, northern "
                              "hemisphere): turn the LNB counter-clockwise by 24.4\u00B0 from "
                              "upright.\n\nA negative skew turns it clockwise."));
    p.end();
    const QString file = out.filePath(QStringLiteral("skew-direction.png"));
    if (!image.save(file))
        return false;
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TQM72TRApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: qm72tr-screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    SetProgramFolder(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());
    DialogSeam::SetScripted(true); // nothing may wait for an answer here
    if (!SaveSkewPicture(out))
        return 1;

    TDocument document;
    TShellWindows windows = CreateShellWindows(document);
    QTest::qWait(50);
    if (!windows.Splash->grab().save(out.filePath(QStringLiteral("splash.png"))))
        return 1;
    windows.Splash->hide();

    Tf_main* main = windows.Main;
    main->resize(1100, 640);
    main->show();
    QTest::qWait(50);
    const char* names[] = {"channels", "tps", "satellites", "lnbs"};
    for (int tab = 0; tab < 4; ++tab) {
        main->PageControl()->setCurrentIndex(tab);
        QTest::qWait(50);
        const QString file =
            out.filePath(QStringLiteral("main-%1.png").arg(QLatin1String(names[tab])));
        if (!main->grab().save(file))
            return 1;
        std::printf("%s\n", qPrintable(file));
    }
    // The Channel List with a filter on "Satellite" and the drop-down of "TP" open.
    main->PageControl()->setCurrentIndex(0);
    TListView* channels = main->List(TTable::Channel);
    const QVariantList satellites = channels->Proxy()->DistinctValues(1);
    if (satellites.size() > 1)
        channels->ApplyFilterChoice(1, TListView::TFilterChoice::Value, satellites[1]);
    channels->OpenFilterDropDown(2);
    QTest::qWait(50);
    QImage shot = main->grab().toImage();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String("FilterDropDown")) {
            QPainter painter(&shot);
            painter.drawPixmap(top->pos() - main->mapToGlobal(QPoint(0, 0)), top->grab());
            top->close();
        }
    }
    if (!shot.save(out.filePath(QStringLiteral("main-filter.png"))))
        return 1;
    TCustomFilterDialog dialog(channels->Model()->Caption(3), false,
                               channels->Proxy()->DistinctValues(3), {});
    dialog.SetCondition(0, TFilterOperator::Like, QStringLiteral("%HD"));
    dialog.SetCondition(1, TFilterOperator::Between, QStringLiteral("A"), QStringLiteral("M"));
    dialog.SetJoinedByOr(true);
    dialog.show();
    QTest::qWait(50);
    if (!dialog.grab().save(out.filePath(QStringLiteral("custom-filter.png"))))
        return 1;
    dialog.hide();

    // The main window and the satellite editor in each translated language, chosen in
    // the status bar's language list as the user does.
    const struct {
        uint16_t ID;
        const char* Suffix;
    } languages[] = {{1055, "tr"}, {1031, "de"}};
    channels->ApplyFilterChoice(1, TListView::TFilterChoice::All);
    int satellite = 0;
    const TDatabase& db = document.Database();
    for (unsigned i = 0; i < db.SATCount; ++i)
        if (db.SATList[i].DiseqcType > 1) {
            satellite = int(i);
            break;
        }
    for (const auto& language : languages) {
        const int entry = LangManager().IndexOfLangID(language.ID);
        if (entry <= 0) {
            std::fprintf(stderr, "no translation file of language %u\n", unsigned(language.ID));
            return 1;
        }
        main->LanguageList()->setCurrentIndex(entry);
        main->PageControl()->setCurrentIndex(0);
        QTest::qWait(50);
        const QString suffix = QString::fromLatin1(language.Suffix);
        const QString mainFile = out.filePath(QStringLiteral("main-channels-%1.png").arg(suffix));
        if (!main->grab().save(mainFile))
            return 1;
        std::printf("%s\n", qPrintable(mainFile));
        if (!SaveCheckShot(main, out, QStringLiteral("main-check-%1.png").arg(suffix)))
            return 1;
        TF_SAT* satEditor = EditorWindow<TF_SAT>(main);
        if (satEditor && db.SATCount > 0) {
            satEditor->LoadRecord(satellite);
            satEditor->show();
            QTest::qWait(50);
            const QString satFile =
                out.filePath(QStringLiteral("dialog-satellite-%1.png").arg(suffix));
            const bool saved = satEditor->grab().save(satFile);
            satEditor->hide();
            if (!saved)
                return 1;
            std::printf("%s\n", qPrintable(satFile));
        }
    }
    main->LanguageList()->setCurrentIndex(0);
    if (!SaveCheckShot(main, out, QStringLiteral("main-check.png")))
        return 1;
    delete main;
    delete windows.Splash;
    return 0;
}
