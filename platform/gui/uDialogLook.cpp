/*
 * Builds the shared look of the program's dialogs: TLookDialog places each field with a band label
 * at fixed pixel positions, records every row and note, and grows its Right and Bottom edges as
 * they come. AddOkButton must follow the last row, since it reads those edges to fix the size,
 * then sets DesignedWidth so that FitTitle can widen the dialog for its caption and assigns the
 * labels' access keys. TSpinField separates a wide storage range from the bounds applied to user
 * input, using its Touched flag to tell loaded values from typed ones. The list helpers and the
 * TTranslatableText makers give the language controller getters and setters over these widgets.
 */
#include "uDialogLook.h"

#include "uAccessKeys.h"
#include "uDisplayFormat.h"
#include "uLangCatalogue.h"
#include "uLangManager.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <map>
#include <type_traits>

namespace {} // namespace

QFont DialogLook::DialogFont() {
    // The static lambda runs once per process, and the substitution is registered only when
    // Calibri is missing, so every later font asking for Calibri falls back to Carlito.
    static const bool substituted = [] {
        if (!QFontDatabase::hasFamily(QStringLiteral("Calibri")))
            QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(FontPixelSize);
    return font;
}

// --- TLookDialog -------------------------------------------------------------------

QLabel* NewBandLabel(const QString& caption, QWidget* field, QWidget* parent) {
    // The caption's own '&' is doubled so the label shows it literally; access-key marks are added
    // later by ShowAccessKeys.
    auto* label =
        new QLabel(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    // The name is taken from the field as it is now, so the field should be named before its label
    // is made.
    label->setObjectName(QStringLiteral("lbl_") + field->objectName());
    QFont bold = parent->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(DialogLook::LabelBandColor));
    label->setPalette(pal);
    label->setIndent(4);
    // With the field as buddy, the label's Alt+letter moves the focus to the field.
    label->setBuddy(field);
    return label;
}

TLookDialog::TLookDialog(QWidget* parent, const QString& objectName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(objectName);
    setModal(true);
    setFont(DialogLook::DialogFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(DialogLook::BackgroundColor));
    setPalette(pal);
    // Without auto-fill the Window colour set in the palette would not be painted behind the
    // children.
    setAutoFillBackground(true);
}

QLabel* TLookDialog::AddRow(int row, const QString& caption, QWidget* field,
                            const TRowColumn& column) {
    // Row 2 lies at 8 + 2 × 28 = 64; fields 23 high leave a 5-pixel gap to the next row.
    const int top = DialogLook::Margin + row * DialogLook::RowPitch;
    QLabel* label = NewBandLabel(caption, field, this);
    label->setAlignment(column.LabelAlign);
    label->setGeometry(column.Left, top, column.LabelWidth, DialogLook::RowHeight);

    field->setParent(this);
    // With the default column the field starts at 8 + 85 + 3 = 96 and ends at 96 + 121 = 217.
    const int fieldLeft = column.Left + column.LabelWidth + DialogLook::LabelFieldGap;
    field->setGeometry(fieldLeft, top, column.FieldWidth, DialogLook::RowHeight);

    // Rows keeps the order of the calls; PackShownRows, ShowAccessKeys and FirstField all go by
    // it.
    Rows.push_back({field, label, row});
    Right = std::max(Right, fieldLeft + column.FieldWidth);
    Bottom = std::max(Bottom, top + DialogLook::RowHeight);
    return label;
}

void TLookDialog::AddNote(int row, int rows, QLabel* note, const TRowColumn& column) {
    const int top = DialogLook::Margin + row * DialogLook::RowPitch;
    const int width = column.LabelWidth + DialogLook::LabelFieldGap + column.FieldWidth;
    // A note over 3 rows is 2 × 28 + 23 = 79 pixels high, ending where its last row's field would
    // end.
    const int height = (rows - 1) * DialogLook::RowPitch + DialogLook::RowHeight;
    note->setParent(this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(column.Left, top, width, height);
    Notes.push_back({note, row, rows});
    Right = std::max(Right, column.Left + width);
    Bottom = std::max(Bottom, top + height);
}

QLabel* TLookDialog::LabelOf(QWidget* field) const {
    for (const TRowEntry& r : Rows)
        if (r.Field == field)
            return r.Label;
    return nullptr;
}

// Only visibility changes here; PackShownRows closes the gap afterwards.
void TLookDialog::SetRowVisible(QWidget* field, bool visible) {
    field->setVisible(visible);
    if (QLabel* label = LabelOf(field))
        label->setVisible(visible);
}

void TLookDialog::PackShownRows() {
    // Columns are told apart by the x of their labels, and notes by their own x, which equals the
    // column's left edge.
    std::map<int, int> nextRow; // column left -> the next free row
    for (const TRowEntry& r : Rows) {
        const int left = r.Label->x();
        // The first entry of a column, even a hidden one, sets where the column starts; each shown
        // row then takes the next slot. With rows 0, 1, 2 and row 1 hidden, row 2 moves to top 8 +
        // 28 = 36.
        auto it = nextRow.try_emplace(left, r.Row).first;
        if (r.Field->isHidden())
            continue;
        const int top = DialogLook::Margin + it->second * DialogLook::RowPitch;
        r.Label->move(left, top);
        // Only the vertical position changes, so a shift made by FitTitle is kept.
        r.Field->move(r.Field->x(), top);
        ++it->second;
    }
    for (const TNoteEntry& n : Notes) {
        // A note continues below the shown rows of its column; its own Row matters only when no
        // row shares its x.
        auto it = nextRow.try_emplace(n.Note->x(), n.Row).first;
        if (n.Note->isHidden())
            continue;
        n.Note->move(n.Note->x(), DialogLook::Margin + it->second * DialogLook::RowPitch);
        it->second += n.Rows;
    }
}

QPushButton* TLookDialog::AddOkButton(const QString& objectName) {
    // Four default rows give Right 217, so the width is 225; Bottom is 8 + 3 × 28 + 23 = 115, so
    // the line lies at 125, OK at 135 and 66 from the left, and the height is 135 + 25 + 10 = 170.
    const int width = Right + DialogLook::Margin;
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("OKLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    const int lineTop = Bottom + 10;
    line->setGeometry(DialogLook::Margin, lineTop, width - 2 * DialogLook::Margin, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(objectName);
    ok->setDefault(true);
    const int okTop = lineTop + 10;
    ok->setGeometry((width - DialogLook::OkWidth) / 2, okTop, DialogLook::OkWidth,
                    DialogLook::OkHeight);
    setFixedSize(width, okTop + DialogLook::OkHeight + 10);
    DesignedWidth = width;
    // FitTitle may widen the fixed size just set, for a caption longer than the designed width.
    FitTitle();
    ShowAccessKeys();
    return ok;
}

void TLookDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Every caption change, including a translated one, refits the width.
    if (event->type() == QEvent::WindowTitleChange)
        FitTitle();
}

void TLookDialog::FitTitle() {
    // Until AddOkButton has set DesignedWidth, titles are ignored, since the contents' width is
    // not known yet.
    if (DesignedWidth <= 0)
        return;
    const int width = std::max(DesignedWidth, TitleBarWidth(windowTitle()));
    // Children move by the difference from the previous shift, so refits do not add up: designed
    // 225 and a title needing 305 give shift 40; a later title needing 265 gives shift 20, moving
    // everything back 20.
    const int shift = (width - DesignedWidth) / 2;
    if (width == this->width() && shift == Shift)
        return;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            child->move(child->x() + shift - Shift, child->y());
    Shift = shift;
    setFixedWidth(width);
}

int TitleBarWidth(const QString& title) {
    // Title bars show the caption in a bold font of about the application's size, beside
    // the window's icon and its buttons (minimise, maximise and close on most desktops).
    constexpr int IconAndButtons = 120;
    QFont font = QApplication::font();
    // The application font is measured, not the dialog's Calibri, and the 120 for icon and buttons
    // is an estimate.
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + IconAndButtons;
}

void TLookDialog::ShowAccessKeys() {
    // Marks are stripped first, so each call reassigns every key afresh; earlier rows keep their
    // first letter ahead of later ones.
    QStringList captions;
    for (const TRowEntry& r : Rows)
        captions << WithoutAccessKey(r.Label->text());
    const QStringList texts = WithAccessKeys(captions);
    for (size_t i = 0; i < Rows.size(); ++i)
        Rows[i].Label->setText(texts[qsizetype(i)]);
}

QWidget* TLookDialog::FirstField() const {
    for (const TRowEntry& r : Rows) {
        // Hidden or disabled rows are passed over in row order.
        if (r.Field->isHidden() || !r.Field->isEnabled())
            continue;
        // A row may hold a box of fields (the orbit and its direction): its first field.
        if (r.Field->focusPolicy() & Qt::TabFocus)
            return r.Field;
        // findChildren searches all descendants, taking the first that accepts Tab, is enabled,
        // shown and has no focus proxy.
        for (QWidget* child : r.Field->findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->isHidden() &&
                !child->focusProxy())
                return child;
    }
    return nullptr;
}

void TLookDialog::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring from minimised; only a show
    // made by the program recentres and refocuses.
    if (!event->spontaneous()) {
        if (parentWidget())
            CentreOver(this, parentWidget()->window());
        // As if reached with Tab: a text is selected whole, so typing replaces it.
        if (QWidget* first = FirstField()) {
            // TabFocusReason makes a line edit select its whole text, as a Tab into it would.
            first->setFocus(Qt::TabFocusReason);
            // Once the window is up: activating it moves the cursor of a text field.
            QMetaObject::invokeMethod(
                first,
                [first] {
                    // Queued, the selection is made after the window's activation, which would
                    // otherwise move the cursor and undo it.
                    if (auto* edit = qobject_cast<QLineEdit*>(first))
                        edit->selectAll();
                    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(first))
                        spin->selectAll();
                },
                Qt::QueuedConnection);
        }
    }
    QDialog::showEvent(event);
}

void CentreOver(QWidget* window, const QWidget* over) {
    if (!over)
        return;
    // Frame geometry includes the title bar and border; the result is not kept within the screen.
    const QRect target = over->frameGeometry();
    const QRect own = window->frameGeometry();
    window->move(target.center() - QPoint(own.width() / 2, own.height() / 2));
}

// --- spin fields ---------------------------------------------------------------------

template <class TSpin, class TValue>
TSpinField<TSpin, TValue>::TSpinField(QWidget* parent, const QString& objectName) : TSpin(parent) {
    // The base class depends on the template parameters, so its members need this->.
    this->setObjectName(objectName);
    this->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An integer field starts with storage range and bounds both 0..65535; a double field gets its
    // bounds only from SetBounds.
    if constexpr (std::is_integral_v<TValue>) {
        this->setRange(0, 65535);
        BoundMax = 65535;
    } else {
        this->setDecimals(1);
        this->setSingleStep(0.1);
    }
    // textEdited reports only the user's typing, not setValue, so Touched marks typed input; a
    // stored value outside the bounds thus survives the field being left untouched.
    QObject::connect(this->lineEdit(), &QLineEdit::textEdited, this, [this] { Touched = true; });
    QObject::connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (Touched)
            ApplyBounds();
    });
}

template <class TSpin, class TValue>
void TSpinField<TSpin, TValue>::SetBounds(TValue minimum, TValue maximum) {
    BoundMin = minimum;
    BoundMax = maximum;
    // The storage range is only widened, never narrowed: bounds 950..2150 keep 0..65535; bounds
    // −10..100 widen it to −10..65535.
    if (minimum < this->minimum() || maximum > this->maximum())
        SetStorageRange(std::min(minimum, this->minimum()), std::max(maximum, this->maximum()));
}

template <class TSpin, class TValue>
void TSpinField<TSpin, TValue>::SetStorageRange(TValue minimum, TValue maximum) {
    // setRange may move the value and report it; blocked, the change stays silent.
    const QSignalBlocker block(this);
    this->setRange(minimum, maximum);
}

template <class TSpin, class TValue>
void TSpinField<TSpin, TValue>::SetDisplayFormat(const QString& format) {
    Format = format;
    const TDisplayFormatParts parts = SplitDisplayFormat(format);
    FormatPrefix = parts.Prefix;
    FormatSuffix = parts.Suffix;
    // A field with the focus keeps showing the plain value.
    ShowFormat(this->hasFocus());
}

template <class TSpin, class TValue> void TSpinField<TSpin, TValue>::ShowFormat(bool editing) {
    const QSignalBlocker block(this);
    this->setPrefix(editing ? QString() : FormatPrefix);
    this->setSuffix(editing ? QString() : FormatSuffix);
}

template <class TSpin, class TValue> void TSpinField<TSpin, TValue>::SetStoredValue(TValue value) {
    const QSignalBlocker block(this);
    this->setValue(value);
    // Clearing Touched makes FieldValue hand back exactly this value.
    Touched = false;
}

template <class TSpin, class TValue> void TSpinField<TSpin, TValue>::ApplyBounds() {
    const TValue v = this->value();
    // std::clamp needs BoundMin not above BoundMax.
    if (v < BoundMin || v > BoundMax)
        this->setValue(std::clamp(v, BoundMin, BoundMax));
}

template <class TSpin, class TValue>
std::optional<double> TSpinField<TSpin, TValue>::TypedNumber(const QString& input) const {
    QString text = input;
    // Prefix and suffix are stripped only while shown; while editing they are empty.
    if (!this->prefix().isEmpty() && text.startsWith(this->prefix()))
        text.remove(0, this->prefix().size());
    if (!this->suffix().isEmpty() && text.endsWith(this->suffix()))
        text.chop(this->suffix().size());
    text = text.trimmed();
    // Digits with an optional sign, and for a decimal field one decimal point.
    qsizetype digits = 0, points = 0;
    // Allowed: ASCII digits, a sign at the very start, and, for a double field, the locale's
    // decimal point. "-12.5" gives −12.5; "1,000" in a '.' locale, or "12.5" in an integer field,
    // gives nothing.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            continue;
        else if (!std::is_integral_v<TValue> && c == this->locale().decimalPoint().front())
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    const double value = this->locale().toDouble(text, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

template <class TSpin, class TValue>
QValidator::State TSpinField<TSpin, TValue>::validate(QString& input, int& pos) const {
    // The base check goes first; only text it rejects is reconsidered.
    const QValidator::State state = TSpin::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    const std::optional<double> typed = TypedNumber(input);
    // A well-formed number beyond the storage range counts as Intermediate, so the digit that
    // crosses it is not refused.
    if (typed && (*typed > double(this->maximum()) || *typed < double(this->minimum())))
        return QValidator::Intermediate;
    return state;
}

template <class TSpin, class TValue> void TSpinField<TSpin, TValue>::fixup(QString& input) const {
    const std::optional<double> typed = TypedNumber(input);
    if (typed && (*typed > double(this->maximum()) || *typed < double(this->minimum()))) {
        // Beyond storage, the nearest bound is used, not the storage end: bounds 950..2150 and a
        // typed 70000 become 2150.
        const TValue bound = *typed > double(this->maximum()) ? BoundMax : BoundMin;
        input = this->prefix() + this->textFromValue(bound) + this->suffix();
        return;
    }
    TSpin::fixup(input);
}

template <class TSpin, class TValue> TValue TSpinField<TSpin, TValue>::FieldValue() {
    if (Touched) {
        // interpretText commits pending typed text before the value is read; an untouched field
        // returns its stored value even outside the bounds.
        this->interpretText();
        ApplyBounds();
    }
    return this->value();
}

template <class TSpin, class TValue> void TSpinField<TSpin, TValue>::stepBy(int steps) {
    Touched = true;
    this->setValue(
        std::clamp(TValue(this->value() + steps * this->singleStep()), BoundMin, BoundMax));
    // The whole text is selected so that typing right after a step replaces it.
    this->selectAll();
}

template <class TSpin, class TValue>
void TSpinField<TSpin, TValue>::focusInEvent(QFocusEvent* event) {
    // The unit goes before the base handler runs; on leaving, the base handling of the typed text
    // runs before the unit comes back.
    ShowFormat(true);
    TSpin::focusInEvent(event);
}

template <class TSpin, class TValue>
void TSpinField<TSpin, TValue>::focusOutEvent(QFocusEvent* event) {
    TSpin::focusOutEvent(event);
    ShowFormat(false);
}

// The members are defined here, so these two instantiations are the only types available to other
// files.
template class TSpinField<QSpinBox, int>;
template class TSpinField<QDoubleSpinBox, double>;

// --- lists -------------------------------------------------------------------------

QComboBox* NewFixedList(QWidget* parent, const QString& objectName, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(false);
    list->addItems(items);
    list->setMaxVisibleItems(16);
    return list;
}

void ReplaceListItems(QComboBox* list, const QStringList& items) {
    const QSignalBlocker block(list);
    // The position, not the text, is kept: a shorter list loses a choice beyond its end. Blocked,
    // no change is reported.
    const int position = list->currentIndex();
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(position < list->count() ? position : -1);
}

void SelectListCode(QComboBox* list, int code) {
    // A code of 5 in a three-entry list leaves no choice, so ListCodeOr later returns the stored
    // code.
    list->setCurrentIndex(code >= 0 && code < list->count() ? code : -1);
}

uint8_t ListCodeOr(const QComboBox* list, uint8_t stored) {
    const int position = list->currentIndex();
    return position >= 0 ? uint8_t(position) : stored;
}

// --- translatable texts --------------------------------------------------------------

TTranslatableText WindowCaptionText(int id, QWidget* window) {
    // The functions hold raw widget pointers and must not be called after their widgets are gone.
    return {id, [window] { return window->windowTitle(); },
            [window](const QString& t) { window->setWindowTitle(t); }};
}

TTranslatableText LabelText(int id, QLabel* label) {
    // Get hands out the caption without its mark; Set doubles the new text's '&' and then
    // reassigns the whole dialog's keys.
    return {id, [label] { return WithoutAccessKey(label->text()); },
            [label](const QString& t) {
                label->setText(QString(t).replace(QLatin1Char('&'), QStringLiteral("&&")));
                // The access keys come from the texts in force.
                if (auto* dialog = qobject_cast<TLookDialog*>(label->window()))
                    dialog->ShowAccessKeys();
            }};
}

TTranslatableText ButtonText(int id, QPushButton* button) {
    return {id, [button] { return button->text(); },
            [button](const QString& t) { button->setText(t); }};
}

TTranslatableText FieldText(int id, QWidget* lineEdit) {
    // The widget must really be a QLineEdit; for any other, edit is null.
    auto* edit = qobject_cast<QLineEdit*>(lineEdit);
    return {id, [edit] { return edit->text(); }, [edit](const QString& t) { edit->setText(t); }};
}

TTranslatableText ListItemsText(int id, QComboBox* list) {
    return {id,
            [list] {
                QStringList items;
                for (int i = 0; i < list->count(); ++i)
                    items << list->itemText(i);
                return JoinLines(items);
            },
            [list](const QString& t) { ReplaceListItems(list, TextLines(t)); }};
}

TTranslatableText DataListText(int id, QComboBox*) {
    // Get gives an empty text and Set does nothing, so only the ID is registered.
    return {id, [] { return QString(); }, [](const QString&) {}};
}

void RegisterTranslatableTexts(TDKLanguageController& controller, const TTranslatableTexts& texts) {
    // Only the setters go to the controller; Loaded follows once all of them are added.
    for (const TTranslatableText& t : texts)
        controller.Add(t.ID, t.Set);
    controller.Loaded();
}
