// The English name of one record of each table, as qm72tr-cli prints it and its JSON
// carries it ("transponder", "encrypt entry"): one spelling for the checker and the
// comparison.
#pragma once

#include "uDatabase.h"

inline const char* TableRecordName(TTable table) {
    switch (table) {
    case TTable::LNB:
        return "LNB";
    case TTable::SAT:
        return "satellite";
    case TTable::TP:
        return "transponder";
    case TTable::Channel:
        return "channel";
    case TTable::Settings:
        return "settings";
    case TTable::Spectrum:
        return "spectrum";
    case TTable::Encrypt:
        return "encrypt entry";
    }
    return "";
}
