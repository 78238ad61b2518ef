/*
 * Holds the name field the editors share, the name lists for their satellite and LNB lists, and
 * the numbered caption.
 */
#include "uEditorCommon.h"

#include "uCodePage.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"

#include <algorithm>

TNameField::TNameField(QWidget* parent, const QString& objectName) : QLineEdit(parent) {
    setObjectName(objectName);
    setMaxLength(NameLength);
    // A loaded name longer than the meter takes from the keyboard is shown whole; the
    // first edit brings it to the length that is stored, where the user sees it.
    connect(this, &QLineEdit::textEdited, this, [this] { setMaxLength(NameLength); });
}

// Remembers the text as shown so that an unedited name can be recognised, and widens the limit so
// that a longer loaded name is not cut.
void TNameField::Load(const TName16& name) {
    LoadedText = NameBytesToText(Name16ToStr(name));
    setMaxLength(std::max(NameLength, int(LoadedText.size())));
    setText(LoadedText);
}

bool TNameField::CheckStorable() {
    // An unedited name is stored as its original bytes, so it need not fit.
    if (text() == LoadedText)
        return true;
    // Only the first 15 characters are stored; they must come back unchanged from the round trip
    // to name bytes.
    const QString stored = text().left(15);
    if (NameBytesToText(TextToNameBytes(stored)) == stored)
        return true;
    ShowErrorMessage(LangConst(QStringLiteral("NameNotStorable")).arg(text()));
    setFocus();
    return false;
}

void TNameField::Store(TName16& name) const {
    // Leaves the record's bytes untouched when the text is as loaded.
    if (text() == LoadedText)
        return;
    StrToName16(TextToNameBytes(text()), name);
}

QStringList LNBNames(const TDatabase& db) {
    QStringList names;
    for (unsigned i = 0; i < db.LNBCount; ++i)
        names << NameBytesToText(Name16ToStr(db.LNBList[i].Descr));
    return names;
}

QStringList SatelliteNames(const TDatabase& db) {
    QStringList names;
    for (unsigned i = 0; i < db.SATCount; ++i)
        names << NameBytesToText(Name16ToStr(db.SATList[i].Descr));
    return names;
}

QString RecordCaption(const char* captionConst, int index) {
    return LangConst(QString::fromLatin1(captionConst)) + QStringLiteral(" (") +
           QString::number(index + 1) + QLatin1Char(')');
}
