// The state of the keyboard's lock keys. Qt has no call for it: on X11 the keyboard
// indicators are read through XKB; elsewhere (the offscreen platform of the tests,
// Wayland without X11) the state is unknown and shows as all locks off.
#pragma once

struct TLockKeyState {
    bool Known = false; // false: no source for the state on this platform
    bool Caps = false;
    bool Num = false;
    bool Scroll = false;
};

TLockKeyState ReadLockKeyState();
