#include "uApplication.h"

#include "QM72TR_Software.h"
#include "uDialogs.h"
#include "uEditors.h"
#include "uErrorHandler.h"
#include "uFocusStyle.h"
#include "uSettings.h"
#include "uSplash.h"

#include <QIcon>

TQM72TRApplication::TQM72TRApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("qm72tr"));
    // The desktop finds the menu entry qm72tr.desktop and its icon by this name.
    setDesktopFileName(QStringLiteral("qm72tr"));
    setWindowIcon(QIcon(QStringLiteral(":/desktop/qm72tr.svg")));
    setStyle(NewProgramStyle()); // Fusion, with the focus shown on every control
}

bool TQM72TRApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

TShellWindows CreateShellWindows(TDocument& document) {
    TShellWindows windows;
    windows.Splash = new TF_Splash;
    windows.Splash->show();
    windows.Splash->repaint();
    SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
    windows.Main = new Tf_main(document);
    TF_Splash* splash = windows.Splash;
    Tf_main* main = windows.Main;
    windows.Main->OnAbout = [splash, main] { splash->ShowModal(main); };
    // The record editors and the device settings window, after the main window.
    CreateEditorWindows(document, windows.Main);
    auto* settings = new TF_Settings(document, windows.Main);
    windows.Main->OnDeviceSettings = [settings] { settings->exec(); };
    return windows;
}
