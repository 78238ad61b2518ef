// The look every dialog of the program shares (the four record editors and the device
// settings): a light blue background, Calibri of 13 pixels, each field with a bold label
// on a darker band at its left, rows 28 pixels apart, and a single "OK" centred below a
// horizontal line. The dialogs are fixed in size, have no minimise or maximise box and
// are centred over the main window each time they are shown; the close box (and Escape)
// discards, there is no Cancel button.
#pragma once

#include <QColor>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFont>
#include <QSpinBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TDKLanguageController;

namespace DialogLook {
inline constexpr QRgb BackgroundColor = 0xE4EAFC;
inline constexpr QRgb LabelBandColor = 0xC5D0E7;
inline constexpr int FontPixelSize = 13;
inline constexpr int RowPitch = 28;  // from the top of one row to the next
inline constexpr int RowHeight = 23; // label band and field
inline constexpr int EditorLabelWidth = 85;
inline constexpr int EditorFieldWidth = 121;
inline constexpr int LabelFieldGap = 3;
inline constexpr int Margin = 8;
inline constexpr int OkWidth = 93;
inline constexpr int OkHeight = 25;

// Calibri of 13 pixels; where Calibri is not installed, the metric-compatible Carlito.
QFont DialogFont();
} // namespace DialogLook

// Where a column of labelled rows lies in a dialog.
struct TRowColumn {
    int Left = DialogLook::Margin;
    int LabelWidth = DialogLook::EditorLabelWidth;
    int FieldWidth = DialogLook::EditorFieldWidth;
    Qt::Alignment LabelAlign = Qt::AlignLeft | Qt::AlignVCenter;
};

// The bold label of a field on the darker band, named "lbl_" followed by the field's name;
// the label's access key focuses the field.
QLabel* NewBandLabel(const QString& caption, QWidget* field, QWidget* parent);

class TLookDialog : public QDialog {
    Q_OBJECT
public:
    TLookDialog(QWidget* parent, const QString& objectName);

    // Puts `field` in row `row` (0 at the top) of `column`, with a bold label on a band at
    // its left. The label's object name is "lbl_" followed by the field's.
    QLabel* AddRow(int row, const QString& caption, QWidget* field, const TRowColumn& column = {});
    // Puts a line of text across `rows` rows from row `row` of `column`, over the label and
    // the field's width (wrapped), below the fields before it. A hidden note leaves no gap.
    void AddNote(int row, int rows, QLabel* note, const TRowColumn& column = {});
    // Hides or shows a row: its field and its label together.
    void SetRowVisible(QWidget* field, bool visible);
    // Moves the shown rows of each column up so that no hidden row leaves a gap.
    void PackShownRows();
    QLabel* LabelOf(QWidget* field) const;

    // The line and the centred "OK" below the rows; fixes the dialog's size. Call once,
    // after the last row.
    QPushButton* AddOkButton(const QString& objectName);

    // Gives every label an access key (Alt+letter focuses its field) from the texts in
    // force, none alike (WithAccessKeys). Run after the labels' texts change
    // (translatable labels do it themselves).
    void ShowAccessKeys();

    // The field that takes the focus when the dialog opens: the first shown and enabled
    // one, in the order of the rows (null when there is none).
    QWidget* FirstField() const;

protected:
    // Centres the dialog and puts the focus on its first field, so that typing at once
    // changes that field and not the one focused when the dialog last closed.
    void showEvent(QShowEvent* event) override;
    // A caption wider than the dialog ("Channel Details (2968)") widens it, the rows and OK
    // staying centred; a shorter one gives back the designed width.
    void changeEvent(QEvent* event) override;

private:
    struct TRowEntry {
        QWidget* Field;
        QLabel* Label;
        int Row;
    };
    std::vector<TRowEntry> Rows;
    struct TNoteEntry {
        QLabel* Note;
        int Row;
        int Rows;
    };
    std::vector<TNoteEntry> Notes;
    int Right = 0;
    int Bottom = 0;
    int DesignedWidth = 0; // from AddOkButton
    int Shift = 0;         // how far the contents stand right of their designed place
    void FitTitle();
};

// Moves a window so that its centre lies over the centre of `over` (its main window).
void CentreOver(QWidget* window, const QWidget* over);

// The width a window needs for `title` to stand whole in its title bar: the title in the
// bold font title bars use, and room for the window's icon and buttons.
int TitleBarWidth(const QString& title);

// A spin field of the dialogs. It holds any value of its storage range, so a stored
// value outside the bounds is shown and written back as it is; the bounds apply to what
// the user types or steps (a typed value outside them is brought to the nearest bound
// when the field is left). A display format such as "0 MHz" or "0.0 °" shows the value
// with its unit while the field has no focus; the value is edited plain.
template <class TSpin, class TValue> class TSpinField : public TSpin {
public:
    TSpinField(QWidget* parent, const QString& objectName);
    void SetBounds(TValue minimum, TValue maximum);
    void SetStorageRange(TValue minimum, TValue maximum);
    TValue Minimum() const { return BoundMin; }
    TValue Maximum() const { return BoundMax; }
    // "0 MHz", "0 KB", "0.0 °": the text before and after the digit placeholders.
    void SetDisplayFormat(const QString& format);
    QString DisplayFormat() const { return Format; }
    // A value from the table: shown as it is, not touched by the user yet.
    void SetStoredValue(TValue value);
    // The value to store: as loaded when the user did not type, else within the bounds.
    TValue FieldValue();
    void stepBy(int steps) override;
    // A typed number beyond the storage range is taken while it is typed and brought to
    // the nearest bound when the field is left, instead of refusing its last digit.
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ApplyBounds();
    void ShowFormat(bool editing);
    // The number in a field's text (its unit taken away), if it is one.
    std::optional<double> TypedNumber(const QString& input) const;
    TValue BoundMin{};
    TValue BoundMax{};
    bool Touched = false;
    QString Format;
    QString FormatPrefix, FormatSuffix;
};

// Whole numbers stored in 16 bits (frequencies, symbol rates, record numbers).
using TIntSpinField = TSpinField<QSpinBox, int>;
// The orbit: one decimal.
using TFloatSpinField = TSpinField<QDoubleSpinBox, double>;

// A fixed drop-down list: the user picks an entry, cannot type.
QComboBox* NewFixedList(QWidget* parent, const QString& objectName, const QStringList& items = {});
// Replaces the entries of a list and keeps the chosen position (none when it no longer
// fits), without reporting a change.
void ReplaceListItems(QComboBox* list, const QStringList& items);
// Chooses the entry at `code`; a code without an entry leaves the list without a choice.
void SelectListCode(QComboBox* list, int code);
// What OK stores for a list: the chosen position, or the stored code unchanged when the
// list shows no choice (a code from a file without an entry in the list).
uint8_t ListCodeOr(const QComboBox* list, uint8_t stored);

// A translatable text of a window: its ID in the window's section of translation files,
// how to read its current (designed) value and how to write a new one. Item lists are
// one text, the entries on lines of their own.
struct TTranslatableText {
    int ID;
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
};
using TTranslatableTexts = std::vector<TTranslatableText>;

TTranslatableText WindowCaptionText(int id, QWidget* window);
TTranslatableText LabelText(int id, QLabel* label);
TTranslatableText ButtonText(int id, QPushButton* button);
TTranslatableText FieldText(int id, QWidget* lineEdit); // a QLineEdit
TTranslatableText ListItemsText(int id, QComboBox* list);
// A list the window fills with data while it runs (names of LNBs, satellites, ...): its
// ID is kept, a language switch leaves its entries alone.
TTranslatableText DataListText(int id, QComboBox* list);
template <class TSpin, class TValue>
TTranslatableText SpinFormatText(int id, TSpinField<TSpin, TValue>* field) {
    return {id, [field] { return field->DisplayFormat(); },
            [field](const QString& t) { field->SetDisplayFormat(t); }};
}

// Hands a window's texts to its language controller (the designed values come from
// the catalogue of designed texts) and translates them at once when a language other
// than the built-in one is current.
void RegisterTranslatableTexts(TDKLanguageController& controller, const TTranslatableTexts& texts);
