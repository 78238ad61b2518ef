// The removal and move algorithms written out record by record, exactly as the meter's
// editor describes them: every removed record moves the whole tail down by one place.
// Tests compare the program's one-pass operations with these; the benchmark times them.
#pragma once

#include "uDatabase.h"

#include <vector>

namespace literal {

inline void DeleteChannel(TDatabase& db, unsigned i) {
    if (i >= db.CHCount)
        return;
    for (unsigned j = i + 1; j < db.CHCount; ++j)
        db.CHList[j - 1] = db.CHList[j];
    --db.CHCount;
}

inline void DeleteTP(TDatabase& db, unsigned t) {
    if (t >= db.TPCount)
        return;
    unsigned i = 0;
    while (i < db.CHCount) {
        if (db.CHList[i].TP == t) {
            literal::DeleteChannel(db, i);
        } else {
            if (db.CHList[i].TP > t)
                --db.CHList[i].TP;
            ++i;
        }
    }
    for (unsigned j = t + 1; j < db.TPCount; ++j)
        db.TPList[j - 1] = db.TPList[j];
    --db.TPCount;
}

inline void DeleteSatellite(TDatabase& db, unsigned s) {
    if (s >= db.SATCount)
        return;
    unsigned i = 0;
    while (i < db.TPCount) {
        if (db.TPList[i].Satellite == s) {
            literal::DeleteTP(db, i);
        } else {
            if (db.TPList[i].Satellite > s)
                --db.TPList[i].Satellite;
            ++i;
        }
    }
    for (unsigned j = s + 1; j < db.SATCount; ++j)
        db.SATList[j - 1] = db.SATList[j];
    --db.SATCount;
}

// The selection delete of the channel list: each removal lowers the later indices.
inline void DeleteChannels(TDatabase& db, std::vector<unsigned> p) {
    for (size_t j = 0; j < p.size(); ++j) {
        literal::DeleteChannel(db, p[j]);
        for (size_t m = j + 1; m < p.size(); ++m)
            if (p[m] > p[j])
                --p[m];
    }
}

// The satellite editor's move, parking the moved satellite's transponders on 255.
inline void MoveSatellite(TDatabase& db, unsigned s, unsigned n) {
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Satellite == s)
            db.TPList[i].Satellite = 255;
    TSATRec copy = db.SATList[s];
    if (n < s) {
        for (unsigned j = s; j >= n + 1; --j) {
            db.SATList[j] = db.SATList[j - 1];
            for (unsigned i = 0; i < db.TPCount; ++i)
                if (db.TPList[i].Satellite == j - 1)
                    db.TPList[i].Satellite = uint8_t(j);
        }
    } else if (n > s) {
        for (unsigned j = s; j <= n - 1; ++j) {
            db.SATList[j] = db.SATList[j + 1];
            for (unsigned i = 0; i < db.TPCount; ++i)
                if (db.TPList[i].Satellite == j + 1)
                    db.TPList[i].Satellite = uint8_t(j);
        }
    }
    db.SATList[n] = copy;
    for (unsigned i = 0; i < db.TPCount; ++i)
        if (db.TPList[i].Satellite == 255)
            db.TPList[i].Satellite = uint8_t(n);
}

// The transponder editor's move, parking the moved transponder's channels on 65535.
inline void MoveTP(TDatabase& db, unsigned s, unsigned n) {
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP == s)
            db.CHList[i].TP = 65535;
    TTPRec copy = db.TPList[s];
    if (n < s) {
        for (unsigned j = s; j >= n + 1; --j) {
            db.TPList[j] = db.TPList[j - 1];
            for (unsigned i = 0; i < db.CHCount; ++i)
                if (db.CHList[i].TP == j - 1)
                    db.CHList[i].TP = uint16_t(j);
        }
    } else if (n > s) {
        for (unsigned j = s; j <= n - 1; ++j) {
            db.TPList[j] = db.TPList[j + 1];
            for (unsigned i = 0; i < db.CHCount; ++i)
                if (db.CHList[i].TP == j + 1)
                    db.CHList[i].TP = uint16_t(j);
        }
    }
    db.TPList[n] = copy;
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (db.CHList[i].TP == 65535)
            db.CHList[i].TP = uint16_t(n);
}

inline void MoveChannel(TDatabase& db, unsigned s, unsigned n) {
    TChannelRec copy = db.CHList[s];
    if (n < s)
        for (unsigned j = s; j >= n + 1; --j)
            db.CHList[j] = db.CHList[j - 1];
    else
        for (unsigned j = s; j + 1 <= n; ++j)
            db.CHList[j] = db.CHList[j + 1];
    db.CHList[n] = copy;
}

} // namespace literal
