// "Custom Filter": up to two comparisons on one column, joined by AND or OR. The
// comparison names and the dialog's texts are the filter texts of uFilterTexts.
#pragma once

#include "uListModel.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TCustomFilterDialog : public QDialog {
    Q_OBJECT
public:
    // `decimals`: an integer column's values are held in units of 10^-decimals and typed
    // and shown with that many digits after the decimal separator ("169.80").
    TCustomFilterDialog(const QString& columnCaption, bool isInteger, const QVariantList& values,
                        const TColumnFilter& current, QWidget* parent = nullptr, int decimals = 0);

    // The comparisons in the order of the operator lists, and their texts.
    static const std::vector<TFilterOperator>& Operators();
    static QString OperatorText(TFilterOperator op);

    // Sets a row as the user would: no operator clears the row. `second` is the upper
    // end of (not) between; (not) in takes its values separated by ";".
    void SetCondition(int row, std::optional<TFilterOperator> op, const QString& value,
                      const QString& second = QString());
    void SetJoinedByOr(bool joinedByOr);

    // Builds the filter from the rows; false with the offending text when a value does
    // not suit the column (a number expected).
    bool Build(TColumnFilter& filter, QString& badValue) const;
    // The filter after OK.
    const TColumnFilter& Filter() const { return Result; }

    void accept() override;

private:
    struct TRow {
        QComboBox* Operator;
        QComboBox* Value;
        QLabel* And;
        QLineEdit* Second;
    };
    void UpdateRow(int row);

    bool IsInteger;
    int Decimals = 0;
    TRow Rows[2];
    QRadioButton* AndButton;
    QRadioButton* OrButton;
    TColumnFilter Result;
};
