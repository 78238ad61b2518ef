// The localized constants: name and built-in text of every text the program composes
// while it runs. Generated once from the table of constants; keep the order (the filter
// constants are applied in this order by the language-changed handler). Constants added
// since come after the filter constants, each block at the end.
#pragma once

#include <iterator>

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
};

inline constexpr int LangConstCount = int(std::size(LangConstDefs));
// The texts of the filter facilities: FirstFilterConst to FilterConstEnd - 1.
inline constexpr int FirstFilterConst = 15;
inline constexpr int FilterConstEnd = 68;
