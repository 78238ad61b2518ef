#include "uLangConsts.h"

#include "uLangConstTable.h"

#include <QHash>
#include <vector>

namespace {

struct TTable {
    QHash<QString, int> Index;
    std::vector<QString> Current;
    TTable() {
        Current.reserve(LangConstCount);
        for (int i = 0; i < LangConstCount; ++i) {
            Index.insert(QString::fromUtf8(LangConstDefs[i].Name), i);
            Current.push_back(QString::fromUtf8(LangConstDefs[i].BuiltIn));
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
    if (index < 0 || index >= LangConstCount)
        return;
    Table().Current[size_t(index)] = text.isNull() ? LangConstBuiltIn(index) : text;
}

void ResetLangConsts() {
    for (int i = 0; i < LangConstCount; ++i)
        SetLangConst(i, QString());
}

int LangConstIndex(const QString& name) {
    return Table().Index.value(name, -1);
}

QString LangConstName(int index) {
    return index >= 0 && index < LangConstCount ? QString::fromUtf8(LangConstDefs[index].Name)
                                                : QString();
}

QString LangConstBuiltIn(int index) {
    return index >= 0 && index < LangConstCount ? QString::fromUtf8(LangConstDefs[index].BuiltIn)
                                                : QString();
}
