// The satellite editor: one satellite record of SATList, edited in place; a new "No"
// moves the record, with the transponders' references renumbered.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

#include <cstdint>

class QComboBox;
class TDocument;
class QPushButton;
class TNameField;

// The entries of the port list of a DiSEqC type (empty for NONE and unknown types).
QStringList DiseqcPortItems(int diseqcType);

// The stored orbit of a position in degrees and a direction (0 West, 1 East): tenths of
// a degree in bits 0 to 14, bit 15 for East, rounded to the nearest integer with halves
// going to the even one.
uint16_t OrbitCode(double degrees, int direction);

class TF_SAT : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_SAT(TDocument& document, QWidget* parent = nullptr);

    // Prepares the editor on SATList entry `index` (0 to SATCount - 1).
    void LoadRecord(int index);
    // The index of the record the editor was last opened on.
    int Record() const { return Selected; }
    TTranslatableTexts TranslatableTexts();
    // The window's language controller (section "F_SAT" of translation files).
    TDKLanguageController dkLC;

    TIntSpinField* cxSE_No;
    TNameField* cxTE_SAT_Descr;
    QComboBox* cxCB_LNB;
    QComboBox* cxCB_LNB_Power;
    TFloatSpinField* cxSE_Orbit;
    QComboBox* cxCB_OrbitDir;
    QComboBox* cxCB_DiseqcType;
    QComboBox* cxCB_DiseqcPort;
    QPushButton* cxButton1;

public slots:
    void cxButton1Click();
    void cxCB_DiseqcTypePropertiesChange();

private:
    // The orbit as loaded, to tell whether the user changed it.
    double LoadedOrbit = 0;
    int LoadedDirection = 0;
    TDocument& Document;
    int Selected = 0;
};
