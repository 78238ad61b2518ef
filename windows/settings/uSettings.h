// The device settings editor: sixteen of the meter's own settings (DevSettings), eleven
// chosen from fixed lists and five on sliders 0 to 20. The other fields of the settings
// block are never touched here.
#pragma once

#include "uDialogLook.h"
#include "uLangManager.h"

class QComboBox;
class QPushButton;
class QScrollBar;

class TDocument;

// The settings as this window shows them, for other windows that name a setting (the
// comparison): `field` is the settings block's field name ("Volume", "PowerDisplay").
// The field's label in the language in force; empty for a field the window does not show.
QString SettingsFieldLabel(const QString& field);
// A value of the field as the window shows it: its list's item in the language in force
// (the number for a slider, a field the window does not show, or a code beyond the list).
QString SettingsValueText(const QString& field, unsigned value);

class TF_Settings : public TLookDialog {
    Q_OBJECT
public:
    explicit TF_Settings(TDocument& document, QWidget* parent = nullptr);

    // Loads every control from DevSettings; runs each time the window is shown.
    void FormShow();
    TTranslatableTexts TranslatableTexts();
    // The window's language controller (section "F_Settings" of translation files).
    TDKLanguageController dkLC;

    QComboBox* cxCB_Language;
    QComboBox* cxCB_PowerDisplay;
    QComboBox* cxCB_RfLevelAdj;
    QComboBox* cxCB_AutoLoopCount;
    QComboBox* cxCB_LNBBoost;
    QComboBox* cxCB_AutoPowerOff;
    QComboBox* cxCB_OSDDelay;
    QComboBox* cxCB_Aspect;
    QComboBox* cxCB_SoundEffects;
    QScrollBar* sb_Volume;
    QScrollBar* sb_Brightness;
    QScrollBar* sb_Color;
    QScrollBar* sb_contrast;
    QScrollBar* sb_transparency;
    QComboBox* cxCB_dolby;
    QComboBox* cxCB_Backlit;
    QPushButton* cxB_Update;

public slots:
    void cxB_UpdateClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDocument& Document;
};
