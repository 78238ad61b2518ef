// The document: every change as a step that undo takes back byte for byte, the modified
// mark following the history and the saved step, and the backups before a save replaces
// a file.
#include "uDocument.h"

#include "DatabaseState.h"
#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "uDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TBytes = std::vector<uint8_t>;

// Every byte of every table, also beyond the counters: undo must give back the memory
// itself, not only what a save writes.
bool EveryByteSame(const TDatabase& a, const TDatabase& b) {
    return a.LNBList == b.LNBList && a.SATList == b.SATList && a.TPList == b.TPList &&
           a.CHList == b.CHList && a.DevSettings == b.DevSettings && a.LNBCount == b.LNBCount &&
           a.SATCount == b.SATCount && a.TPCount == b.TPCount && a.CHCount == b.CHCount;
}

using TChange = std::function<void(TDocument&)>;

TSATRec EditedSatellite(const TDatabase& db, int index) {
    TSATRec sat = db.SATList[size_t(index)];
    StrToName16("EDITED", sat.Descr);
    sat.Orbit = 0x80C0;
    return sat;
}

TTPRec EditedTP(const TDatabase& db, int index) {
    TTPRec tp = db.TPList[size_t(index)];
    tp.Frequency = 12345;
    tp.Polarity = 3;
    return tp;
}

TChannelRec EditedChannel(const TDatabase& db, int index) {
    TChannelRec channel = db.CHList[size_t(index)];
    channel.SID = 4242;
    channel.TP = 1;
    return channel;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

Q_DECLARE_METATYPE(TChange)

class TestDocument : public QObject {
    Q_OBJECT
    TDocument* Doc = nullptr;
    TDocumentProbe* Probe = nullptr;

private slots:
    void init() {
        Doc = new TDocument;
        const auto db = std::make_unique<TDatabase>();
        MakeEditorFixture(*db);
        // References that point past the tables and onto the move marks: undo must put
        // them back exactly, whatever the delete and the moves did with them.
        db->TPList[3].Satellite = 200;
        db->CHList[4].TP = 65535;
        db->CHList[6].TP = 40;
        Doc->Replace(*db);
        Probe = new TDocumentProbe(*Doc);
    }
    void cleanup() {
        delete Probe;
        Probe = nullptr;
        delete Doc;
        Doc = nullptr;
    }

    // One table over every change: do, undo, redo, with the saved bytes, every byte of
    // the tables and the modified mark after each.
    void everyChangeUndoesByteForByte_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("undoText");
        auto row = [](const char* name, const char* text, TChange change) {
            QTest::newRow(name) << change << QString::fromUtf8(text);
        };
        row("append satellite", "insert satellite 7", [](TDocument& d) { d.Append(TTable::SAT); });
        row("append transponder", "insert transponder 13",
            [](TDocument& d) { d.Append(TTable::TP); });
        row("append channel", "insert channel 9", [](TDocument& d) { d.Append(TTable::Channel); });
        row("edit LNB", "edit LNB USER MDU", [](TDocument& d) {
            TLNBRec lnb = d.Database().LNBList[2];
            lnb.LO3Freq = 10111;
            lnb.LO4Freq = 10222;
            d.WriteLNB(2, lnb);
        });
        row("edit satellite", "edit satellite EDITED",
            [](TDocument& d) { d.WriteSatellite(2, EditedSatellite(d.Database(), 2), 2); });
        row("edit and move satellite", "edit satellite EDITED and move it to 5",
            [](TDocument& d) { d.WriteSatellite(1, EditedSatellite(d.Database(), 1), 4); });
        row("move satellite up", "edit satellite SAT 5 and move it to 1", [](TDocument& d) {
            const TSATRec sat = d.Database().SATList[5];
            d.WriteSatellite(5, sat, 0);
        });
        row("edit transponder", "edit transponder 12345 RIGHT 27502",
            [](TDocument& d) { d.WriteTP(2, EditedTP(d.Database(), 2), 2); });
        row("edit and move transponder", "edit transponder 12345 RIGHT 27509 and move it to 3",
            [](TDocument& d) { d.WriteTP(9, EditedTP(d.Database(), 9), 2); });
        row("edit channel", "edit channel CH 3",
            [](TDocument& d) { d.WriteChannel(3, EditedChannel(d.Database(), 3), 3); });
        row("edit and move channel", "edit channel CH 0 and move it to 8",
            [](TDocument& d) { d.WriteChannel(0, EditedChannel(d.Database(), 0), 7); });
        row("delete satellite", "delete satellite SAT 2 with 3 transponders and 4 channels",
            [](TDocument& d) { d.DeleteSatellite(2); });
        row("delete satellite without transponders",
            "delete satellite SAT 5 with 0 transponders and 0 channels",
            [](TDocument& d) { d.DeleteSatellite(5); });
        row("delete transponder", "delete transponder 11200 HOR 27505 with 2 channels",
            [](TDocument& d) { d.DeleteTP(5); });
        row("delete one channel", "delete channel CH 3", [](TDocument& d) {
            const int one[] = {3};
            d.DeleteChannels(one);
        });
        row("delete channels in any order", "delete 3 channels", [](TDocument& d) {
            const int some[] = {5, 2, 3, 5};
            d.DeleteChannels(some);
        });
        row("device settings", "change the device settings", [](TDocument& d) {
            TDeviceSettings s = d.Database().DevSettings;
            s.Volume = 17;
            s.Backlit = 1;
            d.WriteSettings(s);
        });
        row("tables as a whole", "fix", [](TDocument& d) {
            d.ChangeTables({QStringLiteral("fix"), {}}, [](TDatabase& db) {
                DeleteTP(db, 0);
                db.SATList[0].Orbit = 1;
            });
        });
    }

    void everyChangeUndoesByteForByte() {
        QFETCH(TChange, change);
        QFETCH(QString, undoText);
        TDocument& document = *Doc;
        const TBytes before = SaveDatabaseToBuffer(document.Database());
        const auto tablesBefore = std::make_unique<TDatabase>(document.Database());
        QVERIFY(!document.IsModified());

        change(document);
        const TBytes after = SaveDatabaseToBuffer(document.Database());
        const auto tablesAfter = std::make_unique<TDatabase>(document.Database());
        QVERIFY(after != before);
        QVERIFY(document.IsModified());
        QCOMPARE(document.UndoStack()->count(), 1);
        QCOMPARE(document.UndoText(), undoText);

        document.Undo();
        QVERIFY(SaveDatabaseToBuffer(document.Database()) == before);
        QVERIFY(EveryByteSame(document.Database(), *tablesBefore));
        QVERIFY(!document.IsModified()); // back at the loaded state
        QCOMPARE(document.RedoText(), undoText);
        for (int k = 0; k < ListTableCount; ++k)
            QVERIFY2(Probe->RowsMatchTables(ListAtTab(k)), qPrintable(ListName(ListAtTab(k))));

        document.Redo();
        QVERIFY(SaveDatabaseToBuffer(document.Database()) == after);
        QVERIFY(EveryByteSame(document.Database(), *tablesAfter));
        QVERIFY(document.IsModified());
    }

    // Undo and redo write the lists as the command did, and focus the record they bring
    // back.
    void undoWritesTheListsAndFocusesTheRecord() {
        TDocument& document = *Doc;
        document.DeleteSatellite(2);
        QCOMPARE(Probe->WrittenRows,
                 (QStringList{QStringLiteral("Channel all"), QStringLiteral("TP all"),
                              QStringLiteral("SAT all")}));
        QCOMPARE(Probe->Focus, QString()); // the list keeps its own focus
        Probe->WrittenRows.clear();
        document.Undo();
        QCOMPARE(Probe->WrittenRows,
                 (QStringList{QStringLiteral("Channel all"), QStringLiteral("TP all"),
                              QStringLiteral("SAT all")}));
        QCOMPARE(Probe->Focus, QStringLiteral("SAT 2"));
        QCOMPARE(Probe->CountsShown, 2);

        Probe->WrittenRows.clear();
        document.WriteSatellite(1, EditedSatellite(document.Database(), 1), 1);
        QCOMPARE(Probe->WrittenRows, QStringList{QStringLiteral("SAT 1")});
        document.Undo();
        QCOMPARE(Probe->Focus, QStringLiteral("SAT 1"));
        QVERIFY(Probe->RowMatchesTable(TTable::SAT, 1));

        const int three[] = {6, 1, 4};
        document.DeleteChannels(three);
        document.Undo();
        QCOMPARE(Probe->Focus, QStringLiteral("Channel 1"));
    }

    // An insert and its editor's OK are two steps; an OK that changed nothing sets the
    // mark but adds no step; a full table adds nothing.
    void stepsAndTheMark() {
        TDocument& document = *Doc;
        const int index = document.Append(TTable::Channel);
        QCOMPARE(index, 8);
        TChannelRec channel = document.Database().CHList[8];
        channel.SID = 99;
        document.WriteChannel(index, channel, index);
        QCOMPARE(document.UndoStack()->count(), 2);

        document.WriteChannel(index, channel, index); // nothing changed
        QCOMPARE(document.UndoStack()->count(), 2);
        QVERIFY(document.IsModified());
        document.Undo();
        document.Undo();
        QVERIFY(!document.IsModified()); // an undo takes the mark back to the history's

        const TDeviceSettings settings = document.Database().DevSettings;
        document.WriteSettings(settings);
        QVERIFY(document.IsModified());
        QCOMPARE(document.UndoStack()->count(), 2); // the redo steps are still there
        QVERIFY(document.UndoText().isEmpty());

        const auto full = std::make_unique<TDatabase>(document.Database());
        full->SATCount = uint8_t(SATInsertLimit);
        document.Replace(*full);
        Probe->Reset();
        QCOMPARE(document.Append(TTable::SAT), -1);
        QVERIFY(!document.IsModified());
        QCOMPARE(document.UndoStack()->count(), 0);
        QCOMPARE(document.Append(TTable::LNB), -1);
        QVERIFY(!document.DeleteSatellite(int(SATInsertLimit)));
        QVERIFY(!document.DeleteTP(-1));
        QCOMPARE(document.UndoStack()->count(), 0);
    }

    // A save marks the saved step: undoing back to it clears the mark, redoing sets it.
    void theSavedStepClearsTheMark() {
        QTemporaryDir dir;
        TDocument& document = *Doc;
        document.DeleteTP(0);
        document.Save(dir.filePath(QStringLiteral("work.db5")),
                      dir.filePath(QStringLiteral("target.db5")), QString());
        QVERIFY(!document.IsModified());
        const QByteArray saved = FileBytes(dir.filePath(QStringLiteral("target.db5")));
        QCOMPARE(saved, FileBytes(dir.filePath(QStringLiteral("work.db5"))));

        document.DeleteTP(0);
        QVERIFY(document.IsModified());
        document.Undo();
        QVERIFY(!document.IsModified());
        document.Undo();
        QVERIFY(document.IsModified());
        document.Redo();
        QVERIFY(!document.IsModified());
        const TBytes now = SaveDatabaseToBuffer(document.Database());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(now.data()), qsizetype(now.size())),
                 saved);

        document.Load(LocalPathOf(dir.filePath(QStringLiteral("target.db5"))), false);
        QCOMPARE(document.UndoStack()->count(), 0);
        QVERIFY(!document.IsModified());
    }

    // A load that fails leaves the tables and the history alone.
    void aFailedLoadChangesNothing() {
        TDocument& document = *Doc;
        document.DeleteTP(0);
        const auto before = std::make_unique<TDatabase>(document.Database());
        const TLoadOutcome outcome = document.Load("/nonexistent-folder/none.db5", false);
        QCOMPARE(outcome.Kind, TLoadOutcome::InOutError);
        QVERIFY(EveryByteSame(document.Database(), *before));
        QCOMPARE(document.UndoStack()->count(), 1);
        QVERIFY(document.IsModified());
    }

    // A change of the tables that throws half-way leaves the tables, the history (a step
    // to undo and one to redo), the mark and the lists as they were, and says so by its
    // exception.
    void aChangeThatThrowsChangesNothing() {
        TDocument& document = *Doc;
        document.DeleteTP(0);
        document.DeleteTP(1);
        const TBytes afterBoth = SaveDatabaseToBuffer(document.Database());
        document.Undo();
        const auto before = std::make_unique<TDatabase>(document.Database());
        const QString undoText = document.UndoText(), redoText = document.RedoText();
        QVERIFY(!undoText.isEmpty() && !redoText.isEmpty());
        Probe->WrittenRows.clear();

        bool thrown = false;
        try {
            document.ChangeTables({QStringLiteral("fix"), {}}, [](TDatabase& db) {
                DeleteSatellite(db, 0);
                db.SATList[0].Orbit = 1;
                throw std::runtime_error("half-way");
            });
        } catch (const std::runtime_error& e) {
            thrown = QByteArray(e.what()) == "half-way";
        }
        QVERIFY(thrown);
        QVERIFY(EveryByteSame(document.Database(), *before));
        QCOMPARE(document.UndoStack()->count(), 2);
        QCOMPARE(document.UndoStack()->index(), 1);
        QCOMPARE(document.UndoText(), undoText);
        QCOMPARE(document.RedoText(), redoText);
        QVERIFY(document.IsModified());
        QCOMPARE(Probe->WrittenRows, QStringList());
        for (int k = 0; k < ListTableCount; ++k)
            QVERIFY2(Probe->RowsMatchTables(ListAtTab(k)), qPrintable(ListName(ListAtTab(k))));
        // The step to redo is still the one that was there.
        document.Redo();
        QVERIFY(SaveDatabaseToBuffer(document.Database()) == afterBoth);
    }

    // Every count a person reads in the history has its singular: one channel, one
    // transponder.
    void deleteStepsSayOneInTheSingular() {
        TDocument& document = *Doc;
        const TDatabase& db = document.Database();
        // Transponder 0 carries one channel, transponder 5 two.
        QVERIFY(document.DeleteTP(0));
        QVERIFY2(document.UndoText().endsWith(QStringLiteral(" with 1 channel")),
                 qPrintable(document.UndoText()));
        document.Undo();
        QVERIFY(document.DeleteTP(5));
        QVERIFY2(document.UndoText().endsWith(QStringLiteral(" with 2 channels")),
                 qPrintable(document.UndoText()));
        document.Undo();
        // Satellite 5 (none of its own) takes transponder 0 with its one channel.
        auto moved = std::make_unique<TDatabase>(db);
        moved->TPList[0].Satellite = 5;
        document.Replace(*moved);
        const int satellite = 5;
        QVERIFY(document.DeleteSatellite(satellite));
        QVERIFY2(document.UndoText().endsWith(QStringLiteral(" with 1 transponder and 1 channel")),
                 qPrintable(document.UndoText()));
    }

    // --- backups ---------------------------------------------------------------------

    void replacingATargetKeepsItsOldBytes() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("my list.db5"));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        WriteFile(target, "old bytes");
        Doc->Save(dir.filePath(QStringLiteral("work.db5")), target, backups);
        const QStringList names = QDir(backups).entryList(QDir::Files);
        QCOMPARE(names.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^my list-\\d{8}-\\d{6}\\.db5$"))
                     .match(names[0])
                     .hasMatch(),
                 qPrintable(names[0]));
        QCOMPARE(FileBytes(QDir(backups).filePath(names[0])), QByteArray("old bytes"));
        QCOMPARE(FileBytes(target), FileBytes(dir.filePath(QStringLiteral("work.db5"))));

        // A new file needs no backup; nor does a save without a backup folder.
        Doc->Save(dir.filePath(QStringLiteral("work.db5")), dir.filePath(QStringLiteral("new.db5")),
                  backups);
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
    }

    void theTwentyNewestOfANameStay() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("list.db5"));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        QDir().mkpath(backups);
        WriteFile(QDir(backups).filePath(QStringLiteral("other-20200101-000000.db5")), "other");
        for (int save = 1; save <= 21; ++save) {
            WriteFile(target, QByteArray("version ") + QByteArray::number(save));
            Doc->Save(dir.filePath(QStringLiteral("work.db5")), target, backups);
        }
        QStringList mine = QDir(backups).entryList({QStringLiteral("list-*")}, QDir::Files);
        QCOMPARE(mine.size(), BackupsKept);
        QByteArrayList contents;
        for (const QString& name : mine)
            contents << FileBytes(QDir(backups).filePath(name));
        QVERIFY(!contents.contains("version 1")); // the oldest went
        for (int save = 2; save <= 21; ++save)
            QVERIFY(contents.contains(QByteArray("version ") + QByteArray::number(save)));
        QVERIFY(QFile::exists(QDir(backups).filePath(QStringLiteral("other-20200101-000000.db5"))));
    }

    // A save killed while it wrote its backup left a temporary file in backups/ under the
    // backup's time-stamped name, which no later save writes again: the next save removes
    // it (its process is gone), and leaves a running process's file alone.
    void theNextSaveRemovesWhatAKilledBackupLeft() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("list.db5"));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        QDir().mkpath(backups);
        WriteFile(target, "old bytes");
        const pid_t gone = ::fork();
        QVERIFY(gone >= 0);
        if (gone == 0)
            ::_exit(0);
        QCOMPARE(::waitpid(gone, nullptr, 0), gone);
        const QString dead = QDir(backups).filePath(
            QStringLiteral(".qm72tr-save-list-20200101-000000.db5.%1.abcdef").arg(gone));
        const QString alive = QDir(backups).filePath(
            QStringLiteral(".qm72tr-save-list-20200101-000001.db5.%1.abcdef").arg(::getpid()));
        WriteFile(dead, "half a backup");
        WriteFile(alive, "a backup being written");
        Doc->Save(dir.filePath(QStringLiteral("work.db5")), target, backups);
        QVERIFY(!QFile::exists(dead));
        QVERIFY(QFile::exists(alive));
        QCOMPARE(QDir(backups).entryList({QStringLiteral("list-*")}, QDir::Files).size(), 1);
    }

    void anUnwritableBackupKeepsTheTarget() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("list.db5"));
        const QString working = dir.filePath(QStringLiteral("work.db5"));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        WriteFile(backups, "a file where the folder should be");
        WriteFile(target, "precious");
        Doc->DeleteTP(0);
        bool refused = false;
        try {
            Doc->Save(working, target, backups);
        } catch (const std::runtime_error& e) {
            refused = true;
            const QString message = QString::fromLocal8Bit(e.what());
            QVERIFY2(message.contains(QStringLiteral("was not replaced")), qPrintable(message));
            QVERIFY2(message.contains(working), qPrintable(message));
        }
        QVERIFY(refused);
        QCOMPARE(FileBytes(target), QByteArray("precious"));
        const TBytes database = SaveDatabaseToBuffer(Doc->Database());
        QCOMPARE(FileBytes(working), QByteArray(reinterpret_cast<const char*>(database.data()),
                                                qsizetype(database.size())));
        QVERIFY(Doc->IsModified());
    }

    // A backup is read in bounded memory: a file larger than any database (a sparse
    // file of gigabytes here) is no database, its backup is refused unread beyond the
    // limit, and a save over it takes none.
    void aFileLargerThanAnyDatabaseGetsNoBackup() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("disk.img"));
        const QString backups = dir.filePath(QStringLiteral("backups"));
        WriteFile(target, "an image");
        QVERIFY(QFile(target).resize(qint64(4) << 30));
        QVERIFY(IsLargerThanAnyDatabase(target));
        QVERIFY(!IsLargerThanAnyDatabase(dir.filePath(QStringLiteral("missing.db5"))));
        bool refused = false;
        try {
            BackUpBeforeReplacing(target, backups);
        } catch (const std::runtime_error& e) {
            refused = true;
            QVERIFY2(QString::fromLocal8Bit(e.what()).contains(target), e.what());
        }
        QVERIFY(refused);
        QVERIFY(QDir(backups).entryList(QDir::Files).isEmpty());
        Doc->Save(dir.filePath(QStringLiteral("work.db5")), target, backups);
        QVERIFY(QDir(backups).entryList(QDir::Files).isEmpty());
        QCOMPARE(FileBytes(target), FileBytes(dir.filePath(QStringLiteral("work.db5"))));
        // A file of a database's size has its backup.
        Doc->Save(dir.filePath(QStringLiteral("work.db5")), target, backups);
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
    }

private:
    static std::string LocalPathOf(const QString& path) {
        return QFile::encodeName(path).toStdString();
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "TestDocument.moc"
