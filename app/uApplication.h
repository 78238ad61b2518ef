// The application object: its notify() is the general error handler, so an exception
// that escapes an event handler becomes an error box and the program goes on.
#pragma once

#include <QApplication>

class TQM72TRApplication : public QApplication {
    Q_OBJECT
public:
    TQM72TRApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

class TDocument;
class TF_Splash;
class Tf_main;

// The start-up sequence after the application object: the splash window (shown and
// drawn at once), the application title, then the windows in their order of creation.
struct TShellWindows {
    TF_Splash* Splash = nullptr;
    Tf_main* Main = nullptr;
};
// The main window and the windows over it show and change `document`.
TShellWindows CreateShellWindows(TDocument& document);
