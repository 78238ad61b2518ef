// Writes the sample database shipped with the program: common LNB types, satellites
// over Europe and the Middle East at their orbital positions, some of their public
// transponders and channels with plausible service and PID numbers.
// Usage: make-sample-database OUT
#include "uDatabase.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

// One satellite row: Tenths is the orbital position in tenths of a degree and East picks the side;
// main packs both into one Orbit word and copies DiseqcPort as given.
struct TSat {
    const char* Name;
    unsigned Tenths;
    bool East;
    unsigned DiseqcPort;
};

// One transponder row. Sat is the index of its satellite in Sats, so reordering Sats changes which
// satellite each transponder belongs to. Freq and Rate are cast to 16 bits when stored, so they
// must stay below 65536.
struct TTp {
    unsigned Sat;
    unsigned Freq;
    char Pol;
    unsigned Rate;
    const char* Network;
};

// One channel row. Tp is the index of its transponder in Tps, so Tps must keep its order. The
// radio rows have Video 0 and carry the PCR on the audio PID, while most TV rows carry it on the
// video PID.
struct TCh {
    unsigned Tp;
    unsigned Sid;
    const char* Name; // bytes in Windows-1252 / 1254 (the Turkish letters used are shared)
    unsigned Video, Audio, Pcr;
    bool Radio;
    unsigned VideoCodec, AudioCodec;
    bool Scrambled;
};

// Positions in this array are the satellite numbers that Tps and main refer to: index 4 is
// Eutelsat 7E and index 7 is Hispasat 30W. Eutelsat 7E and Nilesat 7W share the value 70 and
// differ only in East.
const TSat Sats[] = {
    {"Astra 19.2E", 192, true, 0},    {"Hot Bird 13E", 130, true, 1},
    {"T\xFCrksat 42E", 420, true, 2}, {"Astra 28.2E", 282, true, 3},
    {"Eutelsat 7E", 70, true, 0},     {"Nilesat 7W", 70, false, 1},
    {"Badr 26E", 260, true, 2},       {"Hispasat 30W", 300, false, 3},
};

// Thirty-six transponders, grouped by satellite index 0 to 7. Their positions 0 to 35 are the Tp
// numbers used in Chs. Only 'H' and 'V' appear here.
const TTp Tps[] = {
    {0, 11362, 'H', 22000, "ARD"},           {0, 11494, 'H', 22000, "ARD"},
    {0, 11523, 'H', 22000, "ARD"},           {0, 11953, 'H', 27500, "ZDFvision"},
    {0, 12109, 'H', 27500, "ProSiebenSat1"}, {0, 12188, 'H', 27500, "RTL World"},
    {0, 12603, 'H', 22000, "ARD"},           {0, 12480, 'V', 27500, "SES"},
    {1, 10992, 'V', 27500, "RAI"},           {1, 11766, 'H', 27500, "RAI"},
    {1, 11034, 'V', 27500, "Eutelsat"},      {1, 12597, 'V', 27500, "Eutelsat"},
    {1, 11179, 'H', 27500, "Eutelsat"},      {2, 11054, 'V', 30000, "TRT"},
    {2, 11096, 'H', 30000, "TRT"},           {2, 11916, 'V', 30000, "TURKSAT"},
    {2, 12130, 'V', 27500, "D-Smart"},       {2, 12245, 'V', 27500, "TURKSAT"},
    {3, 10773, 'H', 22000, "BSkyB"},         {3, 10847, 'V', 23000, "BBC"},
    {3, 11023, 'H', 23000, "BBC"},           {3, 11778, 'V', 27500, "BSkyB"},
    {4, 10804, 'H', 30000, "Eutelsat"},      {4, 11492, 'V', 30000, "Digiturk"},
    {4, 12596, 'V', 27500, "Eutelsat"},      {5, 11096, 'H', 27500, "Nilesat"},
    {5, 11200, 'H', 27500, "Nilesat"},       {5, 11372, 'H', 27500, "Nilesat"},
    {5, 12226, 'H', 27500, "Nilesat"},       {6, 11747, 'H', 27500, "Arabsat"},
    {6, 12015, 'V', 27500, "Arabsat"},       {6, 12207, 'H', 27500, "Arabsat"},
    {7, 10979, 'V', 27500, "Hispasat"},      {7, 11731, 'H', 27500, "Hispasat"},
    {7, 12015, 'V', 27500, "Hispasat"},      {7, 12092, 'V', 27500, "Movistar"},
};

const TCh Chs[] = {
    {0, 28721, "Das Erste HD", 5101, 5102, 5101, false, 1, 1, false},
    {0, 28724, "arte HD", 6210, 6221, 6210, false, 1, 1, false},
    {0, 28725, "SWR BW HD", 5121, 5122, 5121, false, 1, 1, false},
    {1, 28106, "WDR HD K\xF6ln", 5501, 5502, 5501, false, 1, 1, false},
    {1, 28107,
     "BR Fernsehen S\xFC"
     "d",
     5601, 5602, 5601, false, 1, 1, false},
    {2, 28007, "Phoenix HD", 5301, 5302, 5301, false, 1, 1, false},
    {3, 11110, "ZDF HD", 6110, 6120, 6110, false, 1, 1, false},
    {3, 11130, "3sat HD", 6510, 6520, 6510, false, 1, 1, false},
    {3, 11150, "KiKA HD", 6610, 6620, 6610, false, 1, 1, false},
    {4, 17500, "SAT.1", 255, 256, 255, false, 0, 1, false},
    {4, 17501, "ProSieben", 511, 512, 511, false, 0, 1, false},
    {4, 17502, "kabel eins", 767, 768, 767, false, 0, 1, false},
    {5, 12003, "RTL Television", 163, 104, 163, false, 0, 1, false},
    {5, 12020, "VOX", 167, 136, 167, false, 0, 1, false},
    {6, 28400, "DLF", 0, 711, 711, true, 0, 1, false},
    {6, 28401, "Deutschlandfunk", 0, 721, 721, true, 0, 1, false},
    {7, 61300, "Astra Promo", 1023, 1024, 1023, false, 1, 5, false},
    {8, 3401, "Rai 1", 512, 650, 8190, false, 0, 1, false},
    {8, 3402, "Rai 2", 513, 651, 8190, false, 0, 1, false},
    {8, 3403, "Rai 3", 514, 652, 8190, false, 0, 1, false},
    {9, 5000, "Rai 4", 516, 660, 516, false, 0, 1, false},
    {10, 8511, "TV5MONDE", 160, 80, 160, false, 0, 1, false},
    {11, 10402, "Euronews", 2321, 2322, 2321, false, 1, 5, false},
    {12, 1701, "Fashion TV", 3401, 3402, 3401, false, 1, 1, false},
    {13, 10001, "TRT 1 HD", 2001, 2002, 2001, false, 1, 2, false},
    {13, 10002, "TRT Haber", 2101, 2102, 2101, false, 1, 1, false},
    {13, 10003, "TRT \xC7ocuk", 2201, 2202, 2201, false, 1, 1, false},
    {14, 10101, "TRT Spor", 2301, 2302, 2301, false, 1, 2, false},
    {14, 10102, "TRT Radyo 1", 0, 2401, 2401, true, 0, 1, false},
    {15, 5301, "Show TV", 1301, 1302, 1301, false, 1, 1, false},
    {15, 5302, "Kanal D", 1401, 1402, 1401, false, 1, 1, false},
    {16, 600, "beIN Sports 1", 610, 611, 610, false, 1, 6, true},
    {17, 3301, "A Haber", 3311, 3312, 3311, false, 1, 1, false},
    {18, 6301, "Sky News", 2305, 2306, 2305, false, 0, 1, false},
    {19, 6940, "BBC One HD", 5500, 5502, 5500, false, 1, 5, false},
    {19, 6941, "BBC Two HD", 5600, 5602, 5600, false, 1, 5, false},
    {20, 6220, "BBC Radio 4", 0, 2301, 2301, true, 0, 1, false},
    {21, 4503, "Sky Sports News", 2312, 2313, 2312, false, 1, 2, true},
    {22, 7001, "Ukraina 24", 201, 202, 201, false, 1, 1, false},
    {23, 4800, "Digiturk Promo", 4801, 4802, 4801, false, 1, 1, true},
    {24, 1201, "Tivibu Spor", 1202, 1203, 1202, false, 1, 6, true},
    {25, 1010, "Nile TV", 1011, 1012, 1011, false, 0, 1, false},
    {25, 1020, "Al Masriya", 1021, 1022, 1021, false, 0, 1, false},
    {26, 2010, "Al Jazeera", 2011, 2012, 2011, false, 0, 1, false},
    {27, 3010, "Al Arabiya", 3011, 3012, 3011, false, 0, 1, false},
    {28, 4010, "MBC 1", 4011, 4012, 4011, false, 1, 5, false},
    {29, 1, "Dubai TV", 101, 102, 101, false, 0, 1, false},
    {30, 2, "Sharjah TV", 201, 202, 201, false, 0, 1, false},
    {31, 3, "Radio Sawa", 0, 301, 301, true, 0, 1, false},
    {32, 30001, "TVE Internacional", 160, 80, 160, false, 0, 1, false},
    {33, 30002, "24h", 161, 81, 161, false, 0, 1, false},
    {34, 30003, "Canal Sur", 162, 82, 162, false, 0, 1, false},
    {35, 30004, "Movistar Plus", 163, 83, 163, false, 1, 2, true},
};

// Puts the field first, to match the record-filling code below, and hands the text to StrToName16
// unchanged.
void Name(TName16& field, const char* text) {
    StrToName16(text, field);
}

// Maps 'H' to 1, 'L' to 2 and 'R' to 3. Any other letter, including the 'V' used in Tps, gives 0,
// so vertical transponders are stored with polarity 0.
unsigned PolarityCode(char p) {
    switch (p) {
    case 'H':
        return 1;
    case 'L':
        return 2;
    case 'R':
        return 3;
    default:
        return 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the output path, is taken. Anything else prints the usage and returns
    // 2, which keeps it apart from the 1 used for write errors.
    if (argc != 2) {
        std::cerr << "Usage: make-sample-database OUT\n";
        return 2;
    }
    // The database is filled in place through its lists and counters and is freed by the
    // unique_ptr on every return.
    const auto db = std::make_unique<TDatabase>();

    // The Type 0 rows carry two LO frequencies and switch 11700, the Type 2 rows one LO and switch
    // 0, and the Type 1 row four LOs. Only the two USER rows set Editable, and only the circular
    // row sets Circular.
    struct TLnb {
        const char* Name;
        unsigned Type, Switch, Lo1, Lo2, Lo3, Lo4, Circular, Power, Editable;
    };
    const TLnb Lnbs[] = {
        {"UNIVERSAL", 0, 11700, 9750, 10600, 0, 0, 0, 6, 0},
        {"SINGLE 10750", 2, 0, 10750, 0, 0, 0, 0, 6, 0},
        {"SINGLE 10600", 2, 0, 10600, 0, 0, 0, 0, 6, 0},
        {"CIRCULAR 10750", 2, 0, 10750, 0, 0, 0, 1, 6, 0},
        {"C-BAND 5150", 2, 0, 5150, 0, 0, 0, 0, 1, 0},
        {"MDU 4 BAND", 1, 11700, 9750, 10250, 10750, 11250, 0, 6, 0},
        {"USER LNB 1", 0, 11700, 9750, 10600, 0, 0, 0, 6, 1},
        {"USER LNB 2", 2, 0, 10750, 0, 0, 0, 0, 6, 1},
    };
    // Each list is appended by writing at the current count and then raising it, so each count
    // ends equal to the rows written: 8 LNBs here.
    for (const TLnb& l : Lnbs) {
        TLNBRec& r = db->LNBList[db->LNBCount++];
        Name(r.Descr, l.Name);
        r.LNBType = uint8_t(l.Type);
        r.SwitchFreq = uint16_t(l.Switch);
        r.LO1Freq = uint16_t(l.Lo1);
        r.LO2Freq = uint16_t(l.Lo2);
        r.LO3Freq = uint16_t(l.Lo3);
        r.LO4Freq = uint16_t(l.Lo4);
        r.Circular = uint8_t(l.Circular);
        r.LNBPower = uint8_t(l.Power);
        r.Editable = uint8_t(l.Editable);
    }
    // Every satellite starts on LNB 0 with the same DiSEqC type and power. Orbit keeps the tenths
    // in its low bits and sets bit 15 for east, so Astra 19.2E becomes 192 | 0x8000 = 32960, while
    // Nilesat 7W stays 70.
    for (const TSat& s : Sats) {
        TSATRec& r = db->SATList[db->SATCount++];
        Name(r.Descr, s.Name);
        r.LNB = 0;
        r.DiseqcType = 2; // DiSEqC 1.0, four ports
        r.DiseqcPort = uint8_t(s.DiseqcPort);
        r.LNBPower = 6;
        r.Orbit = uint16_t(s.Tenths | (s.East ? 0x8000 : 0));
    }
    // These overrides must follow the loop, which gives every satellite type 2, and they rely on
    // Sats order. Index 4 then uses port 4, beyond the 0 to 3 of the type 2 entries.
    db->SATList[4].DiseqcType = 3; // a DiSEqC 1.1 switch behind the 1.0 one
    db->SATList[4].DiseqcPort = 4;
    db->SATList[7].DiseqcType = 5; // on a motor
    db->SATList[7].DiseqcPort = 0;
    // Transponders are written in Tps order, so record i is the one that the Chs rows with Tp i
    // point to.
    for (const TTp& t : Tps) {
        TTPRec& r = db->TPList[db->TPCount++];
        r.Satellite = uint8_t(t.Sat);
        Name(r.Network, t.Network);
        r.Frequency = uint16_t(t.Freq);
        r.SymbolRate = uint16_t(t.Rate);
        r.Polarity = uint8_t(PolarityCode(t.Pol));
    }
    for (const TCh& c : Chs) {
        TChannelRec& r = db->CHList[db->CHCount++];
        r.TP = uint16_t(c.Tp);
        r.SID = uint16_t(c.Sid);
        Name(r.Channel, c.Name);
        r.VideoPID = uint16_t(c.Video);
        r.AudioPID = uint16_t(c.Audio);
        r.PCRPID = uint16_t(c.Pcr);
        r.Encrypted = c.Scrambled ? 1 : 0;
        r.Radio = c.Radio ? 1 : 0;
        r.VideoCodec = uint8_t(c.VideoCodec);
        r.AudioCodec = uint8_t(c.AudioCodec);
    }
    // Four fixed rows built from i. For i = 2 the words are 0x0102, 0x0800 and 0x1802 and the byte
    // is 2; EncWord2 steps by 0x100 while the others step by 1.
    for (unsigned i = 0; i < 4; ++i) {
        TEncryptRec& e = db->EncryptList[db->EncryptCount++];
        e.EncWord1 = uint16_t(0x0100 + i);
        e.EncWord2 = uint16_t(0x0600 + i * 0x100);
        e.EncByte = uint8_t(i);
        e.EncWord3 = uint16_t(0x1800 + i);
    }
    TDeviceSettings& d = db->DevSettings;
    d.AutoPowerOff = 2;
    d.Backlit = 1;
    d.PowerDisplay = 0;
    d.Language = 0;
    d.OSDDelay = 2;
    d.Transparency = 4;
    d.Contrast = 10;
    d.Color = 10;
    d.Brightness = 12;
    d.Volume = 14;
    d.SoundEffects = 1;
    d.AutoLoopCount = 6;
    d.RfLevelAdj = 1;
    d.LNBBoost = 0;
    d.Aspect = 0;
    d.Dolby = 0;
    // The file is written only after every list and the settings are filled. An EInOutError from
    // SaveDatabase is printed and gives exit status 1.
    try {
        SaveDatabase(*db, argv[1]);
    } catch (const EInOutError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
