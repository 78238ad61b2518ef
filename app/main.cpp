// qm72tr: the window program.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uDocument.h"
#include "uSplash.h"

#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// What `qm72tr --help` prints; the manual page is made from it.
constexpr const char* Usage =
    "Usage: qm72tr [FILE]\n"
    "  or:  qm72tr --help | --version\n"
    "\n"
    "QM72TR PC Software: the database editor of the QM72TR DVB-S2 HD satellite signal\n"
    "meter. It shows the meter's LNBs, satellites, transponders and channels in lists,\n"
    "edits them and the device settings, imports transponder and channel lists, compares\n"
    "two databases and writes the database back in the meter's format.\n"
    "\n"
    "With FILE, a meter database (.db5, or the old .qmd format), the window opens with\n"
    "that file loaded; without it, with the sample database QM72TR.qmd beside the\n"
    "program.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "The command-line companion qm72tr-cli reads, checks, converts and edits the same\n"
    "files without a window.\n";

} // namespace

int main(int argc, char** argv) {
    // Answered before any window or display is made.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("qm72tr " QM72TR_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    TQM72TRApplication app(argc, argv);
    // The document outlives every window that shows it.
    TDocument document;
    TShellWindows windows = CreateShellWindows(document);
    std::unique_ptr<TF_Splash> splash(windows.Splash);
    std::unique_ptr<Tf_main> mainWindow(windows.Main);
    // `qm72tr FILE` reads FILE at start in place of the default database.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        mainWindow->StartFile = arguments.at(1);
    // The event loop shows the main window first (its FormShow reads the default
    // database), then runs until the main window has closed.
    QTimer::singleShot(0, mainWindow.get(), [&] { mainWindow->show(); });
    return app.exec();
}
