// The main window and the language: every text of section "f_main" bound, the switch to
// the shipped Turkish translation and back, fallbacks for what a file lacks, a file that
// cannot be read, the language remembered in QM72TR.ini, and the texts that keep their
// language until they are written again. Each test is a fresh start of the program in a
// temporary program folder.
#include "QM72TR_Software.h"

#include "uCustomFilterDialog.h"

#include "uAccessKeys.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uFilterTexts.h"
#include "uIniFile.h"
#include "uLangCatalogue.h"
#include "uLangConsts.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uTranslationFile.h"

#include "TranslatedTexts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <set>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);
const QString ShippedTurkish = ShippedTranslation("Turkish.lng");

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList DropDownEntries(TListView* view, int column) {
    view->OpenFilterDropDown(column);
    QStringList items;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QLatin1String("FilterDropDown")) {
            if (auto* list = top->findChild<QListWidget*>())
                for (int i = 0; i < list->count(); ++i)
                    items << list->item(i)->text();
            top->close();
        }
    }
    return items;
}

// The texts of the custom filter dialog as a column of the list opens it: caption, the
// column's caption, the AND and OR choices, then every comparison name.
QStringList CustomFilterTexts(TListView* view, int column) {
    QStringList texts;
    TListView::CustomFilterRunner() = [&texts](TCustomFilterDialog& dialog) {
        texts << dialog.windowTitle();
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        texts << labels.value(1);
        // Without the access keys' marks.
        texts << WithoutAccessKey(
            dialog.findChild<QRadioButton*>(QStringLiteral("AndButton"))->text());
        texts << WithoutAccessKey(
            dialog.findChild<QRadioButton*>(QStringLiteral("OrButton"))->text());
        const auto* operators = dialog.findChild<QComboBox*>(QStringLiteral("Operator1"));
        for (int i = 1; i < operators->count(); ++i)
            texts << operators->itemText(i);
        return false;
    };
    view->OpenCustomFilter(column);
    TListView::CustomFilterRunner() = nullptr;
    return texts;
}

// The same texts from the constants of a translation (built-in where it has none).
QStringList CustomFilterTextsOf(const TTranslationFile* translation, const QString& column) {
    auto text = [translation](const char* name) {
        const QString* t = translation ? translation->Constant(QString::fromLatin1(name)) : nullptr;
        return t && !t->isEmpty() ? *t
                                  : LangConstBuiltIn(LangConstIndex(QString::fromLatin1(name)));
    };
    QStringList texts{text("SFilterDialogCaption"), column, text("SFilterDialogOperationAnd"),
                      text("SFilterDialogOperationOr")};
    for (const char* name :
         {"SFilterOperatorEqual", "SFilterOperatorNotEqual", "SFilterOperatorLess",
          "SFilterOperatorLessEqual", "SFilterOperatorGreater", "SFilterOperatorGreaterEqual",
          "SFilterOperatorLike", "SFilterOperatorNotLike", "SFilterOperatorBetween",
          "SFilterOperatorNotBetween", "SFilterOperatorInList", "SFilterOperatorNotInList",
          "SFilterOperatorIsNull", "SFilterOperatorIsNotNull"})
        texts << text(name);
    return texts;
}

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Folder;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;
    TTranslationFile Turkish;

    QString File(const QString& name) const { return Folder->filePath(name); }
    void Put(const QString& from, const QString& name) {
        QFile::remove(File(name));
        QVERIFY(QFile::copy(from, File(name)));
        QFile(File(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void WriteText(const QString& name, const QByteArray& text) {
        QFile f(File(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // A start of the program: the window is created (FormCreate) but not shown yet.
    Tf_main* Create() {
        Window = std::make_unique<Tf_main>(*Document);
        return Window.get();
    }
    Tf_main* Open() {
        Create()->show();
        return Window.get();
    }
    // The end of a run: closing writes QM72TR.ini; the next start begins afresh.
    void CloseAndForget() {
        QVERIFY(Window->close());
        Window.reset();
        LangManager().Reset();
        ResetFilterTexts();
    }
    int IniLang() const {
        return TIniFile(LocalPath(File(QStringLiteral("QM72TR.ini"))))
            .ReadInteger("FORM", "LANG", -9);
    }
    std::vector<TShownDialog> Errors() const {
        std::vector<TShownDialog> boxes;
        for (const TShownDialog& d : DialogSeam::Shown())
            if (d.Kind == TShownDialog::Message && d.Icon == TMsgIcon::Error)
                boxes.push_back(d);
        return boxes;
    }

private slots:
    void initTestCase() { Turkish = ReadTranslationFile(ShippedTurkish); }
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
        SetProgramFolder(Folder->path());
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        SetApplicationTitle(QStringLiteral("QM72TR PC Software"));
        Document = std::make_unique<TDocument>();
        LangManager().Reset();
        ResetFilterTexts();
    }
    void cleanup() {
        Window.reset();
        Document.reset();
        LangManager().Reset();
        SetProgramFolder(QString());
        QCOMPARE(DialogSeam::UnansweredCount(), 0);
    }

    void everyTextOfTheWindowIsBoundOnce() {
        Tf_main* w = Create();
        const TTranslatableTexts texts = w->TranslatableTexts();
        std::set<int> bound;
        for (const TTranslatableText& t : texts) {
            QVERIFY2(bound.insert(t.ID).second, qPrintable(QString::number(t.ID)));
            QVERIFY2(!IsIgnoredID(QStringLiteral("f_main"), t.ID),
                     qPrintable(QString::number(t.ID)));
        }
        for (const TCatalogueEntry& e : CatalogueOf(QStringLiteral("f_main")))
            QVERIFY2(bound.count(e.ID), qPrintable(QStringLiteral("ID %1 not bound").arg(e.ID)));
        QCOMPARE(bound.size(), CatalogueOf(QStringLiteral("f_main")).size());
        QCOMPARE(w->LanguageController()->EntryCount(), int(bound.size()));
        // What the widgets show at start is the designed text of each ID.
        CompareTexts(texts, QStringLiteral("f_main"), nullptr);
    }

    void switchToTurkishAndBack() {
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        QCOMPARE(w->LanguageList()->count(), 2);
        QCOMPARE(w->LanguageList()->itemText(1), S("Türkçe"));
        // The filter facilities keep their own texts until the first switch.
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), QStringLiteral("is blank"));
        TListModel* lnbs = w->List(TTable::LNB)->Model();
        TListModel* channels = w->List(TTable::Channel)->Model();
        QCOMPARE(lnbs->CellText(0, 8), QStringLiteral("NO"));        // Circular
        QCOMPARE(channels->CellText(4, 8), QStringLiteral("RADIO")); // TV / Radio
        const QString lo1 = lnbs->CellText(0, 4);
        QVERIFY(lo1.endsWith(QStringLiteral(" MHz")));

        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        CompareTexts(w->TranslatableTexts(), QStringLiteral("f_main"), &Turkish);
        // A sample, spelled out.
        QCOMPARE(w->windowTitle(), S("DVB-S2 HD PC Yazılımı"));
        QCOMPARE(w->PageControl()->tabText(0), S("Kanal Listesi"));
        QCOMPARE(w->List(TTable::TP)->Model()->headerData(5, Qt::Horizontal).toString(),
                 S("Polarizasyon"));
        QCOMPARE(w->RecordCommands()->Insert1->text(), S("Ekle"));
        QCOMPARE(w->Button("dxBLB_Save")->toolTip(), S("Veritabanını Kaydet"));
        QCOMPARE(w->Gauge(0)->Caption(), S("Uydular"));
        // The gauges' captions share the width the longest needs ("Transponderler").
        QVERIFY(w->Gauge(1)->CaptionWidthNeeded() > 78);
        for (int g = 0; g < 3; ++g)
            QCOMPARE(w->Gauge(g)->CaptionWidth(), w->Gauge(1)->CaptionWidthNeeded());
        QCOMPARE(w->sdExcel.NameFilters, QStringList{S("Excel Dosyaları (*.xls)")});
        QCOMPARE(w->odDatabase.Title, S("Veritabanını Aç"));
        QCOMPARE(w->KeyboardPanel()->InsertText(), S("EKLE"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("StatusText"))->text(),
                 S("DVB-S2 HD Hazır ..."));
        // Constants and the filter facilities follow at once...
        QCOMPARE(LangConst(QStringLiteral("YES")), S("EVET"));
        QCOMPARE(DropDownEntries(w->List(TTable::Channel), 1).mid(0, 4),
                 (QStringList{S("(Tümü)"), S("(Özel...)"), S("(Boşlar)"), S("(Boş Olmayanlar)")}));
        QCOMPARE(FilterText(QStringLiteral("SFilterDialogCaption")), S("Özel Filtre"));
        QCOMPARE(CustomFilterTexts(w->List(TTable::Channel), 3),
                 CustomFilterTextsOf(&Turkish, S("Kanal")));
        QCOMPARE(CustomFilterTexts(w->List(TTable::TP), 3).mid(0, 4),
                 (QStringList{S("Özel Filtre"), S("Frekans"), S("VE"), S("VEYA")}));
        // ...and so do the LNB list's YES/NO cells and the channel list's TV/RADIO.
        QCOMPARE(lnbs->CellText(0, 8), S("HAYIR"));
        QCOMPARE(lnbs->CellText(0, 4), lo1);
        QCOMPARE(channels->CellText(4, 8), S("RADYO"));

        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        CompareTexts(w->TranslatableTexts(), QStringLiteral("f_main"), nullptr);
        QCOMPARE(w->KeyboardPanel()->InsertText(), QStringLiteral("INS"));
        for (int g = 0; g < 3; ++g)
            QCOMPARE(w->Gauge(g)->CaptionWidth(), 78);
        QCOMPARE(LangConst(QStringLiteral("YES")), QStringLiteral("YES"));
        QCOMPARE(lnbs->CellText(0, 8), QStringLiteral("NO"));
        QCOMPARE(channels->CellText(4, 8), QStringLiteral("RADIO"));
        // Back in the built-in language the filter facilities show the built-in constants.
        QCOMPARE(DropDownEntries(w->List(TTable::Channel), 1).first(), QStringLiteral("(All)"));
        QCOMPARE(FilterText(QStringLiteral("SFilterAddCondition")),
                 QStringLiteral("Add Condition"));
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), S("boş"));
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNotNull")), S("boş değil"));
        QCOMPARE(CustomFilterTexts(w->List(TTable::Channel), 3),
                 CustomFilterTextsOf(nullptr, QStringLiteral("Channel")));
        QVERIFY(Errors().empty());
    }

    // The Undo and Redo buttons and actions show their captions and tooltips (with the
    // steps' texts) in the language switched to, before any further step.
    void undoAndRedoTextsFollowTheSwitch() {
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        TDocument& document = w->Document();
        const int first = document.Append(TTable::Channel);
        QVERIFY(first >= 0);
        QCOMPARE(document.Append(TTable::Channel), first + 1);
        document.Undo();
        const QString undoNo = QString::number(first + 1), redoNo = QString::number(first + 2);
        QToolButton* undo = w->Button("dxBLB_Undo");
        QToolButton* redo = w->Button("dxBLB_Redo");
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo: insert channel ") + undoNo);

        w->LanguageList()->setCurrentIndex(1);
        const QString undoTip = S("Geri al: %1. kanalı ekle").arg(undoNo);
        const QString redoTip = S("Yinele: %1. kanalı ekle").arg(redoNo);
        QCOMPARE(w->UndoAction()->text(), S("Geri Al"));
        QCOMPARE(undo->text(), S("Geri Al"));
        QCOMPARE(undo->toolTip(), undoTip);
        QCOMPARE(w->UndoAction()->toolTip(), undoTip);
        QCOMPARE(w->RedoAction()->text(), S("Yinele"));
        QCOMPARE(redo->text(), S("Yinele"));
        QCOMPARE(redo->toolTip(), redoTip);
        QCOMPARE(w->RedoAction()->toolTip(), redoTip);

        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(undo->text(), QStringLiteral("Undo"));
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo: insert channel ") + undoNo);
        QCOMPARE(redo->text(), QStringLiteral("Redo"));
        QCOMPARE(w->RedoAction()->toolTip(), QStringLiteral("Redo: insert channel ") + redoNo);
        QVERIFY(Errors().empty());
    }

    void keyboardIndicatorsInEitherState() {
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->LanguageList()->setCurrentIndex(1);
        TKeyboardPanel* panel = w->KeyboardPanel();
        QCOMPARE(panel->InsertText(), S("EKLE"));
        // Not on a list, where Insert inserts a record (the program starts there).
        w->LanguageList()->setFocus();
        QTest::keyClick(w->windowHandle(), Qt::Key_Insert);
        QCOMPARE(panel->InsertText(), S("ÜZERİNE"));
        // Each lock shows the text of its state.
        for (const auto lock :
             {TKeyboardPanel::CapsLock, TKeyboardPanel::NumLock, TKeyboardPanel::ScrollLock}) {
            const auto which = TKeyboardPanel::TText(2 * lock + (panel->IsActive(lock) ? 0 : 1));
            QCOMPARE(panel->LockText(lock), panel->Text(which));
        }
        panel->SetText(TKeyboardPanel::CapsOn, QStringLiteral("on"));
        panel->SetText(TKeyboardPanel::CapsOff, QStringLiteral("off"));
        QCOMPARE(panel->LockText(TKeyboardPanel::CapsLock),
                 panel->IsActive(TKeyboardPanel::CapsLock) ? QStringLiteral("on")
                                                           : QStringLiteral("off"));
    }

    // A translation that lacks entries, leaves some empty and translates IDs that hold
    // no user text: designed values and built-in constants fill the gaps, and the IDs
    // without user text change nothing.
    void fallbacksForWhatTheFileLacks() {
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
        WriteText(QStringLiteral("partial.lng"), "\xEF\xBB\xBFLANGID=1055\r\n"
                                                 "[f_main]\r\n"
                                                 "00000002=Silver\r\n"
                                                 "00000014=Kanal Listesi\r\n"
                                                 "00000040=\r\n"
                                                 "00000087=0 MHz (LO1)\r\n"
                                                 "00000139=txt\r\n"
                                                 "00000146=Veritaban\xC4\xB1|*.db5\r\n"
                                                 "00000169=psText\r\n"
                                                 "[$CONSTANTS]\r\n"
                                                 "YES=EVET\r\n"
                                                 "SFilterBoxAllCaption=\r\n");
        Tf_main* w = Open();
        TListModel* lnbs = w->List(TTable::LNB)->Model();
        const QVariant heldLO1 = lnbs->Held(0, 4);
        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));

        const TTranslationFile partial = ReadTranslationFile(File(QStringLiteral("partial.lng")));
        CompareTexts(w->TranslatableTexts(), QStringLiteral("f_main"), &partial);
        QCOMPARE(w->PageControl()->tabText(0), S("Kanal Listesi"));
        QCOMPARE(w->PageControl()->tabText(1), QStringLiteral("TP List")); // empty value
        QCOMPARE(w->windowTitle(), QStringLiteral("DVB-S2 HD PC Software"));
        QCOMPARE(w->odDatabase.NameFilters, QStringList{S("Veritabanı (*.db5)")});
        QCOMPARE(w->odDatabase.DefaultSuffix, QStringLiteral("db5")); // 139 is no user text
        // The new display format shows at once; the held value stays the number.
        QCOMPARE(lnbs->CellText(0, 4),
                 QString::number(heldLO1.toInt()) + QStringLiteral(" MHz (LO1)"));
        QCOMPARE(lnbs->Held(0, 4), heldLO1);
        QCOMPARE(lnbs->CellText(0, 5).endsWith(QStringLiteral(" MHz")), true);

        QCOMPARE(LangConst(QStringLiteral("YES")), S("EVET"));
        QCOMPARE(LangConst(QStringLiteral("NO")), QStringLiteral("NO"));
        QCOMPARE(LangConst(QStringLiteral("Caption")), QStringLiteral("DVB-S2 HD PC Software -"));
        QCOMPARE(FilterText(QStringLiteral("SFilterBoxAllCaption")), QStringLiteral("(All)"));
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), S("boş"));
    }

    // A translation file that was offered at start but cannot be read when it is chosen:
    // the error goes to the general error handler and nothing changes, the language
    // list included, so QM72TR.ini keeps the language in force.
    void aFileThatCannotBeReadChangesNothing_data() {
        QTest::addColumn<QString>("replacement"); // empty: the file is gone
        QTest::addColumn<QString>("message");
        QTest::newRow("odd-length UTF-16")
            << QStringLiteral("utf16-odd-length.lng") << QStringLiteral("odd number of bytes");
        QTest::newRow("unpaired surrogate") << QStringLiteral("utf16-unpaired-surrogate.lng")
                                            << QStringLiteral("unpaired surrogate");
        QTest::newRow("invalid UTF-8")
            << QStringLiteral("utf8-invalid-sequence.lng") << QStringLiteral("not valid UTF-8");
        QTest::newRow("removed") << QString() << QStringLiteral("Cannot open");
    }
    void aFileThatCannotBeReadChangesNothing() {
        QFETCH(QString, replacement);
        QFETCH(QString, message);
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("QM72TR.qmd"));
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        QCOMPARE(w->LanguageList()->count(), 2);
        if (replacement.isEmpty())
            QVERIFY(QFile::remove(File(QStringLiteral("Turkish.lng"))));
        else
            Put(Fixtures + QStringLiteral("/translations/") + replacement,
                QStringLiteral("Turkish.lng"));

        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(Errors().size(), size_t(1));
        QCOMPARE(Errors()[0].Title, QStringLiteral("QM72TR PC Software"));
        QVERIFY2(Errors()[0].Text.contains(message), qPrintable(Errors()[0].Text));
        QVERIFY(Errors()[0].Text.endsWith(QLatin1Char('.')));
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        QCOMPARE(w->LanguageList()->currentIndex(), 0);
        CompareTexts(w->TranslatableTexts(), QStringLiteral("f_main"), nullptr);
        QCOMPARE(LangConst(QStringLiteral("YES")), QStringLiteral("YES"));
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")), QStringLiteral("is blank"));
        QVERIFY(w->close());
        QCOMPARE(IniLang(), 0);
    }

    // The same in Turkish: the failed choice of English leaves Turkish in force. The
    // shipped file is read again when it is chosen, so a second language stands in.
    void aFailedSwitchKeepsTheLanguageInForce() {
        Put(ShippedTurkish, QStringLiteral("a-Turkish.lng"));
        WriteText(QStringLiteral("b-German.lng"),
                  "LANGID=1031\r\n[f_main]\r\n00000014=Kanalliste\r\n");
        WriteText(QStringLiteral("QM72TR.ini"), "[FORM]\r\nLANG=1\r\n");
        Tf_main* w = Open();
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        QVERIFY(QFile::remove(File(QStringLiteral("b-German.lng"))));
        w->LanguageList()->setCurrentIndex(2);
        QCOMPARE(Errors().size(), size_t(1));
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        QCOMPARE(w->LanguageList()->currentIndex(), 1);
        QCOMPARE(w->PageControl()->tabText(0), S("Kanal Listesi"));
        QVERIFY(w->close());
        QCOMPARE(IniLang(), 1);
    }

    // LANG of QM72TR.ini at start: applied while the window is created, before it is
    // first shown; a negative value leaves none selected and the built-in language in
    // force. A value beyond the list (its file is gone) shows English and is kept.
    void rememberedLanguageAtStart_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("language");
        QTest::newRow("LANG=1") << QByteArray("[FORM]\r\nLANG=1\r\n") << 1 << 1055;
        QTest::newRow("LANG=0") << QByteArray("[FORM]\r\nLANG=0\r\n") << 0 << 1033;
        QTest::newRow("no LANG") << QByteArray("[FORM]\r\nWIDTH=900\r\n") << 0 << 1033;
        QTest::newRow("LANG=-1") << QByteArray("[FORM]\r\nLANG=-1\r\n") << -1 << 1033;
        QTest::newRow("LANG=2, out of range") << QByteArray("[FORM]\r\nLANG=2\r\n") << 0 << 1033;
        QTest::newRow("LANG=$1") << QByteArray("[FORM]\r\nLANG=$1\r\n") << 1 << 1055;
    }
    void rememberedLanguageAtStart() {
        QFETCH(QByteArray, ini);
        QFETCH(int, selected);
        QFETCH(int, language);
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        WriteText(QStringLiteral("QM72TR.ini"), ini);
        Tf_main* w = Create();
        QVERIFY(!w->isVisible());
        QCOMPARE(w->LanguageList()->currentIndex(), selected);
        QCOMPARE(int(LangManager().CurrentLangID()), language);
        const bool turkish = language == 1055;
        CompareTexts(w->TranslatableTexts(), QStringLiteral("f_main"),
                     turkish ? &Turkish : nullptr);
        // The filter texts are set by a switch only.
        QCOMPARE(FilterText(QStringLiteral("SFilterOperatorIsNull")),
                 turkish ? S("boş") : QStringLiteral("is blank"));
        QCOMPARE(FilterText(QStringLiteral("SFilterBoxAllCaption")),
                 turkish ? S("(Tümü)") : QStringLiteral("(All)"));
        w->show();
        QCOMPARE(w->windowTitle(),
                 turkish ? S("DVB-S2 HD PC Yazılımı") : S("DVB-S2 HD PC Software"));
        QVERIFY(w->close());
        QCOMPARE(IniLang(), selected == 0 ? ini.contains("LANG=2") ? 2 : 0 : selected);
    }

    // One start without the translation files keeps the choice: English is shown, the
    // user is told once which file is missing, and LANG stays for the start with the file.
    void aMissingTranslationFileKeepsTheChoice() {
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        WriteText(QStringLiteral("QM72TR.ini"), "[FORM]\r\nLANG=1\r\n");
        Open();
        CloseAndForget();
        QVERIFY(QFile::remove(File(QStringLiteral("Turkish.lng"))));
        DialogSeam::Clear();

        Tf_main* w = Open();
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        QCOMPARE(w->LanguageList()->currentIndex(), 0);
        QCOMPARE(w->LanguageList()->currentText(), QStringLiteral("English"));
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const QString told = DialogSeam::Shown()[0].Text;
        QVERIFY2(told.contains(S("Türkçe")) &&
                     told.contains(QDir::toNativeSeparators(Folder->path())),
                 qPrintable(told));
        CloseAndForget();
        QCOMPARE(IniLang(), 1);

        // The file back: the next start comes up in Turkish again, without a word.
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        DialogSeam::Clear();
        w = Open();
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        QVERIFY(DialogSeam::Shown().empty());
    }

    // The user's choice is what the next start comes up in.
    void theNextStartComesUpInTheChosenLanguage() {
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        w->LanguageList()->setCurrentIndex(1);
        CloseAndForget();
        QCOMPARE(IniLang(), 1);
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));

        w = Create();
        QVERIFY(!w->isVisible());
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1055));
        QCOMPARE(w->LanguageList()->currentIndex(), 1);
        QCOMPARE(w->PageControl()->tabText(0), S("Kanal Listesi"));
        w->LanguageList()->setCurrentIndex(0);
        CloseAndForget();
        QCOMPARE(IniLang(), 0);

        w = Create();
        QCOMPARE(LangManager().CurrentLangID(), uint16_t(1033));
        QCOMPARE(w->PageControl()->tabText(0), QStringLiteral("Channel List"));
    }

    // The file name that Load put into the caption stays until the next switch, which
    // writes the translatable caption again; the next Load uses the new Caption text.
    void theFileNameInTheCaptionStaysUntilTheNextSwitch() {
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("other.db5"));
        Tf_main* w = Open();
        const QString path = QDir::toNativeSeparators(File(QStringLiteral("other.db5")));
        DialogSeam::PushFileName(File(QStringLiteral("other.db5")));
        QTest::mouseClick(w->Button("dxBarLargeButton1"), Qt::LeftButton);
        QCOMPARE(w->windowTitle(), QStringLiteral("DVB-S2 HD PC Software - ") + path);
        // Picking the language in force again is no switch.
        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("DVB-S2 HD PC Software - ") + path);
        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(w->windowTitle(), S("DVB-S2 HD PC Yazılımı"));
        DialogSeam::PushFileName(File(QStringLiteral("other.db5")));
        QTest::mouseClick(w->Button("dxBarLargeButton1"), Qt::LeftButton);
        QCOMPARE(w->windowTitle(), S("DVB-S2 HD PC Yazılımı - ") + path);
        // The open dialog came up with the Turkish title and filters.
        const TShownDialog& open = DialogSeam::Shown().back();
        QCOMPARE(open.Title, S("Veritabanını Aç"));
        QCOMPARE(open.NameFilters, (QStringList{S("DVB-S2 HD Veritabanı Dosyaları (*.db5)"),
                                                S("Eski Veritabanı Dosyaları (*.qmd)")}));
        QVERIFY(Errors().empty());
    }

    // A question is composed when it is asked: in the language in force then.
    void theCloseQuestionAsksInTheLanguageInForce() {
        Put(ShippedTurkish, QStringLiteral("Turkish.lng"));
        Tf_main* w = Open();
        w->LanguageList()->setCurrentIndex(1);
        w->SetModified();
        DialogSeam::PushButton(TMsgButton::No);
        QVERIFY(w->close());
        QCOMPARE(DialogSeam::Shown().back().Text, S("Değişiklikleri kaydetmek istiyor musunuz?"));
        QCOMPARE(DialogSeam::Shown().back().Title, S("Uyarı"));
    }

    // What the window wrote before a switch follows it: the status bar's last confirmation
    // is written again in the new language, and back; the warning questions are titled in
    // the language in force ("Warning" in English).
    void statusAndWarningTitleFollowTheLanguage_data() {
        QTest::addColumn<QString>("lngFile");
        QTest::addColumn<QString>("loaded"); // the status after a load, %1 the file
        QTest::addColumn<QString>("warning");
        QTest::newRow("Deutsch") << S("German.lng") << S("Datenbank geladen aus %1")
                                 << S("Warnung");
        QTest::newRow("Türkçe") << S("Turkish.lng") << S("Veritabanı yüklendi: %1") << S("Uyarı");
    }
    void statusAndWarningTitleFollowTheLanguage() {
        QFETCH(QString, lngFile);
        QFETCH(QString, loaded);
        QFETCH(QString, warning);
        Put(ShippedTranslation(lngFile.toLatin1().constData()), lngFile);
        Put(Fixtures + QStringLiteral("/small.db5"), QStringLiteral("other.db5"));
        Tf_main* w = Open();
        const QString path = QDir::toNativeSeparators(File(QStringLiteral("other.db5")));
        DialogSeam::PushFileName(File(QStringLiteral("other.db5")));
        QTest::mouseClick(w->Button("dxBarLargeButton1"), Qt::LeftButton);
        const QString english = QStringLiteral("Database loaded from ") + path;
        QCOMPARE(w->StatusMessageText(), english);

        w->LanguageList()->setCurrentIndex(1);
        QCOMPARE(w->StatusMessageText(), loaded.arg(path));
        w->SetModified();
        DialogSeam::PushButton(TMsgButton::Cancel);
        QVERIFY(!w->close());
        QCOMPARE(DialogSeam::Shown().back().Title, warning);

        w->LanguageList()->setCurrentIndex(0);
        QCOMPARE(w->StatusMessageText(), english);
        DialogSeam::PushButton(TMsgButton::No);
        QVERIFY(w->close());
        QCOMPARE(DialogSeam::Shown().back().Title, QStringLiteral("Warning"));
        QVERIFY(Errors().empty());
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "TestLanguageSwitch.moc"
