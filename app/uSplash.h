// F_Splash: the splash window at start and the About window later. No frame, on top,
// centred, 480 x 281: the picture, the version text over it, and a one-second timer
// that hides the window at start.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

// The picture: a click on it closes the window.
class TSplashImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TF_Splash : public QWidget {
    Q_OBJECT
public:
    explicit TF_Splash(QWidget* parent = nullptr);

    static QString VersionText() { return QStringLiteral("28.06.2017 - V1.5"); }

    // About: shown modally until the picture is clicked or Escape, Enter or Space is pressed.
    void ShowModal(const QWidget* over = nullptr);
    bool IsModalShowing() const { return ModalLoop != nullptr; }

    TSplashImage* Image1;
    QLabel* Label1;
    QTimer* Timer1;

signals:
    void Hidden();

public slots:
    void Image1Click();
    void Timer1Timer();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class QEventLoop* ModalLoop = nullptr;
};
