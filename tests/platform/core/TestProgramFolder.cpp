// Where the program keeps the files it writes by itself: beside the program when its
// folder can be written, in the user's configuration folder otherwise.
#include "uProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

namespace {

// Each test gets a fresh temporary root with a program folder and a home-config folder.
// XDG_CONFIG_HOME points at home-config, so the fallback of ConfigFolder stays inside the root.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(Root.path()).mkpath(QStringLiteral("home-config")));
        Program = Root.filePath(QStringLiteral("program"));
        UserConfig = Root.filePath(QStringLiteral("home-config"));
        setenv("XDG_CONFIG_HOME", LocalPath(UserConfig).c_str(), 1);
        SetProgramFolder(Program);
    }
    // Clears the writable-check seam, the program folder and the variable, so one test's settings
    // do not carry over into the next.
    void TearDown() override {
        SetProgramFolderWritableCheck({});
        SetProgramFolder(QString());
        unsetenv("XDG_CONFIG_HOME");
    }
    // Creates an empty regular file under the root. A path beneath it can never become a folder.
    QString MakeRegularFile(const QString& name) {
        QFile f(Root.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    }

    QTemporaryDir Root;
    QString Program;
    QString UserConfig;
};

} // namespace

TEST_F(ProgramFolderTest, TheWriteTestAsksTheFileSystem) {
    const QString file = MakeRegularFile(QStringLiteral("plain-file"));
    struct TCase {
        const char* What;
        QString Folder;
        bool Writable;
    };
    const TCase cases[] = {
        {"a folder of ours", Program, true},
        {"a path under a regular file", file + QStringLiteral("/sub"), false},
        {"a regular file", file, false},
        {"a folder that is not there", Root.filePath(QStringLiteral("missing")), false},
        {"no folder at all", QString(), false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CanWriteFolder(c.Folder), c.Writable) << c.What;
    }
    // The probe leaves nothing behind.
    EXPECT_TRUE(
        QDir(Program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ProgramFolderTest, AReadOnlyFolderCannotBeWritten) {
    // Root passes the permission test, so this case can only hold for other users.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    ASSERT_TRUE(QFile::setPermissions(Program, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(CanWriteFolder(Program));
    EXPECT_EQ(ConfigFolder(), UserConfig + QStringLiteral("/qm72tr"));
    QFile::setPermissions(Program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProgramFolderTest, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    QString asked;
    // The seam records the folder it is asked about and answers yes. ConfigFolder must ask about
    // the program folder, return it, and leave the user's folder uncreated.
    SetProgramFolderWritableCheck([&](const QString& folder) {
        asked = folder;
        return true;
    });
    EXPECT_EQ(ConfigFolder(), Program);
    EXPECT_EQ(asked, Program);
    EXPECT_EQ(ConfigFile(QStringLiteral("QM72TR.ini")), Program + QStringLiteral("/QM72TR.ini"));
    EXPECT_FALSE(QDir(UserConfig + QStringLiteral("/qm72tr")).exists());
    // With the real check too.
    SetProgramFolderWritableCheck({});
    EXPECT_EQ(ConfigFolder(), Program);
}

TEST_F(ProgramFolderTest, AProgramFolderThatCannotBeWrittenSendsThemToTheUsersFolder) {
    const QString expected = UserConfig + QStringLiteral("/qm72tr");
    // Through the seam...
    SetProgramFolderWritableCheck([](const QString&) { return false; });
    EXPECT_EQ(ConfigFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists()); // made for the files to come
    EXPECT_EQ(ConfigFile(QStringLiteral("QM72TR.db5")), expected + QStringLiteral("/QM72TR.db5"));
    // ...and with the real check, on a folder that not even root can write into.
    SetProgramFolderWritableCheck({});
    // Setting the program folder beneath a regular file makes any creation under it fail. The real
    // check then returns false, while ProgramFile still joins names onto that folder.
    SetProgramFolder(MakeRegularFile(QStringLiteral("qm72tr-file")) + QStringLiteral("/lib"));
    EXPECT_FALSE(ProgramFolderWritable());
    EXPECT_EQ(ConfigFolder(), expected);
    // The files the program only reads stay in the program folder.
    EXPECT_EQ(ProgramFile(QStringLiteral("help.pdf")),
              Root.filePath(QStringLiteral("qm72tr-file/lib/help.pdf")));
}
