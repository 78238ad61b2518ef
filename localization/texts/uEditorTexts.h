// The translatable texts of the record editors, the file dialogs' questions and the workbook's
// sheet names: one table of this feature's own, joined with the others in uLangConstTable.h. Append
// new texts of this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef EditorsTextTable[] = {
    // Refusals of the editors, the file dialogs' questions and the workbook's sheet names.
    {"ChooseTP", "Choose a transponder for the channel."},
    {"SatHasNoTPs", "The chosen satellite has no transponders: choose a satellite and a "
                    "transponder for the channel."},
    {"NotAnInteger", "'%1' is not a valid integer value"},
    {"NameNotStorable", "'%1' holds characters that the meter's names cannot hold"},
    {"ReplaceFile", "%1 already exists.\r\nDo you want to replace it?"},
    {"FolderMissing", "The folder %1 does not exist.\r\nChoose an existing folder."},
    {"ChannelSheet", "Channel List"},
    {"TPSheet", "TP List"},
    {"SatelliteSheet", "Satellite List"},
    {"LNBSheet", "LNB List"},
    // The LNB editor on a built-in LNB.
    {"LNBBuiltIn", "Built into the meter: this LNB cannot be changed."},
    // The record a deletion question is about, and what goes with it.
    {"DelSatWhat", "Satellite %1 with %2 and %3"},
    {"DelTPWhat", "Transponder %1 with %2"},
    {"DelCountTP1", "1 transponder"},
    {"DelCountTPs", "%1 transponders"},
    {"DelCountChannel1", "1 channel"},
    {"DelCountChannels", "%1 channels"},
};
