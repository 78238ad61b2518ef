// Pictures of the window program for the README: the main window with the sample
// database on each tab, and the splash window.
//   qm72tr-screenshots PROGRAM_FOLDER OUTPUT_FOLDER
// Runs on any Qt platform (offscreen too); the program folder holds QM72TR.qmd.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uDialogs.h"
#include "uProgramFolder.h"
#include "uSplash.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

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

    TShellWindows windows = CreateShellWindows();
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
    delete main;
    delete windows.Splash;
    return 0;
}
