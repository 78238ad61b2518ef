/*
 * Edits one satellite record: its name, LNB, power, orbit and DiSEqC settings. The DiSEqC port
 * list is rebuilt from the chosen type, and the port row is hidden when no type is set. The orbit
 * is one 16-bit code, with tenths of a degree in the low 15 bits and the direction in the top bit.
 * OK writes a new code only when the degrees or the direction changed, then hands the record and
 * its new position to the document.
 */
#include "uSAT.h"

#include "uCodedFieldItems.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uEditorCommon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {
// Position 0 of the DiSEqC type list: no port row is shown, and port 0 is stored.
constexpr int DiseqcNone = 0;
// The direction list's fixed width in pixels.
constexpr int DirectionWidth = 42;
} // namespace

QStringList DiseqcPortItems(int diseqcType) {
    return CodedFieldItems(DiseqcPortField(unsigned(diseqcType)));
}

// Example: 19.2 with direction 0 gives 192, and 13.0 with direction 1 gives 130 + 32768 = 32898.
// Only the direction's lowest bit counts.
uint16_t OrbitCode(double degrees, int direction) {
    // nearbyint rounds halves to even in the default rounding mode.
    return uint16_t(std::nearbyint(degrees * 10.0 + double(direction & 1) * 32768.0));
}

TF_SAT::TF_SAT(TDocument& document, QWidget* parent)
    : TLookDialog(parent, QStringLiteral("F_SAT")), dkLC(QStringLiteral("F_SAT")),
      Document(document) {
    setWindowTitle(QStringLiteral("Satellite Details"));

    cxSE_No = new TIntSpinField(this, QStringLiteral("cxSE_No"));
    cxTE_SAT_Descr = new TNameField(this, QStringLiteral("cxTE_SAT_Descr"));
    cxCB_LNB = NewFixedList(this, QStringLiteral("cxCB_LNB"));
    cxCB_LNB_Power = NewFixedList(this, QStringLiteral("cxCB_LNB_Power"),
                                  CodedFieldItems(TCodedFieldId::LNBPower));

    // The orbit row: the decimal field and the narrow direction list share the field's width.
    auto* orbitBox = new QWidget(this);
    orbitBox->setObjectName(QStringLiteral("OrbitBox"));
    cxSE_Orbit = new TFloatSpinField(orbitBox, QStringLiteral("cxSE_Orbit"));
    cxSE_Orbit->SetStorageRange(0.0, 3276.7); // all that 15 bits of tenths can hold
    cxSE_Orbit->SetBounds(0.0, 180.0);
    cxSE_Orbit->SetDisplayFormat(QString::fromUtf8("0.0 \u00B0"));
    cxCB_OrbitDir = NewFixedList(orbitBox, QStringLiteral("cxCB_OrbitDir"),
                                 CodedFieldItems(TCodedFieldId::OrbitDirection));
    auto* orbitLayout = new QHBoxLayout(orbitBox);
    orbitLayout->setContentsMargins(0, 0, 0, 0);
    orbitLayout->setSpacing(2);
    orbitLayout->addWidget(cxSE_Orbit, 1);
    cxCB_OrbitDir->setFixedWidth(DirectionWidth);
    orbitLayout->addWidget(cxCB_OrbitDir);

    cxCB_DiseqcType = NewFixedList(this, QStringLiteral("cxCB_DiseqcType"),
                                   CodedFieldItems(TCodedFieldId::DiseqcType));
    cxCB_DiseqcPort = NewFixedList(this, QStringLiteral("cxCB_DiseqcPort"));

    int row = 0;
    AddRow(row++, QStringLiteral("No"), cxSE_No);
    AddRow(row++, QStringLiteral("Satellite "), cxTE_SAT_Descr);
    AddRow(row++, QStringLiteral("LNB"), cxCB_LNB);
    AddRow(row++, QStringLiteral("LNB Power"), cxCB_LNB_Power);
    QLabel* orbitLabel = AddRow(row++, QStringLiteral("Orbit"), orbitBox);
    orbitLabel->setObjectName(QStringLiteral("lbl_cxSE_Orbit"));
    orbitLabel->setBuddy(cxSE_Orbit);
    AddRow(row++, QStringLiteral("DiseqC Type"), cxCB_DiseqcType);
    AddRow(row++, QStringLiteral("DiseqC Port"), cxCB_DiseqcPort);
    cxButton1 = AddOkButton(QStringLiteral("cxButton1"));

    connect(cxCB_DiseqcType, &QComboBox::currentIndexChanged, this,
            &TF_SAT::cxCB_DiseqcTypePropertiesChange);
    connect(cxButton1, &QPushButton::clicked, this, &TF_SAT::cxButton1Click);
    // Fills the port list for the type list's starting position.
    cxCB_DiseqcTypePropertiesChange();
    RegisterTranslatableTexts(dkLC, TranslatableTexts());
}

void TF_SAT::cxCB_DiseqcTypePropertiesChange() {
    // The port position is kept across a type change when the new list has it, else it falls back
    // to the first entry: position 3 under a type with two ports becomes 0.
    int position = cxCB_DiseqcPort->currentIndex();
    const int type = cxCB_DiseqcType->currentIndex();
    const QStringList items = DiseqcPortItems(type);
    cxCB_DiseqcPort->clear();
    cxCB_DiseqcPort->addItems(items);
    if (position < 0 || position >= items.size())
        position = 0;
    SelectListCode(cxCB_DiseqcPort, position);
    // Type 0, or no choice (-1), hides the port row.
    SetRowVisible(cxCB_DiseqcPort, type > DiseqcNone);
}

void TF_SAT::LoadRecord(int index) {
    const TDatabase& db = Document.Database();
    Selected = index;
    cxSE_No->SetBounds(1, db.SATCount);
    cxSE_No->SetStoredValue(index + 1);

    // The LNB list is refilled on every load so that its names follow the LNB table.
    cxCB_LNB->clear();
    cxCB_LNB->addItems(LNBNames(db));

    const TSATRec& sat = db.SATAt(unsigned(index));
    cxTE_SAT_Descr->Load(sat.Descr);
    SelectListCode(cxCB_LNB, sat.LNB);
    // The type is selected before the port because a change of type rebuilds the port list and
    // would drop a port chosen earlier.
    SelectListCode(cxCB_DiseqcType, sat.DiseqcType);
    SelectListCode(cxCB_DiseqcPort, sat.DiseqcPort);
    SelectListCode(cxCB_LNB_Power, sat.LNBPower);

    // Example: code 32898 shows 13.0 with direction 1.
    cxSE_Orbit->SetStoredValue(double(sat.Orbit & 0x7FFF) / 10.0);
    SelectListCode(cxCB_OrbitDir, sat.Orbit >> 15);
    // The loaded orbit is kept as the field holds it, so OK can tell whether the user changed it.
    LoadedOrbit = cxSE_Orbit->value();
    LoadedDirection = cxCB_OrbitDir->currentIndex();

    setWindowTitle(RecordCaption("SATCaption", index));
}

void TF_SAT::cxButton1Click() {
    const TDatabase& db = Document.Database();
    // A selection outside the table has nothing to write, so OK only closes.
    if (Selected < 0 || Selected >= db.SATCount) {
        accept();
        return;
    }
    if (!cxTE_SAT_Descr->CheckStorable())
        return;
    TSATRec sat = db.SATList[Selected];
    cxTE_SAT_Descr->Store(sat.Descr);
    sat.LNB = ListCodeOr(cxCB_LNB, sat.LNB);
    sat.DiseqcType = ListCodeOr(cxCB_DiseqcType, sat.DiseqcType);
    // With no DiSEqC type the port is stored as 0, whatever the hidden list shows.
    sat.DiseqcPort = sat.DiseqcType == DiseqcNone ? 0 : ListCodeOr(cxCB_DiseqcPort, sat.DiseqcPort);
    sat.LNBPower = ListCodeOr(cxCB_LNB_Power, sat.LNBPower);
    const double degrees = cxSE_Orbit->FieldValue();
    const int direction = cxCB_OrbitDir->currentIndex();
    // An unchanged orbit keeps its stored code instead of being rebuilt from what the field shows.
    if (degrees != LoadedOrbit || direction != LoadedDirection)
        sat.Orbit = OrbitCode(degrees, direction);

    // The document writes the record, moves it when "No" changed, and sets the mark.
    Document.WriteSatellite(Selected, sat, cxSE_No->FieldValue() - 1);
    accept();
}

// The orbit label is looked up by the name the constructor gave it, because its row holds the box
// around the spin field rather than the field itself.
TTranslatableTexts TF_SAT::TranslatableTexts() {
    return {
        WindowCaptionText(1, this),
        LabelText(9, LabelOf(cxSE_No)),
        LabelText(12, LabelOf(cxTE_SAT_Descr)),
        LabelText(4, LabelOf(cxCB_LNB)),
        LabelText(16, LabelOf(cxCB_DiseqcType)),
        LabelText(15, LabelOf(cxCB_DiseqcPort)),
        LabelText(10, LabelOf(cxCB_LNB_Power)),
        LabelText(8, findChild<QLabel*>(QStringLiteral("lbl_cxSE_Orbit"))),
        ButtonText(24, cxButton1),
        FieldText(25, cxTE_SAT_Descr),
        DataListText(26, cxCB_LNB),
        ListItemsText(29, cxCB_DiseqcType),
        DataListText(28, cxCB_DiseqcPort),
        ListItemsText(30, cxCB_LNB_Power),
        ListItemsText(31, cxCB_OrbitDir),
        SpinFormatText(27, cxSE_Orbit),
    };
}
