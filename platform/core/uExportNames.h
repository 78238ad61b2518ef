// File names of the Export to Excel command.
#pragma once

#include <QString>

// The name the export dialog starts with for the list on tab `tabIndex` (0 Channel List,
// 1 TP List, 2 Satellite List, 3 LNB List): "QM72TR_Channels.xls" and so on. Another
// index gives an empty name.
QString ExportDefaultFileName(int tabIndex);

// The chosen name with its extension replaced by "." + `extension` (".xls" unless
// given); a name without an extension gets it. Only the last part of the path is looked
// at, so dots in folder names stay, and a leading dot (".hidden") belongs to the name,
// not to an extension.
// "tps.txt" -> "tps.xls", "tps" -> "tps.xls", "my.folder/tps" -> "my.folder/tps.xls".
QString ExportFileName(const QString& chosen, const QString& extension = QStringLiteral("xls"));
