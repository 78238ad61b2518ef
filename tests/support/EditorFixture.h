// A small database for the editor and command tests: 4 LNBs, 6 satellites, 12
// transponders and 8 channels, with a few stored codes that have no entry in their
// editor's list (as a file may bring them).
#pragma once

#include "uDatabase.h"

#include <string>

inline void MakeEditorFixture(TDatabase& db) {
    db.Clear();

    db.LNBCount = 4;
    StrToName16("UNIVERSAL", db.LNBList[0].Descr); // a built-in LNB: read only
    db.LNBList[0] = {db.LNBList[0].Descr, 0, 11700, 9750, 10600, 0, 0, 0, 1, 0};
    StrToName16("USER SINGLE", db.LNBList[1].Descr); // switch and LO2 to LO4 hidden
    db.LNBList[1] = {db.LNBList[1].Descr, 2, 0, 5150, 0, 1234, 0, 1, 2, 1};
    StrToName16("USER MDU", db.LNBList[2].Descr);
    db.LNBList[2] = {db.LNBList[2].Descr, 1, 11700, 9750, 10600, 10750, 11250, 0, 6, 1};
    StrToName16("ODD CODES", db.LNBList[3].Descr); // type, circular and power without entry
    db.LNBList[3] = {db.LNBList[3].Descr, 5, 11700, 9750, 10600, 0, 0, 3, 9, 1};

    db.SATCount = 6;
    for (unsigned i = 0; i < db.SATCount; ++i) {
        StrToName16("SAT " + std::to_string(i), db.SATList[i].Descr);
        db.SATList[i].LNB = uint8_t(i % 3);
        db.SATList[i].LNBPower = uint8_t(i % 7);
        db.SATList[i].Orbit = uint16_t(100 * i);
        db.SATList[i].DiseqcType = 2;
        db.SATList[i].DiseqcPort = uint8_t(i % 4);
    }
    db.SATList[2].Orbit = 0x80C0; // 19.2 E
    db.SATList[2].DiseqcPort = 2; // PORT C
    db.SATList[3].Orbit = 2000;   // 200.0 W: beyond 180
    db.SATList[4].DiseqcType = 0; // NONE, with a port value left over
    db.SATList[4].DiseqcPort = 5;
    db.SATList[5].LNB = 30; // past db.LNBCount
    db.SATList[5].DiseqcType = 9;
    db.SATList[5].DiseqcPort = 7;
    db.SATList[5].LNBPower = 8;

    // Transponders: satellite 2 has 2, 5 and 8; satellite 5 has none.
    const uint8_t satellites[12] = {0, 1, 2, 0, 1, 2, 3, 4, 2, 3, 4, 0};
    db.TPCount = 12;
    for (unsigned i = 0; i < db.TPCount; ++i) {
        db.TPList[i].Satellite = satellites[i];
        StrToName16("NET " + std::to_string(i), db.TPList[i].Network);
        db.TPList[i].Frequency = uint16_t(10700 + 100 * i);
        db.TPList[i].SymbolRate = uint16_t(27500 + i);
        db.TPList[i].Polarity = uint8_t(i % 4);
    }

    db.CHCount = 8;
    const uint16_t tps[8] = {5, 0, 8, 2, 11, 3, 9, 5};
    for (unsigned i = 0; i < db.CHCount; ++i) {
        db.CHList[i].TP = tps[i];
        db.CHList[i].SID = uint16_t(100 + i);
        StrToName16("CH " + std::to_string(i), db.CHList[i].Channel);
        db.CHList[i].VideoPID = uint16_t(200 + i);
        db.CHList[i].AudioPID = uint16_t(300 + i);
        db.CHList[i].PCRPID = uint16_t(400 + i);
        db.CHList[i].Encrypted = uint16_t(i % 2);
        db.CHList[i].Radio = uint8_t(i % 2);
        db.CHList[i].VideoCodec = uint8_t(i % 2);
        db.CHList[i].AudioCodec = uint8_t(i % 8);
    }
}
