// LangConst: the current text of a localized constant, looked up in memory.
#pragma once

#include <QString>

// The current text of the constant `name` (the built-in text until a language switch
// sets another). A name the table does not hold gives the name itself.
QString LangConst(const QString& name);

// The language switch sets the current texts: the translation's text, or the built-in
// one when `text` is null.
void SetLangConst(int index, const QString& text);
void ResetLangConsts();

int LangConstIndex(const QString& name); // -1 when unknown
QString LangConstName(int index);
QString LangConstBuiltIn(int index);
