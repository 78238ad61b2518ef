#include "uSplash.h"

#include "uFonts.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

void TSplashImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

TF_Splash::TF_Splash(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("F_Splash"));
    setFixedSize(480, 281);
    setFocusPolicy(Qt::StrongFocus); // Escape, Enter and Space close it
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new TSplashImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 480, 281);
    Image1->setPixmap(QPixmap(QStringLiteral(":/splash/splash.jpg")));

    // The version text takes its own clicks: a click on it does not close the window.
    Label1 = new QLabel(VersionText(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 196, 441, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(CalibriFont(15, true));
    Label1->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TF_Splash::Timer1Timer);
    connect(Image1, &TSplashImage::Clicked, this, &TF_Splash::Image1Click);
    Timer1->start();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->geometry().center());
        move(place.topLeft());
    }
}

void TF_Splash::Image1Click() {
    close();
}

void TF_Splash::Timer1Timer() {
    Timer1->stop();
    close();
}

void TF_Splash::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (ModalLoop)
        ModalLoop->quit();
    emit Hidden();
}

void TF_Splash::keyPressEvent(QKeyEvent* event) {
    // Escape, Enter and Space close the window as a click on the picture does.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Image1Click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TF_Splash::ShowModal(const QWidget* over) {
    if (ModalLoop)
        return;
    QEventLoop loop;
    ModalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    if (over) // centred on the window it is opened from, as the other dialogs are
        move(over->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    // The keys reach the window: it takes the focus while it is shown as About.
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    loop.exec();
    ModalLoop = nullptr;
    setWindowModality(Qt::NonModal);
}
