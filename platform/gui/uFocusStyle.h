// The program's style: the platform style (Fusion) with the keyboard focus shown also
// where that style shows none: on a default push button (whose highlighted outline looks
// the same with and without the focus) and on a scroll bar that takes the focus (the
// settings' sliders).
#pragma once

class QStyle;

// A new style object for QApplication::setStyle.
QStyle* NewProgramStyle();
