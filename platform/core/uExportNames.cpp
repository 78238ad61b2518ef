/*
 * Gives the Export to Excel file names: a fixed default for each list tab, and the user's choice
 * with its extension replaced.
 */
#include "uExportNames.h"

QString ExportDefaultFileName(int tabIndex) {
    switch (tabIndex) {
    case 0:
        return QStringLiteral("QM72TR_Channels.xls");
    case 1:
        return QStringLiteral("QM72TR_TPs.xls");
    case 2:
        return QStringLiteral("QM72TR_Satellites.xls");
    case 3:
        return QStringLiteral("QM72TR_LNBs.xls");
    default:
        return QString();
    }
}

QString ExportFileName(const QString& chosen, const QString& extension) {
    // No slash gives -1 + 1 = 0, so the name then starts at the beginning.
    const qsizetype nameStart = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // A dot that is the name's first character starts no extension.
    const qsizetype end = dot > nameStart ? dot : chosen.size();
    return chosen.left(end) + QLatin1Char('.') + extension;
}
