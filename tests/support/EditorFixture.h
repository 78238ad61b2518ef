// A small database for the editor and command tests: 4 LNBs, 6 satellites, 12
// transponders and 8 channels, with a few stored codes that have no entry in their
// editor's list (as a file may bring them).
#pragma once

#include "uDatabase.h"

#include <string>

inline void MakeEditorFixture() {
    ClearDatabase();

    LNBCount = 4;
    StrToName16("UNIVERSAL", LNBList[0].Descr); // a built-in LNB: read only
    LNBList[0] = {LNBList[0].Descr, 0, 11700, 9750, 10600, 0, 0, 0, 1, 0};
    StrToName16("USER SINGLE", LNBList[1].Descr); // switch and LO2 to LO4 hidden
    LNBList[1] = {LNBList[1].Descr, 2, 0, 5150, 0, 1234, 0, 1, 2, 1};
    StrToName16("USER MDU", LNBList[2].Descr);
    LNBList[2] = {LNBList[2].Descr, 1, 11700, 9750, 10600, 10750, 11250, 0, 6, 1};
    StrToName16("ODD CODES", LNBList[3].Descr); // type, circular and power without entry
    LNBList[3] = {LNBList[3].Descr, 5, 11700, 9750, 10600, 0, 0, 3, 9, 1};

    SATCount = 6;
    for (unsigned i = 0; i < SATCount; ++i) {
        StrToName16("SAT " + std::to_string(i), SATList[i].Descr);
        SATList[i].LNB = uint8_t(i % 3);
        SATList[i].LNBPower = uint8_t(i % 7);
        SATList[i].Orbit = uint16_t(100 * i);
        SATList[i].DiseqcType = 2;
        SATList[i].DiseqcPort = uint8_t(i % 4);
    }
    SATList[2].Orbit = 0x80C0; // 19.2 E
    SATList[2].DiseqcPort = 2; // PORT C
    SATList[3].Orbit = 2000;   // 200.0 W: beyond 180
    SATList[4].DiseqcType = 0; // NONE, with a port value left over
    SATList[4].DiseqcPort = 5;
    SATList[5].LNB = 30; // past LNBCount
    SATList[5].DiseqcType = 9;
    SATList[5].DiseqcPort = 7;
    SATList[5].LNBPower = 8;

    // Transponders: satellite 2 has 2, 5 and 8; satellite 5 has none.
    const uint8_t satellites[12] = {0, 1, 2, 0, 1, 2, 3, 4, 2, 3, 4, 0};
    TPCount = 12;
    for (unsigned i = 0; i < TPCount; ++i) {
        TPList[i].Satellite = satellites[i];
        StrToName16("NET " + std::to_string(i), TPList[i].Network);
        TPList[i].Frequency = uint16_t(10700 + 100 * i);
        TPList[i].SymbolRate = uint16_t(27500 + i);
        TPList[i].Polarity = uint8_t(i % 4);
    }

    CHCount = 8;
    const uint16_t tps[8] = {5, 0, 8, 2, 11, 3, 9, 5};
    for (unsigned i = 0; i < CHCount; ++i) {
        CHList[i].TP = tps[i];
        CHList[i].SID = uint16_t(100 + i);
        StrToName16("CH " + std::to_string(i), CHList[i].Channel);
        CHList[i].VideoPID = uint16_t(200 + i);
        CHList[i].AudioPID = uint16_t(300 + i);
        CHList[i].PCRPID = uint16_t(400 + i);
        CHList[i].Encrypted = uint16_t(i % 2);
        CHList[i].Radio = uint8_t(i % 2);
        CHList[i].VideoCodec = uint8_t(i % 2);
        CHList[i].AudioCodec = uint8_t(i % 8);
    }
}
