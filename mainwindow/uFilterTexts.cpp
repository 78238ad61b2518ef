/*
 * Keeps the texts of the filter controls by name. A text set through SetFilterText wins;
 * ApplyFilterConstants sets one for every known name from the language constants. Otherwise the
 * built-in default in Defaults is used, and an unknown name comes back as itself. The set texts
 * live in one function-local hash shared by all callers. ResetFilterTexts empties it, so every
 * text falls back to its default until it is set again.
 */
#include "uFilterTexts.h"

#include "uLangConsts.h"

#include <QHash>

namespace {

// One built-in text: its constant name and its default text, both static literals.
struct TDefault {
    const char* Name;
    const char* Text;
};

// Our own texts before the first change of language (the toolkit's defaults).
constexpr TDefault Defaults[] = {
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
    {"SFilterOperatorIsNull", "is blank"},
    {"SFilterOperatorIsNotNull", "is not blank"},
};

// The texts set by name; a function-local static, created on first use and empty until a text is
// set.
QHash<QString, QString>& Current() {
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

const QStringList& FilterTextNames() {
    // Built once on the first call, in the order of Defaults; later calls give the same list.
    static const QStringList names = [] {
        QStringList n;
        for (const TDefault& d : Defaults)
            n << QString::fromLatin1(d.Name);
        return n;
    }();
    return names;
}

// Lookup order is the set text first, then a linear search of Defaults, then the name itself; e.g.
// "SFilterAddGroup" with nothing set gives "Add Group", and "Foo" gives "Foo".
QString FilterText(const QString& name) {
    auto found = Current().constFind(name);
    if (found != Current().constEnd())
        return found.value();
    for (const TDefault& d : Defaults)
        if (name == QLatin1String(d.Name))
            return QString::fromUtf8(d.Text);
    return name;
}

void SetFilterText(const QString& name, const QString& text) {
    // Replaces any earlier text of the same name; a name outside Defaults is accepted too and is
    // then found by FilterText.
    Current()[name] = text;
}

void ResetFilterTexts() {
    Current().clear();
}

void ApplyFilterConstants() {
    // Sets every known name to the language constant of the same name, so after this FilterText no
    // longer reaches Defaults for them.
    for (const QString& name : FilterTextNames())
        SetFilterText(name, LangConst(name));
}
