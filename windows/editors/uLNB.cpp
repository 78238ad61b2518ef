/*
 * Edits one LNB record in a dialog whose frequency rows follow the chosen LNB type. LoadRecord
 * fills every field, enables the fields only for user LNBs and shows the built-in note otherwise.
 * cxB_UpdateClick writes the record through the document only for a user LNB, and closes in any
 * case.
 */
#include "uLNB.h"

#include "uCodedFieldItems.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uEditorCommon.h"
#include "uLangConsts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Positions in the LNB type list, compared with its current index.
enum TLNBType { Universal = 0, MDU = 1, Single = 2 };
}

TF_LNB::TF_LNB(TDocument& document, QWidget* parent)
    : TLookDialog(parent, QStringLiteral("F_LNB")), dkLC(QStringLiteral("F_LNB")),
      Document(document) {
    setWindowTitle(QStringLiteral("LNB Details"));

    cxTE_LNB_Descr = new TNameField(this, QStringLiteral("cxTE_LNB_Descr"));
    cxCB_LNB_Type = NewFixedList(this, QStringLiteral("cxCB_LNB_Type"),
                                 CodedFieldItems(TCodedFieldId::LNBType));
    cxCB_Circular = NewFixedList(this, QStringLiteral("cxCB_Circular"),
                                 CodedFieldItems(TCodedFieldId::Circular));
    cxCB_LNB_Power = NewFixedList(this, QStringLiteral("cxCB_LNB_Power"),
                                  CodedFieldItems(TCodedFieldId::LNBPower));
    // Each frequency field takes 500 to 45000 MHz, which fits the record's 16-bit fields.
    auto newFrequency = [this](const char* name) {
        auto* field = new TIntSpinField(this, QString::fromLatin1(name));
        field->SetBounds(500, 45000);
        field->SetDisplayFormat(QStringLiteral("0 MHz"));
        return field;
    };
    cxSE_SwitchF = newFrequency("cxSE_SwitchF");
    cxSE_LO1F = newFrequency("cxSE_LO1F");
    cxSE_LO2F = newFrequency("cxSE_LO2F");
    cxSE_LO3F = newFrequency("cxSE_LO3F");
    cxSE_LO4F = newFrequency("cxSE_LO4F");

    int row = 0;
    AddRow(row++, QStringLiteral("LNB Name"), cxTE_LNB_Descr);
    AddRow(row++, QStringLiteral("LNB Type"), cxCB_LNB_Type);
    AddRow(row++, QStringLiteral("Circular"), cxCB_Circular);
    AddRow(row++, QStringLiteral("LNB Power"), cxCB_LNB_Power);
    AddRow(row++, QStringLiteral("Switch Freq"), cxSE_SwitchF);
    AddRow(row++, QStringLiteral("LO1 Freq"), cxSE_LO1F);
    AddRow(row++, QStringLiteral("LO2 Freq"), cxSE_LO2F);
    AddRow(row++, QStringLiteral("LO3 Freq"), cxSE_LO3F);
    AddRow(row++, QStringLiteral("LO4 Freq"), cxSE_LO4F);
    cxL_BuiltIn = new QLabel(this);
    cxL_BuiltIn->setObjectName(QStringLiteral("note_BuiltIn"));
    AddNote(row, 2, cxL_BuiltIn);
    cxB_Update = AddOkButton(QStringLiteral("cxB_Update"));

    connect(cxCB_LNB_Type, &QComboBox::currentIndexChanged, this,
            &TF_LNB::cxCB_LNB_TypePropertiesChange);
    connect(cxB_Update, &QPushButton::clicked, this, &TF_LNB::cxB_UpdateClick);
    // Called once so that the rows match the type list's first state before any record is loaded.
    cxCB_LNB_TypePropertiesChange();
    RegisterTranslatableTexts(dkLC, TranslatableTexts());
}

// A universal LNB shows the switch frequency and LO2, and an MDU also shows LO3 and LO4. A single
// LNB (position 2), or no choice, shows LO1 alone. Hidden fields keep their values and are still
// written on OK.
void TF_LNB::cxCB_LNB_TypePropertiesChange() {
    const int type = cxCB_LNB_Type->currentIndex();
    const bool switchAndLO2 = type == Universal || type == MDU;
    const bool lo3AndLO4 = type == MDU;
    SetRowVisible(cxSE_SwitchF, switchAndLO2);
    SetRowVisible(cxSE_LO2F, switchAndLO2);
    SetRowVisible(cxSE_LO3F, lo3AndLO4);
    SetRowVisible(cxSE_LO4F, lo3AndLO4);
    PackShownRows();
}

void TF_LNB::LoadRecord(int index) {
    const TDatabase& db = Document.Database();
    Selected = index;
    const TLNBRec& lnb = db.LNBAt(unsigned(index));
    cxTE_LNB_Descr->Load(lnb.Descr);
    // When selecting the type changes the list's position, the connected slot updates the shown
    // rows.
    SelectListCode(cxCB_LNB_Type, lnb.LNBType);
    SelectListCode(cxCB_Circular, lnb.Circular);
    SelectListCode(cxCB_LNB_Power, lnb.LNBPower);
    cxSE_SwitchF->SetStoredValue(lnb.SwitchFreq);
    cxSE_LO1F->SetStoredValue(lnb.LO1Freq);
    cxSE_LO2F->SetStoredValue(lnb.LO2Freq);
    cxSE_LO3F->SetStoredValue(lnb.LO3Freq);
    cxSE_LO4F->SetStoredValue(lnb.LO4Freq);

    // Only Editable = 1 allows edits; any other value disables the fields.
    const bool editable = lnb.Editable == 1;
    for (QWidget* field :
         {static_cast<QWidget*>(cxTE_LNB_Descr), static_cast<QWidget*>(cxCB_LNB_Type),
          static_cast<QWidget*>(cxCB_Circular), static_cast<QWidget*>(cxCB_LNB_Power),
          static_cast<QWidget*>(cxSE_SwitchF), static_cast<QWidget*>(cxSE_LO1F),
          static_cast<QWidget*>(cxSE_LO2F), static_cast<QWidget*>(cxSE_LO3F),
          static_cast<QWidget*>(cxSE_LO4F)})
        field->setEnabled(editable);
    // OK stays enabled even for a built-in LNB, so it can always close the dialog.
    cxB_Update->setEnabled(true);
    // The note's text is read in the current language on each load.
    cxL_BuiltIn->setText(LangConst(QStringLiteral("LNBBuiltIn")));
    cxL_BuiltIn->setVisible(!editable);
    // Rows are packed again because the note may have appeared or gone.
    PackShownRows();

    setWindowTitle(RecordCaption("LNBCaption", index));
}

void TF_LNB::cxB_UpdateClick() {
    const TDatabase& db = Document.Database();
    // The record is written only when the selection is in the table and the LNB is a user one;
    // otherwise OK only closes.
    if (Selected >= 0 && Selected < db.LNBCount && db.LNBList[Selected].Editable == 1) {
        if (!cxTE_LNB_Descr->CheckStorable())
            return;
        TLNBRec lnb = db.LNBList[Selected];
        cxTE_LNB_Descr->Store(lnb.Descr);
        lnb.LNBType = ListCodeOr(cxCB_LNB_Type, lnb.LNBType);
        lnb.Circular = ListCodeOr(cxCB_Circular, lnb.Circular);
        lnb.LNBPower = ListCodeOr(cxCB_LNB_Power, lnb.LNBPower);
        lnb.SwitchFreq = uint16_t(cxSE_SwitchF->FieldValue());
        lnb.LO1Freq = uint16_t(cxSE_LO1F->FieldValue());
        lnb.LO2Freq = uint16_t(cxSE_LO2F->FieldValue());
        lnb.LO3Freq = uint16_t(cxSE_LO3F->FieldValue());
        lnb.LO4Freq = uint16_t(cxSE_LO4F->FieldValue());
        Document.WriteLNB(Selected, lnb);
    }
    accept();
}

// Pairs each label, button, field, list and frequency format with its number in the F_LNB
// translation section.
TTranslatableTexts TF_LNB::TranslatableTexts() {
    return {
        WindowCaptionText(1, this),
        LabelText(12, LabelOf(cxTE_LNB_Descr)),
        LabelText(4, LabelOf(cxCB_LNB_Type)),
        LabelText(10, LabelOf(cxSE_SwitchF)),
        LabelText(8, LabelOf(cxSE_LO1F)),
        LabelText(9, LabelOf(cxSE_LO2F)),
        LabelText(5, LabelOf(cxSE_LO3F)),
        LabelText(31, LabelOf(cxSE_LO4F)),
        LabelText(16, LabelOf(cxCB_Circular)),
        LabelText(15, LabelOf(cxCB_LNB_Power)),
        ButtonText(35, cxB_Update),
        FieldText(32, cxTE_LNB_Descr),
        ListItemsText(33, cxCB_LNB_Type),
        ListItemsText(40, cxCB_LNB_Power),
        ListItemsText(41, cxCB_Circular),
        SpinFormatText(34, cxSE_SwitchF),
        SpinFormatText(36, cxSE_LO1F),
        SpinFormatText(37, cxSE_LO2F),
        SpinFormatText(38, cxSE_LO3F),
        SpinFormatText(39, cxSE_LO4F),
    };
}
