// The translatable texts of the command history (undo, redo, the steps) and the backups: one table
// of this feature's own, joined with the others in uLangConstTable.h. Append new texts of this
// feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef HistoryTextTable[] = {
    // The command history and the backups.
    {"UndoCaption", "Undo"},
    {"RedoCaption", "Redo"},
    {"UndoHint", "Undo: %1"},
    {"RedoHint", "Redo: %1"},
    {"NothingToUndo", "Nothing to undo"},
    {"NothingToRedo", "Nothing to redo"},
    {"HistoryGroup", "Edit"},
    {"StepInsertSatellite", "insert satellite %1"},
    {"StepInsertTP", "insert transponder %1"},
    {"StepInsertChannel", "insert channel %1"},
    {"StepEditLNB", "edit LNB %1"},
    {"StepEditSatellite", "edit satellite %1"},
    {"StepEditTP", "edit transponder %1"},
    {"StepEditChannel", "edit channel %1"},
    {"StepMoveLNB", "edit LNB %1 and move it to %2"},
    {"StepMoveSatellite", "edit satellite %1 and move it to %2"},
    {"StepMoveTP", "edit transponder %1 and move it to %2"},
    {"StepMoveChannel", "edit channel %1 and move it to %2"},
    {"StepDeleteSatellite", "delete satellite %1 with %2 transponders and %3 channels"},
    {"StepDeleteTP", "delete transponder %1 with %2 channels"},
    // The same with one transponder or one channel (%2, %3 are 1 then).
    {"StepDeleteSatelliteOneTP", "delete satellite %1 with %2 transponder and %3 channels"},
    {"StepDeleteSatelliteOneChannel", "delete satellite %1 with %2 transponders and %3 channel"},
    {"StepDeleteSatelliteOneTPOneChannel",
     "delete satellite %1 with %2 transponder and %3 channel"},
    {"StepDeleteTPOneChannel", "delete transponder %1 with %2 channel"},
    {"StepDeleteChannel", "delete channel %1"},
    {"StepDeleteChannels", "delete %1 channels"},
    {"StepSettings", "change the device settings"},
    {"BackupFailed", "%1 was not replaced: its previous content could not be backed up (%2). "
                     "The database is saved in the working copy %3."},
};
