/*
 * Holds the current text of every localized constant in memory, for the language switch to set and
 * the program to read by name. One table, built on first use from LangConstDefAt, maps each name
 * to its index and keeps one current text per index, starting with the built-in texts. Lookup by
 * name is case-sensitive here, unlike in the translation file.
 */
#include "uLangConsts.h"

#include "uLangConstTable.h"

#include <QHash>
#include <vector>

namespace {

struct TTable {
    QHash<QString, int> Index;
    std::vector<QString> Current;
    TTable() {
        Current.reserve(AllLangConstCount);
        for (int i = 0; i < AllLangConstCount; ++i) {
            Index.insert(QString::fromUtf8(LangConstDefAt(i).Name), i);
            Current.push_back(QString::fromUtf8(LangConstDefAt(i).BuiltIn));
        }
    }
};

TTable& Table() {
    static TTable table;
    return table;
}

} // namespace

QString LangConst(const QString& name) {
    TTable& t = Table();
    auto it = t.Index.constFind(name);
    return it == t.Index.constEnd() ? name : t.Current[size_t(*it)];
}

void SetLangConst(int index, const QString& text) {
    if (index < 0 || index >= AllLangConstCount)
        return;
    // A null text restores the built-in one; an empty but non-null text is stored as empty.
    Table().Current[size_t(index)] = text.isNull() ? LangConstBuiltIn(index) : text;
}

void ResetLangConsts() {
    for (int i = 0; i < AllLangConstCount; ++i)
        SetLangConst(i, QString());
}

int LangConstIndex(const QString& name) {
    return Table().Index.value(name, -1);
}

QString LangConstName(int index) {
    return index >= 0 && index < AllLangConstCount ? QString::fromUtf8(LangConstDefAt(index).Name)
                                                   : QString();
}

QString LangConstBuiltIn(int index) {
    return index >= 0 && index < AllLangConstCount
               ? QString::fromUtf8(LangConstDefAt(index).BuiltIn)
               : QString();
}
