/*
 * Shows a two-row custom filter for one column and reads it back as a TColumnFilter. The
 * constructor builds each row (operator combo, editable value combo, "and" label, upper-end line
 * edit) and fills every value combo with the column's values as text. It then loads the present
 * filter through SetCondition and SetJoinedByOr, and UpdateRow shows each row's widgets to suit
 * its operator. On OK, accept calls Build, which parses numbers for integer columns; the dialog
 * closes and keeps the result only when every value parsed.
 */
#include "uCustomFilterDialog.h"

#include "uAccessKeys.h"
#include "uDialogs.h"
#include "uFilterTexts.h"
#include "uFonts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Dialog texts are looked up in the filter texts by a Latin-1 key.
QString Text(const char* name) {
    return FilterText(QString::fromLatin1(name));
}

// Between and NotBetween read a second value, the upper end, from the row's Second line edit.
bool TakesTwoValues(TFilterOperator op) {
    return op == TFilterOperator::Between || op == TFilterOperator::NotBetween;
}
// InList and NotInList read several values from the one value combo, separated by ";".
bool TakesList(TFilterOperator op) {
    return op == TFilterOperator::InList || op == TFilterOperator::NotInList;
}
// IsBlank and IsNotBlank read no value, so UpdateRow disables the value combo for them.
bool TakesNoValue(TFilterOperator op) {
    return op == TFilterOperator::IsBlank || op == TFilterOperator::IsNotBlank;
}

// A decimal column holds integers in units of 10^-decimals, so 16980 with 2 decimals reads
// "169.80"; a null value skips DecimalText and goes through toString.
QString ValueText(const QVariant& v, int decimals) {
    return decimals > 0 && !v.isNull() ? DecimalText(v.toInt(), decimals) : v.toString();
}

} // namespace

// Built once; this order is the order of items in both operator combos, after their leading empty
// item.
const std::vector<TFilterOperator>& TCustomFilterDialog::Operators() {
    using O = TFilterOperator;
    static const std::vector<TFilterOperator> ops = {
        O::Equal,        O::NotEqual,  O::Less,    O::LessEqual,  O::Greater,
        O::GreaterEqual, O::Like,      O::NotLike, O::Between,    O::NotBetween,
        O::InList,       O::NotInList, O::IsBlank, O::IsNotBlank,
    };
    return ops;
}

// IsBlank and IsNotBlank use the texts keyed IsNull and IsNotNull. The final empty return is
// reached only for a value outside the listed cases.
QString TCustomFilterDialog::OperatorText(TFilterOperator op) {
    switch (op) {
    case TFilterOperator::Equal:
        return Text("SFilterOperatorEqual");
    case TFilterOperator::NotEqual:
        return Text("SFilterOperatorNotEqual");
    case TFilterOperator::Less:
        return Text("SFilterOperatorLess");
    case TFilterOperator::LessEqual:
        return Text("SFilterOperatorLessEqual");
    case TFilterOperator::Greater:
        return Text("SFilterOperatorGreater");
    case TFilterOperator::GreaterEqual:
        return Text("SFilterOperatorGreaterEqual");
    case TFilterOperator::Like:
        return Text("SFilterOperatorLike");
    case TFilterOperator::NotLike:
        return Text("SFilterOperatorNotLike");
    case TFilterOperator::Between:
        return Text("SFilterOperatorBetween");
    case TFilterOperator::NotBetween:
        return Text("SFilterOperatorNotBetween");
    case TFilterOperator::InList:
        return Text("SFilterOperatorInList");
    case TFilterOperator::NotInList:
        return Text("SFilterOperatorNotInList");
    case TFilterOperator::IsBlank:
        return Text("SFilterOperatorIsNull");
    case TFilterOperator::IsNotBlank:
        return Text("SFilterOperatorIsNotNull");
    }
    return {};
}

// Decimals is forced to 0 for a non-integer column, so text values never go through decimal
// parsing.
TCustomFilterDialog::TCustomFilterDialog(const QString& columnCaption, bool isInteger,
                                         const QVariantList& values, const TColumnFilter& current,
                                         QWidget* parent, int decimals)
    : QDialog(parent), IsInteger(isInteger), Decimals(isInteger ? decimals : 0) {
    setObjectName(QStringLiteral("CustomFilterDialog"));
    setWindowTitle(Text("SFilterDialogCaption"));
    setFont(CalibriFont(13));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text("SFilterDialogRows"), this));
    auto* caption = new QLabel(columnCaption, this);
    caption->setFont(CalibriFont(13, true));
    layout->addWidget(caption);

    auto* grid = new QGridLayout;
    // The value texts are formatted once and shared by both rows' combos.
    QStringList valueTexts;
    for (const QVariant& v : values)
        valueTexts << ValueText(v, Decimals);
    for (int r = 0; r < 2; ++r) {
        TRow& row = Rows[r];
        row.Operator = new QComboBox(this);
        row.Operator->setObjectName(QStringLiteral("Operator%1").arg(r + 1));
        // Item data -1 marks the empty choice, meaning the row is unused; UpdateRow and Build both
        // test for negative data.
        row.Operator->addItem(QString(), -1);
        for (TFilterOperator op : Operators())
            row.Operator->addItem(OperatorText(op), int(op));
        row.Value = new QComboBox(this);
        row.Value->setObjectName(QStringLiteral("Value%1").arg(r + 1));
        // The combo is editable so the user can type values that are not in the list; index -1
        // leaves the edit text empty.
        row.Value->setEditable(true);
        row.Value->addItems(valueTexts);
        row.Value->setCurrentIndex(-1);
        row.Value->setMinimumWidth(160);
        row.And = new QLabel(Text("SFilterDialogOperationAnd"), this);
        row.Second = new QLineEdit(this);
        row.Second->setObjectName(QStringLiteral("Second%1").arg(r + 1));
        // Grid rows 0 and 2 hold the conditions; grid row 1 is left for the AND/OR buttons added
        // below.
        const int gridRow = r == 0 ? 0 : 2;
        grid->addWidget(row.Operator, gridRow, 0);
        grid->addWidget(row.Value, gridRow, 1);
        grid->addWidget(row.And, gridRow, 2);
        grid->addWidget(row.Second, gridRow, 3);
        // Capturing r makes each operator combo update only its own row.
        connect(row.Operator, &QComboBox::currentIndexChanged, this, [this, r] { UpdateRow(r); });
    }
    // The choices' access keys from their texts in the language in force.
    const QStringList choices =
        WithAccessKeys({Text("SFilterDialogOperationAnd"), Text("SFilterDialogOperationOr")});
    AndButton = new QRadioButton(choices[0], this);
    AndButton->setObjectName(QStringLiteral("AndButton"));
    OrButton = new QRadioButton(choices[1], this);
    OrButton->setObjectName(QStringLiteral("OrButton"));
    // AND is the default until SetJoinedByOr applies the present filter.
    AndButton->setChecked(true);
    auto* join = new QHBoxLayout;
    join->addSpacing(20);
    join->addWidget(AndButton);
    join->addWidget(OrButton);
    join->addStretch();
    grid->addLayout(join, 1, 0, 1, 4);
    layout->addLayout(grid);

    const QString use = Text("SFilterDialogUse");
    layout->addWidget(
        new QLabel(use + QStringLiteral(" _ ") + Text("SFilterDialogSingleCharacter"), this));
    layout->addWidget(
        new QLabel(use + QStringLiteral(" % ") + Text("SFilterDialogCharactersSeries"), this));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Text("SFilterControlDialogActionOkCaption"), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text("SFilterControlDialogActionCancelCaption"),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TCustomFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TCustomFilterDialog::reject);
    layout->addWidget(buttons);

    // The column's present condition.
    for (size_t i = 0; i < current.Conditions.size() && i < 2; ++i) {
        // Only the first two conditions have rows. A between with exactly two values is split into
        // Value and Second; any other values are joined with ";", so InList 1, 2, 3 reads "1;2;3".
        const TFilterCondition& c = current.Conditions[i];
        QStringList texts;
        for (const QVariant& v : c.Values)
            texts << ValueText(v, Decimals);
        if (TakesTwoValues(c.Operator) && texts.size() == 2)
            SetCondition(int(i), c.Operator, texts[0], texts[1]);
        else
            SetCondition(int(i), c.Operator, texts.join(QStringLiteral(";")));
    }
    SetJoinedByOr(current.JoinedByOr);
    // SetCondition already updates the rows it sets; these two calls also cover a row with no
    // condition.
    UpdateRow(0);
    UpdateRow(1);
}

void TCustomFilterDialog::UpdateRow(int r) {
    // Negative data is the empty choice. std::max keeps -1 out of the enum cast, and op is not
    // used when none is true.
    const int data = Rows[r].Operator->currentData().toInt();
    const bool none = data < 0;
    const auto op = TFilterOperator(std::max(data, 0));
    Rows[r].Value->setEnabled(!none && !TakesNoValue(op));
    Rows[r].And->setVisible(!none && TakesTwoValues(op));
    Rows[r].Second->setVisible(!none && TakesTwoValues(op));
}

void TCustomFilterDialog::SetCondition(int row, std::optional<TFilterOperator> op,
                                       const QString& value, const QString& second) {
    // Rows other than 0 and 1 are ignored.
    if (row < 0 || row > 1)
        return;
    Rows[row].Operator->setCurrentIndex(op ? Rows[row].Operator->findData(int(*op)) : 0);
    // setEditText works here because the value combo is editable.
    Rows[row].Value->setEditText(value);
    Rows[row].Second->setText(second);
    UpdateRow(row);
}

void TCustomFilterDialog::SetJoinedByOr(bool joinedByOr) {
    (joinedByOr ? OrButton : AndButton)->setChecked(true);
}

bool TCustomFilterDialog::Build(TColumnFilter& filter, QString& badValue) const {
    filter = {};
    filter.JoinedByOr = OrButton->isChecked();
    // A text column keeps the text exactly as typed. A decimal column goes through
    // ParseDecimalText; a plain integer column is trimmed and read with toInt. On failure the
    // offending text goes into badValue and false stops Build.
    auto value = [this, &badValue](const QString& text, QVariant& out) {
        if (!IsInteger) {
            out = text;
            return true;
        }
        if (Decimals > 0) {
            const std::optional<int> v = ParseDecimalText(text, Decimals);
            if (!v) {
                badValue = text;
                return false;
            }
            out = *v;
            return true;
        }
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (!ok) {
            badValue = text;
            return false;
        }
        out = v;
        return true;
    };
    for (const TRow& row : Rows) {
        const int data = row.Operator->currentData().toInt();
        if (data < 0)
            continue;
        TFilterCondition c;
        c.Operator = TFilterOperator(data);
        if (TakesNoValue(c.Operator)) {
            // nothing to read
        } else if (TakesList(c.Operator)) {
            // For an integer column, empty parts are skipped, so "1;;2;" gives 1 and 2. For a text
            // column each part is trimmed and kept, so an empty part becomes an empty-string
            // value.
            for (const QString& part : row.Value->currentText().split(QLatin1Char(';'))) {
                if (IsInteger && part.trimmed().isEmpty())
                    continue;
                QVariant v;
                if (!value(IsInteger ? part : part.trimmed(), v))
                    return false;
                c.Values << v;
            }
        } else {
            // The single value comes first; a two-value operator then appends Second's text,
            // giving Values in the order lower, upper.
            QVariant v;
            if (!value(row.Value->currentText(), v))
                return false;
            c.Values << v;
            if (TakesTwoValues(c.Operator)) {
                if (!value(row.Second->text(), v))
                    return false;
                c.Values << v;
            }
        }
        // Rows with the empty operator add nothing, so the filter holds zero, one or two
        // conditions.
        filter.Conditions.push_back(c);
    }
    return true;
}

void TCustomFilterDialog::accept() {
    QString bad;
    TColumnFilter filter;
    // When a value does not parse, a warning is shown and the dialog stays open with Result
    // unchanged.
    if (!Build(filter, bad)) {
        ShowMessageBox(this, Text("SFilterDialogCaption"), Text("SFilterDialogInvalidValue"),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
        return;
    }
    // Result changes only here, after a successful Build; Filter() returns it.
    Result = filter;
    QDialog::accept();
}
