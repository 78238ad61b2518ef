// Name fields and the fixed texts of the coded fields. These texts are never
// translated: the meter shows the same words.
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
    switch (code) {
    case 1:
        return "TONE BURST";
    case 2:
        return "DISEQC 1.0";
    case 3:
        return "DISEQC 1.1";
    case 4:
        return "DISEQC 1.2 MOTOR";
    case 5:
        return "USALS MOTOR";
    case 6:
        return "UNICABLE";
    case 7:
        return "UNICABLE II";
    default:
        return "NONE";
    }
}

std::string DiseqcPortText(unsigned diseqcType, unsigned port) {
    switch (diseqcType) {
    case 1:
        return (port & 1) ? "TONE B" : "TONE A";
    case 2: {
        static const char* const Ports[] = {"PORT A", "PORT B", "PORT C", "PORT D"};
        return Ports[port & 3];
    }
    case 3:
    case 4:
    case 5:
        return "PORT " + std::to_string((port & 15) + 1);
    case 6:
        return ((port & 8) ? "SAT B MODE " : "SAT A MODE ") + std::to_string((port & 7) + 1);
    case 7:
        return ((port & 32) ? "SAT B MODE " : "SAT A MODE ") + std::to_string((port & 31) + 1);
    default:
        return {};
    }
}

std::string LNBPowerText(unsigned code) {
    switch (code) {
    case 1:
        return "13V";
    case 2:
        return "18V";
    case 3:
        return "21V";
    case 4:
        return "13V 22KHZ";
    case 5:
        return "18V 22KHZ";
    case 6:
        return "AUTO";
    default:
        return "OFF";
    }
}

std::string OrbitText(unsigned orbit, char decimalSeparator) {
    unsigned tenths = orbit & 0x7FFF;
    std::string out = std::to_string(tenths / 10);
    out.push_back(decimalSeparator);
    out.push_back(char('0' + tenths % 10));
    out.push_back(char(176)); // degree sign of the meter's 8-bit character set
    out += (orbit & 0x8000) ? " E" : " W";
    return out;
}

std::string PolarityText(unsigned code) {
    switch (code) {
    case 1:
        return "HOR";
    case 2:
        return "LEFT";
    case 3:
        return "RIGHT";
    default:
        return "VER";
    }
}

std::string VideoCodecText(unsigned code) {
    switch (code) {
    case 0:
        return "MPEG2";
    case 1:
        return "H.264";
    default:
        return "?";
    }
}

std::string AudioCodecText(unsigned code) {
    switch (code) {
    case 1:
        return "MPEG";
    case 2:
        return "AC3";
    case 3:
        return "MPEG";
    case 4:
        return "MPEG4";
    case 5:
        return "AAC";
    case 6:
        return "AC3P";
    case 7:
        return "AC3";
    default:
        return "?";
    }
}

std::string TPText(unsigned tpIndex) {
    const TTPRec& tp = TPAt(tpIndex);
    const char* letter = "V";
    switch (tp.Polarity) {
    case 1:
        letter = "H";
        break;
    case 2:
        letter = "L";
        break;
    case 3:
        letter = "R";
        break;
    default:
        break;
    }
    return std::to_string(tp.Frequency) + "-" + letter + "-" + std::to_string(tp.SymbolRate);
}
