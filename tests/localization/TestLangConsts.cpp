/*
 * Checks the table of language constants and their current texts. LangConst looks up a constant by
 * name. SetLangConst sets the current text by index, and an empty string goes back to the built-in
 * text. ResetLangConsts restores all the built-in texts.
 */
#include "uLangConstTable.h"
#include "uLangConsts.h"

#include <gtest/gtest.h>

TEST(LangConsts, BuiltInTextsAtStart) {
    struct {
        const char* Name;
        const char* Text;
    } cases[] = {
        {"YES", "YES"},
        {"Caption", "DVB-S2 HD PC Software -"},
        {"DelSat1", "Do you want to delete the Satelitte?"},
        {"SFilterOperatorIsNull", "boş"},
        {"SFilterOperatorIsNotNull", "boş değil"},
        {"SFilterControlDialogFileFilter", "Filters (*.flt)|*.flt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LangConst(QString::fromUtf8(c.Name)).toStdString(), c.Text) << c.Name;
}

// The 70 constants are 15 composed texts at 0 to 14, then 53 filter texts at 15 to 67, then the
// two export file types at 68 and 69.
TEST(LangConsts, TableHoldsFifteenComposedFiftyThreeFilterTextsAndTheExportFileTypes) {
    EXPECT_EQ(LangConstCount, 70);
    EXPECT_EQ(FirstFilterConst, 15);
    EXPECT_EQ(LangConstName(FirstFilterConst).toStdString(), "SFilterBoolOperatorAnd");
    // FirstFilterConst + 52 is index 67, the last of the 53 filter texts.
    EXPECT_EQ(LangConstName(FirstFilterConst + 52).toStdString(), "SFilterOperatorIsNotNull");
    EXPECT_EQ(LangConstName(LangConstCount - 1).toStdString(), "CsvFiles");
    // An unknown name gives -1, not an error.
    EXPECT_EQ(LangConstIndex(QStringLiteral("NoSuchConstant")), -1);
}

TEST(LangConsts, SetAndResetCurrentText) {
    int yes = LangConstIndex(QStringLiteral("YES"));
    SetLangConst(yes, QStringLiteral("EVET"));
    EXPECT_EQ(LangConst(QStringLiteral("YES")), QStringLiteral("EVET"));
    // A null text clears the current text, so the lookup returns the built-in text again.
    SetLangConst(yes, QString());
    EXPECT_EQ(LangConst(QStringLiteral("YES")), QStringLiteral("YES"));
    SetLangConst(yes, QStringLiteral("JA"));
    // Reset undoes a current text without a separate call for each constant.
    ResetLangConsts();
    EXPECT_EQ(LangConst(QStringLiteral("YES")), QStringLiteral("YES"));
}
