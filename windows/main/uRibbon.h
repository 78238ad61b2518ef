// The ribbon of the main window: one page of groups with their captions under them,
// large buttons (picture above the caption, the caption as hint) and the three gauges
// that show a text of their own.
#pragma once

#include <QColor>
#include <QFrame>
#include <QToolButton>

#include <vector>

class QHBoxLayout;
class QFontMetrics;
class QLabel;

// A gauge: its caption, and a bar filled in the proportion value / full scale with a
// gradient from its start colour, showing "N (P%)".
class TGauge : public QWidget {
    Q_OBJECT
public:
    TGauge(const QString& caption, int fullScale, const QColor& startColor,
           QWidget* parent = nullptr);

    // value := count; text := "count (count*100 div full scale%)".
    void SetCount(unsigned count);
    int Value() const { return Value_; }
    int FullScale() const { return FullScale_; }
    QString Text() const { return Text_; }
    QString Caption() const;
    void SetCaption(const QString& caption);
    // The width of the caption's place: at least the designed 78 pixels. Gauges that
    // stand in one column share the width their longest caption needs.
    int CaptionWidthNeeded() const;
    void SetCaptionWidth(int width);
    int CaptionWidth() const;
    // The designed bar width; the layout may narrow the bar where the ribbon is short of room.
    QSize sizeHint() const override;
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    QColor StartColor() const { return StartColor_; }

    // The text of a count on a full scale, as the gauges show it.
    static QString CountText(unsigned count, unsigned fullScale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* CaptionLabel;
    int FullScale_;
    QColor StartColor_;
    int Value_ = 0;
    QString Text_;
};

class TRibbonGroup : public QFrame {
    Q_OBJECT
public:
    TRibbonGroup(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    void AddWidget(QWidget* widget);
    void AddSeparator();
    QString Caption() const;
    void SetCaption(const QString& caption);

private:
    QHBoxLayout* Items;
    QLabel* CaptionLabel;
};

// A large button: picture above the caption; the hint repeats the caption.
QToolButton* MakeLargeButton(const QString& objectName, const QString& caption,
                             const QString& iconFile, QWidget* parent);
// A small button for a column of two: the picture alone (the caption is its accessible
// name, the hint says what it does), where the ribbon has no room for large buttons.
QToolButton* MakeSmallButton(const QString& objectName, const QString& iconFile, QWidget* parent);
// A column for small buttons, one above the other, to put into a group.
QWidget* NewSmallButtonColumn(const QString& objectName, QWidget* parent);
// The caption (on two lines) and the hint are set apart: each has its own text in
// translation files.
void SetLargeButtonCaption(QToolButton* button, const QString& caption);
QString LargeButtonCaption(const QToolButton* button);
// Gives each button an access key (an underlined letter, Alt+letter) of its caption in
// the language in force, none alike (WithAccessKeys).
void AssignAccessKeys(const std::vector<QToolButton*>& buttons);
// `caption` broken onto two lines where its longer line is narrowest: at a blank, after a
// hyphen or at a soft hyphen (U+00AD, shown as a hyphen at the break); unchanged when it
// has no such place.
QString TwoLineCaption(const QString& caption, const QFontMetrics& metrics);

// The ribbon's background in the "Blue" colour scheme.
class TRibbon : public QFrame {
    Q_OBJECT
public:
    explicit TRibbon(QWidget* parent = nullptr);
    void AddGroup(TRibbonGroup* group);

    // The command categories, one a line ("Database"). They have no place on the screen
    // (the page's tab is not shown and the bars cannot be customised); the first names
    // the ribbon for accessibility tools.
    void SetCategories(const QString& lines);
    QString Categories() const { return Categories_; }

private:
    QHBoxLayout* Groups;
    QString Categories_;
};
