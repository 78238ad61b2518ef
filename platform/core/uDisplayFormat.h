// Display formats of numeric fields and list columns, such as "0 MHz" or "0.0 °": the
// text before the run of digit placeholders ("0", "#", "." and ","), the number, then
// the text after the run.
#pragma once

#include <QString>

struct TDisplayFormatParts {
    QString Prefix, Suffix;
};

// "0 MHz" gives prefix "" and suffix " MHz"; a format without placeholders is all prefix.
TDisplayFormatParts SplitDisplayFormat(const QString& format);

// "0 MHz" and 9750 give "9750 MHz"; an empty format gives the number alone.
QString FormatWithDisplayFormat(int value, const QString& format);
