// The coded fields of the records and of the settings block, each described once: how
// many codes it has (the entries of its editor's fixed list, where the code is the
// position), the text the lists show for each code (the meter's own words, never
// translated), and the built-in texts of the editor's list. The value texts, the
// editors, the list cells and qm72tr-cli's check all read this table. No Qt.
#pragma once

#include "uDatabase.h"

#include <span>
#include <string>

enum class TCodedFieldId {
    LNBType,
    Circular,
    LNBPower,
    Editable,
    DiseqcType,
    OrbitDirection, // bit 15 of a satellite's Orbit
    Polarity,
    Radio,
    VideoCodec,
    AudioCodec,
    AutoPowerOff,
    Backlit,
    PowerDisplay,
    Language,
    OSDDelay,
    Transparency,
    Contrast,
    Color,
    Brightness,
    Volume,
    SoundEffects,
    AutoLoopCount,
    RfLevelAdj,
    LNBBoost,
    Aspect,
    Dolby,
};

struct TCodedField {
    const char* Name; // the record field's name, as qm72tr-cli reports it
    unsigned Count;   // codes 0 to Count-1 have a text of their own
    // Texts the lists show for codes 0 to Count-1 (8-bit, Latin-1). Empty when no list
    // shows the field. For Circular, Editable and Radio they are the names of the
    // localized words the lists show (YES, NO, TV, RADIO).
    std::span<const char* const> Texts;
    // What every code from Count on shows: OtherText, or, when Wraps is set, the text of
    // the code AND (Count-1) (Count is then a power of two).
    const char* OtherText;
    bool Wraps;
    // The editor's list, entry = code (UTF-8). Empty for a field edited otherwise (the
    // settings sliders) or not edited at all (Editable).
    std::span<const char* const> EditorItems;
};

const TCodedField& CodedField(TCodedFieldId id);
// Every field above, in the order of TCodedFieldId.
std::span<const TCodedField> CodedFields();

// The port of a satellite depends on its DiSEqC type: one field a type. Type 0 (and any
// type without a text of its own) has the single code 0 with an empty text and no list.
const TCodedField& DiseqcPortField(unsigned diseqcType);

// The text the lists show for a code of a field (8-bit).
std::string CodeText(const TCodedField& field, unsigned code);
inline std::string CodeText(TCodedFieldId id, unsigned code) {
    return CodeText(CodedField(id), code);
}

inline bool HasTextOfItsOwn(const TCodedField& field, unsigned code) {
    return code < field.Count;
}

// Which record field each coded field is, for the rules that walk the tables.
template <typename TRecord> struct TCodedMember {
    TCodedFieldId Id;
    uint8_t TRecord::*Member;
};
inline constexpr TCodedMember<TLNBRec> LNBCodedMembers[] = {
    {TCodedFieldId::LNBType, &TLNBRec::LNBType},
    {TCodedFieldId::Circular, &TLNBRec::Circular},
    {TCodedFieldId::LNBPower, &TLNBRec::LNBPower},
    {TCodedFieldId::Editable, &TLNBRec::Editable},
};
// The satellite's DiseqcPort goes by DiseqcPortField; its Orbit is packed.
inline constexpr TCodedMember<TSATRec> SATCodedMembers[] = {
    {TCodedFieldId::DiseqcType, &TSATRec::DiseqcType},
    {TCodedFieldId::LNBPower, &TSATRec::LNBPower},
};
inline constexpr TCodedMember<TTPRec> TPCodedMembers[] = {
    {TCodedFieldId::Polarity, &TTPRec::Polarity},
};
inline constexpr TCodedMember<TChannelRec> ChannelCodedMembers[] = {
    {TCodedFieldId::Radio, &TChannelRec::Radio},
    {TCodedFieldId::VideoCodec, &TChannelRec::VideoCodec},
    {TCodedFieldId::AudioCodec, &TChannelRec::AudioCodec},
};
inline constexpr TCodedMember<TDeviceSettings> SettingsCodedMembers[] = {
    {TCodedFieldId::AutoPowerOff, &TDeviceSettings::AutoPowerOff},
    {TCodedFieldId::Backlit, &TDeviceSettings::Backlit},
    {TCodedFieldId::PowerDisplay, &TDeviceSettings::PowerDisplay},
    {TCodedFieldId::Language, &TDeviceSettings::Language},
    {TCodedFieldId::OSDDelay, &TDeviceSettings::OSDDelay},
    {TCodedFieldId::Transparency, &TDeviceSettings::Transparency},
    {TCodedFieldId::Contrast, &TDeviceSettings::Contrast},
    {TCodedFieldId::Color, &TDeviceSettings::Color},
    {TCodedFieldId::Brightness, &TDeviceSettings::Brightness},
    {TCodedFieldId::Volume, &TDeviceSettings::Volume},
    {TCodedFieldId::SoundEffects, &TDeviceSettings::SoundEffects},
    {TCodedFieldId::AutoLoopCount, &TDeviceSettings::AutoLoopCount},
    {TCodedFieldId::RfLevelAdj, &TDeviceSettings::RfLevelAdj},
    {TCodedFieldId::LNBBoost, &TDeviceSettings::LNBBoost},
    {TCodedFieldId::Aspect, &TDeviceSettings::Aspect},
    {TCodedFieldId::Dolby, &TDeviceSettings::Dolby},
};
