// Full databases the figures start from.
#pragma once

#include "DatabaseState.h"
#include "uDatabase.h"

inline void FillFullDatabase() {
    FillRandomDatabase(MaxSAT, MaxTP, MaxCH, 7, false);
    LNBCount = MaxLNB;
    EncryptCount = MaxEncrypt;
}

// Satellite 0 owns every second transponder, and so half of the channels.
inline void FillHalfOwnedBySatellite0() {
    FillFullDatabase();
    for (unsigned i = 0; i < TPCount; ++i)
        TPList[i].Satellite = uint8_t(i % 2 == 0 ? 0 : 1 + i % (MaxSAT - 1));
}
