// The transponder editor: one transponder record of TPList, edited in place; a new "No"
// moves the record, with the channels' references renumbered.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

class QComboBox;
class TDocument;
class QPushButton;
class TNameField;

class TF_TP : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_TP(TDocument& document, QWidget* parent = nullptr);

    // Prepares the editor on TPList entry `index` (0 to TPCount - 1).
    void LoadRecord(int index);
    // The index of the record the editor was last opened on.
    int Record() const { return Selected; }
    TTranslatableTexts TranslatableTexts();
    // The window's language controller (section "F_TP" of translation files).
    TDKLanguageController dkLC;

    TIntSpinField* cxSE_No;
    TNameField* cxTE_Network;
    QComboBox* cxCB_Satellite;
    TIntSpinField* cxSE_Frequency;
    TIntSpinField* cxSE_SymbolRate;
    QComboBox* cxCB_Polarity;
    QPushButton* cxButton1;

public slots:
    void cxButton1Click();

private:
    TDocument& Document;
    int Selected = 0;
};
