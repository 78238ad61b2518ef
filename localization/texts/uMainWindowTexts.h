// The translatable texts of the main window's confirmations, data-safety words and start-up: one
// table of this feature's own, joined with the others in uLangConstTable.h. Append new texts of
// this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef MainWindowTextTable[] = {
    // The main window's confirmations and its data-safety words: a full table on Insert,
    // what was written where (status bar), Load Database's backups, the fix of a
    // transponder without channels.
    {"InsertTableFull", "The list is full: the meter takes at most %1 records in it."},
    {"StatusSaved", "Database saved to %1"},
    {"StatusExported", "List exported to %1"},
    {"StatusSatXmlExported", "Transponder list exported to %1"},
    {"StatusLoaded", "Database loaded from %1"},
    {"OpenBackup", "Open a backup..."},
    {"OpenBackupTitle", "Open a Backup"},
    {"CheckTextFixTransponderMergedNone",
     "transponder %1 deleted (it had no channels), transponder %2 stays"},
    {"CheckTextFixTransponderDeletedNone",
     "transponder %1 deleted (it had no channels): it refers to satellite %2, but the "
     "Satellite List has %3"},
    // Saving over a file that is too large to be a database.
    {"ReplaceNoDatabase", "%1 is larger than any database of the meter, so it is no database. "
                          "Replace it all the same? No backup is taken of it."},
    // The window's words for the file layer's own refusal (the run-time library's texts,
    // "Disk full" and the like, stay as they are) and for a backup that cannot be made.
    {"IoNotRegularFile", "Not a regular file"},
    {"IniTooLarge", "it would be larger than 1 MB, which the program does not read"},
    {"BackupNoFolder", "cannot create the folder %1"},
    {"BackupNotFolder", "not a folder: %1"},
    {"BackupTooLarge", "larger than any database: %1"},
    // Load Database and Compare with... named the working copy that Save Database writes
    // before the chosen file.
    {"WorkingCopyRefused",
     "%1 is the program's working copy, which Save Database writes before the file you "
     "choose; it is not loaded or compared. Choose the database file itself."},
    // A start whose remembered language has lost its translation file.
    {"LangFileMissing",
     "The translation file of the language chosen last (%1) is not in %2. The program shows "
     "English and keeps that choice for the start that finds the file again."},
};
