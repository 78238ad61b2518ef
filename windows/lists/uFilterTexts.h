// The texts of the lists' filter facilities (the column drop-downs and the custom filter
// dialog). Each has the name of its localized constant; until the language switch sets
// them from the constants, they are the program's own English texts.
#pragma once

#include <QString>
#include <QStringList>

// The 53 constant names, in the order in which the language switch applies them.
const QStringList& FilterTextNames();

// The current text of a filter constant (our own default until set).
QString FilterText(const QString& name);
void SetFilterText(const QString& name, const QString& text);
// Back to the program's own defaults.
void ResetFilterTexts();
// Takes every filter text from LangConst, as after a change of language.
void ApplyFilterConstants();
