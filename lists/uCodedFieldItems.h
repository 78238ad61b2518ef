// The built-in items of an editor's fixed list, from the coded-field table.
#pragma once

#include "uCodedFields.h"

#include <QStringList>

QStringList CodedFieldItems(const TCodedField& field);
inline QStringList CodedFieldItems(TCodedFieldId id) {
    return CodedFieldItems(CodedField(id));
}
