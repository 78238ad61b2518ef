// A full database for the export figures and tests: every satellite, transponder and
// channel slot in use, channels with names (one Windows-1252 letter beyond ASCII), PIDs,
// TV and radio, scrambled and free, and every codec.
#pragma once

#include "DatabaseState.h"

inline void FillFullChannelList(TDatabase& db, unsigned seed, bool dangling) {
    FillRandomDatabase(db, MaxSAT, MaxTP, MaxCH, seed, dangling);
    for (unsigned c = 0; c < MaxCH; ++c) {
        TChannelRec& ch = db.CHList[c];
        StrToName16("Kanal \xFE" + std::to_string(c), ch.Channel);
        ch.VideoPID = uint16_t(c % 8191);
        ch.AudioPID = uint16_t((c + 1) % 8191);
        ch.PCRPID = ch.VideoPID;
        ch.Radio = uint8_t(c % 5 == 0);
        ch.Encrypted = uint16_t(c % 3 == 0 ? 256 : 0);
        ch.VideoCodec = uint8_t(c % 3);
        ch.AudioCodec = uint8_t(c % 9);
    }
}
