// The localized constants: name and built-in text of every text the program composes
// while it runs. Generated once from the table of constants; keep the order (the filter
// constants are applied in this order by the language-changed handler).
#pragma once

#include "uCheckTexts.h"
#include "uCompareTexts.h"
#include "uDialogTexts.h"
#include "uEditorTexts.h"
#include "uExportTexts.h"
#include "uHistoryTexts.h"
#include "uLangConstDef.h"
#include "uListImportTexts.h"
#include "uMainWindowTexts.h"
#include "uSiteTexts.h"

#include <span>

// Each constant's index is its position in this array. SetLangConst, the language switch and the
// checker address constants by index, so inserting or moving an entry shifts every later index,
// including the filter texts and all feature texts numbered after this table.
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

// Must equal the number of entries of LangConstDefs, 68 now. LangConstDefAt treats every index
// from this value on as a feature text, so a different value would hide constants or reach past
// the array.
inline constexpr int LangConstCount = 68;
// Index of SFilterBoolOperatorAnd. The 15 entries before it (captions, questions, TV and RADIO)
// are not filter texts.
inline constexpr int FirstFilterConst = 15;

// The texts of the features added since, each feature's in a table of its own
// (localization/texts/): looked up, translated and checked like the constants above and
// numbered after them, table by table in this order.
struct TFeatureTexts {
    const char* Feature;
    std::span<const TLangConstDef> Texts;
};
// The order of this array fixes the numbering: History's texts start at index LangConstCount,
// ListImport's follow, and so on. Appending a table keeps every earlier index; inserting one
// shifts all later ones.
inline constexpr TFeatureTexts FeatureTextTables[] = {
    {"History", HistoryTextTable},
    {"ListImport", ListImportTextTable},
    {"Editors", EditorsTextTable},
    {"Export", ExportTextTable},
    {"Check", CheckTextTable},
    {"Compare", CompareTextTable},
    {"MainWindow", MainWindowTextTable},
    {"Dialogs", DialogTextTable},
    {"Sites", SiteTextTable},
};

// Sums the feature tables' sizes at compile time, so ExtraLangConstCount follows any change to
// them without a number being edited.
constexpr int CountFeatureTexts() {
    int n = 0;
    for (const TFeatureTexts& table : FeatureTextTables)
        n += int(table.Texts.size());
    return n;
}
inline constexpr int ExtraLangConstCount = CountFeatureTexts();
inline constexpr int AllLangConstCount = LangConstCount + ExtraLangConstCount;

// The definition of constant `index` (0 to AllLangConstCount - 1).
constexpr const TLangConstDef& LangConstDefAt(int index) {
    // Indices below 68 are taken directly from LangConstDefs.
    if (index < LangConstCount)
        return LangConstDefs[index];
    // From here the index counts within the feature texts; each table's size is subtracted until
    // the index falls inside one. Example: were History to hold 10 texts, index 80 gives 12, then
    // 12 minus 10 gives 2, the third text of ListImport.
    index -= LangConstCount;
    for (const TFeatureTexts& table : FeatureTextTables) {
        if (index < int(table.Texts.size()))
            return table.Texts[size_t(index)];
        index -= int(table.Texts.size());
    }
    return LangConstDefs[0]; // not reached for an index below AllLangConstCount
}
// One past the last filter text: the filter texts are indices 15 to 67, 53 of them, running to the
// end of LangConstDefs.
inline constexpr int FilterConstEnd = 68; // the filter texts are FirstFilterConst to here
