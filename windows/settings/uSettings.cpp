/*
 * Device settings dialog with eleven lists and five sliders laid out in two columns. On each
 * non-spontaneous show, FormShow copies the database's stored device settings into the fields. The
 * Update button copies the fields back into a copy of those settings, writes it through the
 * document and closes the dialog. The free functions SettingsFieldLabel and SettingsValueText
 * render a field's label and value in the current language from a table of this window's
 * translation IDs. They fall back to the designed texts where a translation has none. The same IDs
 * are registered for translation once, at the end of the constructor.
 */
#include "uSettings.h"

#include "uCodedFieldItems.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uLangCatalogue.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <optional>

namespace {

// Sliders hold 0 to 20, which also fits the uint8_t fields they are written to.
constexpr int SliderMax = 20;

// Two columns: the lists on the left, the sliders (and two lists) on the right.
const TRowColumn LeftColumn{DialogLook::Margin, 110, 146, Qt::AlignRight | Qt::AlignVCenter};
// The right column starts 279 pixels from the dialog's left.
const TRowColumn RightColumn{279, 95, 130, Qt::AlignRight | Qt::AlignVCenter};
// A slider leaves room at its right for its value.
constexpr int SliderValueWidth = 22;
// Sliders use the right column's place with a field 130 - 22 - 2 = 106 pixels wide, leaving room
// for the 22-pixel value label.
const TRowColumn SliderColumn{RightColumn.Left, RightColumn.LabelWidth,
                              RightColumn.FieldWidth - SliderValueWidth - 2,
                              RightColumn.LabelAlign};

QScrollBar* NewSlider(QWidget* parent, const char* name) {
    auto* slider = new QScrollBar(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(0, SliderMax);
    slider->setSingleStep(1);
    // A page step of 1 makes a click on the trough move by one, as the arrows do.
    slider->setPageStep(1);
    // Reached with Tab like every other field; the arrow keys move it.
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setInvertedControls(false); // a scroll bar's arrow keys run the other way
    return slider;
}

// The value of a slider, shown at its right: "val_" followed by the slider's name.
void AddSliderValue(QScrollBar* slider) {
    // The label is placed from the slider's current geometry, so it must be added after AddRow has
    // positioned the slider.
    auto* value = new QLabel(slider->parentWidget());
    value->setObjectName(QStringLiteral("val_") + slider->objectName());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(slider->geometry().right() + 1, slider->y(), SliderValueWidth,
                       slider->height());
    value->setNum(slider->value());
    // Keeps the number in step with every later change, including the setValue calls in FormShow.
    QObject::connect(slider, &QScrollBar::valueChanged, value, qOverload<int>(&QLabel::setNum));
}

// Each field the window shows: the settings block's field name, the IDs of its label and
// of its list's items in the window's section of translation files (0: a slider, or a list
// whose items are not translated), and its list's built-in items.
struct TSettingsFieldTexts {
    const char* Field;
    int LabelID;
    int ItemsID;
    // No items means a slider, whose value SettingsValueText shows as a number.
    std::optional<TCodedFieldId> Items;
};
// The IDs must stay in step with TranslatableTexts below. AutoLoopCount has items but no items ID,
// so its values come from the built-in items untranslated.
const TSettingsFieldTexts SettingsFieldTexts[] = {
    {"Language", 4, 3, TCodedFieldId::Language},
    {"PowerDisplay", 5, 6, TCodedFieldId::PowerDisplay},
    {"RfLevelAdj", 8, 7, TCodedFieldId::RfLevelAdj},
    {"AutoLoopCount", 9, 0, TCodedFieldId::AutoLoopCount},
    {"LNBBoost", 10, 11, TCodedFieldId::LNBBoost},
    {"AutoPowerOff", 12, 13, TCodedFieldId::AutoPowerOff},
    {"OSDDelay", 15, 14, TCodedFieldId::OSDDelay},
    {"Aspect", 16, 17, TCodedFieldId::Aspect},
    {"SoundEffects", 18, 19, TCodedFieldId::SoundEffects},
    {"Volume", 20, 0, std::nullopt},
    {"Brightness", 21, 0, std::nullopt},
    {"Color", 22, 0, std::nullopt},
    {"Contrast", 23, 0, std::nullopt},
    {"Transparency", 24, 0, std::nullopt},
    {"Dolby", 25, 26, TCodedFieldId::Dolby},
    {"Backlit", 28, 27, TCodedFieldId::Backlit},
};

// Exact match on the settings block's field name; an unknown name gives nullptr.
const TSettingsFieldTexts* FieldTexts(const QString& field) {
    for (const TSettingsFieldTexts& f : SettingsFieldTexts)
        if (field == QLatin1String(f.Field))
            return &f;
    return nullptr;
}

// The text of an ID of the window in the language in force: the translation's, or the
// designed one where the translation has none (as the window's language controller does).
QString WindowTextInForce(int id) {
    // The same section name the dialog and its language controller are built with.
    const QString window = QStringLiteral("F_Settings");
    // The translation's text is used only when it exists and is not empty; otherwise the designed
    // text is used.
    if (const TTranslationFile* translation = LangManager().CurrentTranslation())
        if (const QString* text = translation->WindowText(window, id); text && !text->isEmpty())
            return *text;
    return DesignedText(window, id);
}

} // namespace

QString SettingsFieldLabel(const QString& field) {
    const TSettingsFieldTexts* f = FieldTexts(field);
    // An unknown field gets an empty label.
    return f ? WindowTextInForce(f->LabelID) : QString();
}

QString SettingsValueText(const QString& field, unsigned value) {
    const TSettingsFieldTexts* f = FieldTexts(field);
    if (f && f->Items) {
        // Translated items come from the items ID's text split into lines; fields with a zero
        // items ID use the built-in items.
        const QStringList items =
            f->ItemsID ? TextLines(WindowTextInForce(f->ItemsID)) : CodedFieldItems(*f->Items);
        // The value indexes the items; an out-of-range value falls back to its number, e.g. 9 on a
        // three-item list gives "9". A slider such as Volume at 7 also gives "7".
        if (value < unsigned(items.size()))
            return items[qsizetype(value)];
    }
    return QString::number(value);
}

TF_Settings::TF_Settings(TDocument& document, QWidget* parent)
    : TLookDialog(parent, QStringLiteral("F_Settings")), dkLC(QStringLiteral("F_Settings")),
      Document(document) {
    setWindowTitle(QStringLiteral("Device Settings"));

    auto list = [this](const char* name, TCodedFieldId field) {
        return NewFixedList(this, QString::fromLatin1(name), CodedFieldItems(field));
    };
    cxCB_Language = list("cxCB_Language", TCodedFieldId::Language);
    cxCB_PowerDisplay = list("cxCB_PowerDisplay", TCodedFieldId::PowerDisplay);
    cxCB_RfLevelAdj = list("cxCB_RfLevelAdj", TCodedFieldId::RfLevelAdj);
    cxCB_AutoLoopCount = list("cxCB_AutoLoopCount", TCodedFieldId::AutoLoopCount);
    cxCB_LNBBoost = list("cxCB_LNBBoost", TCodedFieldId::LNBBoost);
    cxCB_AutoPowerOff = list("cxCB_AutoPowerOff", TCodedFieldId::AutoPowerOff);
    cxCB_OSDDelay = list("cxCB_OSDDelay", TCodedFieldId::OSDDelay);
    cxCB_Aspect = list("cxCB_Aspect", TCodedFieldId::Aspect);
    cxCB_SoundEffects = list("cxCB_SoundEffects", TCodedFieldId::SoundEffects);
    sb_Volume = NewSlider(this, "sb_Volume");
    sb_Brightness = NewSlider(this, "sb_Brightness");
    sb_Color = NewSlider(this, "sb_Color");
    sb_contrast = NewSlider(this, "sb_contrast");
    sb_transparency = NewSlider(this, "sb_transparency");
    cxCB_dolby = list("cxCB_dolby", TCodedFieldId::Dolby);
    cxCB_Backlit = list("cxCB_Backlit", TCodedFieldId::Backlit);

    // Both columns count rows from 0: the left one fills rows 0 to 8; the right one has sliders in
    // rows 0 to 4 and lists in rows 7 and 8, leaving rows 5 and 6 empty.
    int row = 0;
    AddRow(row++, QStringLiteral("Language"), cxCB_Language, LeftColumn);
    AddRow(row++, QStringLiteral("Power Display"), cxCB_PowerDisplay, LeftColumn);
    AddRow(row++, QStringLiteral("RF Level Adj."), cxCB_RfLevelAdj, LeftColumn);
    AddRow(row++, QStringLiteral("Auto Loop Count"), cxCB_AutoLoopCount, LeftColumn);
    AddRow(row++, QStringLiteral("LNB +1 V"), cxCB_LNBBoost, LeftColumn);
    AddRow(row++, QStringLiteral("Auto Power Off"), cxCB_AutoPowerOff, LeftColumn);
    AddRow(row++, QStringLiteral("OSD Delay"), cxCB_OSDDelay, LeftColumn);
    AddRow(row++, QStringLiteral("Aspect Ratio"), cxCB_Aspect, LeftColumn);
    AddRow(row++, QStringLiteral("Sound Effects"), cxCB_SoundEffects, LeftColumn);
    row = 0;
    AddRow(row++, QStringLiteral("Volume"), sb_Volume, SliderColumn);
    AddRow(row++, QStringLiteral("Brightness"), sb_Brightness, SliderColumn);
    AddRow(row++, QStringLiteral("Color"), sb_Color, SliderColumn);
    AddRow(row++, QStringLiteral("Contrast"), sb_contrast, SliderColumn);
    AddRow(row++, QStringLiteral("OSD Transp."), sb_transparency, SliderColumn);
    // Added after all slider rows, since each value label is placed from its slider's geometry.
    for (QScrollBar* slider : {sb_Volume, sb_Brightness, sb_Color, sb_contrast, sb_transparency})
        AddSliderValue(slider);
    // These two lists use the right column rather than the slider column, so they get the full
    // 130-pixel field.
    AddRow(7, QStringLiteral("DOLBY (lite)"), cxCB_dolby, RightColumn);
    AddRow(8, QStringLiteral("Backlit (pro)"), cxCB_Backlit, RightColumn);
    cxB_Update = AddOkButton(QStringLiteral("cxB_Update"));

    connect(cxB_Update, &QPushButton::clicked, this, &TF_Settings::cxB_UpdateClick);
    // Registered last, once every field, its row and the Update button exist, since the entries
    // refer to them.
    RegisterTranslatableTexts(dkLC, TranslatableTexts());
}

void TF_Settings::showEvent(QShowEvent* event) {
    // Only shows the program asks for reload the fields; a show sent by the window system keeps
    // the edits not yet saved.
    if (!event->spontaneous())
        FormShow();
    TLookDialog::showEvent(event);
}

void TF_Settings::FormShow() {
    const TDeviceSettings& s = Document.Database().DevSettings;
    SelectListCode(cxCB_Language, s.Language);
    SelectListCode(cxCB_PowerDisplay, s.PowerDisplay);
    SelectListCode(cxCB_RfLevelAdj, s.RfLevelAdj);
    SelectListCode(cxCB_AutoLoopCount, s.AutoLoopCount);
    SelectListCode(cxCB_LNBBoost, s.LNBBoost);
    SelectListCode(cxCB_AutoPowerOff, s.AutoPowerOff);
    SelectListCode(cxCB_OSDDelay, s.OSDDelay);
    SelectListCode(cxCB_Aspect, s.Aspect);
    SelectListCode(cxCB_SoundEffects, s.SoundEffects);
    // A slider holds 0 to 20: a larger value from a file shows (and is then stored) as 20.
    sb_Volume->setValue(s.Volume);
    sb_Brightness->setValue(s.Brightness);
    sb_Color->setValue(s.Color);
    sb_contrast->setValue(s.Contrast);
    sb_transparency->setValue(s.Transparency);
    SelectListCode(cxCB_dolby, s.Dolby);
    SelectListCode(cxCB_Backlit, s.Backlit);
}

void TF_Settings::cxB_UpdateClick() {
    // Starts from a copy of the stored settings, so each list's stored value is at hand as the
    // alternative passed to ListCodeOr.
    TDeviceSettings s = Document.Database().DevSettings;
    s.Language = ListCodeOr(cxCB_Language, s.Language);
    s.PowerDisplay = ListCodeOr(cxCB_PowerDisplay, s.PowerDisplay);
    s.RfLevelAdj = ListCodeOr(cxCB_RfLevelAdj, s.RfLevelAdj);
    s.AutoLoopCount = ListCodeOr(cxCB_AutoLoopCount, s.AutoLoopCount);
    s.LNBBoost = ListCodeOr(cxCB_LNBBoost, s.LNBBoost);
    s.AutoPowerOff = ListCodeOr(cxCB_AutoPowerOff, s.AutoPowerOff);
    s.OSDDelay = ListCodeOr(cxCB_OSDDelay, s.OSDDelay);
    s.Aspect = ListCodeOr(cxCB_Aspect, s.Aspect);
    s.SoundEffects = ListCodeOr(cxCB_SoundEffects, s.SoundEffects);
    // Slider values stay within 0 to 20, so the casts keep them whole.
    s.Volume = uint8_t(sb_Volume->value());
    s.Brightness = uint8_t(sb_Brightness->value());
    s.Color = uint8_t(sb_Color->value());
    s.Contrast = uint8_t(sb_contrast->value());
    s.Transparency = uint8_t(sb_transparency->value());
    s.Dolby = ListCodeOr(cxCB_dolby, s.Dolby);
    s.Backlit = ListCodeOr(cxCB_Backlit, s.Backlit);
    Document.WriteSettings(s); // the mark also when nothing changed
    // Closes the dialog with an accepted result, after the settings are written.
    accept();
}

TTranslatableTexts TF_Settings::TranslatableTexts() {
    // Label IDs for every field plus item IDs for the translated lists; the sliders and
    // AutoLoopCount have no items entry, matching the zeros in SettingsFieldTexts.
    return {
        WindowCaptionText(1, this),
        ButtonText(2, cxB_Update),
        LabelText(4, LabelOf(cxCB_Language)),
        LabelText(5, LabelOf(cxCB_PowerDisplay)),
        LabelText(8, LabelOf(cxCB_RfLevelAdj)),
        LabelText(9, LabelOf(cxCB_AutoLoopCount)),
        LabelText(10, LabelOf(cxCB_LNBBoost)),
        LabelText(12, LabelOf(cxCB_AutoPowerOff)),
        LabelText(15, LabelOf(cxCB_OSDDelay)),
        LabelText(16, LabelOf(cxCB_Aspect)),
        LabelText(18, LabelOf(cxCB_SoundEffects)),
        LabelText(20, LabelOf(sb_Volume)),
        LabelText(21, LabelOf(sb_Brightness)),
        LabelText(22, LabelOf(sb_Color)),
        LabelText(23, LabelOf(sb_contrast)),
        LabelText(24, LabelOf(sb_transparency)),
        LabelText(25, LabelOf(cxCB_dolby)),
        LabelText(28, LabelOf(cxCB_Backlit)),
        ListItemsText(3, cxCB_Language),
        ListItemsText(6, cxCB_PowerDisplay),
        ListItemsText(7, cxCB_RfLevelAdj),
        ListItemsText(11, cxCB_LNBBoost),
        ListItemsText(13, cxCB_AutoPowerOff),
        ListItemsText(14, cxCB_OSDDelay),
        ListItemsText(17, cxCB_Aspect),
        ListItemsText(19, cxCB_SoundEffects),
        ListItemsText(26, cxCB_dolby),
        ListItemsText(27, cxCB_Backlit),
    };
}
