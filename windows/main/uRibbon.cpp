/*
 * Builds the main window's ribbon widgets: gauges that paint a count bar beside a caption, framed
 * groups with a caption strip under their items, large and small tool buttons, and the ribbon
 * frame that packs groups to the left. A button's caption as given is kept in a dynamic property,
 * and its shown text is that caption broken onto two lines. SetLargeButtonCaption writes both,
 * LargeButtonCaption reads the property, and AssignAccessKeys rebuilds every shown text from it.
 * So access keys must be assigned again after any later SetLargeButtonCaption, which replaces the
 * text. A caller aligns gauges by passing the largest CaptionWidthNeeded to each SetCaptionWidth.
 */
#include "uRibbon.h"

#include "uAccessKeys.h"
#include "uFonts.h"
#include "uLangCatalogue.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------
// TGauge

namespace {
// The bar's designed width, which sizeHint adds to the caption's width; the layout may give less,
// down to the minimum that SetCaptionWidth sets.
constexpr int GaugeBarWidth = 150;
// Where the ribbon is short of room (a long translation at the designed window width),
// the gauges' bars give up width before any button caption is cut, down to what their
// widest text ("10001 (100%)") needs.
constexpr int GaugeBarPadding = 12;
// The narrowest large button: its picture with room around it; a longer caption widens it.
constexpr int NarrowestLargeButton = 44;
// Floor for a gauge's caption place: both CaptionWidthNeeded and SetCaptionWidth never go below
// it.
constexpr int DesignedCaptionWidth = 78;
// Dynamic property holding a large button's caption as given, without the line break or access key
// its shown text may carry.
constexpr char CaptionProperty[] = "largeButtonCaption";
} // namespace

TGauge::TGauge(const QString& caption, int fullScale, const QColor& startColor, QWidget* parent)
    : QWidget(parent), FullScale_(fullScale), StartColor_(startColor) {
    CaptionLabel = new QLabel(caption, this);
    CaptionLabel->setFont(CalibriFont(13));
    CaptionLabel->setStyleSheet(QStringLiteral("color: rgb(21,66,139);"));
    CaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedHeight(22);
    setFont(CalibriFont(12)); // before the width: the bar's text needs room in this font
    // Also sets the widget's minimum width, so a gauge is never laid out narrower than its caption
    // plus its widest count text.
    SetCaptionWidth(DesignedCaptionWidth);
    setToolTip(caption);
    // Fills Text_ with "0 (0%)" so the first paint already shows a count.
    SetCount(0);
}

QString TGauge::CountText(unsigned count, unsigned fullScale) {
    // Integer percent, truncated: 333 of 1000 gives 33300 / 1000 = 33, so "333 (33%)". A zero full
    // scale gives 0% instead of dividing; a count above full scale shows above 100%, e.g. "1500
    // (150%)".
    const unsigned percent = fullScale ? count * 100u / fullScale : 0u;
    return QStringLiteral("%1 (%2%)").arg(count).arg(percent);
}

void TGauge::SetCount(unsigned count) {
    Value_ = int(count);
    Text_ = CountText(count, unsigned(FullScale_));
    update();
}

// The label's text advance plus a 4-pixel margin, never under 78; for example, a caption 90 pixels
// wide needs 94.
int TGauge::CaptionWidthNeeded() const {
    return std::max(DesignedCaptionWidth,
                    CaptionLabel->fontMetrics().horizontalAdvance(CaptionLabel->text()) + 4);
}

void TGauge::SetCaptionWidth(int width) {
    width = std::max(width, DesignedCaptionWidth);
    CaptionLabel->setFixedWidth(width);
    // The widest text is taken to be the full-scale count, e.g. "10001 (100%)" for a full scale of
    // 10001, measured in the gauge's own 12-point font.
    const int widestText =
        fontMetrics().horizontalAdvance(CountText(unsigned(FullScale_), unsigned(FullScale_)));
    // Caption, widest text and 12 pixels of padding make the floor below which the layout cannot
    // shrink the bar.
    setMinimumWidth(width + widestText + GaugeBarPadding);
    updateGeometry();
    update();
}

QSize TGauge::sizeHint() const {
    // Height stays the fixed 22 set in the constructor.
    return {CaptionLabel->width() + GaugeBarWidth, height()};
}

int TGauge::CaptionWidth() const {
    return CaptionLabel->width();
}

QString TGauge::Caption() const {
    return CaptionLabel->text();
}

void TGauge::SetCaption(const QString& caption) {
    CaptionLabel->setText(caption);
}

void TGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The bar starts 6 pixels right of the caption and ends 2 pixels short of the right edge,
    // inset 3 pixels top and bottom. With a 78-pixel caption in a 240 by 22 gauge, it sits at x 84
    // and is 154 by 16.
    const QRect bar(CaptionLabel->width() + 6, 3, width() - CaptionLabel->width() - 8,
                    height() - 6);
    p.setPen(QColor(122, 152, 196));
    p.setBrush(Qt::white);
    // Shrunk by one pixel so the outline stays inside the bar's rectangle.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    const double share = FullScale_ > 0 ? std::min(1.0, double(Value_) / FullScale_) : 0.0;
    // The share is clamped to 1, so the fill never passes the frame. For a count of 50 on a scale
    // of 200, a 154-pixel bar fills (154 - 2) * 0.25 = 38 pixels.
    const int filled = int((bar.width() - 2) * share);
    if (filled > 0) {
        // The gradient spans the whole bar, so a part-filled bar shows only its start-colour end.
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, StartColor_);
        g.setColorAt(1, StartColor_.lighter(160));
        p.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), g);
    }
    p.setPen(Qt::black);
    // Drawn after the fill, centred on the whole bar, so the text sits over both the filled and
    // the empty part.
    p.drawText(bar, Qt::AlignCenter, Text_);
}

// ---------------------------------------------------------------------------------
// TRibbonGroup, buttons, TRibbon

TRibbonGroup::TRibbonGroup(const QString& objectName, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    // The object name is what the main window's translatable texts look the group up by, and the
    // style sheet's type selector applies to this frame.
    setObjectName(objectName);
    setStyleSheet(QStringLiteral("TRibbonGroup { border: 1px solid rgb(141,178,227);"
                                 " border-radius: 3px; background: qlineargradient(x1:0, y1:0,"
                                 " x2:0, y2:1, stop:0 #f3f7fc, stop:1 #dbe6f4); }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 3, 4, 1);
    column->setSpacing(1);
    Items = new QHBoxLayout;
    Items->setSpacing(2);
    // The items row takes all spare height; the 17-pixel caption strip stays below it.
    column->addLayout(Items, 1);
    CaptionLabel = new QLabel(caption, this);
    CaptionLabel->setObjectName(objectName + QStringLiteral("Caption"));
    CaptionLabel->setAlignment(Qt::AlignCenter);
    CaptionLabel->setFont(CalibriFont(13));
    CaptionLabel->setStyleSheet(
        QStringLiteral("color: rgb(21,66,139); background: rgb(193,213,239); border: none;"
                       " border-radius: 2px;"));
    CaptionLabel->setFixedHeight(17);
    column->addWidget(CaptionLabel);
}

void TRibbonGroup::AddWidget(QWidget* widget) {
    Items->addWidget(widget);
}

// A vertical line with 3 pixels of space on each side, placed after the items added so far.
void TRibbonGroup::AddSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: rgb(170,195,230);"));
    Items->addSpacing(3);
    Items->addWidget(line);
    Items->addSpacing(3);
}

QString TRibbonGroup::Caption() const {
    return CaptionLabel->text();
}
void TRibbonGroup::SetCaption(const QString& caption) {
    CaptionLabel->setText(caption);
}

QToolButton* MakeLargeButton(const QString& objectName, const QString& caption,
                             const QString& iconFile, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(QIcon(iconFile));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // The font is set before the caption, since SetLargeButtonCaption measures the caption with
    // the button's font metrics.
    button->setFont(CalibriFont(13));
    button->setMinimumWidth(NarrowestLargeButton);
    button->setFixedHeight(74);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: rgb(21,66,139); border: 1px solid transparent;"
                       " border-radius: 3px; padding: 2px; }"
                       "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #fff9e3, stop:1 #ffd66b); border-color: #dbce99; }"
                       "QToolButton:pressed { background: #ffb34d; }"
                       // The drop-down part of a button with a menu: framed on its own while
                       // the mouse is over it, its arrow always drawn.
                       "QToolButton::menu-button { background: transparent;"
                       " border: 1px solid transparent; border-top-right-radius: 3px;"
                       " border-bottom-right-radius: 3px; width: 12px; }"
                       "QToolButton::menu-button:hover { border-color: #dbce99;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #fff9e3, stop:1 #ffd66b); }"
                       "QToolButton::menu-button:pressed { background: #ffb34d; }"
                       "QToolButton::menu-arrow { image: url(:/icons/menu-arrow.svg);"
                       " width: 7px; height: 4px; }"
                       // The keyboard focus in the platform's highlight colour, as the
                       // style frames a focused button.
                       "QToolButton:focus { border: 1px solid palette(highlight); }"
                       "QToolButton:disabled { color: rgb(141,160,190); }"));
    // Runs after the style and font are in place; in text-under-icon style it also raises the
    // minimum width to fit the two-line text.
    SetLargeButtonCaption(button, caption);
    button->setToolTip(caption);
    return button;
}

QToolButton* MakeSmallButton(const QString& objectName, const QString& iconFile, QWidget* parent) {
    // Built as a large button with an empty caption, then restyled; the fixed 34 by 30 size
    // overrides the 44-pixel minimum set for large buttons.
    QToolButton* button = MakeLargeButton(objectName, QString(), iconFile, parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(34, 30);
    // Only a parent with a layout, such as a column from NewSmallButtonColumn, receives the
    // button; otherwise the caller must place it.
    if (parent->layout())
        parent->layout()->addWidget(button);
    return button;
}

QWidget* NewSmallButtonColumn(const QString& objectName, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(objectName);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 4, 0, 4);
    stack->setSpacing(2);
    return column;
}

// Every break position is tried and the pair whose wider line is narrower wins; on a tie the
// earlier break is kept. For "Export to Excel" it compares "Export"/"to Excel" with "Export
// to"/"Excel". A caption with no break position comes back on one line, with any soft hyphens
// removed.
QString TwoLineCaption(const QString& caption, const QFontMetrics& metrics) {
    // Where a caption may break: at a blank (which goes), after a hyphen, or at a soft
    // hyphen (which shows as a hyphen there). The break with the narrower longer line wins.
    constexpr QChar SoftHyphen(0x00AD);
    // Soft hyphens never show except at the break that is chosen.
    auto visible = [SoftHyphen](QString line) { return line.remove(SoftHyphen); };
    QString best = visible(caption);
    int bestWidth = -1;
    // The first and last characters are never used as a break, so neither line can start from an
    // edge character.
    for (qsizetype i = 1; i + 1 < caption.size(); ++i) {
        const QChar c = caption[i];
        QString first, second;
        if (c == QLatin1Char(' ')) {
            first = caption.left(i);
            second = caption.mid(i + 1);
        } else if (c == QLatin1Char('-')) {
            first = caption.left(i + 1);
            second = caption.mid(i + 1);
        } else if (c == SoftHyphen) {
            first = caption.left(i) + QLatin1Char('-');
            second = caption.mid(i + 1);
        } else {
            continue;
        }
        // Trimming drops extra blanks next to the break; a break that leaves one line empty is
        // skipped.
        first = visible(first).trimmed();
        second = visible(second).trimmed();
        if (first.isEmpty() || second.isEmpty())
            continue;
        const int width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (bestWidth < 0 || width < bestWidth) {
            bestWidth = width;
            best = first + QLatin1Char('\n') + second;
        }
    }
    return best;
}

void SetLargeButtonCaption(QToolButton* button, const QString& caption) {
    // On two lines, as on a ribbon, so that a long caption is not cut.
    button->setProperty(CaptionProperty, caption);
    button->setText(TwoLineCaption(caption, button->fontMetrics()));
    // The ribbon gives up other room (the gauges' bars) before it cuts a caption.
    if (button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        button->setMinimumWidth(std::max(NarrowestLargeButton, button->sizeHint().width()));
}

void AssignAccessKeys(const std::vector<QToolButton*>& buttons) {
    QStringList captions;
    for (QToolButton* button : buttons)
        captions << TwoLineCaption(LargeButtonCaption(button), button->fontMetrics());
    const QStringList texts = WithAccessKeys(captions);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(texts[qsizetype(i)]);
}

QString LargeButtonCaption(const QToolButton* button) {
    // An unset property gives an empty string.
    return button->property(CaptionProperty).toString();
}

TRibbon::TRibbon(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dxRibbon1"));
    setStyleSheet(QStringLiteral("#dxRibbon1 { background: qlineargradient(x1:0, y1:0, x2:0,"
                                 " y2:1, stop:0 #e3edf9, stop:1 #c7d8ee);"
                                 " border-bottom: 1px solid rgb(141,178,227); }"));
    setFixedHeight(106);
    Groups = new QHBoxLayout(this);
    Groups->setContentsMargins(4, 3, 4, 3);
    Groups->setSpacing(4);
    // Starts with only a stretch; groups go in front of it.
    Groups->addStretch(1);
}

void TRibbon::AddGroup(TRibbonGroup* group) {
    // Inserting before the last item, the stretch, keeps the groups packed to the left in the
    // order they are added.
    Groups->insertWidget(Groups->count() - 1, group);
}

void TRibbon::SetCategories(const QString& lines) {
    Categories_ = lines;
    // value(0) gives an empty accessible name when there are no lines; Categories still returns
    // every line.
    setAccessibleName(TextLines(lines).value(0));
}
