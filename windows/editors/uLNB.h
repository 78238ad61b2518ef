// The LNB editor: one LNB record of LNBList, edited in place. Only user LNBs
// (Editable = 1) can be changed; the others are shown with every field disabled and a
// line below them saying that the LNB is built into the meter.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

class QComboBox;
class TDocument;
class QLabel;
class QPushButton;
class TNameField;

class TF_LNB : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_LNB(TDocument& document, QWidget* parent = nullptr);

    // Prepares the editor on LNBList entry `index` (0 to LNBCount - 1).
    void LoadRecord(int index);
    // The index of the record the editor was last opened on.
    int Record() const { return Selected; }
    // The window's translatable texts, for its language controller.
    TTranslatableTexts TranslatableTexts();
    // The window's language controller (section "F_LNB" of translation files).
    TDKLanguageController dkLC;

    TNameField* cxTE_LNB_Descr;
    QComboBox* cxCB_LNB_Type;
    QComboBox* cxCB_Circular;
    QComboBox* cxCB_LNB_Power;
    TIntSpinField* cxSE_SwitchF;
    TIntSpinField* cxSE_LO1F;
    TIntSpinField* cxSE_LO2F;
    TIntSpinField* cxSE_LO3F;
    TIntSpinField* cxSE_LO4F;
    QLabel* cxL_BuiltIn; // shown for a built-in LNB only
    QPushButton* cxB_Update;

public slots:
    void cxB_UpdateClick();
    void cxCB_LNB_TypePropertiesChange();

private:
    TDocument& Document;
    int Selected = 0;
};
