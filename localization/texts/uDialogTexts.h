// The translatable texts of the program's message boxes and file dialogs (platform/gui): one
// table of their own, joined with the others in uLangConstTable.h. Append new texts here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef DialogTextTable[] = {
    // The title of the warning questions (before saving over a file, deleting, dropping
    // unsaved changes).
    {"WarningTitle", "Warning"},
    // The Type column of the file dialogs, where Qt's own translations have no word: a
    // folder, a drive, a file without an extension and a file by its extension ("DB5 File").
    {"FileTypeFolder", "Folder"},
    {"FileTypeDrive", "Drive"},
    {"FileTypeFile", "File"},
    {"FileTypeSuffix", "%1 File"},
};
