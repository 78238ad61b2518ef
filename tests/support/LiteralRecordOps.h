// The removal and move algorithms written out record by record, exactly as the meter's
// editor describes them: every removed record moves the whole tail down by one place.
// Tests compare the program's one-pass operations with these; the benchmark times them.
#pragma once

#include "uDatabase.h"

#include <vector>

namespace literal {

inline void DeleteChannel(unsigned i) {
    if (i >= CHCount)
        return;
    for (unsigned j = i + 1; j < CHCount; ++j)
        CHList[j - 1] = CHList[j];
    --CHCount;
}

inline void DeleteTP(unsigned t) {
    if (t >= TPCount)
        return;
    unsigned i = 0;
    while (i < CHCount) {
        if (CHList[i].TP == t) {
            DeleteChannel(i);
        } else {
            if (CHList[i].TP > t)
                --CHList[i].TP;
            ++i;
        }
    }
    for (unsigned j = t + 1; j < TPCount; ++j)
        TPList[j - 1] = TPList[j];
    --TPCount;
}

inline void DeleteSatellite(unsigned s) {
    if (s >= SATCount)
        return;
    unsigned i = 0;
    while (i < TPCount) {
        if (TPList[i].Satellite == s) {
            DeleteTP(i);
        } else {
            if (TPList[i].Satellite > s)
                --TPList[i].Satellite;
            ++i;
        }
    }
    for (unsigned j = s + 1; j < SATCount; ++j)
        SATList[j - 1] = SATList[j];
    --SATCount;
}

// The selection delete of the channel list: each removal lowers the later indices.
inline void DeleteChannels(std::vector<unsigned> p) {
    for (size_t j = 0; j < p.size(); ++j) {
        DeleteChannel(p[j]);
        for (size_t m = j + 1; m < p.size(); ++m)
            if (p[m] > p[j])
                --p[m];
    }
}

// The satellite editor's move, parking the moved satellite's transponders on 255.
inline void MoveSatellite(unsigned s, unsigned n) {
    for (unsigned i = 0; i < TPCount; ++i)
        if (TPList[i].Satellite == s)
            TPList[i].Satellite = 255;
    TSATRec copy = SATList[s];
    if (n < s) {
        for (unsigned j = s; j >= n + 1; --j) {
            SATList[j] = SATList[j - 1];
            for (unsigned i = 0; i < TPCount; ++i)
                if (TPList[i].Satellite == j - 1)
                    TPList[i].Satellite = uint8_t(j);
        }
    } else if (n > s) {
        for (unsigned j = s; j <= n - 1; ++j) {
            SATList[j] = SATList[j + 1];
            for (unsigned i = 0; i < TPCount; ++i)
                if (TPList[i].Satellite == j + 1)
                    TPList[i].Satellite = uint8_t(j);
        }
    }
    SATList[n] = copy;
    for (unsigned i = 0; i < TPCount; ++i)
        if (TPList[i].Satellite == 255)
            TPList[i].Satellite = uint8_t(n);
}

// The transponder editor's move, parking the moved transponder's channels on 65535.
inline void MoveTP(unsigned s, unsigned n) {
    for (unsigned i = 0; i < CHCount; ++i)
        if (CHList[i].TP == s)
            CHList[i].TP = 65535;
    TTPRec copy = TPList[s];
    if (n < s) {
        for (unsigned j = s; j >= n + 1; --j) {
            TPList[j] = TPList[j - 1];
            for (unsigned i = 0; i < CHCount; ++i)
                if (CHList[i].TP == j - 1)
                    CHList[i].TP = uint16_t(j);
        }
    } else if (n > s) {
        for (unsigned j = s; j <= n - 1; ++j) {
            TPList[j] = TPList[j + 1];
            for (unsigned i = 0; i < CHCount; ++i)
                if (CHList[i].TP == j + 1)
                    CHList[i].TP = uint16_t(j);
        }
    }
    TPList[n] = copy;
    for (unsigned i = 0; i < CHCount; ++i)
        if (CHList[i].TP == 65535)
            CHList[i].TP = uint16_t(n);
}

inline void MoveChannel(unsigned s, unsigned n) {
    TChannelRec copy = CHList[s];
    if (n < s)
        for (unsigned j = s; j >= n + 1; --j)
            CHList[j] = CHList[j - 1];
    else
        for (unsigned j = s; j + 1 <= n; ++j)
            CHList[j] = CHList[j + 1];
    CHList[n] = copy;
}

} // namespace literal
