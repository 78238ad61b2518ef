// The catalogue of the windows' translatable texts, and the table of the 70 constants
// with their built-in texts.
#include "uLangCatalogue.h"

#include "uLangConstTable.h"
#include "uLangConsts.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// Reads a UTF-8 literal, so the expected texts can hold non-ASCII characters.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

// Within each window, Entries and IgnoredIDs must be strictly increasing, which means sorted with
// no duplicates. No entry may also be listed as ignored, and every entry needs a positive ID and a
// non-empty Where.
TEST(Catalogue, SixWindowsInCreationOrderWithSortedUniqueIDs) {
    std::vector<std::string> names;
    for (const TCatalogueWindow& w : CatalogueWindows()) {
        names.push_back(w.Name);
        for (size_t i = 1; i < w.Entries.size(); ++i)
            EXPECT_LT(w.Entries[i - 1].ID, w.Entries[i].ID) << w.Name;
        for (size_t i = 1; i < w.IgnoredIDs.size(); ++i)
            EXPECT_LT(w.IgnoredIDs[i - 1], w.IgnoredIDs[i]) << w.Name;
        for (const TCatalogueEntry& e : w.Entries) {
            EXPECT_GT(e.ID, 0);
            EXPECT_FALSE(IsIgnoredID(Q(w.Name), e.ID)) << w.Name << ' ' << e.ID;
            EXPECT_STRNE(e.Where, "");
        }
    }
    // The windows must come in this exact order, f_main first.
    EXPECT_EQ(names, (std::vector<std::string>{"f_main", "F_LNB", "F_SAT", "F_TP", "F_Channels",
                                               "F_Settings"}));
}

// The IDs are compared as std::set values, so the order of the lists below does not matter; only
// membership is checked.
TEST(Catalogue, EveryTranslatableIDOfEachWindow) {
    // The translatable IDs of each window; f_main's IDs without user text are "ignored".
    const std::map<std::string, std::set<int>> windowIDs = {
        {"F_LNB", {1, 12, 4, 10, 8, 9, 5, 31, 16, 15, 35, 32, 33, 40, 41, 34, 36, 37, 38, 39}},
        {"F_SAT", {1, 9, 12, 4, 16, 15, 10, 8, 24, 25, 26, 29, 28, 30, 31, 27}},
        {"F_TP", {1, 9, 4, 12, 31, 5, 8, 24, 32, 22, 34, 33, 35}},
        {"F_Channels",
         {1, 8, 4, 9, 12, 10, 15, 16, 18, 20, 31, 5, 24, 21, 26, 27, 28, 29, 22, 25, 23, 30, 32}},
        {"F_Settings", {1,  2,  4,  5,  8, 9, 10, 12, 15, 16, 18, 20, 21, 22,
                        23, 24, 25, 28, 3, 6, 7,  11, 13, 14, 17, 19, 26, 27}},
    };
    for (const auto& [window, ids] : windowIDs) {
        std::set<int> have;
        for (const TCatalogueEntry& e : CatalogueOf(Q(window.c_str())))
            have.insert(e.ID);
        EXPECT_EQ(have, ids) << window;
    }
    // For f_main, the entries and the ignored IDs together must cover the expected range exactly.
    std::set<int> main;
    for (const TCatalogueEntry& e : CatalogueOf(Q("f_main")))
        main.insert(e.ID);
    for (int id : CatalogueWindow(Q("f_main"))->IgnoredIDs)
        main.insert(id);
    // 170 IDs minus 4, the 7 IDs from 5 to 11, 13 and the 11 IDs from 150 to 160 leaves 150. With
    // 92 entries, that means 58 ignored IDs.
    std::set<int> expected;
    for (int id = 1; id <= 170; ++id)
        if (id != 4 && !(id >= 5 && id <= 11) && id != 13 && !(id >= 150 && id <= 160))
            expected.insert(id);
    EXPECT_EQ(main, expected); // 1 to 170 except 4 to 11, 13 and 150 to 160
    EXPECT_EQ(CatalogueOf(Q("f_main")).size(), 92u);
}

// Each case looks up the window name and ID and expects that designed text.
TEST(Catalogue, DesignedTexts) {
    const struct {
        const char* Window;
        int ID;
        const char* Text;
    } cases[] = {
        {"f_main", 1, "DVB-S2 HD PC Software"},
        {"F_MAIN", 14, "Channel List"}, // window names without regard to case
        {"f_main", 146, "DVB-S2 HD Database Files|*.db5|Old Database Files|*.qmd"},
        {"f_main", 170, "DVB-S2 HD Ready ..."},
        {"F_SAT", 12, "Satellite "},
        {"F_SAT", 27, "0.0 °"},
        {"F_TP", 35, "0 KB"},
        {"F_LNB", 40, "0V (OFF)\r\n13V\r\n18V\r\n21V\r\n13V 22KHz\r\n18V 22KHz\r\nAUTO"},
        {"F_Channels", 32, "?\r\nMPEG\r\nAC3\r\nMPEG\r\nMPEG4\r\nAAC\r\nAC3P\r\nAC3"},
        {"F_Settings", 9, "Auto Loop Count"},
        {"F_LNB", 32, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignedText(Q(c.Window), c.ID).toStdString(), c.Text) << c.Window << ' ' << c.ID;
    // Empty but not null: the entry exists with no text, unlike an ID or window that is absent
    // (189, 190).
    EXPECT_FALSE(DesignedText(Q("F_LNB"), 32).isNull());
    EXPECT_TRUE(DesignedText(Q("F_LNB"), 2).isNull());
    EXPECT_TRUE(DesignedText(Q("F_Nothing"), 1).isNull());
    // An unknown window yields an empty catalogue, not an error.
    EXPECT_TRUE(CatalogueOf(Q("F_Nothing")).empty());
    EXPECT_TRUE(IsIgnoredID(Q("f_main"), 2));
    EXPECT_FALSE(IsIgnoredID(Q("f_main"), 1));

    // The language list is one designed text split into lines; it must give 15 names.
    const QStringList languages = TextLines(DesignedText(Q("F_Settings"), 3));
    ASSERT_EQ(languages.size(), 15);
    EXPECT_EQ(languages[1].toStdString(), "Türkçe");
    EXPECT_EQ(languages[9].toStdString(), "Italiano");
    EXPECT_EQ(languages[11].toStdString(), "Italian");
    EXPECT_EQ(languages[14].toStdString(), "L15");
}

TEST(Catalogue, TextLines) {
    // A null string gives an empty list, not a list with one empty line.
    EXPECT_TRUE(TextLines(QString()).isEmpty());
    EXPECT_EQ(TextLines(Q("one")), QStringList{Q("one")});
    // CRLF, LF and a lone CR all end a line.
    EXPECT_EQ(TextLines(Q("a\r\nb\nc\rd")), (QStringList{Q("a"), Q("b"), Q("c"), Q("d")}));
    // Empty lines between separators are kept.
    EXPECT_EQ(TextLines(Q("a\r\n\r\nb")), (QStringList{Q("a"), Q(""), Q("b")}));
    // Joining uses CRLF, matching the separators in the designed texts.
    EXPECT_EQ(JoinLines({Q("W"), Q("E")}), Q("W\r\nE"));
}

// The 70 constants, names and built-in texts exactly as stored, in order.
TEST(LangConstsTable, NamesAndBuiltInTexts) {
    // The order is checked too: index i of the table must match entry i here.
    const std::pair<const char*, const char*> expected[] = {
        {"Caption", "DVB-S2 HD PC Software -"},
        {"SaveChanges", "Do you want to save changes?"},
        {"YES", "YES"},
        {"NO", "NO"},
        {"TV", "TV"},
        {"RADIO", "RADIO"},
        {"DelSat1", "Do you want to delete the Satelitte?"},
        {"DelSat2", "All Transponders and Channels will be deleted."},
        {"DelTP1", "Do you want to delete the TP?"},
        {"DelTP2", "All Channels will be deleted."},
        {"DelChan1", "Do you want to delete the selected channel(s)?"},
        {"LNBCaption", "LNB Details"},
        {"SATCaption", "Satellite Details"},
        {"TPCaption", "TP Details"},
        {"ChannelCaption", "Channel Details"},
        {"SFilterBoolOperatorAnd", "AND"},
        {"SFilterBoolOperatorOr", "OR"},
        {"SFilterBoolOperatorNotAnd", "NOT AND"},
        {"SFilterBoolOperatorNotOr", "NOT OR"},
        {"SFilterRootButtonCaption", "Filter"},
        {"SFilterAddCondition", "Add Condition"},
        {"SFilterDialogSingleCharacter", "to represent any single character"},
        {"SFilterDialogCharactersSeries", "to represent any series of characters"},
        {"SFilterDialogUse", "Use"},
        {"SFilterAddGroup", "Add Group"},
        {"SFilterRemoveRow", "Remove Row"},
        {"SFilterClearAll", "Clear All"},
        {"SFilterFooterAddCondition", "press the button to add a new condition"},
        {"SFilterGroupCaption", "applies to the following conditions"},
        {"SFilterRootGroupCaption", "<root>"},
        {"SFilterControlNullString", "<empty>"},
        {"SFilterErrorBuilding", "Can't build filter from source"},
        {"SFilterDialogCaption", "Custom Filter"},
        {"SFilterDialogInvalidValue", "Invalid value"},
        {"SFilterDialogOperationAnd", "AND"},
        {"SFilterDialogOperationOr", "OR"},
        {"SFilterDialogRows", "Show rows where:"},
        {"SFilterControlDialogCaption", "Filter builder"},
        {"SFilterControlDialogNewFile", "untitled.flt"},
        {"SFilterControlDialogOpenDialogCaption", "Open an existing filter"},
        {"SFilterControlDialogSaveDialogCaption", "Save the active filter to file"},
        {"SFilterControlDialogActionSaveCaption", "Save As..."},
        {"SFilterControlDialogActionSaveHint", "Save As|Saves the active filter with a new name"},
        {"SFilterControlDialogActionOpenCaption", "Open..."},
        {"SFilterControlDialogActionOpenHint", "Open|Opens an existing filter"},
        {"SFilterControlDialogActionApplyCaption", "Apply"},
        {"SFilterControlDialogActionOkCaption", "OK"},
        {"SFilterControlDialogActionCancelCaption", "Cancel"},
        {"SFilterControlDialogFileExt", "flt"},
        {"SFilterControlDialogFileFilter", "Filters (*.flt)|*.flt"},
        {"SFilterBoxAllCaption", "(All)"},
        {"SFilterBoxCustomCaption", "(Custom...)"},
        {"SFilterBoxBlanksCaption", "(Blanks)"},
        {"SFilterBoxNonBlanksCaption", "(NonBlanks)"},
        {"SFilterOperatorEqual", "equals"},
        {"SFilterOperatorNotEqual", "does not equal"},
        {"SFilterOperatorLess", "is less than"},
        {"SFilterOperatorLessEqual", "is less than or equal to"},
        {"SFilterOperatorGreater", "is greater than"},
        {"SFilterOperatorGreaterEqual", "is greater than or equal to"},
        {"SFilterOperatorLike", "like"},
        {"SFilterOperatorNotLike", "not like"},
        {"SFilterOperatorBetween", "between"},
        {"SFilterOperatorNotBetween", "not between"},
        {"SFilterOperatorInList", "in"},
        {"SFilterOperatorNotInList", "not in"},
        {"SFilterOperatorIsNull", "boş"},
        {"SFilterOperatorIsNotNull", "boş değil"},
        {"ExcelWorkbookFiles", "Excel Workbook"},
        {"CsvFiles", "CSV Files"},
    };
    // Fails first if the count differs, so the loop below cannot index past either table.
    ASSERT_EQ(std::size(expected), size_t(LangConstCount));
    for (int i = 0; i < LangConstCount; ++i) {
        EXPECT_EQ(LangConstName(i).toStdString(), expected[i].first) << i;
        EXPECT_EQ(LangConstBuiltIn(i).toStdString(), expected[i].second) << i;
        // The lookup by name returns the built-in text only when no current text is set. Tests
        // that set one must reset it (see ResetLangConsts elsewhere).
        EXPECT_EQ(LangConst(Q(expected[i].first)).toStdString(), expected[i].second) << i;
    }
}
