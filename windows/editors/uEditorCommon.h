// What the four record editors share: the name field and the caption with the record's
// number. An editor's OK hands its record to the document (uDocument.h), which writes
// the table and tells the main window what to refresh.
#pragma once

#include "uDatabase.h"
#include "uListCells.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

// A text field for a 16-byte name, shown through the code page of the user's language.
// A name the user did not edit keeps its bytes exactly, also a 16-byte name without a
// closing zero or bytes after the first zero; the user types at most 15 characters, one
// byte each.
class TNameField : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int NameLength = 15;
    TNameField(QWidget* parent, const QString& objectName);
    void Load(const TName16& name);
    // False, after telling the user in the error box, when the stored part of an edited
    // name holds a character the code page cannot hold (it would be stored as '?').
    bool CheckStorable();
    void Store(TName16& name) const;

private:
    QString LoadedText;
};

// The names of the used LNBs and satellites in table order, for the editors' lists.
QStringList LNBNames(const TDatabase& db);
QStringList SatelliteNames(const TDatabase& db);

// LangConst(captionConst) + " (" + number + ")", the number counted from 1.
QString RecordCaption(const char* captionConst, int index);
