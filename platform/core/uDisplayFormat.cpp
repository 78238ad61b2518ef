/*
 * Splits a display format into the text before and after its first run of 0, #, '.' and ',' and
 * puts a plain decimal number in place of that run; e.g. "Ch 00 x" with 5 gives "Ch 5 x".
 */
#include "uDisplayFormat.h"

TDisplayFormatParts SplitDisplayFormat(const QString& format) {
    auto isPlaceholder = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    qsizetype first = 0;
    while (first < format.size() && !isPlaceholder(format[first]))
        ++first;
    qsizetype last = first;
    while (last < format.size() && isPlaceholder(format[last]))
        ++last;
    return {format.left(first), format.mid(last)};
}

QString FormatWithDisplayFormat(int value, const QString& format) {
    const TDisplayFormatParts parts = SplitDisplayFormat(format);
    return parts.Prefix + QString::number(value) + parts.Suffix;
}
