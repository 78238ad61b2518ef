/*
 * The transponder editor dialog. The constructor builds the six rows and the OK button and
 * registers the window's translatable texts. LoadRecord must run before the dialog is shown,
 * because it sets the "No" bounds and the satellite choices from the current database and fills
 * the fields from one TPList entry. OK edits a copy of that entry and hands it to the document
 * together with the position the user chose.
 */
#include "uTP.h"

#include "uCodedFieldItems.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uEditorCommon.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TF_TP::TF_TP(TDocument& document, QWidget* parent)
    : TLookDialog(parent, QStringLiteral("F_TP")), dkLC(QStringLiteral("F_TP")),
      Document(document) {
    setWindowTitle(QStringLiteral("TP Details"));

    cxSE_No = new TIntSpinField(this, QStringLiteral("cxSE_No"));
    cxTE_Network = new TNameField(this, QStringLiteral("cxTE_Network"));
    cxCB_Satellite = NewFixedList(this, QStringLiteral("cxCB_Satellite"));
    cxSE_Frequency = new TIntSpinField(this, QStringLiteral("cxSE_Frequency"));
    // 45000 fits the 16-bit field that cxButton1Click casts the value to.
    cxSE_Frequency->SetBounds(0, 45000);
    cxSE_Frequency->SetDisplayFormat(QStringLiteral("0 MHz"));
    cxSE_SymbolRate = new TIntSpinField(this, QStringLiteral("cxSE_SymbolRate"));
    cxSE_SymbolRate->SetBounds(1000, 45000);
    cxSE_SymbolRate->SetDisplayFormat(QStringLiteral("0 KB"));
    cxCB_Polarity = NewFixedList(this, QStringLiteral("cxCB_Polarity"),
                                 CodedFieldItems(TCodedFieldId::Polarity));

    int row = 0;
    AddRow(row++, QStringLiteral("No"), cxSE_No);
    AddRow(row++, QStringLiteral("Network"), cxTE_Network);
    AddRow(row++, QStringLiteral("Satellite"), cxCB_Satellite);
    AddRow(row++, QStringLiteral("Frequency"), cxSE_Frequency);
    AddRow(row++, QStringLiteral("Symbol Rate"), cxSE_SymbolRate);
    AddRow(row++, QStringLiteral("Polarity"), cxCB_Polarity);
    cxButton1 = AddOkButton(QStringLiteral("cxButton1"));

    connect(cxButton1, &QPushButton::clicked, this, &TF_TP::cxButton1Click);
    RegisterTranslatableTexts(dkLC, TranslatableTexts());
}

void TF_TP::LoadRecord(int index) {
    const TDatabase& db = Document.Database();
    Selected = index;
    // "No" is shown 1-based, so index 0 appears as 1, and the bounds cover exactly the existing
    // records.
    cxSE_No->SetBounds(1, db.TPCount);
    cxSE_No->SetStoredValue(index + 1);
    cxCB_Satellite->clear();
    // The satellite choices are rebuilt on every load, so that satellites added or removed since
    // the last opening are listed.
    cxCB_Satellite->addItems(SatelliteNames(db));

    const TTPRec& tp = db.TPAt(unsigned(index));
    cxTE_Network->Load(tp.Network);
    SelectListCode(cxCB_Satellite, tp.Satellite);
    cxSE_Frequency->SetStoredValue(tp.Frequency);
    cxSE_SymbolRate->SetStoredValue(tp.SymbolRate);
    SelectListCode(cxCB_Polarity, tp.Polarity);

    setWindowTitle(RecordCaption("TPCaption", index));
}

void TF_TP::cxButton1Click() {
    const TDatabase& db = Document.Database();
    // A record that no longer exists is not written; the dialog just closes.
    if (Selected < 0 || Selected >= db.TPCount) {
        accept();
        return;
    }
    // An unstorable network name keeps the dialog open and writes nothing.
    if (!cxTE_Network->CheckStorable())
        return;
    // Only the edited fields are overwritten; every other field of the record keeps its stored
    // value.
    TTPRec tp = db.TPList[Selected];
    cxTE_Network->Store(tp.Network);
    tp.Satellite = ListCodeOr(cxCB_Satellite, tp.Satellite);
    tp.Frequency = uint16_t(cxSE_Frequency->FieldValue());
    tp.SymbolRate = uint16_t(cxSE_SymbolRate->FieldValue());
    tp.Polarity = ListCodeOr(cxCB_Polarity, tp.Polarity);

    // The chosen "No" is converted back to a 0-based index. When it differs from Selected, the
    // record moves there.
    Document.WriteTP(Selected, tp, cxSE_No->FieldValue() - 1);
    accept();
}

// Each entry pairs a text number of the "F_TP" section with the caption, label, list or format it
// translates.
TTranslatableTexts TF_TP::TranslatableTexts() {
    return {
        WindowCaptionText(1, this),
        LabelText(9, LabelOf(cxSE_No)),
        LabelText(4, LabelOf(cxCB_Satellite)),
        LabelText(12, LabelOf(cxTE_Network)),
        LabelText(31, LabelOf(cxSE_Frequency)),
        LabelText(5, LabelOf(cxSE_SymbolRate)),
        LabelText(8, LabelOf(cxCB_Polarity)),
        ButtonText(24, cxButton1),
        FieldText(32, cxTE_Network),
        DataListText(22, cxCB_Satellite),
        ListItemsText(34, cxCB_Polarity),
        SpinFormatText(33, cxSE_Frequency),
        SpinFormatText(35, cxSE_SymbolRate),
    };
}
