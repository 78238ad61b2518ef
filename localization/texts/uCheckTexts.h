// The translatable texts of the data-quality check and its fixes: one table of this feature's own,
// joined with the others in uLangConstTable.h. Append new texts of this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef CheckTextTable[] = {
    // The data-quality check: its command, its panel, the fix question and step, the
    // records and the kinds of problems (%1, %2: numbers, names, texts as each says).
    {"CheckCaption", "Check"},
    {"CheckHint", "Check the database for problems"},
    {"CheckPanelCaption", "Database check"},
    {"CheckErrors", "Errors"},
    {"CheckWarnings", "Warnings"},
    {"CheckInformation", "Information"},
    {"CheckColumnProblem", "Problem"},
    {"CheckColumnRecords", "Records"},
    {"CheckKindCount", "%1 (%2)"},
    {"CheckNoProblems", "No problems found."},
    {"CheckFix", "Fix"},
    {"CheckFixHint", "Fix every problem of this kind in one step (Undo takes it back)"},
    {"CheckFixQuestion", "%1: the fix makes these changes:\r\n\r\n%2\r\n\r\nDo you want to "
                         "make them?"},
    {"CheckFixMore", "... and %1 more"},
    {"StepFix", "fix \"%1\""},
    {"CheckRecordLNB", "LNB %1"},
    {"CheckRecordSatellite", "satellite %1"},
    {"CheckRecordTP", "transponder %1"},
    {"CheckRecordChannel", "channel %1"},
    {"CheckRecordSettings", "device settings"},
    {"ProblemDanglingReference", "References that point nowhere"},
    {"ProblemCodeWithoutText", "Codes without a text"},
    {"ProblemOrbitOutOfRange", "Orbital positions beyond 180.0 degrees"},
    {"ProblemDuplicateTransponder", "Duplicate transponders"},
    {"ProblemDuplicateChannel", "Duplicate channels"},
    {"ProblemSameOrbit", "Satellites at the same orbital position"},
    {"ProblemFrequencyOutsideLNB", "Frequencies the LNB cannot receive"},
    {"ProblemSymbolRateOutOfRange", "Symbol rates outside 1000 to 45000 kSym/s"},
    {"ProblemFrequencyZero", "Transponders with frequency 0"},
    {"ProblemSatelliteWithoutTransponder", "Satellites without a transponder"},
    {"ProblemTransponderWithoutChannel", "Transponders without a channel"},
    {"ProblemChannelWithoutName", "Channels without a name"},
    {"ProblemTVChannelWithoutPIDs", "TV channels without video, audio and PCR PID"},
    // Satellites at other positions behind the same switch input.
    {"ProblemSameSwitching", "Satellites with the same switching"},
    {"CheckTextSameSwitching", "same DiSEqC type %1 and port %2"},
};
