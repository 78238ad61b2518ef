// The channel editor: one channel record of CHList, edited in place. The transponder is
// chosen through its satellite; a new "No" moves the record.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

#include <array>
#include <cstdint>

class QComboBox;
class TDocument;
class QLineEdit;
class QPushButton;
class TNameField;

class TF_Channels : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_Channels(TDocument& document, QWidget* parent = nullptr);

    // Prepares the editor on CHList entry `index` (0 to CHCount - 1).
    void LoadRecord(int index);
    // The index of the record the editor was last opened on.
    int Record() const { return Selected; }
    TTranslatableTexts TranslatableTexts();
    // The window's language controller (section "F_Channels" of translation files).
    TDKLanguageController dkLC;

    // The position of transponder `tp` among the entries of the transponder list (the
    // last one if there were several), or -1.
    int FindTPItem(int tp) const;

    TIntSpinField* cxSE_No;
    QComboBox* cxCB_Satellite;
    QComboBox* cxCB_TP;
    TNameField* cxTE_Channel;
    QLineEdit* cxTE_SID;
    QLineEdit* cxTE_VideoPID;
    QLineEdit* cxTE_AudioPID;
    QLineEdit* cxTE_PCRPID;
    QComboBox* cxCB_Radio;
    QComboBox* cxCB_VideoCodec;
    QComboBox* cxCB_AudioCodec;
    QPushButton* cxButton1;

    // Entry k of the transponder list shows TPList entry TPIndexMap[k].
    std::array<int32_t, 10000> TPIndexMap{};
    int TPIndexCount = 0;

public slots:
    void cxButton1Click();
    void cxCB_SatellitePropertiesChange();

private:
    TDocument& Document;
    int Selected = 0;
};
