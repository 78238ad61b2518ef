// The files the window program reads and writes, over targets a user (or a mistake)
// can hand it: every writer of the window (Save Database, Export to Excel in its
// formats, Export satellites.xml) onto a read-only file and onto a FIFO nobody reads;
// the readers at start-up (QM72TR.ini, the database named on the command line, the
// default QM72TR.qmd) and Load Database on a FIFO nobody writes; saving over a file too
// large to be a database. Nothing may hold the window up, every refusal reaches the
// user naming the file, and the file is left as it was.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <sys/stat.h>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool IsFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The window's writers, by the button that starts them and the file type of the dialog.
enum class TWriter { SaveDatabase, ExportXls, ExportCsv, ExportSatXml };

} // namespace

Q_DECLARE_METATYPE(TWriter)

class TestWindowFiles : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QString File(const QString& name) const { return Folders.File(name); }
    void Put(const QString& name, const QByteArray& bytes) {
        QFile f(File(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Tf_main* Open(const QString& startFile = QString()) {
        Window = std::make_unique<Tf_main>(*Document);
        Window->StartFile = startFile;
        Window->show(); // FormShow: the start file or the default database
        return Window.get();
    }
    void Click(const char* button) { QTest::mouseClick(Window->Button(button), Qt::LeftButton); }
    // Runs a writer as the ribbon does, with `target` given to its dialog.
    void Write(TWriter writer, const QString& target) {
        switch (writer) {
        case TWriter::SaveDatabase:
            Window->SetModified();
            DialogSeam::PushFileName(target);
            Click("dxBLB_Save");
            break;
        case TWriter::ExportXls:
        case TWriter::ExportCsv:
            Window->PageControl()->setCurrentIndex(0);
            DialogSeam::PushFileName(target, writer == TWriter::ExportXls ? 0 : 2);
            Click("dxBarLargeButton5");
            break;
        case TWriter::ExportSatXml:
            DialogSeam::PushFileName(target);
            Click("dxBLB_ExportSatXml");
            break;
        }
    }
    // The one error box shown since the last Clear(), with the file and the reason.
    static void ExpectOneError(const QString& file, const QString& reason,
                               Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Error);
        QVERIFY2(boxes[0].Text.contains(QDir::toNativeSeparators(file)), qPrintable(boxes[0].Text));
        QVERIFY2(boxes[0].Text.contains(reason, cs), qPrintable(boxes[0].Text));
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        ResetLangConsts();
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        QCOMPARE(Folders.End(), 0);
    }

    // --- the writers ---------------------------------------------------------------------

    void writersRefuseWhatTheyMustNotReplace_data() {
        QTest::addColumn<TWriter>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fifo"); // else a read-only file
        const struct {
            const char* What;
            TWriter Writer;
            const char* Name;
        } writers[] = {
            {"Save Database", TWriter::SaveDatabase, "out.db5"},
            {"Export to Excel, .xls", TWriter::ExportXls, "out.xls"},
            {"Export to Excel, .csv", TWriter::ExportCsv, "out.csv"},
            {"Export satellites.xml", TWriter::ExportSatXml, "out.xml"},
        };
        for (const auto& w : writers) {
            QTest::addRow("%s, read-only file", w.What)
                << w.Writer << QString::fromLatin1(w.Name) << false;
            QTest::addRow("%s, FIFO nobody reads", w.What)
                << w.Writer << QString::fromLatin1(w.Name) << true;
        }
    }
    void writersRefuseWhatTheyMustNotReplace() {
        QFETCH(TWriter, writer);
        QFETCH(QString, name);
        QFETCH(bool, fifo);
        Tf_main* w = Open();
        QVERIFY(ShownMessages().empty());
        const QString target = File(name);
        const QByteArray old("the installer's work of days");
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else {
            Put(name, old);
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
        }
        DialogSeam::Clear();
        Write(writer, target); // returns: nothing waits for a reader
        ExpectOneError(target, fifo ? QStringLiteral("Not a regular file")
                                    : QStringLiteral("File access denied"));
        if (fifo)
            QVERIFY(IsFifo(target));
        else
            QCOMPARE(ReadBytes(target), old);
        if (writer == TWriter::SaveDatabase)
            QVERIFY(w->IsModified());
        // The window goes on, and the same writer works on a file of its own.
        DialogSeam::Clear();
        Write(writer, File(QStringLiteral("fine-") + name));
        QVERIFY(ShownMessages().empty());
        QVERIFY(QFileInfo(File(QStringLiteral("fine-") + name)).size() > 0);
        for (const QString& entry :
             QDir(Folders.ProgramPath()).entryList(QDir::Hidden | QDir::Files))
            QVERIFY2(!entry.startsWith(QStringLiteral(".qm72tr-save-")), qPrintable(entry));
    }

    // The working copy itself cannot be written: the message names it.
    void aWorkingCopyThatCannotBeWrittenIsNamed() {
        Tf_main* w = Open();
        const QString workingCopy = ConfigFile(QStringLiteral("QM72TR.db5"));
        QCOMPARE(::mkfifo(QFile::encodeName(workingCopy).constData(), 0600), 0);
        DialogSeam::Clear();
        Write(TWriter::SaveDatabase, File(QStringLiteral("out.db5")));
        ExpectOneError(workingCopy, QStringLiteral("Unable to write to"));
        QVERIFY(!QFile::exists(File(QStringLiteral("out.db5"))));
        QVERIFY(w->IsModified());
        QVERIFY(IsFifo(workingCopy));
    }

    // A file larger than any database is no database: replacing it is asked, and it
    // gets no backup; No leaves it and the mark alone.
    void savingOverAFileTooLargeToBeADatabaseAsks() {
        Tf_main* w = Open();
        const QString target = File(QStringLiteral("disk.img"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("an image of a disk");
            QVERIFY(f.resize(qint64(DatabaseReadLimit) + 4096)); // sparse
        }
        const QByteArray before = ReadBytes(target);
        const QString backups = ConfigFile(QStringLiteral("backups"));
        for (const TMsgButton answer : {TMsgButton::No, TMsgButton::Yes}) {
            DialogSeam::Clear();
            DialogSeam::PushButton(answer);
            Write(TWriter::SaveDatabase, target);
            const std::vector<TShownDialog> boxes = ShownMessages();
            QCOMPARE(boxes.size(), size_t(1));
            QCOMPARE(boxes[0].Icon, TMsgIcon::Warning);
            QVERIFY2(boxes[0].Text.contains(QDir::toNativeSeparators(target)),
                     qPrintable(boxes[0].Text));
            QVERIFY2(boxes[0].Text.contains(QStringLiteral("larger than any database")),
                     qPrintable(boxes[0].Text));
            if (answer == TMsgButton::No) {
                QVERIFY(ReadBytes(target) == before);
                QVERIFY(w->IsModified());
            }
        }
        QVERIFY(!w->IsModified());
        std::vector<uint8_t> database = SaveDatabaseToBuffer(Document->Database());
        QCOMPARE(ReadBytes(target), QByteArray(reinterpret_cast<const char*>(database.data()),
                                               qsizetype(database.size())));
        QVERIFY(QDir(backups).entryList(QDir::Files).isEmpty());
        // A file of a database's size is replaced without a question, with its backup.
        DialogSeam::Clear();
        Write(TWriter::SaveDatabase, target);
        QVERIFY(ShownMessages().empty());
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
    }

    // --- the readers ---------------------------------------------------------------------

    void readersRefuseAFifoWithoutWaiting_data() {
        QTest::addColumn<QString>("fifoName");
        QTest::addColumn<bool>("startFile");
        QTest::newRow("QM72TR.ini") << QStringLiteral("QM72TR.ini") << false;
        QTest::newRow("the default QM72TR.qmd") << QStringLiteral("QM72TR.qmd") << false;
        QTest::newRow("the database named on the command line")
            << QStringLiteral("start.db5") << true;
    }
    void readersRefuseAFifoWithoutWaiting() {
        QFETCH(QString, fifoName);
        QFETCH(bool, startFile);
        const QString fifo = File(fifoName);
        QFile::remove(fifo);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Tf_main* w = Open(startFile ? fifo : QString()); // returns: nothing waits for a writer
        QVERIFY(w->isVisible());
        ExpectOneError(fifo, QStringLiteral("not a regular file"), Qt::CaseInsensitive);
        QVERIFY(IsFifo(fifo));
        if (fifoName == QLatin1String("QM72TR.ini")) {
            QCOMPARE(Document->Database().CHCount, 6); // the default database is read all the same
            QVERIFY(w->close());                       // and the INI is left alone
            QVERIFY(IsFifo(fifo));
        }
    }

    // Load Database on a FIFO: the message names it, the database stays.
    void loadDatabaseRefusesAFifo() {
        Tf_main* w = Open();
        const QString title = w->windowTitle();
        const QString fifo = File(QStringLiteral("pipe.db5"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        DialogSeam::Clear();
        DialogSeam::PushFileName(fifo);
        Click("dxBarLargeButton1");
        ExpectOneError(fifo, QStringLiteral("Not a regular file"));
        QCOMPARE(Document->Database().CHCount, 6);
        QCOMPARE(w->windowTitle(), title);
    }

    // Import and Compare with... on a FIFO nobody writes: nothing waits, the message
    // names the file, the database stays.
    void importAndCompareRefuseAFifo_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Import") << QStringLiteral("dxBLB_Import");
        QTest::newRow("Compare with...") << QStringLiteral("dxBLB_Compare");
    }
    void importAndCompareRefuseAFifo() {
        QFETCH(QString, button);
        Tf_main* w = Open();
        const QString fifo = File(QStringLiteral("pipe.xml"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        DialogSeam::Clear();
        DialogSeam::PushFileName(fifo);
        Click(button.toLatin1().constData());
        ExpectOneError(fifo, QStringLiteral("Not a regular file"));
        QCOMPARE(Document->Database().CHCount, 6);
        QVERIFY(!w->IsModified());
        QVERIFY(IsFifo(fifo));
    }

    // A FIFO among the translation files offers no language and holds nothing up; the
    // refusal of a FIFO is said in the language in force.
    void refusalsInTheLanguageInForce() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            File(QStringLiteral("German.lng"))));
        QCOMPARE(::mkfifo(QFile::encodeName(File(QStringLiteral("Aaa.lng"))).constData(), 0600), 0);
        Tf_main* w = Open();
        QCOMPARE(w->LanguageList()->count(), 2);
        w->LanguageList()->setCurrentIndex(1);
        const QString fifo = File(QStringLiteral("pipe.db5"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        DialogSeam::Clear();
        DialogSeam::PushFileName(fifo);
        Click("dxBarLargeButton1");
        ExpectOneError(fifo, QStringLiteral("Keine normale Datei"));
        QCOMPARE(Document->Database().CHCount, 6);
    }
};

QTEST_MAIN(TestWindowFiles)
#include "TestWindowFiles.moc"
