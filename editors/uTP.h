// The transponder editor: one transponder record of TPList, edited in place; a new "No"
// moves the record, with the channels' references renumbered.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

class QComboBox;
class QPushButton;
class TNameField;

// The index of the transponder the editor was last opened on.
extern int SelTP;

class TF_TP : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_TP(QWidget* parent = nullptr);
    ~TF_TP() override; // F_TP forgets a window destroyed with its parent

    // Prepares the editor on TPList entry `index` (0 to TPCount - 1).
    void LoadRecord(int index);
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
};

// The one transponder editor, created at program start (null before).
extern TF_TP* F_TP;
