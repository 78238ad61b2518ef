/*
 * Reads the Caps, Num and Scroll Lock indicators through XKB when built with X11 and xcb and the
 * running application has an X11 display. Otherwise it returns the default state with Known false.
 */
#include "uKeyboardState.h"

#include <QGuiApplication>

#if defined(QM72TR_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#define QM72TR_READ_XKB 1
#endif

TLockKeyState ReadLockKeyState() {
    TLockKeyState state;
#ifdef QM72TR_READ_XKB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    auto indicator = [display](const char* name, bool& on) {
        // True asks only for an existing atom, so a name the server does not know gives 0 and that
        // lock stays off, while Known still becomes true.
        Atom atom = XInternAtom(display, name, True);
        Bool lit = False;
        if (atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr))
            on = lit;
    };
    indicator("Caps Lock", state.Caps);
    indicator("Num Lock", state.Num);
    indicator("Scroll Lock", state.Scroll);
    state.Known = true;
#endif
    return state;
}
