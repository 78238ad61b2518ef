// The shell: the application object's notify() as the general error handler, and the
// splash window at start and as About.
#include "QM72TR_Software.h"
#include "uApplication.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uProgramFolder.h"
#include "uSplash.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {
// An object whose event handler fails.
class TFailingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Something failed");
        return QObject::event(e);
    }
};
} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void init() {
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
    }

    void notifyShowsAnEscapedErrorAndGoesOn() {
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        TFailingObject failing;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&failing, &event); // does not throw
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::processEvents(); // nor does the event loop
        QCOMPARE(DialogSeam::Shown().size(), size_t(2));
        for (const TShownDialog& box : DialogSeam::Shown()) {
            QCOMPARE(box.Title, QStringLiteral("QM72TR PC Software"));
            QCOMPARE(box.Text, QStringLiteral("Something failed."));
            QCOMPARE(box.Icon, TMsgIcon::Error);
        }
    }

    void startUpSequence() {
        QTemporaryDir folder;
        SetProgramFolder(folder.path());
        SetApplicationTitle(QString());
        TDocument document; // outlives the windows showing it
        TShellWindows windows = CreateShellWindows(document);
        std::unique_ptr<TF_Splash> splash(windows.Splash);
        std::unique_ptr<Tf_main> main(windows.Main);
        QCOMPARE(ApplicationTitle(), QStringLiteral("QM72TR PC Software"));
        QVERIFY(splash->isVisible());
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->size(), QSize(480, 281));
        QCOMPARE(splash->Label1->text(), QStringLiteral("28.06.2017 - V1.5"));
        QCOMPARE(splash->Label1->geometry(), QRect(16, 196, 441, 18));
        QVERIFY(!splash->Image1->pixmap().isNull());
        QCOMPARE(splash->Image1->pixmap().size(), QSize(480, 281));
        QVERIFY(!main->isVisible());
        // The tick hides the splash window and stops the timer for good.
        QTRY_VERIFY_WITH_TIMEOUT(!splash->isVisible(), 3000);
        QVERIFY(!splash->Timer1->isActive());
        SetProgramFolder(QString());
    }

    void aboutStaysUntilThePictureIsClicked() {
        TF_Splash splash;
        splash.Timer1Timer();
        QVERIFY(!splash.isVisible());
        for (int round = 0; round < 2; ++round) {
            bool clickedText = false;
            QTimer::singleShot(50, &splash, [&] {
                QVERIFY(splash.IsModalShowing());
                // The version text takes its own click.
                QTest::mouseClick(splash.Label1, Qt::LeftButton);
                clickedText = splash.isVisible();
                QTest::mouseClick(splash.Image1, Qt::LeftButton, {}, QPoint(20, 20));
            });
            splash.ShowModal(); // returns once the picture was clicked
            QVERIFY(clickedText);
            QVERIFY(!splash.isVisible());
            QVERIFY(!splash.IsModalShowing());
        }
    }

    // About closes on Escape, Enter (either) and Space, as on a click; another key or a
    // modified one leaves it open.
    void aboutClosesOnEscapeEnterAndSpace() {
        TF_Splash splash;
        splash.Timer1Timer();
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } closing[] = {{Qt::Key_Escape, Qt::NoModifier},
                       {Qt::Key_Return, Qt::NoModifier},
                       {Qt::Key_Enter, Qt::KeypadModifier},
                       {Qt::Key_Space, Qt::NoModifier}};
        for (const auto& c : closing) {
            bool stayedOpen = false;
            QTimer::singleShot(50, &splash, [&] {
                QVERIFY(splash.IsModalShowing());
                QVERIFY(splash.hasFocus()); // the keys reach the window
                QTest::keyClick(&splash, Qt::Key_A);
                QTest::keyClick(&splash, Qt::Key_Space, Qt::ControlModifier);
                stayedOpen = splash.isVisible();
                QTest::keyClick(&splash, c.Key, c.Modifiers);
            });
            splash.ShowModal(); // returns once the key closed it
            QVERIFY(stayedOpen);
            QVERIFY(!splash.isVisible());
        }
    }
};

int main(int argc, char** argv) {
    TQM72TRApplication app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestShell.moc"
