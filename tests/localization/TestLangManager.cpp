// The language manager and the language controllers: accepting files, switching,
// windows created while another language is current.
#include "uLangManager.h"

#include "uLangCatalogue.h"
#include "uLangConsts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Reads a UTF-8 literal, so the test texts can hold non-ASCII characters.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A folder of translation files written by our writer.
class LangFolder {
public:
    // The temporary folder and its files are removed when the LangFolder is destroyed.
    LangFolder() { EXPECT_TRUE(Dir.isValid()); }
    QString Path() const { return Dir.path(); }
    // Writes one translation file into the folder and returns its path. A null langId leaves out
    // the LANGID header. lnb fills texts of the F_LNB window, and constants fills named constants.
    QString Put(const char* name, const QString& langId, std::map<int, QString> lnb = {},
                std::map<QString, QString> constants = {}) {
        TTranslationFile file;
        if (!langId.isNull())
            file.SetHeader(Q("LANGID"), langId);
        for (const auto& [id, text] : lnb)
            file.SetWindowText(Q("F_LNB"), id, text);
        for (const auto& [name, text] : constants)
            file.SetConstant(name, text);
        const QString path = Dir.filePath(Q(name));
        WriteTranslationFile(file, path);
        return path;
    }

private:
    QTemporaryDir Dir;
};

// A window with three translatable properties, recording what was written to it.
struct TFakeWindow {
    // Hold the last texts written through the controller; they stay null until the first write.
    QString Caption, Label, Items;
    int Changed = 0;
    std::vector<std::string>* Log = nullptr;
    // Declared after Log, so Log is set before the controller is built. The callbacks capture
    // this, so the window must outlive the controller.
    TDKLanguageController Controller;

    TFakeWindow(TLangManager& manager, const char* name = "F_LNB",
                std::vector<std::string>* log = nullptr)
        : Log(log), Controller(Q(name), manager) {
        Controller.Add(1, [this](const QString& t) { Caption = t; });
        // ID 12 is registered with "LNB Name" as its designed value; untranslated or empty entries
        // go back to it (see 603 and 664).
        Controller.Add(
            12, [this](const QString& t) { Label = t; }, Q("LNB Name"));
        // Uses the catalogue's designed text for ID 33 when the window has one, and "items"
        // otherwise.
        const QString items = DesignedText(Q(name), 33);
        Controller.Add(
            33, [this](const QString& t) { Items = t; }, items.isNull() ? Q("items") : items);
        // name points to a string literal, so capturing the pointer stays valid.
        Controller.OnLanguageChanged = [this, name] {
            ++Changed;
            if (Log)
                Log->push_back(name);
        };
        // Called after all registrations. If another language is already current, this is where
        // the window is translated (see 613).
        Controller.Loaded();
    }
};

class LangManagerTest : public testing::Test {
protected:
    // Applying a language changes the global constants, so each test resets them.
    void TearDown() override { ResetLangConsts(); }
};

} // namespace

// Four files are accepted: a, b, e and F. The .txt file does not match the pattern, and the others
// are refused by their LANGID, their contents or their size.
TEST_F(LangManagerTest, FindLangFilesAcceptsByLangID) {
    LangFolder folder;
    folder.Put("a-turkish.lng", Q("1055"));
    folder.Put("b-english.lng", Q("1033"));   // counted, no language
    folder.Put("c-zero.lng", Q("0"));         // refused
    folder.Put("d-no-langid.lng", QString()); // refused
    folder.Put("e-german.lng", Q("1031"));
    folder.Put("F-TURKISH-AGAIN.LNG", Q("1055")); // served by the file accepted last
    folder.Put("g-not-a-translation.txt", Q("1049"));
    QFile bad(folder.Path() + Q("/h-odd.lng"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\xFF\xFE\x41", 3); // cannot be read: refused
    bad.close();
    // A valid start, then 4 GB (sparse): refused unread, as anything above 1 MB.
    const QString huge = folder.Put("i-huge-russian.lng", Q("1049"));
    ASSERT_TRUE(QFile::resize(huge, qint64(4) << 30));

    TLangManager manager;
    // Before any search, the only language is the built-in one.
    EXPECT_EQ(manager.LangCount(), 1);
    EXPECT_EQ(manager.FindLangFiles(folder.Path(), Q("*.lng"), false), 4);
    // The three languages are the built-in 1033, then 1055 and 1031 in the order they were first
    // found. The English file adds no new language.
    ASSERT_EQ(manager.LangCount(), 3);
    EXPECT_EQ(manager.LangIDAt(0), 1033);
    EXPECT_EQ(manager.LangIDAt(1), 1055);
    EXPECT_EQ(manager.LangIDAt(2), 1031);
    // Indexes out of range, 3 or -1, give 0.
    EXPECT_EQ(manager.LangIDAt(3), 0);
    EXPECT_EQ(manager.LangIDAt(-1), 0);
    // The upper-case name still matches "*.lng", and being accepted later it replaces the first
    // Turkish file.
    EXPECT_TRUE(manager.LangFileAt(1).endsWith(Q("F-TURKISH-AGAIN.LNG")));
    EXPECT_EQ(manager.IndexOfLangID(1031), 2);
    // 1049 appears only in the huge file and the .txt file, so it has no index.
    EXPECT_EQ(manager.IndexOfLangID(1049), -1);
}

TEST_F(LangManagerTest, FindLangFilesRecursive) {
    LangFolder folder;
    folder.Put("tr.lng", Q("1055"));
    ASSERT_TRUE(QDir(folder.Path()).mkdir(Q("sub")));
    folder.Put("sub/de.lng", Q("1031"));
    folder.Put("sub/tr.lng", Q("1055"));

    TLangManager flat;
    // Without recursion, only tr.lng at the top is accepted.
    EXPECT_EQ(flat.FindLangFiles(folder.Path(), Q("*.lng"), false), 1);
    EXPECT_EQ(flat.LangCount(), 2);

    TLangManager deep;
    EXPECT_EQ(deep.FindLangFiles(folder.Path(), Q("*.lng"), true), 3);
    ASSERT_EQ(deep.LangCount(), 3);
    EXPECT_EQ(deep.LangIDAt(1), 1055);
    // The top folder's files are read before sub's, so sub/tr.lng is accepted later and serves
    // 1055.
    EXPECT_TRUE(deep.LangFileAt(1).endsWith(Q("sub/tr.lng"))); // the folder's files come first
    EXPECT_EQ(deep.LangIDAt(2), 1031);
    // A folder that does not exist gives 0 rather than an error.
    EXPECT_EQ(TLangManager().FindLangFiles(folder.Path() + Q("/none"), Q("*.lng"), true), 0);
}

TEST_F(LangManagerTest, ApplyLanguageRewritesWindowsAndConstants) {
    LangFolder folder;
    // The constant name is written in lower case to show that names match without regard to case
    // (593).
    folder.Put("tr.lng", Q("1055"), {{1, Q("LNB Ayrıntıları")}, {12, Q("LNB Adı")}},
               {{Q("YES"), Q("EVET")}, {Q("sfilterboxallcaption"), Q("(Tümü)")}});
    TLangManager manager;
    manager.FindLangFiles(folder.Path(), Q("*.lng"), false);
    std::vector<std::string> log;
    TFakeWindow main(manager, "f_main", &log);
    TFakeWindow lnb(manager, "F_LNB", &log);
    // Under the built-in language, creation writes nothing: Changed stays 0 and Label stays null.
    EXPECT_EQ(main.Changed + lnb.Changed, 0); // built-in language: not translated at creation
    EXPECT_TRUE(lnb.Label.isNull());

    manager.ApplyLanguage(1055);
    EXPECT_EQ(manager.CurrentLangID(), 1055);
    EXPECT_EQ(lnb.Caption.toStdString(), "LNB Ayrıntıları");
    EXPECT_EQ(lnb.Label.toStdString(), "LNB Adı");
    // ID 33 is not in the file, so the window gets its designed value.
    EXPECT_EQ(lnb.Items, DesignedText(Q("F_LNB"), 33));             // missing: the designed value
    // The file has no f_main section, so f_main gets its designed caption from the catalogue.
    EXPECT_EQ(main.Caption.toStdString(), "DVB-S2 HD PC Software"); // f_main has no section
    EXPECT_EQ(LangConst(Q("YES")).toStdString(), "EVET");
    EXPECT_EQ(LangConst(Q("SFilterBoxAllCaption")).toStdString(),
              "(Tümü)");                                           // names without regard to case
    EXPECT_EQ(LangConst(Q("NO")).toStdString(), "NO");             // missing: built-in
    // Windows are notified in the order their controllers were created.
    EXPECT_EQ(log, (std::vector<std::string>{"f_main", "F_LNB"})); // creation order

    manager.ApplyLanguage(1055); // the current language: nothing happens
    // Applying the current language again sends no notification.
    EXPECT_EQ(lnb.Changed, 1);

    // Going back to the built-in language restores the designed values and built-in texts, and
    // sends one more notification.
    manager.ApplyLanguage(1033);
    EXPECT_EQ(lnb.Caption.toStdString(), "LNB Details");
    EXPECT_EQ(lnb.Label.toStdString(), "LNB Name");
    EXPECT_EQ(LangConst(Q("YES")).toStdString(), "YES");
    EXPECT_EQ(LangConst(Q("SFilterOperatorIsNull")).toStdString(), "boş");
    EXPECT_EQ(lnb.Changed, 2);

    // An ID with no file falls back to the built-in language, which is already current, so nothing
    // changes.
    manager.ApplyLanguage(1049); // not available: the built-in language, already current
    EXPECT_EQ(lnb.Changed, 2);
    EXPECT_EQ(manager.CurrentLangID(), 1033);
}

TEST_F(LangManagerTest, WindowCreatedWhileAnotherLanguageIsCurrentIsTranslatedAtOnce) {
    LangFolder folder;
    folder.Put("tr.lng", Q("1055"), {{12, Q("LNB Adı")}});
    TLangManager manager;
    manager.FindLangFiles(folder.Path(), Q("*.lng"), false);
    manager.ApplyLanguage(1055);
    // Created after 1055 was applied, so Loaded translates the window at once and notifies it
    // once.
    TFakeWindow lnb(manager);
    EXPECT_EQ(lnb.Changed, 1);
    EXPECT_EQ(lnb.Label.toStdString(), "LNB Adı");
    // ID 1 is not in the file, so the designed caption is written.
    EXPECT_EQ(lnb.Caption.toStdString(), "LNB Details");
}

// The German file is accepted, then broken. Applying German must throw and leave the language, the
// window texts, the notification count and the constants as they were under Turkish.
TEST_F(LangManagerTest, AReadingErrorChangesNothing) {
    LangFolder folder;
    const QString de =
        folder.Put("de.lng", Q("1031"), {{12, Q("LNB-Name")}}, {{Q("YES"), Q("JA")}});
    const QString tr =
        folder.Put("tr.lng", Q("1055"), {{12, Q("LNB Adı")}}, {{Q("YES"), Q("EVET")}});
    TLangManager manager;
    manager.FindLangFiles(folder.Path(), Q("*.lng"), false);
    TFakeWindow lnb(manager);
    manager.ApplyLanguage(1055);

    QFile broken(de); // the German file became unreadable after it was accepted
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("\xFF\xFE\x41", 3);
    broken.close();
    try {
        manager.ApplyLanguage(1031);
        ADD_FAILURE() << "no error";
    } catch (const TTranslationError& e) {
        // The error message must name the file that failed.
        EXPECT_NE(std::string(e.what()).find("de.lng"), std::string::npos) << e.what();
    }
    EXPECT_EQ(manager.CurrentLangID(), 1055);
    EXPECT_EQ(lnb.Label.toStdString(), "LNB Adı");
    EXPECT_EQ(lnb.Changed, 1);
    EXPECT_EQ(LangConst(Q("YES")).toStdString(), "EVET");

    ASSERT_TRUE(QFile::remove(de));
    // A file removed after it was accepted is also an error, and the current language again stays
    // the same.
    EXPECT_THROW(manager.ApplyLanguage(1031), TTranslationError);
    EXPECT_EQ(manager.CurrentLangID(), 1055);
    (void)tr;
}

// A present but empty value is treated as missing: the designed value or built-in text is used.
TEST_F(LangManagerTest, EmptyValuesCountAsUntranslated) {
    LangFolder folder;
    folder.Put("tr.lng", Q("1055"), {{12, QString()}}, {{Q("YES"), QString()}});
    TLangManager manager;
    manager.FindLangFiles(folder.Path(), Q("*.lng"), false);
    TFakeWindow lnb(manager);
    manager.ApplyLanguage(1055);
    EXPECT_EQ(lnb.Label.toStdString(), "LNB Name");
    EXPECT_EQ(LangConst(Q("YES")).toStdString(), "YES");
}

TEST_F(LangManagerTest, ControllersLeaveAndEntriesAreChecked) {
    LangFolder folder;
    folder.Put("tr.lng", Q("1055"));
    TLangManager manager;
    manager.FindLangFiles(folder.Path(), Q("*.lng"), false);
    int calls = 0;
    {
        TDKLanguageController gone(Q("F_TP"), manager);
        gone.Add(1, [&calls](const QString&) { ++calls; });
    }
    manager.ApplyLanguage(1055);
    EXPECT_EQ(calls, 0);

    TDKLanguageController c(Q("F_TP"), manager);
    c.Add(1, [](const QString&) {});
    // DesignedValue takes the catalogue text when Add was given no designed value; an ID outside
    // the catalogue gives null.
    EXPECT_EQ(c.DesignedValue(1).toStdString(), "TP Details");
    EXPECT_TRUE(c.DesignedValue(2).isNull());
    // Add rejects a repeated ID, ID 0 even with a designed value, an ID with no catalogue text and
    // no designed value, and a null callback.
    EXPECT_THROW(c.Add(1, [](const QString&) {}), std::invalid_argument); // twice
    EXPECT_THROW(c.Add(
                     0, [](const QString&) {}, Q("x")),
                 std::invalid_argument);
    EXPECT_THROW(c.Add(2, [](const QString&) {}), std::invalid_argument); // not in the catalogue
    EXPECT_THROW(c.Add(3, nullptr, Q("x")), std::invalid_argument);

    auto outlives = std::make_unique<TLangManager>();
    auto controller = std::make_unique<TDKLanguageController>(Q("F_TP"), *outlives);
    // The manager is destroyed first. Loaded and the controller's destructor must then run without
    // touching it.
    outlives.reset(); // the controller is detached, not left dangling
    controller->Loaded();
    controller.reset();
}

// The process-wide manager starts with the built-in language 1033 at index 0 and current.
TEST_F(LangManagerTest, GlobalManagerStartsWithTheBuiltInLanguage) {
    EXPECT_EQ(LangManager().CurrentLangID(), 1033);
    EXPECT_GE(LangManager().LangCount(), 1);
    EXPECT_EQ(LangManager().LangIDAt(0), 1033);
}
