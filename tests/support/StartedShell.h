// The windows of a program start as the window tests hold them: the splash and the main
// window owned by the test, the record editors and the device settings window found over
// the main window (they go with it).
#pragma once

#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uEditors.h"
#include "uSettings.h"
#include "uSplash.h"

#include <QPointer>

#include <memory>

struct TStartedShell {
    std::unique_ptr<TF_Splash> Splash;
    std::unique_ptr<Tf_main> Main;
    QPointer<TF_LNB> LNB;
    QPointer<TF_SAT> SAT;
    QPointer<TF_TP> TP;
    QPointer<TF_Channels> Channels;
    QPointer<TF_Settings> Settings;

    // Every window created as at a start, over `document`; whether all six are there.
    bool Start(TDocument& document) {
        TShellWindows windows = CreateShellWindows(document);
        Splash.reset(windows.Splash);
        Main.reset(windows.Main);
        LNB = EditorWindow<TF_LNB>(Main.get());
        SAT = EditorWindow<TF_SAT>(Main.get());
        TP = EditorWindow<TF_TP>(Main.get());
        Channels = EditorWindow<TF_Channels>(Main.get());
        Settings = Main->findChild<TF_Settings*>();
        return LNB && SAT && TP && Channels && Settings;
    }
    // The main window goes, and the dialogs with it; then the splash.
    void Stop() {
        Main.reset();
        Splash.reset();
    }
    bool DialogsGone() const { return !LNB && !SAT && !TP && !Channels && !Settings; }
};
