/*
 * Creates each editor window not yet created, over the main window, so a repeated call keeps those
 * that exist.
 */
#include "uEditors.h"

void CreateEditorWindows(QWidget* mainWindow) {
    if (!F_LNB)
        F_LNB = new TF_LNB(mainWindow);
    if (!F_SAT)
        F_SAT = new TF_SAT(mainWindow);
    if (!F_TP)
        F_TP = new TF_TP(mainWindow);
    if (!F_Channels)
        F_Channels = new TF_Channels(mainWindow);
}
