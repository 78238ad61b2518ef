/*
 * Edits one channel record in a dialog whose transponder list depends on the chosen satellite,
 * with TPIndexMap tying each list position to a TPList index. LoadRecord fills the satellite list
 * with signals blocked, selects the channel's satellite, rebuilds the transponder list itself and
 * then selects the transponder. cxButton1Click checks the transponder choice, the name and the
 * four numbers before writing anything. It then hands the edited copy and its new position to the
 * document and closes.
 */
#include "uChannel.h"

#include "uCodePage.h"
#include "uCodedFieldItems.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uEditorCommon.h"
#include "uErrorHandler.h"
#include "uIntText.h"
#include "uLangConsts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// Makes a right-aligned line field for one of the four numeric values; it takes any text, and
// cxButton1Click parses it.
QLineEdit* NewNumberField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

} // namespace

TF_Channels::TF_Channels(TDocument& document, QWidget* parent)
    : TLookDialog(parent, QStringLiteral("F_Channels")), dkLC(QStringLiteral("F_Channels")),
      Document(document) {
    setWindowTitle(QStringLiteral("Channel Details"));

    // The Radio and codec lists get their items from the coded-field tables, while the satellite
    // and transponder lists are filled per record.
    cxSE_No = new TIntSpinField(this, QStringLiteral("cxSE_No"));
    cxCB_Satellite = NewFixedList(this, QStringLiteral("cxCB_Satellite"));
    cxCB_TP = NewFixedList(this, QStringLiteral("cxCB_TP"));
    cxTE_Channel = new TNameField(this, QStringLiteral("cxTE_Channel"));
    cxTE_SID = NewNumberField(this, "cxTE_SID");
    cxTE_VideoPID = NewNumberField(this, "cxTE_VideoPID");
    cxTE_AudioPID = NewNumberField(this, "cxTE_AudioPID");
    cxTE_PCRPID = NewNumberField(this, "cxTE_PCRPID");
    cxCB_Radio =
        NewFixedList(this, QStringLiteral("cxCB_Radio"), CodedFieldItems(TCodedFieldId::Radio));
    cxCB_VideoCodec = NewFixedList(this, QStringLiteral("cxCB_VideoCodec"),
                                   CodedFieldItems(TCodedFieldId::VideoCodec));
    cxCB_AudioCodec = NewFixedList(this, QStringLiteral("cxCB_AudioCodec"),
                                   CodedFieldItems(TCodedFieldId::AudioCodec));

    int row = 0;
    AddRow(row++, QStringLiteral("No"), cxSE_No);
    AddRow(row++, QStringLiteral("Satellite"), cxCB_Satellite);
    AddRow(row++, QStringLiteral("Transponder"), cxCB_TP);
    AddRow(row++, QStringLiteral("Channel"), cxTE_Channel);
    AddRow(row++, QStringLiteral("SID"), cxTE_SID);
    AddRow(row++, QStringLiteral("Video PID"), cxTE_VideoPID);
    AddRow(row++, QStringLiteral("Audio PID"), cxTE_AudioPID);
    AddRow(row++, QStringLiteral("PCR PID"), cxTE_PCRPID);
    AddRow(row++, QStringLiteral("TV / Radio"), cxCB_Radio);
    AddRow(row++, QStringLiteral("Video Codec"), cxCB_VideoCodec);
    AddRow(row++, QStringLiteral("Audio Codec"), cxCB_AudioCodec);
    cxButton1 = AddOkButton(QStringLiteral("cxButton1"));

    // Choosing a satellite rebuilds the transponder list, so only that satellite's transponders
    // can be picked.
    connect(cxCB_Satellite, &QComboBox::currentIndexChanged, this,
            &TF_Channels::cxCB_SatellitePropertiesChange);
    connect(cxButton1, &QPushButton::clicked, this, &TF_Channels::cxButton1Click);
    RegisterTranslatableTexts(dkLC, TranslatableTexts());
}

// Walks TPList in order and lists each transponder whose Satellite equals the chosen satellite's
// list position, recording its TPList index in TPIndexMap. No satellite chosen (-1) gives an empty
// list, and listing stops once the map is full. Example: transponders 3, 7 and 9 on satellite 2
// give TPIndexMap {3, 7, 9} and three entries.
void TF_Channels::cxCB_SatellitePropertiesChange() {
    const TDatabase& db = Document.Database();
    const int satellite = cxCB_Satellite->currentIndex();
    QStringList items;
    TPIndexCount = 0;
    for (unsigned i = 0; i < db.TPCount && TPIndexCount < int(TPIndexMap.size()); ++i) {
        if (satellite >= 0 && db.TPList[i].Satellite == satellite) {
            items << NameBytesToText(TPText(db, i));
            TPIndexMap[size_t(TPIndexCount++)] = int32_t(i);
        }
    }
    cxCB_TP->clear();
    cxCB_TP->addItems(items);
    // Nothing is chosen after a rebuild, so an OK without a pick falls to the check in
    // cxButton1Click.
    cxCB_TP->setCurrentIndex(-1);
}

int TF_Channels::FindTPItem(int tp) const {
    for (int k = TPIndexCount - 1; k >= 0; --k)
        if (TPIndexMap[size_t(k)] == tp)
            return k;
    return -1;
}

void TF_Channels::LoadRecord(int index) {
    const TDatabase& db = Document.Database();
    Selected = index;
    cxSE_No->SetBounds(1, db.CHCount);
    cxSE_No->SetStoredValue(index + 1);

    {
        // Signals are blocked so that refilling does not rebuild the transponder list on each
        // step; it is rebuilt once below.
        const QSignalBlocker block(cxCB_Satellite);
        cxCB_Satellite->clear();
        cxCB_Satellite->addItems(SatelliteNames(db));
    }
    // An index past CHList reads entry 0.
    const TChannelRec& channel = db.CHList[size_t(index) < db.CHList.size() ? size_t(index) : 0];
    const unsigned tp = channel.TP;
    // A transponder past the table names no satellite: the lists show no choice then.
    const int satellite = tp < db.TPCount ? db.TPList[tp].Satellite : -1;
    {
        const QSignalBlocker block(cxCB_Satellite);
        SelectListCode(cxCB_Satellite, satellite);
    }
    // Called directly because the blocked signal did not run it. Example: channel TP 7 on
    // satellite 2 lists 3, 7, 9, and FindTPItem gives position 1.
    cxCB_SatellitePropertiesChange();
    cxCB_TP->setCurrentIndex(FindTPItem(int(tp)));

    cxTE_Channel->Load(channel.Channel);
    cxTE_SID->setText(QString::number(channel.SID));
    cxTE_VideoPID->setText(QString::number(channel.VideoPID));
    cxTE_AudioPID->setText(QString::number(channel.AudioPID));
    cxTE_PCRPID->setText(QString::number(channel.PCRPID));
    SelectListCode(cxCB_Radio, channel.Radio);
    SelectListCode(cxCB_VideoCodec, channel.VideoCodec);
    SelectListCode(cxCB_AudioCodec, channel.AudioCodec);

    setWindowTitle(RecordCaption("ChannelCaption", index));
}

void TF_Channels::cxButton1Click() {
    const TDatabase& db = Document.Database();
    // A selection outside the table has no record to write, so OK only closes.
    if (Selected < 0 || Selected >= db.CHCount) {
        accept();
        return;
    }
    TChannelRec channel = db.CHList[size_t(Selected)];

    // Everything is checked before anything is written: a refused OK leaves the record
    // as it was, so the close box still discards the whole edit.
    const int position = cxCB_TP->currentIndex();
    uint16_t tp = 0;
    if (position >= 0 && position < TPIndexCount) {
        // The list position maps back through TPIndexMap to the TPList index stored in the record.
        tp = uint16_t(TPIndexMap[size_t(position)]);
    } else {
        // No transponder picked: the previous one stays only while it belongs to the
        // satellite shown.
        const int satellite = cxCB_Satellite->currentIndex();
        if (satellite < 0 || channel.TP >= db.TPCount ||
            db.TPList[channel.TP].Satellite != satellite) {
            // An empty list means the satellite has no transponders; otherwise the user is asked
            // to choose one.
            ShowErrorMessage(LangConst(TPIndexCount > 0 ? QStringLiteral("ChooseTP")
                                                        : QStringLiteral("SatHasNoTPs")));
            cxCB_TP->setFocus();
            return;
        }
        tp = channel.TP;
    }

    if (!cxTE_Channel->CheckStorable())
        return;

    QLineEdit* const numberFields[] = {cxTE_SID, cxTE_VideoPID, cxTE_AudioPID, cxTE_PCRPID};
    uint16_t numbers[4] = {};
    // The four fields are parsed in order. The first one that is not an integer gets the focus
    // with its text selected, and nothing is written. Each accepted value passes through
    // Lower16Bits to fit the 16-bit field.
    for (int i = 0; i < 4; ++i) {
        const std::optional<int32_t> value = TextToInt32(numberFields[i]->text());
        if (!value) {
            ShowErrorMessage(
                LangConst(QStringLiteral("NotAnInteger")).arg(numberFields[i]->text()));
            numberFields[i]->setFocus();
            numberFields[i]->selectAll();
            return;
        }
        numbers[i] = Lower16Bits(*value);
    }

    channel.TP = tp;
    cxTE_Channel->Store(channel.Channel);
    channel.SID = numbers[0];
    channel.VideoPID = numbers[1];
    channel.AudioPID = numbers[2];
    channel.PCRPID = numbers[3];
    // Each list's code is read with the record's current value passed as the fallback.
    channel.Radio = ListCodeOr(cxCB_Radio, channel.Radio);
    channel.VideoCodec = ListCodeOr(cxCB_VideoCodec, channel.VideoCodec);
    channel.AudioCodec = ListCodeOr(cxCB_AudioCodec, channel.AudioCodec);

    // The No field counts from 1 and the target index from 0, so No 5 asks for index 4.
    Document.WriteChannel(Selected, channel, cxSE_No->FieldValue() - 1);
    accept();
}

// Pairs each label, button, field and list with its number in the window's translation section;
// the constructor registers this list with dkLC.
TTranslatableTexts TF_Channels::TranslatableTexts() {
    return {
        WindowCaptionText(1, this),
        LabelText(8, LabelOf(cxSE_No)),
        LabelText(4, LabelOf(cxCB_Satellite)),
        LabelText(9, LabelOf(cxCB_TP)),
        LabelText(12, LabelOf(cxTE_Channel)),
        LabelText(10, LabelOf(cxTE_SID)),
        LabelText(15, LabelOf(cxTE_VideoPID)),
        LabelText(16, LabelOf(cxTE_AudioPID)),
        LabelText(18, LabelOf(cxTE_PCRPID)),
        LabelText(20, LabelOf(cxCB_Radio)),
        LabelText(31, LabelOf(cxCB_VideoCodec)),
        LabelText(5, LabelOf(cxCB_AudioCodec)),
        ButtonText(24, cxButton1),
        FieldText(21, cxTE_Channel),
        FieldText(26, cxTE_SID),
        FieldText(27, cxTE_VideoPID),
        FieldText(28, cxTE_AudioPID),
        FieldText(29, cxTE_PCRPID),
        DataListText(22, cxCB_Satellite),
        DataListText(25, cxCB_TP),
        ListItemsText(23, cxCB_Radio),
        ListItemsText(30, cxCB_VideoCodec),
        ListItemsText(32, cxCB_AudioCodec),
    };
}
