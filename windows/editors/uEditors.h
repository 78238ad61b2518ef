// The four record editors as the program holds them: one window each, created over the
// main window at start and reused for every record.
#pragma once

#include "uChannel.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uTP.h"

#include <QWidget>

class TDocument;

// The editor of a kind over the main window (null before it was created).
template <typename TEditor> TEditor* EditorWindow(QWidget* mainWindow) {
    return mainWindow ? mainWindow->findChild<TEditor*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
}

struct TEditorWindows {
    TF_LNB* LNB = nullptr;
    TF_SAT* SAT = nullptr;
    TF_TP* TP = nullptr;
    TF_Channels* Channels = nullptr;
};

// Creates the LNB, satellite, transponder and channel editors over the main window
// (those not created yet), in this order, each working on `document`.
TEditorWindows CreateEditorWindows(TDocument& document, QWidget* mainWindow);
