/*
 * Keeps the filter texts in one process-wide hash keyed by constant name. A lookup takes the text
 * set there, else a built-in default for names in the filter constants' index range, else the name
 * itself. ApplyFilterConstants fills the hash from LangConst, and ResetFilterTexts empties it so
 * the defaults show again.
 */
#include "uFilterTexts.h"

#include "uLangConstTable.h"
#include "uLangConsts.h"

#include <QHash>

namespace {

// Our own texts before the first change of language: the constants' built-in texts,
// except where those do not read as English.
QString DefaultText(const QString& name) {
    if (name == QLatin1String("SFilterOperatorIsNull"))
        return QStringLiteral("is blank");
    if (name == QLatin1String("SFilterOperatorIsNotNull"))
        return QStringLiteral("is not blank");
    return LangConstBuiltIn(LangConstIndex(name));
}

QHash<QString, QString>& Current() {
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

const QStringList& FilterTextNames() {
    static const QStringList names = [] {
        QStringList n;
        for (int i = FirstFilterConst; i < FilterConstEnd; ++i)
            n << LangConstName(i);
        return n;
    }();
    return names;
}

QString FilterText(const QString& name) {
    auto found = Current().constFind(name);
    if (found != Current().constEnd())
        return found.value();
    // Only a name whose constant index lies in the filter range gets a default; any other unset
    // name comes back unchanged.
    if (const int index = LangConstIndex(name); index >= FirstFilterConst && index < FilterConstEnd)
        return DefaultText(name);
    return name;
}

void SetFilterText(const QString& name, const QString& text) {
    Current()[name] = text;
}

void ResetFilterTexts() {
    Current().clear();
}

void ApplyFilterConstants() {
    for (const QString& name : FilterTextNames())
        SetFilterText(name, LangConst(name));
}
