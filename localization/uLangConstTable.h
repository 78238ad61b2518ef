// The localized constants: name and built-in text of every text the program composes
// while it runs. Generated once from the table of constants; keep the order (the filter
// constants are applied in this order by the language-changed handler).
#pragma once

struct TLangConstDef {
    const char* Name;
    const char* BuiltIn; // UTF-8
};

inline constexpr TLangConstDef LangConstDefs[] = {
    {"Caption", "DVB-S2 HD PC Software -"},
    {"SaveChanges", "Do you want to save changes?"},
    {"YES", "YES"},
    {"NO", "NO"},
    {"TV", "TV"},
    {"RADIO", "RADIO"},
    {"DelSat1", "Do you want to delete the Satelitte?"},
    {"DelSat2", "All Transponders and Channels will be deleted."},
    {"DelTP1", "Do you want to delete the TP?"},
    {"DelTP2", "All Channels will be deleted."},
    {"DelChan1", "Do you want to delete the selected channel(s)?"},
    {"LNBCaption", "LNB Details"},
    {"SATCaption", "Satellite Details"},
    {"TPCaption", "TP Details"},
    {"ChannelCaption", "Channel Details"},
    {"SFilterBoolOperatorAnd", "AND"},
    {"SFilterBoolOperatorOr", "OR"},
    {"SFilterBoolOperatorNotAnd", "NOT AND"},
    {"SFilterBoolOperatorNotOr", "NOT OR"},
    {"SFilterRootButtonCaption", "Filter"},
    {"SFilterAddCondition", "Add Condition"},
    {"SFilterDialogSingleCharacter", "to represent any single character"},
    {"SFilterDialogCharactersSeries", "to represent any series of characters"},
    {"SFilterDialogUse", "Use"},
    {"SFilterAddGroup", "Add Group"},
    {"SFilterRemoveRow", "Remove Row"},
    {"SFilterClearAll", "Clear All"},
    {"SFilterFooterAddCondition", "press the button to add a new condition"},
    {"SFilterGroupCaption", "applies to the following conditions"},
    {"SFilterRootGroupCaption", "<root>"},
    {"SFilterControlNullString", "<empty>"},
    {"SFilterErrorBuilding", "Can't build filter from source"},
    {"SFilterDialogCaption", "Custom Filter"},
    {"SFilterDialogInvalidValue", "Invalid value"},
    {"SFilterDialogOperationAnd", "AND"},
    {"SFilterDialogOperationOr", "OR"},
    {"SFilterDialogRows", "Show rows where:"},
    {"SFilterControlDialogCaption", "Filter builder"},
    {"SFilterControlDialogNewFile", "untitled.flt"},
    {"SFilterControlDialogOpenDialogCaption", "Open an existing filter"},
    {"SFilterControlDialogSaveDialogCaption", "Save the active filter to file"},
    {"SFilterControlDialogActionSaveCaption", "Save As..."},
    {"SFilterControlDialogActionSaveHint", "Save As|Saves the active filter with a new name"},
    {"SFilterControlDialogActionOpenCaption", "Open..."},
    {"SFilterControlDialogActionOpenHint", "Open|Opens an existing filter"},
    {"SFilterControlDialogActionApplyCaption", "Apply"},
    {"SFilterControlDialogActionOkCaption", "OK"},
    {"SFilterControlDialogActionCancelCaption", "Cancel"},
    {"SFilterControlDialogFileExt", "flt"},
    {"SFilterControlDialogFileFilter", "Filters (*.flt)|*.flt"},
    {"SFilterBoxAllCaption", "(All)"},
    {"SFilterBoxCustomCaption", "(Custom...)"},
    {"SFilterBoxBlanksCaption", "(Blanks)"},
    {"SFilterBoxNonBlanksCaption", "(NonBlanks)"},
    {"SFilterOperatorEqual", "equals"},
    {"SFilterOperatorNotEqual", "does not equal"},
    {"SFilterOperatorLess", "is less than"},
    {"SFilterOperatorLessEqual", "is less than or equal to"},
    {"SFilterOperatorGreater", "is greater than"},
    {"SFilterOperatorGreaterEqual", "is greater than or equal to"},
    {"SFilterOperatorLike", "like"},
    {"SFilterOperatorNotLike", "not like"},
    {"SFilterOperatorBetween", "between"},
    {"SFilterOperatorNotBetween", "not between"},
    {"SFilterOperatorInList", "in"},
    {"SFilterOperatorNotInList", "not in"},
    {"SFilterOperatorIsNull", "boş"},
    {"SFilterOperatorIsNotNull", "boş değil"},
};

inline constexpr int LangConstCount = 68;
inline constexpr int FirstFilterConst = 15;

// The texts of the features added since: looked up, translated and checked like the
// constants above, numbered after them. Keep the order (translation templates follow it).
inline constexpr TLangConstDef ExtraLangConstDefs[] = {
    // The command history and the backups.
    {"UndoCaption", "Undo"},
    {"RedoCaption", "Redo"},
    {"UndoHint", "Undo: %1"},
    {"RedoHint", "Redo: %1"},
    {"NothingToUndo", "Nothing to undo"},
    {"NothingToRedo", "Nothing to redo"},
    {"HistoryGroup", "Edit"},
    {"StepInsertSatellite", "insert satellite %1"},
    {"StepInsertTP", "insert transponder %1"},
    {"StepInsertChannel", "insert channel %1"},
    {"StepEditLNB", "edit LNB %1"},
    {"StepEditSatellite", "edit satellite %1"},
    {"StepEditTP", "edit transponder %1"},
    {"StepEditChannel", "edit channel %1"},
    {"StepMoveLNB", "edit LNB %1 and move it to %2"},
    {"StepMoveSatellite", "edit satellite %1 and move it to %2"},
    {"StepMoveTP", "edit transponder %1 and move it to %2"},
    {"StepMoveChannel", "edit channel %1 and move it to %2"},
    {"StepDeleteSatellite", "delete satellite %1 with %2 transponders and %3 channels"},
    {"StepDeleteTP", "delete transponder %1 with %2 channels"},
    {"StepDeleteChannel", "delete channel %1"},
    {"StepDeleteChannels", "delete %1 channels"},
    {"StepSettings", "change the device settings"},
    {"BackupFailed", "%1 was not replaced: its previous content could not be backed up (%2). "
                     "The database is saved in the working copy %3."},
    // Features added after the command history: append below, one block per feature.
    // Why a transponder list was refused (%1, %2, %3: line, column, details).
    {"ImportTooLarge", "The transponder list is larger than %1 MB."},
    {"ImportNotWellFormed", "The transponder list is not well-formed XML (line %1, column %2): %3"},
    {"ImportWrongRoot",
     "The XML file is not a satellites.xml list: its root element is <%1>, not <satellites>."},
    {"ImportNoSatellites", "The transponder list holds no satellite and no transponder."},
    {"ImportBadPosition", "The satellite in line %1 of the list has no usable position: \"%2\"."},
    {"ImportMissingSection", "The file is not a satellite .ini list: %1 is missing."},
    {"ImportNotText", "The transponder list is not a text file: it holds zero bytes."},
    {"ImportBadLine", "The file is not a dvbv5 channel file: line %1 is neither a [section], a "
                      "comment nor KEY = VALUE within a section."},
    // Refusals of the editors, the file dialogs' questions and the workbook's sheet names.
    {"ChooseTP", "Choose a transponder for the channel."},
    {"SatHasNoTPs", "The chosen satellite has no transponders: choose a satellite and a "
                    "transponder for the channel."},
    {"NotAnInteger", "'%1' is not a valid integer value"},
    {"NameNotStorable", "'%1' holds characters that the meter's names cannot hold"},
    {"ReplaceFile", "%1 already exists.\r\nDo you want to replace it?"},
    {"FolderMissing", "The folder %1 does not exist.\r\nChoose an existing folder."},
    {"ChannelSheet", "Channel List"},
    {"TPSheet", "TP List"},
    {"SatelliteSheet", "Satellite List"},
    {"LNBSheet", "LNB List"},
    // Transponder lists in the main window: the ribbon group, its file dialogs, the
    // preview of an import, the notes of an export and the step of the history.
    {"ListGroup", "TP lists"},
    {"ImportButton", "Import"},
    {"ImportHint", "Import a transponder list (satellites.xml, satellite .ini, dvbv5)"},
    {"ExportSatXmlButton", "Export satellites.xml"},
    {"ExportSatXmlHint", "Write the satellites and transponders as a satellites.xml list"},
    {"ImportTitle", "Import Transponder List"},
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
    {"ImportRemoveMissing", "Remove transponders the list no longer has"},
    {"ImportCancel", "Cancel"},
    {"StepImport", "import %1"},
    {"SatXmlNoteOrphanTP",
     "transponder %1 belongs to satellite %2, which is not in the table: left out"},
    {"SatXmlNoteAbove180",
     "satellite %1: its position is above 180.0 degrees; left out with its %2 transponder(s)"},
    {"SatXmlNoteSameOrbit",
     "satellite %1 has the position of satellite %2: an import adds its transponders to that one"},
    {"SatXmlNoteNoPolarity", "transponder %1: polarity %2 has no code in the list; left out"},
};
inline constexpr int ExtraLangConstCount = int(sizeof(ExtraLangConstDefs) / sizeof(TLangConstDef));
inline constexpr int AllLangConstCount = LangConstCount + ExtraLangConstCount;

// The definition of constant `index` (0 to AllLangConstCount - 1).
constexpr const TLangConstDef& LangConstDefAt(int index) {
    return index < LangConstCount ? LangConstDefs[index]
                                  : ExtraLangConstDefs[index - LangConstCount];
}
inline constexpr int FilterConstEnd = 68; // the filter texts are FirstFilterConst to here
