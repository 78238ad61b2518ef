// The translatable texts of bringing transponder and channel lists in: the readers' refusals, the
// preview, the counts and notes: one table of this feature's own, joined with the others in
// uLangConstTable.h. Append new texts of this feature here.
#pragma once

#include "uLangConstDef.h"

inline constexpr TLangConstDef ListImportTextTable[] = {
    // Why a transponder list was refused (%1, %2, %3: line, column, details).
    {"ImportTooLarge", "The list is larger than %1 MB."},
    {"ImportNotWellFormed", "The list is not well-formed XML (line %1, column %2): %3"},
    {"ImportWrongRoot",
     "The XML file is not a satellites.xml list: its root element is <%1>, not <satellites>."},
    {"ImportNoSatellites", "The list holds no satellite and no transponder."},
    {"ImportBadPosition", "The satellite in line %1 of the list has no usable position: \"%2\"."},
    {"ImportMissingSection", "The file is not a satellite .ini list: %1 is missing."},
    {"ImportNotText", "The list is not a text file: it holds zero bytes."},
    {"ImportBadLine", "The file is not a dvbv5 channel file: line %1 is neither a [section], a "
                      "comment nor KEY = VALUE within a section."},
    // Transponder lists in the main window: the ribbon group, its file dialogs, the
    // preview of an import, the notes of an export and the step of the history.
    {"ListGroup", "TP lists"},
    {"ImportButton", "Import"},
    {"ImportHint", "Import a transponder or channel list (satellites.xml, satellite .ini, dvbv5, "
                   "lamedb, channels.conf, Neutrino services.xml)"},
    {"ExportSatXmlButton", "Export satellites.xml"},
    {"ExportSatXmlHint", "Write the satellites and transponders as a satellites.xml list"},
    {"ImportTitle", "Import Transponder or Channel List"},
    {"ImportFilter",
     "satellites.xml|*.xml|Satellite .ini|*.ini|dvbv5 channel files|*.conf;*.dvbv5;*.*"},
    {"ExportSatXmlTitle", "Export satellites.xml"},
    {"ExportSatXmlFilter", "satellites.xml|*.xml"},
    {"ExportSatXmlNotes", "%1 is written without what a satellites.xml list cannot hold:"},
    {"ExportSatXmlMoreNotes", "... and %1 more"},
    {"ImportCaption", "Import %1"},
    {"ImportColSatellite", "Satellite"},
    {"ImportColPosition", "Position"},
    {"ImportColGoesTo", "Goes to"},
    {"ImportColAdded", "Added"},
    {"ImportColUpdated", "Updated"},
    {"ImportColUnchanged", "Unchanged"},
    {"ImportColRemoved", "Removed"},
    {"ImportColSkipped", "Skipped"},
    {"ImportTarget", "Target satellite"},
    {"ImportNew", "new"},
    {"ImportNoRoom", "no room"},
    {"ImportNoTarget", "no target"},
    {"ImportTotal", "Total"},
    {"ImportSatelliteTotals", "Satellites: %1 new, %2 matched, %3 skipped"},
    {"ImportRemoveMissing", "Remove transponders and channels the list no longer has"},
    {"ImportCancel", "Cancel"},
    {"StepImport", "import %1"},
    {"SatXmlNoteOrphanTP",
     "transponder %1 belongs to satellite %2, which is not in the table: left out"},
    {"SatXmlNoteAbove180",
     "satellite %1: its position is above 180.0 degrees; left out with its %2 transponder(s)"},
    {"SatXmlNoteSameOrbit",
     "satellite %1 has the position of satellite %2: an import adds its transponders to that one"},
    {"SatXmlNoteNoPolarity", "transponder %1: polarity %2 has no code in the list; left out"},
    {"CheckTextDanglingLNB", "refers to LNB %1, but the LNB List has %2"},
    {"CheckTextDanglingSatellite", "refers to satellite %1, but the Satellite List has %2"},
    {"CheckTextDanglingTP", "refers to TP %1, but the TP List has %2"},
    {"CheckTextCodeWithoutText", "the %1 value %2 is not one the meter knows"},
    {"CheckTextOrbitAbove", "Orbit %1 is above %2"},
    {"CheckTextSameTransponderFrequency", "same satellite %1, polarity %2 and frequency %3 MHz"},
    {"CheckTextSameTransponderRange",
     "same satellite %1 and polarity %2, frequencies %3 to %4 MHz"},
    {"CheckTextSameChannel", "same TP %1 and SID %2"},
    {"CheckTextSameOrbit", "same orbital position %1 %2"},
    {"CheckTextFrequencyOutsideLNB", "Frequency %1 MHz is outside %2 to %3 MHz of LNB %4"},
    {"CheckTextSymbolRateOutside", "SymbolRate %1 is outside %2 to %3"},
    {"CheckTextFrequencyZero", "Frequency is 0"},
    {"CheckTextNoTransponder", "no transponder refers to it"},
    {"CheckTextNoChannel", "no channel refers to it"},
    {"CheckTextEmptyName", "the name is empty"},
    {"CheckTextTVWithoutPIDs", "TV channel with video, audio and PCR PID 0"},
    {"CheckTextFixChannelDuplicate", "channel %1 deleted: same TP %2 and SID %3 as channel %4"},
    {"CheckTextFixTransponderMergedOne",
     "transponder %1 deleted, its %2 channel moved to transponder %3"},
    {"CheckTextFixTransponderMergedMany",
     "transponder %1 deleted, its %2 channels moved to transponder %3"},
    {"CheckTextFixSatelliteLNB0", "satellite %1: LNB %2 replaced by LNB 1"},
    {"CheckTextFixTransponderDeletedOne",
     "transponder %1 deleted with its %2 channel: it refers to satellite %3, but the "
     "Satellite List has %4"},
    {"CheckTextFixTransponderDeletedMany",
     "transponder %1 deleted with its %2 channels: it refers to satellite %3, but the "
     "Satellite List has %4"},
    {"CheckTextFixChannelDangling",
     "channel %1 deleted: it refers to TP %2, but the TP List has %3"},
    // Hostile and odd transponder lists: what the readers refuse beyond the XML itself,
    // what the XML parser found said in the program's words, the import preview's OK.
    {"ImportUnknownEncoding",
     "The transponder list is written in an encoding this program does not know: \"%1\"."},
    {"ImportNotInEncoding",
     "The transponder list holds bytes that are not %3 text (line %1, column %2)."},
    {"ImportXmlDeclarations",
     "The transponder list declares its own entities or attribute defaults (line %1); "
     "receivers' lists have none, and such a list is not read."},
    {"ImportTooManyAttributes",
     "A tag in line %1 of the transponder list has more than %2 attributes; such a list is "
     "not read."},
    {"PreviewOk", "OK"},
    {"XmlNoElement", "the file holds no element at all"},
    {"XmlAfterEnd", "there is more after the end of the <satellites> element"},
    {"XmlEndTagMismatch", "an end tag closes another element than the one that is open"},
    {"XmlNotClosed", "an element is not closed"},
    {"XmlTagBroken", "a tag is broken (a name is missing, or \"<\" or \">\" is not where it "
                     "belongs)"},
    {"XmlReference", "an \"&\" that begins no known reference (write a lone \"&\" as &amp;)"},
    {"XmlAttribute", "an attribute is not written as name=\"value\""},
    {"XmlAttributeTwice", "an attribute appears twice in one tag"},
    {"XmlCharacter", "a character XML does not allow, or bytes that are not in the file's "
                     "encoding"},
    {"XmlComment", "a comment is not closed, or holds \"--\""},
    {"XmlDeclaration", "the XML declaration at the start of the file is broken"},
    {"XmlOther", "the XML is broken (the parser's finding %1)"},
    // Import of receivers' channel lists, and the preview's target and details.
    {"ImportNewSatellite", "new satellite"},
    {"ImportNoPosition", "no usable position: \"%1\""},
    {"ImportUnknownFormat", "The file is none of the lists the program reads: a satellites.xml, "
                            "satellite .ini or dvbv5 transponder list, an Enigma2 lamedb, a "
                            "channels.conf, a Neutrino services.xml or a dvbv5 channel file."},
    {"ImportLegend", "Numbers: transponders / channels"},
    {"ImportKeepNames", "Keep the names of matched channels"},
    {"ImportSelectAll", "Select all"},
    {"ImportSelectNone", "Select none"},
    {"ImportChangeAdded", "added"},
    {"ImportChangeUpdated", "updated, was %1"},
    {"ImportChangeRemoved", "removed; channels on it: %1"},
    {"ImportRemovedChannels", "Transponders removed: %1; the channels on them go too: %2"},
    {"ImportSkippedServices", "Skipped services: %1"},
    {"ImportSkippedService", "%1 (SID %2, %3): %4"},
    {"ImportSkipNoSid", "SID 0"},
    {"ImportSkipNotTvOrRadio", "neither TV nor radio"},
    {"ImportSkipHevc", "HEVC video, which the meter cannot show"},
    {"ImportSkipNoTransponder", "its transponder was skipped"},
    {"ImportSkipDuplicate", "same transponder and SID as an earlier service"},
    {"ImportSkipTableFull", "the channel table is full"},
    {"ImportFilterAll", "All receiver lists|*.xml;*.ini;*.conf;*.dvbv5;lamedb*;*"},
    {"ImportFilterChannels",
     "Enigma2 lamedb|lamedb*|channels.conf|*.conf|Neutrino services.xml|*.xml"},
    // The import's count of the list entries that went with an earlier entry.
    {"ImportMerged", "Transponders merged with an earlier entry of the list: %1"},
    // PIDs above 13 bits in a channel list, each taken as absent.
    {"ImportPidsOutOfRange", "PIDs out of range taken as absent: %1"},
    // Refusals that say what the list is and why, not a fault it does not have.
    {"XmlTooDeep", "its elements are nested deeper than %1 levels, more than the program reads"},
    {"XmlTooLong",
     "a tag (an attribute in it) or a comment is longer than %1 MB, more than the program "
     "reads"},
    {"ImportXmlDeclarationsChannels",
     "The channel list declares its own entities or attribute defaults (line %1); "
     "receivers' lists have none, and such a list is not read."},
    {"ImportTooManyAttributesChannels",
     "A tag in line %1 of the channel list has more than %2 attributes; such a list is "
     "not read."},
    {"ImportLongFirstLine",
     "The program tells a list by its first %1 KB, which hold no whole line of this file: "
     "choose the list's format (the file type in the open dialog, --format with qm72tr-cli)."},
    // A list that declares a Latin encoding and holds UTF-8.
    {"ImportReadAsUtf8",
     "The list declares the encoding %1, but its text is UTF-8: it is read as UTF-8."},
    // The preview's rows of a transponder's channels, and the Removed cell of a
    // transponder list.
    {"ImportChangeUnchanged", "unchanged"},
    {"ImportChannelUpdated", "updated"},
    {"ImportChannelRemoved", "removed"},
    {"ImportRemovedPlusChannels", "%1 + %2"},
    {"ImportCountChannel1", "1 channel"},
    {"ImportCountChannels", "%1 channels"},
    // The import window: what the list would change in the database, record by record.
    {"ImportChangesHeader", "What %1 would change in this database"},
    {"ImportStatusNotInList", "not in the list"},
    {"ImportStatusNew", "new from the list"},
    {"ImportChangesSummary", "%1 changed, %2 new from the list, %3 not in the list"},
    {"ImportChangesNothing", "The list would change nothing in this database."},
    // A satellite's row in the import window: the counts that are not 0, in
    // "transponders: 1 new, 2 unchanged; channels: 1 changed, 1 not in the list".
    {"ImportNoteTransponders", "transponders: %1"},
    {"ImportNoteChannels", "channels: %1"},
    {"ImportNoteNew", "%1 new"},
    {"ImportNoteChanged", "%1 changed"},
    {"ImportNoteUnchanged", "%1 unchanged"},
    {"ImportNoteNotInList", "%1 not in the list"},
    {"ImportNoteSkipped", "%1 skipped"},
    // The buttons that check or uncheck every satellite of the list.
    {"ImportAllSatellites", "All satellites"},
    {"ImportNoSatellite", "No satellite"},
};
