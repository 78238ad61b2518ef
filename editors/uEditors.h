// The four record editors as the program holds them: one window each, created over the
// main window at start and reused for every record.
#pragma once

#include "uChannel.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uTP.h"

// Creates F_LNB, F_SAT, F_TP and F_Channels (those not created yet), in this order.
void CreateEditorWindows(QWidget* mainWindow);
