// The tables written as a satellites.xml list (UTF-8): every satellite with its
// transponders, which the list reader brings back without a change.
#pragma once

#include "uDatabase.h"

#include <string>
#include <vector>

struct TSatXmlExport {
    std::string Xml;
    unsigned Satellites = 0;
    unsigned Transponders = 0;
    // What the list cannot carry, one line each in the language in force (UTF-8) (a position above
    // 180.0 degrees, a polarity the list has no code for, a second satellite at one position).
    std::vector<std::string> Notes;
};

// Names are turned into text through the code page in force (AnsiCodePage).
TSatXmlExport SatellitesXmlOfTables(const TDatabase& db);
// Writes the list through the safe writer (uSafeFile.h), like the database writer; a
// failure raises EInOutError with the file's name before the run-time library's text.
TSatXmlExport WriteSatellitesXml(const TDatabase& db, const std::string& fileName);
