/*
 * Builds the program's Calibri fonts; the first call registers Carlito as Calibri's substitute,
 * once per process.
 */
#include "uFonts.h"

QFont CalibriFont(int pixelSize, bool bold) {
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
