/*
 * Converts a coded field's built-in editor items from UTF-8 into a QStringList.
 */
#include "uCodedFieldItems.h"

QStringList CodedFieldItems(const TCodedField& field) {
    QStringList items;
    for (const char* item : field.EditorItems)
        items << QString::fromUtf8(item);
    return items;
}
