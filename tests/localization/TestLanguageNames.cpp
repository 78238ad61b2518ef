// The native names of language identifiers, as the main window's language list shows them.
#include "uLanguageNames.h"

#include <gtest/gtest.h>

TEST(LanguageNames, NativeNamesThroughICU) {
    const struct {
        uint16_t LangID;
        const char* Name;
    } cases[] = {
        {1033, "English"}, // the language only, not "English (United States)"
        {2057, "English"},  {1055, "Türkçe"},
        {1031, "Deutsch"},  {1049, "русский"},
        {1036, "français"}, {3082, "español"},
        {1032, "Ελληνικά"}, {2052, "中文"},
        {3098, "српски"},   {2074, "srpski"},
        {0, "0"},           {4660, "4660"}, // no language: the decimal identifier
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeLanguageName(c.LangID).toStdString(), c.Name) << c.LangID;
}
