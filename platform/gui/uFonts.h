// The program's font: Calibri at the sizes of each window, with the metric-compatible
// Carlito standing in where Calibri is not installed.
#pragma once

#include <QFont>

QFont CalibriFont(int pixelSize, bool bold = false);
