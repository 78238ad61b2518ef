// The transponder lists' commands of the main window: Import with its preview (the
// numbers per satellite and in total, the check boxes, the removal option, the target of
// a dvbv5 file), OK as one step that undo takes back to the same bytes, Cancel, refused
// files; Export satellites.xml with its notes. Every dialog is answered through the
// dialog seam and the preview's runner. With QM72TR_SHOTS set to a folder, the preview
// is saved there as a picture to look at.
#include "QM72TR_Software.h"
#include "WindowTestFolders.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uImportDialog.h"
#include "uLangManager.h"
#include "uRibbon.h"
#include "uSatellitesXml.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QString ImportFixture(const char* name) {
    return Fixtures + QStringLiteral("/import/") + QLatin1String(name);
}

QByteArray CurrentDatabaseBytes() {
    std::vector<uint8_t> bytes = SaveDatabaseToBuffer();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The numbers of a preview row: added, updated, unchanged, removed, skipped.
QStringList Numbers(const TImportDialog& d, int row) {
    QStringList numbers;
    for (int c = TImportDialog::Added; c <= TImportDialog::Skipped; ++c)
        numbers << d.CellText(row, c);
    return numbers;
}

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Hot Bird (13.0E, satellite 2 of small.db5) with one of its two transponders: the other
// one, 12597 R, carries a channel.
const QByteArray HotBirdOnly = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<satellites>\n"
                               "<sat name=\"Hot Bird 13E\" flags=\"0\" position=\"130\">\n"
                               "<transponder frequency=\"10992000\" symbol_rate=\"27500000\" "
                               "polarization=\"1\"/>\n</sat>\n</satellites>\n";

} // namespace

class TestImportCommands : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<Tf_main> Window;
    int PreviewsShown = 0;

    QString File(const QString& name) const { return Folders.File(name); }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        QFile f(File(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return f.fileName();
    }
    // The main window over small.db5.
    Tf_main* Open() {
        QFile::remove(File(QStringLiteral("QM72TR.qmd")));
        if (!QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                         File(QStringLiteral("QM72TR.qmd"))))
            return nullptr;
        Window = std::make_unique<Tf_main>();
        Window->show();
        return Window.get();
    }
    void Click(const char* button) { QTest::mouseClick(Window->Button(button), Qt::LeftButton); }
    // Import of `file`; the preview is handed to `answer`, whose result is OK or Cancel.
    void Import(const QString& file, std::function<bool(TImportDialog&)> answer) {
        TImportDialog::Runner() = [this, answer](TImportDialog& d) {
            ++PreviewsShown;
            return answer(d);
        };
        DialogSeam::PushFileName(file);
        Click("dxBLB_Import");
    }

private slots:
    void init() {
        QVERIFY(Folders.Make());
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        ClearDatabase();
        PreviewsShown = 0;
    }
    void cleanup() {
        Window.reset();
        TImportDialog::Runner() = {};
        Folders.Remove();
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    // The open dialog offers every list first, then one filter per format.
    void importDialogOffersEachFormat() {
        QVERIFY(Open());
        Import(QString(), [](TImportDialog&) { return true; }); // the dialog is cancelled
        QCOMPARE(PreviewsShown, 0);
        const TShownDialog& open = DialogSeam::Shown().back();
        QCOMPARE(open.Kind, TShownDialog::OpenFile);
        QCOMPARE(open.NameFilters, Strings({"All transponder lists (*.xml *.ini *.conf *.dvbv5)",
                                            "satellites.xml (*.xml)", "Satellite .ini (*.ini)",
                                            "dvbv5 channel files (*.conf *.dvbv5 *.*)"}));
        QVERIFY(!Window->IsModified());
    }

    // The fixture's satellites: Astra is satellite 1 of the database and gets one
    // transponder added, one updated and one unchanged; the multistream variant counts
    // nowhere, the entry without a symbol rate is skipped. Thor 5 at 0.8W is new, with
    // one transponder. Unchecking Thor takes its numbers out of the totals; Cancel
    // changes nothing.
    void previewNumbersAndCancel() {
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        Import(ImportFixture("small-merge.xml"), [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.ListRows(), 2);
                QCOMPARE(d.windowTitle(), QStringLiteral("Import small-merge.xml"));
                QCOMPARE(d.CellText(0, TImportDialog::Satellite), QStringLiteral("Astra"));
                QCOMPARE(d.CellText(0, TImportDialog::Position), QString::fromUtf8("19.2° E"));
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("1  Astra 19.2E"));
                QCOMPARE(Numbers(d, 0), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.CellText(1, TImportDialog::Satellite), QStringLiteral("Thor 5"));
                QCOMPARE(d.CellText(1, TImportDialog::Position), QString::fromUtf8("0.8° W"));
                QCOMPARE(d.CellText(1, TImportDialog::GoesTo), QStringLiteral("new"));
                QCOMPARE(Numbers(d, 1), Strings({"1", "0", "0", "0", "0"}));
                QCOMPARE(d.CellText(2, TImportDialog::Satellite), QStringLiteral("Total"));
                QCOMPARE(Numbers(d, 2), Strings({"2", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 1 new, 1 matched, 0 skipped"));
                SaveShot(d.grab().toImage(), "import-preview.png");

                // Unchecked as the user does it: by the box in the table.
                QTableWidgetItem* thor = d.Table()->item(1, TImportDialog::Satellite);
                QCOMPARE(thor->checkState(), Qt::Checked);
                thor->setCheckState(Qt::Unchecked);
                QCOMPARE(d.Options().Selected, (std::vector<bool>{true, false}));
                QCOMPARE(Numbers(d, 1), Strings({"", "", "", "", ""}));
                QCOMPARE(Numbers(d, 2), Strings({"1", "1", "1", "0", "1"}));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 0 new, 1 matched, 0 skipped"));
                d.SetSelected(0, false);
                QCOMPARE(Numbers(d, 2), Strings({"0", "0", "0", "0", "0"}));
                SaveShot(d.grab().toImage(), "import-preview-unchecked.png");
            }();
            return false; // Cancel
        });
        QCOMPARE(PreviewsShown, 1);
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(!Window->IsModified());
        QVERIFY(TheDocument().UndoText().isEmpty());
        QVERIFY(ShownMessages().empty());
    }

    // The removal option counts the transponders the list no longer has, and OK deletes
    // them with their channels.
    void removalOption() {
        QVERIFY(Open());
        const QString file = WriteFile(QStringLiteral("hotbird.xml"), HotBirdOnly);
        const unsigned tps = TPCount, channels = CHCount;
        Import(file, [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QStringLiteral("2  Hot Bird"));
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "0", "0"}));
                QCheckBox* remove = d.findChild<QCheckBox*>(QStringLiteral("cxCB_RemoveMissing"));
                QVERIFY(remove && !remove->isChecked());
                remove->click();
                QVERIFY(d.Options().RemoveMissing);
                QCOMPARE(Numbers(d, 0), Strings({"0", "0", "1", "1", "0"}));
                QCOMPARE(Numbers(d, 1), Strings({"0", "0", "1", "1", "0"}));
            }();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QCOMPARE(unsigned(TPCount), tps - 1);
        QCOMPARE(unsigned(CHCount), channels - 1);
        QCOMPARE(Window->List(TListKind::TP)->Model()->rowCount(), int(TPCount));
        QCOMPARE(Window->Gauge(1)->Value(), int(TPCount));
    }

    // OK is one step: the mark is set, the lists and gauges show the new tables, undo
    // gives back the exact bytes and redo the imported ones.
    void okThenUndoGivesBackTheBytes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removeMissing");
        QTest::addColumn<int>("target"); // for a dvbv5 file
        QTest::newRow("satellites.xml") << ImportFixture("small-merge.xml") << false << -1;
        QTest::newRow("with removal") << ImportFixture("small-merge.xml") << true << -1;
        QTest::newRow("satellite .ini") << ImportFixture("Hotbird-13.0E.ini") << true << -1;
        QTest::newRow("dvbv5") << ImportFixture("Astra-28.2E.dvbv5") << false << 2;
    }
    void okThenUndoGivesBackTheBytes() {
        QFETCH(QString, file);
        QFETCH(bool, removeMissing);
        QFETCH(int, target);
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        TImportPlan shown;
        Import(file, [&](TImportDialog& d) {
            if (target >= 0)
                d.SetTarget(target);
            d.SetRemoveMissing(removeMissing);
            shown = d.Plan();
            return true;
        });
        QCOMPARE(PreviewsShown, 1);
        QVERIFY(shown.Changes());
        const QByteArray imported = CurrentDatabaseBytes();
        QVERIFY(imported != before);
        QVERIFY(Window->IsModified());
        QCOMPARE(TheDocument().UndoText(), QStringLiteral("import ") + QFileInfo(file).fileName());
        // What was applied is what the preview showed.
        QCOMPARE(Window->Gauge(0)->Value(), int(3 + shown.SatellitesAdded));
        QCOMPARE(Window->List(TListKind::SAT)->Model()->rowCount(), int(SATCount));
        QCOMPARE(Window->List(TListKind::TP)->Model()->rowCount(), int(TPCount));
        QCOMPARE(int(TPCount), 5 + int(shown.Transponders.Added) - int(shown.Transponders.Removed));
        if (target >= 0)
            QCOMPARE(int(TPList[TPCount - 1].Satellite), target);

        Window->UndoAction()->trigger(); // what the Undo button and Ctrl+Z run
        QCOMPARE(CurrentDatabaseBytes(), before);
        QCOMPARE(Window->List(TListKind::TP)->Model()->rowCount(), int(TPCount));
        QVERIFY(!Window->IsModified());
        TheDocument().Redo();
        QCOMPARE(CurrentDatabaseBytes(), imported);
        QVERIFY(ShownMessages().empty());
    }

    // A dvbv5 file names no position: the user picks the satellite it goes to.
    void dvbv5TargetList() {
        QVERIFY(Open());
        Import(ImportFixture("Astra-28.2E.dvbv5"), [](TImportDialog& d) {
            [&] {
                auto* target = d.findChild<QComboBox*>(QStringLiteral("cxCB_Target"));
                QVERIFY(target);
                QCOMPARE(target->count(), 3);
                QCOMPARE(target->itemText(2), QString::fromUtf8("3  Türksat 42E"));
                QCOMPARE(d.CellText(0, TImportDialog::Position), QString());
                target->setCurrentIndex(2);
                QCOMPARE(d.Options().TargetSatellite, 2);
                QCOMPARE(d.CellText(0, TImportDialog::GoesTo), QString::fromUtf8("3  Türksat 42E"));
                QCOMPARE(d.SatelliteTotalsText(),
                         QStringLiteral("Satellites: 0 new, 1 matched, 0 skipped"));
                SaveShot(d.grab().toImage(), "import-preview-dvbv5.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
    }

    // A list the reader refuses: its reason in an error box, no preview, no change. A
    // file that cannot be read at all ends in the general error handler.
    void refusedFileShowsItsMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not well-formed")
            << QStringLiteral("broken.xml") << ReadBytes(ImportFixture("unclosed-sat.xml"))
            << QStringLiteral(
                   "broken.xml: The transponder list is not well-formed XML (line 5, column 14)");
        QTest::newRow("not satellites.xml")
            << QStringLiteral("other.xml") << QByteArray("<channels/>")
            << QStringLiteral("other.xml: The XML file is not a satellites.xml list: its root "
                              "element is <channels>, not <satellites>.");
        QTest::newRow("ini without sections")
            << QStringLiteral("sat.ini") << QByteArray("1=192\r\n")
            << QStringLiteral("sat.ini: The file is not a satellite .ini list:");
        QTest::newRow("missing file")
            << QStringLiteral("missing.xml") << QByteArray() << QStringLiteral("missing.xml");
    }
    void refusedFileShowsItsMessage() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QVERIFY(Open());
        const QByteArray before = CurrentDatabaseBytes();
        const QString file = bytes.isEmpty() ? File(name) : WriteFile(name, bytes);
        Import(file, [](TImportDialog&) { return true; });
        QCOMPARE(PreviewsShown, 0);
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Error);
        QVERIFY2(boxes[0].Text.contains(message), qPrintable(boxes[0].Text));
        QCOMPARE(CurrentDatabaseBytes(), before);
        QVERIFY(!Window->IsModified());
        QVERIFY(TheDocument().UndoText().isEmpty());
    }

    // Export satellites.xml writes what the writer makes of the tables; what the list
    // cannot carry is told in an information box.
    void exportSatellitesXml() {
        QVERIFY(Open());
        const QString target = File(QStringLiteral("out.xml"));
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        QCOMPARE(DialogSeam::Shown().front().Kind, TShownDialog::SaveFile);
        QCOMPARE(ReadBytes(target), QByteArray::fromStdString(SatellitesXmlOfTables().Xml));
        QVERIFY(ShownMessages().empty());

        // A polarity the list has no code for.
        TPList[1].Polarity = 9;
        DialogSeam::Clear();
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Information);
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("polarity 9")), qPrintable(boxes[0].Text));

        // Many notes: the box lists the first ones and counts the rest.
        SATCount = 16;
        for (unsigned s = 3; s < SATCount; ++s)
            SATList[s].Orbit = 1900; // 190.0 degrees West
        DialogSeam::Clear();
        DialogSeam::PushFileName(target);
        Click("dxBLB_ExportSatXml");
        boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(SatellitesXmlOfTables().Notes.size(), size_t(14));
        QCOMPARE(boxes[0].Text.count(QStringLiteral("above 180.0 degrees")), 11);
        QVERIFY2(boxes[0].Text.endsWith(QStringLiteral("... and 2 more")),
                 qPrintable(boxes[0].Text));

        // A target that cannot be written: the general error handler says so.
        DialogSeam::Clear();
        QVERIFY(QDir(Folders.ProgramPath()).mkdir(QStringLiteral("folder.xml")));
        DialogSeam::PushFileName(File(QStringLiteral("folder.xml")));
        Click("dxBLB_ExportSatXml");
        boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].Icon, TMsgIcon::Error);
    }

    // The group's texts and the notes of an export follow the language.
    void ribbonTextsInGerman() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/German.lng"),
                            File(QStringLiteral("German.lng"))));
        Tf_main* w = Open();
        QVERIFY(w);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Import"));
        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Importieren"));
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_ExportSatXml")),
                 QStringLiteral("satellites.xml exportieren"));
        QCOMPARE(w->odImport.NameFilters.size(), 4);
        QCOMPARE(w->odImport.NameFilters.front(),
                 QStringLiteral("Alle Transponderlisten (*.xml *.ini *.conf *.dvbv5)"));
        QCOMPARE(w->odImport.Title, QStringLiteral("Transponderliste importieren"));
        // The preview in German.
        Import(ImportFixture("small-merge.xml"), [](TImportDialog& d) {
            [&] {
                QCOMPARE(d.CellText(1, TImportDialog::GoesTo), QStringLiteral("neu"));
                QCOMPARE(d.Table()->horizontalHeaderItem(TImportDialog::Skipped)->text(),
                         QString::fromUtf8("Übersprungen"));
                SaveShot(d.grab().toImage(), "import-preview-de.png");
            }();
            return false;
        });
        QCOMPARE(PreviewsShown, 1);
        // The notes of an export, too.
        TPList[1].Polarity = 9;
        DialogSeam::PushFileName(File(QStringLiteral("out.xml")));
        Click("dxBLB_ExportSatXml");
        const std::vector<TShownDialog> boxes = ShownMessages();
        QCOMPARE(boxes.size(), size_t(1));
        QVERIFY2(boxes[0].Text.contains(QStringLiteral("Polarisation 9 hat keinen Code")),
                 qPrintable(boxes[0].Text));
        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(LargeButtonCaption(w->Button("dxBLB_Import")), QStringLiteral("Import"));
    }
};

QTEST_MAIN(TestImportCommands)
#include "TestImportCommands.moc"
