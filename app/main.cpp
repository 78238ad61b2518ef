// qm72tr: the window program.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uDocument.h"
#include "uSplash.h"

#include <QTimer>

#include <memory>

int main(int argc, char** argv) {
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
