// How the record editors reach the main window without including a window header: the
// main window implements this interface and registers itself as the one instance.
#pragma once

#include "uListCells.h"

class QWidget;

class TMainWindowLink {
public:
    virtual ~TMainWindowLink() = default;
    // Write one row of a list from the table entry of the same index.
    virtual void FillLNBRow(int index) = 0;
    virtual void FillSATRow(int index) = 0;
    virtual void FillTPRow(int index) = 0;
    virtual void FillChannelRow(int index) = 0;
    // Bracket a batch of row writes: the list sorts, filters and repaints once at the end.
    virtual void BeginListUpdate(TListKind list) = 0;
    virtual void EndListUpdate(TListKind list) = 0;
    // Focuses (and selects) the row that shows table entry `index` in a list.
    virtual void FocusRecord(TListKind list, int index) = 0;
    // Sets the modified mark (enables Save Database).
    virtual void SetModified() = 0;
    // The main window, as the parent of the editors' dialogs.
    virtual QWidget* MainWidget() = 0;
};

// The main window once it exists; null before (and in tests that build no window).
inline TMainWindowLink*& MainLinkInstance() {
    static TMainWindowLink* link = nullptr;
    return link;
}
inline TMainWindowLink* MainLink() {
    return MainLinkInstance();
}
inline void SetMainLink(TMainWindowLink* link) {
    MainLinkInstance() = link;
}
