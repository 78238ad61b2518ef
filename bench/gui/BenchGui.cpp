// qm72tr-bench-gui: the main window's list work on a full database (35 LNBs, 249
// satellites, 6001 transponders, 10001 channels), each beside the straightforward way:
// a QStandardItemModel filled cell by cell with the same texts, under a plain
// QSortFilterProxyModel. And one language switch with the six windows of the program
// (the main window on the full database, the four editors, the device settings) beside
// recreating those six windows in the new language. Runs on the offscreen platform.
//
// The target renames the harness's main() to BenchRun; this file has the real one.
#undef main
#include "BenchHarness.h"

#include "QM72TR_Software.h"
#include "uCompare.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uEditors.h"
#include "uImportMerge.h"
#include "uImportWindow.h"
#include "uLangManager.h"
#include "uProgramFolder.h"
#include "uSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <array>
#include <memory>

int BenchRun(int argc, char** argv);

namespace {

// A full database with names that vary like real ones.
void FillFullDatabase(TDatabase& db) {
    db.Clear();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    const char* words[] = {"Sky",   "BBC",  "Rai",  "TRT",   "Das",  "ZDF",   "Canal", "Movie",
                           "Sport", "News", "Kids", "Music", "Info", "Radio", "Euro",  "HD"};
    auto name = [&](TName16& field, int number) {
        std::string text = std::string(words[next() % 16]) + " " + words[next() % 16] + " " +
                           std::to_string(number % 1000);
        StrToName16(text.substr(0, 15), field);
    };
    db.LNBCount = MaxLNB;
    for (unsigned i = 0; i < MaxLNB; ++i) {
        name(db.LNBList[i].Descr, int(i));
        db.LNBList[i].LNBType = uint8_t(i % 3);
        db.LNBList[i].LO1Freq = uint16_t(9750 + i);
    }
    db.SATCount = uint8_t(MaxSAT);
    for (unsigned i = 0; i < MaxSAT; ++i) {
        name(db.SATList[i].Descr, int(i));
        db.SATList[i].LNB = uint8_t(i % MaxLNB);
        db.SATList[i].Orbit = uint16_t(next() % 1800);
    }
    db.TPCount = uint16_t(MaxTP);
    for (unsigned i = 0; i < MaxTP; ++i) {
        db.TPList[i].Satellite = uint8_t(i % MaxSAT);
        name(db.TPList[i].Network, int(i));
        db.TPList[i].Frequency = uint16_t(10700 + next() % 2050);
        db.TPList[i].SymbolRate = uint16_t(22000 + next() % 8000);
        db.TPList[i].Polarity = uint8_t(i % 2);
    }
    db.CHCount = uint16_t(MaxCH);
    for (unsigned i = 0; i < MaxCH; ++i) {
        TChannelRec& c = db.CHList[i];
        c.TP = uint16_t(next() % MaxTP);
        c.SID = uint16_t(next());
        name(c.Channel, int(i));
        c.VideoPID = uint16_t(next() % 8191);
        c.AudioPID = uint16_t(next() % 8191);
        c.PCRPID = uint16_t(next() % 8191);
        c.Radio = uint8_t(i % 7 == 0);
        c.Encrypted = uint16_t(i % 5 == 0);
    }
}

// The straightforward way: one QStandardItemModel per list, filled cell by cell with the
// texts the lists show, under a plain QSortFilterProxyModel in a QTableView.
struct TBaseline {
    explicit TBaseline(const TDatabase& db) : Db(db) {
        for (int k = 0; k < ListTableCount; ++k) {
            Proxies[size_t(k)].setSourceModel(&Models[size_t(k)]);
            Views[size_t(k)].setModel(&Proxies[size_t(k)]);
            Views[size_t(k)].resize(1100, 500);
        }
    }
    const TDatabase& Db;
    std::array<QStandardItemModel, ListTableCount> Models;
    std::array<QSortFilterProxyModel, ListTableCount> Proxies;
    std::array<QTableView, ListTableCount> Views;
    // One channel's row written again from its record, cell by cell.
    void WriteChannelRow(int row) {
        QStandardItemModel& m = Models[size_t(TTable::Channel)];
        const auto& columns = ListColumns(TTable::Channel);
        const std::vector<QVariant> values = ListRowValues(Db, TTable::Channel, row);
        for (size_t c = 0; c < columns.size(); ++c)
            m.setItem(row, int(c), new QStandardItem(ListCellText(columns[c], values[c])));
    }
    void RefreshAll() {
        for (TTable kind : {TTable::LNB, TTable::SAT, TTable::TP, TTable::Channel}) {
            QStandardItemModel& m = Models[size_t(kind)];
            const auto& columns = ListColumns(kind);
            const int rows = ListRowCount(Db, kind);
            // Filled while detached from the proxy, as anyone would after the first try.
            Proxies[size_t(kind)].setSourceModel(nullptr);
            m.clear();
            m.setColumnCount(int(columns.size()));
            m.setRowCount(rows);
            for (int r = 0; r < rows; ++r) {
                const std::vector<QVariant> values = ListRowValues(Db, kind, r);
                for (size_t c = 0; c < columns.size(); ++c)
                    m.setItem(r, int(c), new QStandardItem(ListCellText(columns[c], values[c])));
            }
            Proxies[size_t(kind)].setSourceModel(&m);
            Views[size_t(kind)].resizeColumnsToContents();
        }
    }
};

struct TBench {
    QTemporaryDir Folder;
    TDocument Document; // before the windows that show it
    std::unique_ptr<Tf_main> Window;
    TBaseline Baseline{Document.Database()};
    QString Satellite; // a value of the Channel List's "Satellite" column

    TBench() {
        SetProgramFolder(Folder.path());
        DialogSeam::SetScripted(true);
        // The shipped Turkish translation lies beside this program too.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Turkish.lng"),
                    Folder.filePath(QStringLiteral("Turkish.lng")));
        auto db = std::make_unique<TDatabase>();
        FillFullDatabase(*db);
        Document.Replace(*db);
        CreateWindows();
        Baseline.RefreshAll();
        Satellite = Window->List(TTable::Channel)->Model()->Held(0, 1).toString();
    }
    ~TBench() { DestroyWindows(); }

    // The six windows as the program creates them at start: the main window, then the
    // editors and the device settings over it.
    void CreateWindows() {
        Window = std::make_unique<Tf_main>(Document);
        Window->resize(1100, 700);
        CreateEditorWindows(Document, Window.get());
        new TF_Settings(Document, Window.get());
        Window->RefreshAllLists();
    }
    void DestroyWindows() {
        Window.reset(); // the dialogs go with it
    }
    // QM72TR.ini names the language that the next main window applies while it is
    // created, as at a start.
    void RememberLanguage(int entry) {
        QFile ini(Folder.filePath(QStringLiteral("QM72TR.ini")));
        if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ini.write(QByteArray("[FORM]\r\nLANG=") + QByteArray::number(entry) + "\r\n");
    }
    void ChooseLanguage(int entry) { Window->LanguageList()->setCurrentIndex(entry); }
    TListView* Channels() const { return Window->List(TTable::Channel); }
    QSortFilterProxyModel& BaseChannels() { return Baseline.Proxies[size_t(TTable::Channel)]; }

    // Before each sort: a refilled list, unsorted (so no order is kept from a run before).
    void ResetOurs() {
        Channels()->Proxy()->ClearAllFilters();
        Channels()->sortByColumn(-1, Qt::AscendingOrder);
        Window->RefillList(TTable::Channel);
    }
    void ResetBaseline() {
        BaseChannels().setFilterRegularExpression(QString());
        BaseChannels().sort(-1);
    }
};

std::unique_ptr<TBench>& BenchInstance() {
    static std::unique_ptr<TBench> bench;
    return bench;
}
TBench& Bench() {
    if (!BenchInstance())
        BenchInstance() = std::make_unique<TBench>();
    return *BenchInstance();
}

TBenchFigure SortFigure(const char* name, int column) {
    return {name, [] { Bench().ResetOurs(); },
            [column] { Bench().Channels()->sortByColumn(column, Qt::AscendingOrder); },
            [] { Bench().ResetBaseline(); },
            [column] { Bench().BaseChannels().sort(column, Qt::AscendingOrder); }};
}

const TRegisterBench Refresh({"RefreshAllLists (35/249/6001/10001)", nullptr,
                              [] { Bench().Window->RefreshAllLists(); }, nullptr,
                              [] { Bench().Baseline.RefreshAll(); }, 5});
// An editor's OK on one channel (its name toggled between two texts): the document's step
// and the lists written after it, beside writing that one row into the baseline's model.
void EditOneChannel() {
    TDocument& document = Bench().Document;
    TChannelRec channel = document.Database().CHList[5000];
    channel.Channel[0] = channel.Channel[0] == 'X' ? 'Y' : 'X';
    document.WriteChannel(5000, channel, 5000);
}
const TRegisterBench EditChannel({"one channel edit, lists updated", nullptr, EditOneChannel,
                                  nullptr, [] { Bench().Baseline.WriteChannelRow(5000); }});
const TRegisterBench SortChannel(SortFigure("sort Channel List by Channel", 3));
const TRegisterBench SortSID(SortFigure("sort Channel List by SID", 4));
const TRegisterBench Filter({"Satellite filter, one value", [] { Bench().ResetOurs(); },
                             [] {
                                 Bench().Channels()->ApplyFilterChoice(
                                     1, TListView::TFilterChoice::Value, Bench().Satellite);
                             },
                             [] { Bench().ResetBaseline(); },
                             [] {
                                 QSortFilterProxyModel& p = Bench().BaseChannels();
                                 p.setFilterKeyColumn(1);
                                 p.setFilterRegularExpression(
                                     QRegularExpression(QRegularExpression::anchoredPattern(
                                         QRegularExpression::escape(Bench().Satellite))));
                             }});

// One switch to Turkish with the six windows created, beside getting the six windows
// in Turkish by making them anew: without their lists, then with the lists refilled to
// show what they showed before.
void BackToEnglish() {
    if (Bench().Channels()->Model()->rowCount() == 0)
        Bench().Window->RefreshAllLists(); // after windows made anew without their lists
    Bench().ChooseLanguage(0);
    Bench().RememberLanguage(1);
}
const TRegisterBench Switch({"language switch, 6 windows / recreate", BackToEnglish,
                             [] { Bench().ChooseLanguage(1); }, BackToEnglish,
                             [] {
                                 Bench().DestroyWindows();
                                 TBench& b = Bench();
                                 b.Window = std::make_unique<Tf_main>(b.Document);
                                 b.Window->resize(1100, 700);
                                 CreateEditorWindows(b.Document, b.Window.get());
                                 new TF_Settings(b.Document, b.Window.get());
                             },
                             5});
const TRegisterBench SwitchRefill({"language switch / recreate + refill lists", BackToEnglish,
                                   [] { Bench().ChooseLanguage(1); }, BackToEnglish,
                                   [] {
                                       Bench().DestroyWindows();
                                       Bench().CreateWindows();
                                   },
                                   5});

// The import window on the full database with a satellites.xml of 3,500 transponders on its
// satellites (each 1 MHz off a transponder there): an option changed (the removal toggled)
// works the import and the comparison out again and fills the tree, beside the import into a
// copy and the comparison alone. The difference is the window's own work on a recheck. The
// removal leaves the differences as they are (only the boxes start otherwise); a satellite
// unselected changes them, so the tree gets new rows.
const TTransponderList& WindowList() {
    static const TListReadResult read = [] {
        const TDatabase& db = Bench().Document.Database();
        std::vector<std::vector<unsigned>> of(db.SATCount);
        for (unsigned t = 0; t < 3500 && t < db.TPCount; ++t)
            if (db.TPList[t].Satellite < db.SATCount)
                of[db.TPList[t].Satellite].push_back(t);
        std::string xml = "<?xml version=\"1.0\"?>\n<satellites>\n";
        for (unsigned s = 0; s < db.SATCount; ++s) {
            if (of[s].empty())
                continue;
            const unsigned orbit = db.SATList[s].Orbit;
            const int position = orbit & 0x8000 ? int(orbit & 0x7FFF) : -int(orbit & 0x7FFF);
            xml += "<sat name=\"S" + std::to_string(s) + "\" position=\"" +
                   std::to_string(position) + "\">\n";
            for (unsigned t : of[s])
                xml += "<transponder frequency=\"" +
                       std::to_string((db.TPList[t].Frequency + 1) * 1000) + "\" symbol_rate=\"" +
                       std::to_string(db.TPList[t].SymbolRate * 1000) + "\" polarization=\"" +
                       std::to_string(db.TPList[t].Polarity % 2) + "\"/>\n";
            xml += "</sat>\n";
        }
        xml += "</satellites>\n";
        return ReadSatellitesXml({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
    }();
    return read.List;
}
std::unique_ptr<TImportWindow>& ImportWindow() {
    static std::unique_ptr<TImportWindow> window;
    return window;
}
// The window as the user has it: shown, its tree laid out.
void OpenImportWindow() {
    if (ImportWindow())
        return;
    ImportWindow() = std::make_unique<TImportWindow>(nullptr, Bench().Document, WindowList(),
                                                     QStringLiteral("b.xml"));
    ImportWindow()->show();
    QApplication::processEvents();
}
void ImportAndCompare() {
    auto copy = std::make_unique<TDatabase>(Bench().Document.Database());
    TImportOptions options;
    options.RemoveMissing = true;
    options.Selected = ImportWindow()->Options().Selected;
    const TImportPlan plan = ApplyImport(*copy, WindowList(), options);
    const TComparison cmp = CompareDatabases(Bench().Document.Database(), *copy);
    BenchKeep(&plan);
    BenchKeep(&cmp);
}
const TRegisterBench ImportRecheck(
    {"import window: option changed / import+compare", OpenImportWindow,
     [] { ImportWindow()->SetRemoveMissing(!ImportWindow()->Options().RemoveMissing); }, nullptr,
     ImportAndCompare, 5});
const TRegisterBench ImportNewRows(
    {"import window: satellite unselected, new rows / import+compare", OpenImportWindow,
     [] { ImportWindow()->SetSelected(0, !ImportWindow()->Options().Selected[0]); }, nullptr,
     ImportAndCompare, 5});

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench(); // built before the figures run
    const int shown = Bench().Channels()->Proxy()->rowCount();
    BenchKeep(&shown);
    const int result = BenchRun(argc, argv);
    ImportWindow().reset();
    BenchInstance().reset(); // the windows go before the application object
    return result;
}
