// Full databases the figures start from.
#pragma once

#include "DatabaseState.h"
#include "uDatabase.h"

inline void FillFullDatabase(TDatabase& db) {
    FillRandomDatabase(db, MaxSAT, MaxTP, MaxCH, 7, false);
    db.LNBCount = MaxLNB;
    db.EncryptCount = MaxEncrypt;
}

// Satellite 0 owns every second transponder, and so half of the channels.
inline void FillHalfOwnedBySatellite0(TDatabase& db) {
    FillFullDatabase(db);
    for (unsigned i = 0; i < db.TPCount; ++i)
        db.TPList[i].Satellite = uint8_t(i % 2 == 0 ? 0 : 1 + i % (MaxSAT - 1));
}
