// The program's style: the platform style (Fusion) with the keyboard focus shown also
// where that style shows none: on a default push button (whose highlighted outline looks
// the same with and without the focus), on a scroll bar that takes the focus (the
// settings' sliders), on every drop-down however it got the focus (a click too), and
// around a list or tree without rows.
#pragma once

class QStyle;

// A new style object for QApplication::setStyle.
QStyle* NewProgramStyle();

// A list view with this property set true frames its focus itself; the style leaves it.
inline constexpr char DrawsOwnFocusProperty[] = "drawsOwnFocus";
