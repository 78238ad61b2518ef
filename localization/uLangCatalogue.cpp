// The designed texts of the six translated windows: the texts the windows show in
// the built-in language.
#include "uLangCatalogue.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// clang-format off
const TCatalogueEntry MainEntries[] = {
    {1, "DVB-S2 HD PC Software", "window caption (Caption)"},
    {14, "Channel List", "tab of the channel list (cxTabSheet1)"},
    {15, "No", "channel list: column caption"},
    {18, "Satellite", "channel list: column caption"},
    {19, "TP", "channel list: column caption"},
    {21, "Channel", "channel list: column caption"},
    {23, "SID", "channel list: column caption"},
    {25, "Video PID", "channel list: column caption"},
    {28, "Audio PID", "channel list: column caption"},
    {31, "PCR PID", "channel list: column caption"},
    {34, "TV / Radio", "channel list: column caption"},
    {36, "Video Codec", "channel list: column caption"},
    {38, "Audio Codec", "channel list: column caption"},
    {40, "TP List", "tab of the transponder list (cxTabSheet2)"},
    {41, "No", "transponder list: column caption"},
    {44, "Satellite", "transponder list: column caption"},
    {46, "Network", "transponder list: column caption"},
    {48, "Frequency", "transponder list: column caption"},
    {51, "Symbol Rate", "transponder list: column caption"},
    {54, "Polarity", "transponder list: column caption"},
    {56, "Satellite List", "tab of the satellite list (cxTabSheet3)"},
    {57, "No", "satellite list: column caption"},
    {60, "SAT Name", "satellite list: column caption"},
    {62, "LNB", "satellite list: column caption"},
    {64, "DiseqC Type", "satellite list: column caption"},
    {66, "DiseqC Port", "satellite list: column caption"},
    {68, "Power", "satellite list: column caption"},
    {70, "Orbit", "satellite list: column caption"},
    {72, "LNB List", "tab of the LNB list (cxTabSheet4)"},
    {73, "No", "LNB list: column caption"},
    {76, "LNB Name", "LNB list: column caption"},
    {78, "LNB Type", "LNB list: column caption"},
    {80, "Switch Freq", "LNB list: column caption"},
    {83, "0 MHz", "LNB list: display format of the Switch Freq column"},
    {84, "LO1 Freq", "LNB list: column caption"},
    {87, "0 MHz", "LNB list: display format of the LO1 Freq column"},
    {88, "LO2 Freq", "LNB list: column caption"},
    {91, "0 MHz", "LNB list: display format of the LO2 Freq column"},
    {92, "LO3 Freq", "LNB list: column caption"},
    {95, "0 MHz", "LNB list: display format of the LO3 Freq column"},
    {96, "LO4 Freq", "LNB list: column caption"},
    {99, "0 MHz", "LNB list: display format of the LO4 Freq column"},
    {100, "Circular", "LNB list: column caption"},
    {102, "Power", "LNB list: column caption"},
    {104, "User LNB", "LNB list: column caption"},
    {106, "Insert", "satellite list context menu (Insert1)"},
    {107, "Delete", "satellite list context menu (DeleteSatelitte1)"},
    {108, "Edit", "satellite list context menu (Edit1)"},
    {109, "Insert", "transponder list context menu (Insert2)"},
    {110, "Delete", "transponder list context menu (Delete1)"},
    {111, "Edit", "transponder list context menu (Edit2)"},
    {112, "Insert", "channel list context menu (Insert3)"},
    {113, "Delete", "channel list context menu (Delete2)"},
    {114, "Edit", "channel list context menu (Edit3)"},
    {115, "Move Up", "channel list context menu, hidden item (MoveUp1)"},
    {116, "Move Down", "channel list context menu, hidden item (MoveDown1)"},
    {117, "Database", "ribbon: category list"},
    {118, "Database", "ribbon: caption of the first group"},
    {119, "DVB-S2 HD", "ribbon: caption of the second group"},
    {120, "Save Database", "ribbon: Save Database button caption (dxBLB_Save)"},
    {121, "Save Database", "ribbon: Save Database button hint (dxBLB_Save)"},
    {122, "Satellites", "ribbon: satellites gauge caption (cxBarEditItem1)"},
    {123, "Satellites", "ribbon: satellites gauge hint (cxBarEditItem1)"},
    {125, "Transponders", "ribbon: transponders gauge caption (cxBarEditItem2)"},
    {126, "Transponders", "ribbon: transponders gauge hint (cxBarEditItem2)"},
    {128, "Channels", "ribbon: channels gauge caption (cxBarEditItem3)"},
    {129, "Channels", "ribbon: channels gauge hint (cxBarEditItem3)"},
    {131, "About", "ribbon: About button caption (dxBarLargeButton3)"},
    {132, "About", "ribbon: About button hint (dxBarLargeButton3)"},
    {133, "Exit", "ribbon: Exit button caption (dxBarLargeButton4)"},
    {134, "Exit", "ribbon: Exit button hint (dxBarLargeButton4)"},
    {135, "Device Settings", "ribbon: Device Settings button caption (dxBLB_Settings)"},
    {136, "Device Settings", "ribbon: Device Settings button hint (dxBLB_Settings)"},
    {137, "Load Database", "ribbon: Load Database command caption and hint (aLoadDatabase)"},
    {138, "Export to Excel", "ribbon: Export to Excel command caption and hint (aExportExcel)"},
    {140, "Excel Files|*.xls", "export dialog: filter, description|pattern pairs (sdExcel)"},
    {141, "Export to Excel", "export dialog: title (sdExcel)"},
    {143, "DVB-S2 HD Database Files|*.db5", "save dialog: filter, description|pattern pairs (sdDatabase)"},
    {144, "Save Database", "save dialog: title (sdDatabase)"},
    {146, "DVB-S2 HD Database Files|*.db5|Old Database Files|*.qmd",
     "open dialog: filter, description|pattern pairs (odDatabase)"},
    {147, "Open Database", "open dialog: title (odDatabase)"},
    {148, "Help", "ribbon: Help button caption (dxBarLargeButton2)"},
    {149, "Help", "ribbon: Help button hint (dxBarLargeButton2)"},
    {161, "CAPS", "status bar: keyboard state, caps lock on"},
    {162, "CAPS", "status bar: keyboard state, caps lock off"},
    {163, "NUM", "status bar: keyboard state, num lock on"},
    {164, "NUM", "status bar: keyboard state, num lock off"},
    {165, "SCRL", "status bar: keyboard state, scroll lock on"},
    {166, "SCRL", "status bar: keyboard state, scroll lock off"},
    {167, "OVR", "status bar: keyboard state, insert key active (overwrite)"},
    {168, "INS", "status bar: keyboard state, insert key inactive (insert)"},
    {170, "DVB-S2 HD Ready ...", "status bar: fixed text of the third panel"},
};

// Must stay in ascending order, because IsIgnoredID looks these IDs up with std::binary_search. No
// ID here also appears in MainEntries. An ID in neither list, such as 4 or 150, gets nullptr from
// CatalogueEntry and false from IsIgnoredID.
const int MainIgnored[] = {
    2, 3, 12, 16, 17, 20, 22, 24, 26, 27, 29, 30, 32, 33, 35, 37, 39, 42, 43, 45, 47, 49, 50,
    52, 53, 55, 58, 59, 61, 63, 65, 67, 69, 71, 74, 75, 77, 79, 81, 82, 85, 86, 89, 90, 93, 94,
    97, 98, 101, 103, 105, 124, 127, 130, 139, 142, 145, 169,
};

// One string literal shared by LNB entry 40 and SAT entry 30, so editing it changes the designed
// text of both windows. Its six CR LF breaks make TextLines return seven items, from "0V (OFF)" to
// "AUTO".
#define LNB_POWER_ITEMS "0V (OFF)\r\n13V\r\n18V\r\n21V\r\n13V 22KHz\r\n18V 22KHz\r\nAUTO"

// Entries must stay in ascending ID order, because CatalogueEntry searches them with
// std::lower_bound; an entry out of order can be missed. An entry with an empty designed text,
// such as 32, is still found by CatalogueEntry, unlike an ID that is not listed.
const TCatalogueEntry LNBEntries[] = {
    {1, "LNB Details", "window caption (Caption; LoadRecord then sets the LNBCaption constant)"},
    {4, "LNB Type", "label of the LNB type field"},
    {5, "LO3 Freq", "label of the LO3 Freq field"},
    {8, "LO1 Freq", "label of the LO1 Freq field"},
    {9, "LO2 Freq", "label of the LO2 Freq field"},
    {10, "Switch Freq", "label of the Switch Freq field"},
    {12, "LNB Name", "label of the name field"},
    {15, "LNB Power", "label of the LNB power field"},
    {16, "Circular", "label of the circular field"},
    {31, "LO4 Freq", "label of the LO4 Freq field"},
    {32, "", "text of the name field (cxTE_LNB_Descr); LoadRecord overwrites it"},
    {33, "UNIVERSAL\r\nMDU\r\nSINGLE", "items of the LNB type list (cxCB_LNB_Type), one a line"},
    {34, "0 MHz", "display format of the Switch Freq field (cxSE_SwitchF)"},
    {35, "OK", "OK button caption (cxB_Update)"},
    {36, "0 MHz", "display format of the LO1 Freq field (cxSE_LO1F)"},
    {37, "0 MHz", "display format of the LO2 Freq field (cxSE_LO2F)"},
    {38, "0 MHz", "display format of the LO3 Freq field (cxSE_LO3F)"},
    {39, "0 MHz", "display format of the LO4 Freq field (cxSE_LO4F)"},
    {40, LNB_POWER_ITEMS, "items of the LNB power list (cxCB_LNB_Power), one a line"},
    {41, "NO\r\nYES", "items of the circular list (cxCB_Circular), one a line"},
};

// Ascending by ID, as for every entry array. The trailing blank of ID 12 is part of the designed
// text. The "°" of ID 27 is stored as UTF-8 bytes and decoded by DesignedText.
const TCatalogueEntry SATEntries[] = {
    {1, "Satellite Details", "window caption (Caption; LoadRecord then sets the SATCaption constant)"},
    {4, "LNB", "label of the LNB field"},
    {8, "Orbit", "label of the orbit field"},
    {9, "No", "label of the No field"},
    {10, "LNB Power", "label of the LNB power field"},
    {12, "Satellite ", "label of the name field (with a trailing blank)"},
    {15, "DiseqC Port", "label of the DiSEqC port field"},
    {16, "DiseqC Type", "label of the DiSEqC type field"},
    {24, "OK", "OK button caption (cxButton1)"},
    {25, "", "text of the name field (cxTE_SAT_Descr); LoadRecord overwrites it"},
    {26, "", "items of the LNB list (cxCB_LNB): filled with the LNB names at run time"},
    {27, "0.0 °", "display format of the orbit field (cxSE_Orbit)"},
    {28, "", "items of the DiSEqC port list (cxCB_DiseqcPort): built from the type at run time"},
    {29, "NONE\r\nTONE BURST\r\nDISEQC 1.0\r\nDISEQC 1.1\r\nDISEQC 1.2 MOTOR\r\nUSALS MOTOR\r\nUNICABLE\r\nUNICABLE II",
     "items of the DiSEqC type list (cxCB_DiseqcType), one a line"},
    {30, LNB_POWER_ITEMS, "items of the LNB power list (cxCB_LNB_Power), one a line"},
    {31, "W\r\nE", "items of the orbit direction list (cxCB_OrbitDir): West, East"},
};

// Ascending by ID; IDs 10 and 11, for example, are absent, so CatalogueEntry returns nullptr for
// them.
const TCatalogueEntry TPEntries[] = {
    {1, "TP Details", "window caption (Caption; LoadRecord then sets the TPCaption constant)"},
    {4, "Satellite", "label of the satellite field"},
    {5, "Symbol Rate", "label of the symbol rate field"},
    {8, "Polarity", "label of the polarity field"},
    {9, "No", "label of the No field"},
    {12, "Network", "label of the network name field"},
    {22, "", "items of the satellite list (cxCB_Satellite): filled with the satellite names at run time"},
    {24, "OK", "OK button caption (cxButton1)"},
    {31, "Frequency", "label of the frequency field"},
    {32, "", "text of the network name field (cxTE_Network); LoadRecord overwrites it"},
    {33, "0 MHz", "display format of the frequency field (cxSE_Frequency)"},
    {34, "VERTICAL\r\nHORIZONTAL\r\nLEFT\r\nRIGHT", "items of the polarity list (cxCB_Polarity), one a line"},
    {35, "0 KB", "display format of the symbol rate field (cxSE_SymbolRate)"},
};

// Ascending by ID. The audio codec list of ID 32 repeats "MPEG" and "AC3"; TextLines keeps every
// line, so the list keeps eight items in this order, and dropping a duplicate would shift the ones
// after it.
const TCatalogueEntry ChannelEntries[] = {
    {1, "Channel Details", "window caption (Caption; LoadRecord then sets the ChannelCaption constant)"},
    {4, "Satellite", "label of the satellite field"},
    {5, "Audio Codec", "label of the audio codec field"},
    {8, "No", "label of the No field"},
    {9, "Transponder", "label of the transponder field"},
    {10, "SID", "label of the SID field"},
    {12, "Channel", "label of the channel name field"},
    {15, "Video PID", "label of the video PID field"},
    {16, "Audio PID", "label of the audio PID field"},
    {18, "PCR PID", "label of the PCR PID field"},
    {20, "TV / Radio", "label of the TV / radio field"},
    {21, "", "text of the channel name field (cxTE_Channel); LoadRecord overwrites it"},
    {22, "", "items of the satellite list (cxCB_Satellite): filled with the satellite names at run time"},
    {23, "TV\r\nRADIO", "items of the TV / radio list (cxCB_Radio), one a line"},
    {24, "OK", "OK button caption (cxButton1)"},
    {25, "", "items of the transponder list (cxCB_TP): filled from the satellite at run time"},
    {26, "", "text of the SID field (cxTE_SID); LoadRecord overwrites it"},
    {27, "", "text of the video PID field (cxTE_VideoPID); LoadRecord overwrites it"},
    {28, "", "text of the audio PID field (cxTE_AudioPID); LoadRecord overwrites it"},
    {29, "", "text of the PCR PID field (cxTE_PCRPID); LoadRecord overwrites it"},
    {30, "MPEG2\r\nH.264", "items of the video codec list (cxCB_VideoCodec), one a line"},
    {31, "Video Codec", "label of the video codec field"},
    {32, "?\r\nMPEG\r\nAC3\r\nMPEG\r\nMPEG4\r\nAAC\r\nAC3P\r\nAC3",
     "items of the audio codec list (cxCB_AudioCodec), one a line; keep all eight"},
};

// Ascending by ID. The non-ASCII letters of ID 3, for example "Türkçe", are UTF-8 and decoded by
// DesignedText; that list splits into fifteen items.
const TCatalogueEntry SettingsEntries[] = {
    {1, "Device Settings", "window caption (Caption)"},
    {2, "OK", "OK button caption (cxB_Update)"},
    {3, "English\r\nTürkçe\r\nDEUTSCH\r\nFRANÇAIS\r\nEspañol\r\nPortuguês\r\nRussian\r\nArabic\r\n"
        "Nederlands\r\nItaliano\r\nSerbian\r\nItalian\r\nL13\r\nL14\r\nL15",
     "items of the meter's menu language list (cxCB_Language), one a line; keep all fifteen"},
    {4, "Language", "label of the meter's menu language field"},
    {5, "Power Display", "label of the power display field"},
    {6, "dBm\r\ndBuV\r\ndbmV", "items of the power display list (cxCB_PowerDisplay), one a line"},
    {7, "0 dB\r\n+5 dB\r\n-5 dB", "items of the RF level adjustment list (cxCB_RfLevelAdj), one a line"},
    {8, "RF Level Adj.", "label of the RF level adjustment field"},
    {9, "Auto Loop Count", "label of the auto loop count field (its items are not translated)"},
    {10, "LNB +1 V", "label of the LNB +1 V field"},
    {11, "OFF\r\nON", "items of the LNB +1 V list (cxCB_LNBBoost), one a line"},
    {12, "Auto Power Off", "label of the auto power off field"},
    {13, "OFF\r\n5 Min\r\n10 Min\r\n20 Min\r\n30 Min\r\n60 Min",
     "items of the auto power off list (cxCB_AutoPowerOff), one a line"},
    {14, "1 Sec\r\n2 Sec\r\n3 Sec\r\n4 Sec\r\n5 Sec\r\n10 Sec", "items of the OSD delay list (cxCB_OSDDelay), one a line"},
    {15, "OSD Delay", "label of the OSD delay field"},
    {16, "Aspect Ratio", "label of the aspect ratio field"},
    {17, "AUTO\r\n16:9 WIDESCREEN\r\n4:3 NORMAL", "items of the aspect ratio list (cxCB_Aspect), one a line"},
    {18, "Sound Effects", "label of the sound effects field"},
    {19, "OFF\r\nSearch Only\r\nSearch + Short Sounds\r\nSearch + Long Sounds",
     "items of the sound effects list (cxCB_SoundEffects), one a line"},
    {20, "Volume", "label of the volume slider"},
    {21, "Brightness", "label of the brightness slider"},
    {22, "Color", "label of the colour slider"},
    {23, "Contrast", "label of the contrast slider"},
    {24, "OSD Transp.", "label of the OSD transparency slider"},
    {25, "DOLBY (lite)", "label of the DOLBY field"},
    {26, "OFF\r\nON", "items of the DOLBY list (cxCB_dolby), one a line"},
    {27, "OFF\r\n5 Sec\r\n10 Sec\r\n15 Sec\r\n30 Sec", "items of the backlight list (cxCB_Backlit), one a line"},
    {28, "Backlit (pro)", "label of the backlight field"},
};
// clang-format on

const TCatalogueWindow Windows[] = {
    {"f_main", MainEntries, MainIgnored},
    {"F_LNB", LNBEntries, {}},
    {"F_SAT", SATEntries, {}},
    {"F_TP", TPEntries, {}},
    {"F_Channels", ChannelEntries, {}},
    {"F_Settings", SettingsEntries, {}},
};

} // namespace

// The span refers to the namespace-scope array, which has static storage, so it stays valid for
// the rest of the program. It covers all six windows in declaration order.
std::span<const TCatalogueWindow> CatalogueWindows() {
    return Windows;
}

// A linear scan over the six windows; the first case-insensitive match is returned, so "F_MAIN"
// finds f_main. Name is wrapped as Latin-1, which is enough because every window name here is
// ASCII.
const TCatalogueWindow* CatalogueWindow(const QString& windowName) {
    for (const TCatalogueWindow& w : Windows)
        if (windowName.compare(QLatin1String(w.Name), Qt::CaseInsensitive) == 0)
            return &w;
    // An unknown name gives nullptr, which CatalogueOf and IsIgnoredID turn into an empty result.
    return nullptr;
}

// Every entry lookup goes through this method, so the case-insensitive name match applies to them
// all.
std::span<const TCatalogueEntry> CatalogueOf(const QString& windowName) {
    const TCatalogueWindow* w = CatalogueWindow(windowName);
    // An unknown window gives a default-constructed, empty span, so callers iterate nothing and
    // searches end at once.
    return w ? w->Entries : std::span<const TCatalogueEntry>();
}

// Binary search over the window's entries, which is correct only while each entry array stays
// sorted by ID.
const TCatalogueEntry* CatalogueEntry(const QString& windowName, int id) {
    const auto entries = CatalogueOf(windowName);
    // lower_bound returns the first entry whose ID is not below id. For example, F_TP with id 10
    // lands on the entry with ID 12.
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const TCatalogueEntry& e, int key) { return e.ID < key; });
    // The found entry can still hold a larger ID (12 in the F_TP example), so its ID is checked.
    // An empty span makes begin equal end, which also gives nullptr.
    return it != entries.end() && it->ID == id ? &*it : nullptr;
}

// Resolves the window and the ID in one call, by way of CatalogueEntry.
QString DesignedText(const QString& windowName, int id) {
    const TCatalogueEntry* e = CatalogueEntry(windowName, id);
    // A missing ID gives a default-constructed, null QString, which callers can tell apart from an
    // empty designed text through isNull. Present texts are decoded from UTF-8, so "FRANÇAIS"
    // keeps its Ç.
    return e ? QString::fromUtf8(e->DesignedText) : QString();
}

// Only f_main has ignored IDs; the other windows were given an empty span, so they, and any
// unknown window, always give false.
bool IsIgnoredID(const QString& windowName, int id) {
    const TCatalogueWindow* w = CatalogueWindow(windowName);
    // binary_search needs IgnoredIDs in ascending order, as MainIgnored keeps them.
    return w && std::binary_search(w->IgnoredIDs.begin(), w->IgnoredIDs.end(), id);
}

QStringList TextLines(const QString& text) {
    // QString::split on an empty text returns one empty string. Returning early keeps an empty
    // designed text, such as SAT ID 26, from becoming a list with one blank item.
    if (text.isEmpty())
        return {};
    // Built once because of static; "\r\n" comes first in the alternation so that CR LF counts as
    // one break, rather than a CR and then an LF with an empty item between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Empty parts are kept: "A\r\n\r\nB" gives three items, and a trailing break gives a trailing
    // empty item. "NO\r\nYES" gives ["NO", "YES"].
    return text.split(lineBreak);
}

// The inverse of TextLines for a non-empty list, for example ["TV", "RADIO"] becomes
// "TV\r\nRADIO". An empty list gives "", and so does a list holding one empty string, and
// TextLines turns that "" back into no items.
QString JoinLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}
