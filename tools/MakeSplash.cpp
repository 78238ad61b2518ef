// Draws the splash picture (480 x 281) of the window program and writes it as a JPEG:
//   make-splash resources/splash/splash.jpg
// The band at y 196..214 stays calm so that the version text over it can be read.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

// The QGuiApplication is created first because Qt needs it before fonts and text can be used. A
// missing path returns 2, and a failed save returns 1.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-splash OUTPUT.jpg\n");
        return 2;
    }
    // Every font below asks for Calibri, so where Calibri is not installed, Carlito is used
    // instead.
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    // No fill is needed, because the sky gradient covers the whole rectangle.
    QImage image(480, 281, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Sky: deep blue at the top to a pale band below.
    QLinearGradient sky(0, 0, 0, 281);
    // Stops are fractions of the 281-pixel height: 0.55 is about y 155 and 0.68 about y 191, so
    // the pale part starts just above the calm band.
    sky.setColorAt(0.0, QColor(16, 52, 120));
    sky.setColorAt(0.55, QColor(70, 130, 205));
    sky.setColorAt(0.68, QColor(226, 236, 250));
    sky.setColorAt(1.0, QColor(255, 255, 255));
    p.fillRect(image.rect(), sky);

    // An orbit arc with a satellite on it.
    p.setPen(QPen(QColor(255, 255, 255, 90), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at 25 degrees and runs 130 degrees
    // counter-clockwise on an ellipse centred at (240, 220).
    p.drawArc(QRectF(-120, 40, 720, 360), 25 * 16, 130 * 16);
    // save and restore confine the translation and the 18-degree turn to the satellite, whose
    // panels sit at x -34 to -10 and 10 to 34 around its body.
    p.save();
    p.translate(352, 58);
    p.rotate(-18);
    p.setPen(QPen(QColor(20, 30, 60), 1));
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(-34, -6, 24, 12));
    p.drawRect(QRectF(10, -6, 24, 12));
    p.setBrush(QColor(230, 200, 90));
    p.drawRect(QRectF(-9, -8, 18, 16));
    p.restore();

    // Signal waves from the satellite to the dish.
    p.setPen(QPen(QColor(255, 230, 140, 200), 2));
    // Each step moves the corner by 18 and grows the square by 36, so all three arcs share the
    // centre (390, 114), with radii 18, 36 and 54.
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(372 - 18 * i, 96 - 18 * i, 36 + 36 * i, 36 + 36 * i), 200 * 16, 60 * 16);

    // The dish with its arm and mast.
    p.save();
    p.translate(404, 150);
    p.rotate(-35);
    QRadialGradient dish(0, 0, 40);
    dish.setColorAt(0, QColor(250, 250, 252));
    dish.setColorAt(1, QColor(170, 182, 200));
    p.setPen(QPen(QColor(60, 70, 90), 1.5));
    p.setBrush(dish);
    p.drawEllipse(QRectF(-14, -40, 28, 80));
    p.setPen(QPen(QColor(60, 70, 90), 3));
    p.drawLine(QPointF(2, 30), QPointF(-30, 0));
    p.setBrush(QColor(60, 70, 90));
    p.drawRect(QRectF(-36, -4, 8, 8));
    p.restore();
    // Drawn after restore, in plain image coordinates, so the mast ends at y 196, the top of the
    // calm band.
    p.setPen(QPen(QColor(60, 70, 90), 5));
    p.drawLine(QPointF(412, 178), QPointF(412, 196));

    // The meter: a small handheld with a display.
    QPainterPath body;
    body.addRoundedRect(QRectF(28, 36, 92, 140), 12, 12);
    p.setPen(QPen(QColor(20, 25, 35), 2));
    p.setBrush(QColor(45, 52, 66));
    p.drawPath(body);
    p.setBrush(QColor(150, 215, 140));
    p.drawRoundedRect(QRectF(38, 48, 72, 50), 3, 3);
    p.setPen(QPen(QColor(30, 90, 40), 2));
    QPainterPath trace;
    trace.moveTo(42, 90);
    const double ys[] = {88, 86, 70, 58, 72, 87, 89, 84, 64, 60, 80, 88, 89};
    for (int i = 0; i < 13; ++i)
        trace.lineTo(42 + i * 5.5, ys[i]);
    // The brush is cleared so that the open trace is not filled with the screen's green.
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setBrush(row == 0 && col == 1 ? QColor(240, 140, 40) : QColor(120, 130, 150));
            p.drawRoundedRect(QRectF(44 + col * 22, 110 + row * 20, 16, 12), 3, 3);
        }

    // Titles.
    QFont title(QStringLiteral("Calibri"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    // The title is drawn twice: first a translucent black copy 2 pixels down and right as a
    // shadow, then white on top.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(142, 42, 300, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QM72TR"));
    p.setPen(Qt::white);
    p.drawText(QRectF(140, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QM72TR"));
    QFont sub(QStringLiteral("Calibri"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(220, 232, 250));
    p.drawText(QRectF(142, 98, 260, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("DVB-S2 HD Satellite Meter"));
    sub.setPixelSize(26);
    sub.setBold(true);
    p.setFont(sub);
    p.setPen(Qt::white);
    p.drawText(QRectF(142, 126, 260, 32), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("PC Software"));

    // A thin rule under the band of the version text.
    p.setPen(QPen(QColor(16, 52, 120, 120), 1));
    // The rule at y 232 and the caption at 246 to 266 both stay below the band.
    p.drawLine(QPointF(40, 232), QPointF(440, 232));
    QFont small(QStringLiteral("Calibri"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(90, 105, 130));
    p.drawText(QRectF(0, 246, 480, 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Database editor for the QM72TR signal meter"));
    // Painting is ended before the save so that the image is complete; 92 is the JPEG quality.
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPEG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
