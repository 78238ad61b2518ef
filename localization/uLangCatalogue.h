// The catalogue of translatable texts: for each of the six translated windows every ID
// of the window that holds a user text, with its designed (built-in English) text and
// where it shows. The windows bind a setter to each ID through their
// TDKLanguageController; the designed values live here, in one place.
//
// Item lists (combo boxes) are one text, one item a line, the lines joined with CR LF
// (as a translation file's "\n" gives them); TextLines() splits such a text.
//
// The IDs that hold no user text (f_main: 2 the colour scheme, 3, 12 and 169 status
// panel kinds, 139, 142 and 145 default file extensions, the value types and editor
// kinds of columns and gauges) are not translatable here: no window binds them, a
// translation file may carry them (old files do) and they are ignored. They are listed
// in the window's IgnoredIDs so that tools do not call them unknown.
#pragma once

#include <QString>
#include <QStringList>

#include <span>

struct TCatalogueEntry {
    int ID;
    const char* DesignedText; // UTF-8
    const char* Where;        // what and where in the window (component in parentheses)
};

struct TCatalogueWindow {
    const char* Name;                         // the section name in translation files, e.g. "F_LNB"
    std::span<const TCatalogueEntry> Entries; // in ascending ID order
    std::span<const int> IgnoredIDs;          // IDs without user text, ascending
};

// The six windows in the order of their creation: f_main, F_LNB, F_SAT, F_TP,
// F_Channels, F_Settings.
std::span<const TCatalogueWindow> CatalogueWindows();

// The window of that name (compared without regard to case, as translation files do),
// or nullptr.
const TCatalogueWindow* CatalogueWindow(const QString& windowName);

// The entries of a window (empty for an unknown window).
std::span<const TCatalogueEntry> CatalogueOf(const QString& windowName);

// The entry of an ID in a window, or nullptr.
const TCatalogueEntry* CatalogueEntry(const QString& windowName, int id);

// The designed text of an ID; a null QString when the window has no such ID.
QString DesignedText(const QString& windowName, int id);

// True for an ID of the window that holds no user text (see above).
bool IsIgnoredID(const QString& windowName, int id);

// The lines of an item-list text: split at CR LF, LF or CR. An empty text gives no
// items; a text without a line break gives one.
QStringList TextLines(const QString& text);

// Item lines joined as the catalogue and translation files hold them (CR LF).
QString JoinLines(const QStringList& lines);
