#include "uDialogLook.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// "0 MHz" -> prefix "", suffix " MHz"; "0.0 °" -> suffix " °".
struct TFormatParts {
    QString Prefix, Suffix;
};

TFormatParts SplitFormat(const QString& format) {
    TFormatParts parts;
    auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    qsizetype first = 0;
    while (first < format.size() && !isPlaceholder(format[first]))
        ++first;
    qsizetype last = first;
    while (last < format.size() && isPlaceholder(format[last]))
        ++last;
    parts.Prefix = format.left(first);
    parts.Suffix = format.mid(last);
    return parts;
}

} // namespace

QFont DialogLook::DialogFont() {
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

TLookDialog::TLookDialog(QWidget* parent, const QString& objectName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(objectName);
    setModal(true);
    setFont(DialogLook::DialogFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(DialogLook::BackgroundColor));
    setPalette(pal);
    setAutoFillBackground(true);
}

QLabel* TLookDialog::AddRow(int row, const QString& caption, QWidget* field,
                            const TRowColumn& column) {
    const int top = DialogLook::Margin + row * DialogLook::RowPitch;
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lbl_") + field->objectName());
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(DialogLook::LabelBandColor));
    label->setPalette(pal);
    label->setAlignment(column.LabelAlign);
    label->setIndent(4);
    label->setGeometry(column.Left, top, column.LabelWidth, DialogLook::RowHeight);
    label->setBuddy(field);

    field->setParent(this);
    const int fieldLeft = column.Left + column.LabelWidth + DialogLook::LabelFieldGap;
    field->setGeometry(fieldLeft, top, column.FieldWidth, DialogLook::RowHeight);

    Rows.push_back({field, label, row});
    Right = std::max(Right, fieldLeft + column.FieldWidth);
    Bottom = std::max(Bottom, top + DialogLook::RowHeight);
    return label;
}

QLabel* TLookDialog::LabelOf(QWidget* field) const {
    for (const TRowEntry& r : Rows)
        if (r.Field == field)
            return r.Label;
    return nullptr;
}

void TLookDialog::SetRowVisible(QWidget* field, bool visible) {
    field->setVisible(visible);
    if (QLabel* label = LabelOf(field))
        label->setVisible(visible);
}

void TLookDialog::PackShownRows() {
    std::map<int, int> nextRow; // column left -> the next free row
    for (const TRowEntry& r : Rows) {
        const int left = r.Label->x();
        auto it = nextRow.try_emplace(left, r.Row).first;
        if (r.Field->isHidden())
            continue;
        const int top = DialogLook::Margin + it->second * DialogLook::RowPitch;
        r.Label->move(left, top);
        r.Field->move(r.Field->x(), top);
        ++it->second;
    }
}

QPushButton* TLookDialog::AddOkButton(const QString& objectName) {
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
    return ok;
}

void TLookDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && parentWidget())
        CentreOver(this, parentWidget()->window());
    QDialog::showEvent(event);
}

void CentreOver(QWidget* window, const QWidget* over) {
    if (!over)
        return;
    const QRect target = over->frameGeometry();
    const QRect own = window->frameGeometry();
    window->move(target.center() - QPoint(own.width() / 2, own.height() / 2));
}

// --- TIntSpinField -----------------------------------------------------------------

TIntSpinField::TIntSpinField(QWidget* parent, const QString& objectName) : QSpinBox(parent) {
    setObjectName(objectName);
    setRange(0, 65535);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Touched = true; });
    connect(this, &QSpinBox::editingFinished, this, [this] {
        if (Touched)
            ApplyBounds();
    });
}

void TIntSpinField::SetBounds(int minimum, int maximum) {
    BoundMin = minimum;
    BoundMax = maximum;
    if (minimum < QSpinBox::minimum() || maximum > QSpinBox::maximum())
        SetStorageRange(std::min(minimum, QSpinBox::minimum()),
                        std::max(maximum, QSpinBox::maximum()));
}

void TIntSpinField::SetStorageRange(int minimum, int maximum) {
    const QSignalBlocker block(this);
    setRange(minimum, maximum);
}

void TIntSpinField::SetDisplayFormat(const QString& format) {
    Format = format;
    TFormatParts parts = SplitFormat(format);
    FormatPrefix = parts.Prefix;
    FormatSuffix = parts.Suffix;
    ShowFormat(hasFocus());
}

void TIntSpinField::ShowFormat(bool editing) {
    const QSignalBlocker block(this);
    setPrefix(editing ? QString() : FormatPrefix);
    setSuffix(editing ? QString() : FormatSuffix);
}

void TIntSpinField::SetStoredValue(int value) {
    const QSignalBlocker block(this);
    setValue(value);
    Touched = false;
}

void TIntSpinField::ApplyBounds() {
    int v = value();
    if (v < BoundMin || v > BoundMax)
        setValue(std::clamp(v, BoundMin, BoundMax));
}

int TIntSpinField::FieldValue() {
    if (Touched) {
        interpretText();
        ApplyBounds();
    }
    return value();
}

void TIntSpinField::stepBy(int steps) {
    Touched = true;
    const long long next = (long long)value() + (long long)steps * singleStep();
    setValue(int(std::clamp<long long>(next, BoundMin, BoundMax)));
    selectAll();
}

void TIntSpinField::focusInEvent(QFocusEvent* event) {
    ShowFormat(true);
    QSpinBox::focusInEvent(event);
}

void TIntSpinField::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    ShowFormat(false);
}

// --- TFloatSpinField ---------------------------------------------------------------

TFloatSpinField::TFloatSpinField(QWidget* parent, const QString& objectName)
    : QDoubleSpinBox(parent) {
    setObjectName(objectName);
    setDecimals(1);
    setSingleStep(0.1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Touched = true; });
    connect(this, &QDoubleSpinBox::editingFinished, this, [this] {
        if (Touched)
            ApplyBounds();
    });
}

void TFloatSpinField::SetBounds(double minimum, double maximum) {
    BoundMin = minimum;
    BoundMax = maximum;
    if (minimum < QDoubleSpinBox::minimum() || maximum > QDoubleSpinBox::maximum())
        SetStorageRange(std::min(minimum, QDoubleSpinBox::minimum()),
                        std::max(maximum, QDoubleSpinBox::maximum()));
}

void TFloatSpinField::SetStorageRange(double minimum, double maximum) {
    const QSignalBlocker block(this);
    setRange(minimum, maximum);
}

void TFloatSpinField::SetDisplayFormat(const QString& format) {
    Format = format;
    TFormatParts parts = SplitFormat(format);
    FormatPrefix = parts.Prefix;
    FormatSuffix = parts.Suffix;
    ShowFormat(hasFocus());
}

void TFloatSpinField::ShowFormat(bool editing) {
    const QSignalBlocker block(this);
    setPrefix(editing ? QString() : FormatPrefix);
    setSuffix(editing ? QString() : FormatSuffix);
}

void TFloatSpinField::SetStoredValue(double value) {
    const QSignalBlocker block(this);
    setValue(value);
    Touched = false;
}

void TFloatSpinField::ApplyBounds() {
    double v = value();
    if (v < BoundMin || v > BoundMax)
        setValue(std::clamp(v, BoundMin, BoundMax));
}

double TFloatSpinField::FieldValue() {
    if (Touched) {
        interpretText();
        ApplyBounds();
    }
    return value();
}

void TFloatSpinField::stepBy(int steps) {
    Touched = true;
    setValue(std::clamp(value() + steps * singleStep(), BoundMin, BoundMax));
    selectAll();
}

void TFloatSpinField::focusInEvent(QFocusEvent* event) {
    ShowFormat(true);
    QDoubleSpinBox::focusInEvent(event);
}

void TFloatSpinField::focusOutEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusOutEvent(event);
    ShowFormat(false);
}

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
    const int position = list->currentIndex();
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(position < list->count() ? position : -1);
}

void SelectListCode(QComboBox* list, int code) {
    list->setCurrentIndex(code >= 0 && code < list->count() ? code : -1);
}

uint8_t ListCodeOr(const QComboBox* list, uint8_t stored) {
    const int position = list->currentIndex();
    return position >= 0 ? uint8_t(position) : stored;
}

// --- translatable texts --------------------------------------------------------------

QStringList ItemLines(const QString& text) {
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    return normal.split(u'\n');
}

QString ItemText(const QStringList& items) {
    return items.join(QStringLiteral("\r\n"));
}

TTranslatableText WindowCaptionText(int id, QWidget* window) {
    return {id, [window] { return window->windowTitle(); },
            [window](const QString& t) { window->setWindowTitle(t); }};
}

TTranslatableText LabelText(int id, QLabel* label) {
    return {id, [label] { return label->text(); },
            [label](const QString& t) { label->setText(t); }};
}

TTranslatableText ButtonText(int id, QPushButton* button) {
    return {id, [button] { return button->text(); },
            [button](const QString& t) { button->setText(t); }};
}

TTranslatableText FieldText(int id, QWidget* lineEdit) {
    auto* edit = qobject_cast<QLineEdit*>(lineEdit);
    return {id, [edit] { return edit->text(); }, [edit](const QString& t) { edit->setText(t); }};
}

TTranslatableText ListItemsText(int id, QComboBox* list) {
    return {id,
            [list] {
                QStringList items;
                for (int i = 0; i < list->count(); ++i)
                    items << list->itemText(i);
                return ItemText(items);
            },
            [list](const QString& t) { ReplaceListItems(list, ItemLines(t)); }};
}

TTranslatableText DataListText(int id, QComboBox*) {
    return {id, [] { return QString(); }, [](const QString&) {}};
}

TTranslatableText SpinFormatText(int id, TIntSpinField* field) {
    return {id, [field] { return field->DisplayFormat(); },
            [field](const QString& t) { field->SetDisplayFormat(t); }};
}

TTranslatableText SpinFormatText(int id, TFloatSpinField* field) {
    return {id, [field] { return field->DisplayFormat(); },
            [field](const QString& t) { field->SetDisplayFormat(t); }};
}
