/*
 * Supplies the record editors' shared name field, the LNB and satellite name lists and the window
 * captions. A name field keeps the text it loaded, so an unchanged name passes the check at once
 * and is never written back, leaving its stored bytes as they were.
 */
#include "uEditorCommon.h"

#include "uCodePage.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"

TNameField::TNameField(QWidget* parent, const QString& objectName) : QLineEdit(parent) {
    setObjectName(objectName);
}

void TNameField::Load(const TName16& name) {
    LoadedText = NameBytesToText(Name16ToStr(name));
    setText(LoadedText);
}

// Only the first 15 characters are checked: they pass when turning them into name bytes and back
// gives the same text.
bool TNameField::CheckStorable() {
    if (text() == LoadedText)
        return true;
    const QString stored = text().left(15);
    if (NameBytesToText(TextToNameBytes(stored)) == stored)
        return true;
    ShowErrorMessage(QLatin1Char('\'') + text() +
                     QStringLiteral("' holds characters that the meter's names cannot hold"));
    setFocus();
    return false;
}

void TNameField::Store(TName16& name) const {
    if (text() == LoadedText)
        return;
    StrToName16(TextToNameBytes(text()), name);
}

QStringList LNBNames() {
    QStringList names;
    for (unsigned i = 0; i < LNBCount; ++i)
        names << NameBytesToText(Name16ToStr(LNBList[i].Descr));
    return names;
}

QStringList SatelliteNames() {
    QStringList names;
    for (unsigned i = 0; i < SATCount; ++i)
        names << NameBytesToText(Name16ToStr(SATList[i].Descr));
    return names;
}

// The index counts from 0 and the caption from 1: index 4 gives the translated caption followed by
// " (5)".
QString RecordCaption(const char* captionConst, int index) {
    return LangConst(QString::fromLatin1(captionConst)) + QStringLiteral(" (") +
           QString::number(index + 1) + QLatin1Char(')');
}
