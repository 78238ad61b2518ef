// Name fields and the fixed texts of the coded fields. These texts are never
// translated: the meter shows the same words.
#include "uCodedFields.h"
#include "uDatabase.h"

void StrToName16(const std::string& text, TName16& field) {
    field.fill(0);
    for (size_t i = 0; i < text.size() && i < 15; ++i)
        field[i] = uint8_t(text[i]);
}

std::string Name16ToStr(const TName16& field) {
    std::string out;
    for (uint8_t b : field) {
        if (b == 0)
            break;
        out.push_back(char(b));
    }
    return out;
}

std::string DiseqcTypeText(unsigned code) {
    return CodeText(TCodedFieldId::DiseqcType, code);
}

std::string DiseqcPortText(unsigned diseqcType, unsigned port) {
    return CodeText(DiseqcPortField(diseqcType), port);
}

std::string LNBPowerText(unsigned code) {
    return CodeText(TCodedFieldId::LNBPower, code);
}

std::string OrbitText(unsigned orbit, char decimalSeparator) {
    unsigned tenths = orbit & 0x7FFF;
    std::string out = std::to_string(tenths / 10);
    out.push_back(decimalSeparator);
    out.push_back(char('0' + tenths % 10));
    out.push_back(char(176)); // degree sign of the meter's 8-bit character set
    out += " " + CodeText(TCodedFieldId::OrbitDirection, orbit >> 15);
    return out;
}

std::string PolarityText(unsigned code) {
    return CodeText(TCodedFieldId::Polarity, code);
}

std::string VideoCodecText(unsigned code) {
    return CodeText(TCodedFieldId::VideoCodec, code);
}

std::string AudioCodecText(unsigned code) {
    return CodeText(TCodedFieldId::AudioCodec, code);
}

std::string TPText(const TDatabase& db, unsigned tpIndex) {
    const TTPRec& tp = db.TPAt(tpIndex);
    // The polarity's letter is the first of its word: V, H, L, R.
    const char letter = PolarityText(tp.Polarity)[0];
    return std::to_string(tp.Frequency) + "-" + letter + "-" + std::to_string(tp.SymbolRate);
}
