/*
 * Maps Windows language identifiers to ICU locale names, and to each language's name in its own
 * language, with the decimal identifier as the fallback name.
 */
#include "uLanguageNames.h"

#include <unicode/uloc.h>

QString LocaleOfLangId(uint16_t langId) {
    if (langId == 0)
        return {};
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(langId, locale, sizeof locale, &error);
    // A locale name that fills the whole buffer comes back without a terminator and is refused
    // like a failure.
    if (U_FAILURE(error) || error == U_STRING_NOT_TERMINATED_WARNING || length <= 0)
        return {};
    return QString::fromLatin1(locale, length);
}

QString NativeLanguageName(uint16_t langId) {
    const QString fallback = QString::number(langId);
    const QByteArray localeName = LocaleOfLangId(langId).toLatin1();
    if (localeName.isEmpty())
        return fallback;
    const char* locale = localeName.constData();
    UErrorCode error = U_ZERO_ERROR;
    UChar name[128];
    error = U_ZERO_ERROR;
    // The same locale serves as the language named and as the display locale, which yields the
    // language's own name. A name longer than the 128-unit buffer ends in an error or warning and
    // so in the fallback.
    const int32_t nameLength = uloc_getDisplayLanguage(locale, locale, name, 128, &error);
    // U_USING_DEFAULT_WARNING: ICU has no name and gave the language code itself.
    if (U_FAILURE(error) || error == U_USING_DEFAULT_WARNING ||
        error == U_STRING_NOT_TERMINATED_WARNING || nameLength <= 0)
        return fallback;
    return QString(reinterpret_cast<const QChar*>(name), nameLength);
}
