// The record commands of the lists: menus, inserts at the limits, deletions with their
// questions, the channel multi-delete and its focus, and the editors opened on the
// table index behind a sorted and filtered list.
#include "uRecordCommands.h"

#include "DatabaseState.h"
#include "DocumentProbe.h"
#include "EditorFixture.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uEditors.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Builds the expected texts from UTF-8 literals.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A main window stand-in with four real table views: each shows its table through a
// sorting and filtering proxy, source row r showing table entry r (column 0 the name,
// column 1 the table index as a number).
class TListsHost : public TTableViewLists {
public:
    // For each table it makes a two-column standard model, a proxy over it and a table view on the
    // proxy, all parented to Window so they are destroyed with it. Only the channel list allows
    // extended selection, the others a single row.
    explicit TListsHost(TDocument& document) : Document(document) {
        for (int k = 0; k < ListTableCount; ++k) {
            Models[k] = new QStandardItemModel(0, 2, &Window);
            Proxies[k] = new QSortFilterProxyModel(&Window);
            Proxies[k]->setSourceModel(Models[k]);
            // Sorting uses the UserRole number stored in column 1, so indices order numerically
            // ("10" after "9") rather than as text.
            Proxies[k]->setSortRole(Qt::UserRole);
            Views[k] = new QTableView(&Window);
            Views[k]->setModel(Proxies[k]);
            Views[k]->setSelectionBehavior(QAbstractItemView::SelectRows);
            Views[k]->setSelectionMode(k == int(TTable::Channel)
                                           ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection);
        }
        // The lists are written as the document asks, as the main window writes them.
        QObject::connect(&Document, &TDocument::Changed, &Window,
                         [this](const TDocumentChange& change) { Apply(change); });
        // The document starts with an empty undo history.
        Document.ClearHistory();
    }

    const TDatabase& Db() const { return Document.Database(); }
    // Gives the column 0 text: the description for LNBs and satellites, the network for
    // transponders, the channel name for channels, and an empty string for any other table.
    QString RecordName(TTable list, int index) const {
        switch (list) {
        case TTable::LNB:
            return QString::fromLatin1(Name16ToStr(Db().LNBList[size_t(index)].Descr));
        case TTable::SAT:
            return QString::fromLatin1(Name16ToStr(Db().SATList[size_t(index)].Descr));
        case TTable::TP:
            return QString::fromLatin1(Name16ToStr(Db().TPList[size_t(index)].Network));
        case TTable::Channel:
            return QString::fromLatin1(Name16ToStr(Db().CHList[size_t(index)].Channel));
        default:
            break;
        }
        return {};
    }

    // Writes both cells of row `index` from table entry `index`, replacing any items already
    // there.
    void Fill(TTable list, int index) {
        QStandardItemModel* model = Models[int(list)];
        model->setItem(index, 0, new QStandardItem(RecordName(list, index)));
        auto* number = new QStandardItem(QString::number(index));
        // The number stored as UserRole is what the proxy sorts column 1 by.
        number->setData(index, Qt::UserRole);
        model->setItem(index, 1, number);
    }
    // Maps a table index to its source row and then to the proxy row before focusing it;
    // ClearAndSelect leaves that row the only selection.
    void FocusRecord(TTable list, int index) {
        const QModelIndex shown =
            Proxies[int(list)]->mapFromSource(Models[int(list)]->index(index, 0));
        Views[int(list)]->selectionModel()->setCurrentIndex(
            shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Mirrors the main window: a replaced table refills its whole list, and an append grows the
    // list by one row and fills only that row. Any other update kind is logged as unexpected, so
    // tests comparing Calls catch it; counts and focus are applied after all updates.
    void Apply(const TDocumentChange& change) {
        for (const TTableUpdate& u : change.Updates) {
            switch (u.Kind) {
            case TTableUpdate::Replaced:
                RefillList(u.Table);
                break;
            case TTableUpdate::Appended:
                // The row count follows from the appended index: appending index 247 gives 248
                // rows.
                Models[int(u.Table)]->setRowCount(u.Index + 1);
                Fill(u.Table, u.Index);
                break;
            default:
                Calls << QStringLiteral("unexpected update");
                break;
            }
        }
        // Logs the counts as the document holds them after the change, e.g. "Counts 6 12 9" after
        // a channel insert.
        if (change.Counts)
            Calls << QStringLiteral("Counts %1 %2 %3")
                         .arg(Db().SATCount)
                         .arg(Db().TPCount)
                         .arg(Db().CHCount);
        if (change.FocusRecord >= 0)
            FocusRecord(change.FocusTable, change.FocusRecord);
    }

    // TTableViewLists
    QTableView* ListView(TTable list) override { return Views[int(list)]; }
    // Logs "Refill n" with the table's enum value, resizes the model to the table's count
    // (shrinking it after deletions) and fills every row.
    void RefillList(TTable list) {
        Calls << QStringLiteral("Refill %1").arg(int(list));
        Models[int(list)]->setRowCount(ListRowCount(Db(), list));
        for (int i = 0; i < ListRowCount(Db(), list); ++i)
            Fill(list, i);
    }
    bool Modified() const { return Document.IsModified(); }
    // Every row shows the record of its table entry.
    bool RowsMatchTables(TTable list) const {
        // The count is checked first, so item(i, 0) below refers to an existing row.
        if (Models[int(list)]->rowCount() != ListRowCount(Db(), list))
            return false;
        for (int i = 0; i < ListRowCount(Db(), list); ++i)
            if (Models[int(list)]->item(i, 0)->text() != RecordName(list, i))
                return false;
        return true;
    }

    // The refills made while setting up are dropped from Calls, so tests see only what the
    // commands cause.
    void RefillAll() {
        for (int k = 0; k < ListTableCount; ++k)
            RefillList(ListAtTab(k));
        Calls.clear();
    }
    int RowCount(TTable list) const { return Models[int(list)]->rowCount(); }
    // Focuses (and selects) the row shown at a display position.
    void FocusShownRow(TTable list, int position) {
        // `position` is a proxy row, i.e. a display position after sorting and filtering.
        Views[int(list)]->selectionModel()->setCurrentIndex(Proxies[int(list)]->index(position, 0),
                                                            QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    }

    // Held by reference, so the host must be destroyed before the document.
    TDocument& Document;
    // Parent of the models, proxies and views, and the window the commands and editors are created
    // over.
    QWidget Window;
    std::array<QStandardItemModel*, ListTableCount> Models{};
    std::array<QSortFilterProxyModel*, ListTableCount> Proxies{};
    std::array<QTableView*, ListTableCount> Views{};
    // The log of refills, counts lines and unexpected updates that the tests compare.
    QStringList Calls;
};

// One editor request as the commands made it: the list and the table index.
struct TOpened {
    TTable List;
    int Index;
};

// Lists each action as "objectName=text"; a separator gives an empty text, as in "N1=".
QStringList ActionNames(const QMenu* menu) {
    QStringList names;
    for (const QAction* a : menu->actions())
        names << a->objectName() + QLatin1Char('=') + a->text();
    return names;
}

} // namespace

class TestRecordCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<TDocument> Document; // outlives the windows showing it
    std::unique_ptr<TListsHost> Host;
    std::unique_ptr<TRecordCommands> Commands;
    std::vector<TOpened> Opened;

    const TDatabase& Db() const { return Document->Database(); }
    // The channels of the database in table order.
    static std::vector<TChannelRec> UsedChannels(const TDatabase& db) {
        // Only the first CHCount entries are used; leftovers beyond the count are ignored.
        return {db.CHList.begin(), db.CHList.begin() + db.CHCount};
    }

private slots:
    // Dialogs are scripted once for the whole test case; each test pushes its own answers.
    void initTestCase() { DialogSeam::SetScripted(true); }
    void init() {
        Document = EditorFixtureDocument();
        Host = std::make_unique<TListsHost>(*Document);
        // The lists are filled before the commands are created, and the setup refills are cleared
        // from the log.
        Host->RefillAll();
        Opened.clear();
        // The open callback only records the list and index, so no editor is shown in these tests.
        Commands = std::make_unique<TRecordCommands>(&Host->Window, *Document, *Host,
                                                     [this](TTable list, int index) {
                                                         Opened.push_back({list, index});
                                                     });
        DialogSeam::Clear();
    }
    void cleanup() {
        // The commands go first because they refer to the host and the document, then the host,
        // whose document reference must not dangle.
        Commands.reset();
        Host.reset();
        Document.reset();
    }

    void menusHoldTheirItems() {
        QCOMPARE(ActionNames(Commands->pmSatellites),
                 (QStringList{S("Insert1=Insert"), S("DeleteSatelitte1=Delete"), S("Edit1=Edit")}));
        QCOMPARE(ActionNames(Commands->pmTPs),
                 (QStringList{S("Insert2=Insert"), S("Delete1=Delete"), S("Edit2=Edit")}));
        QCOMPARE(ActionNames(Commands->pmChannels),
                 (QStringList{S("Insert3=Insert"), S("Delete2=Delete"), S("Edit3=Edit"), S("N1="),
                              S("MoveUp1=Move Up"), S("MoveDown1=Move Down")}));
        // The move items sit after a separator and stay hidden; the LNB list has no popup menu.
        QVERIFY(Commands->N1->isSeparator());
        QVERIFY(!Commands->MoveUp1->isVisible());
        QVERIFY(!Commands->MoveDown1->isVisible());
        QCOMPARE(Commands->MenuOf(TTable::LNB), nullptr);
    }

    void deleteAndEditNeedAFocusedRow() {
        struct TMenuItems {
            TTable List;
            QMenu* Menu;
            QAction *Insert, *Delete, *Edit;
        };
        const TMenuItems menus[] = {
            {TTable::SAT, Commands->pmSatellites, Commands->Insert1, Commands->DeleteSatelitte1,
             Commands->Edit1},
            {TTable::TP, Commands->pmTPs, Commands->Insert2, Commands->Delete1, Commands->Edit2},
            {TTable::Channel, Commands->pmChannels, Commands->Insert3, Commands->Delete2,
             Commands->Edit3},
        };
        for (const TMenuItems& m : menus) {
            // The enabled states are set when the menu is about to show, so emitting the signal is
            // enough to refresh them.
            emit m.Menu->aboutToShow();
            QVERIFY(m.Insert->isEnabled());
            QVERIFY(!m.Delete->isEnabled());
            QVERIFY(!m.Edit->isEnabled());
            // Focusing display row 1 enables Delete and Edit; Insert stays enabled in both cases.
            Host->FocusShownRow(m.List, 1);
            emit m.Menu->aboutToShow();
            QVERIFY(m.Insert->isEnabled());
            QVERIFY(m.Delete->isEnabled());
            QVERIFY(m.Edit->isEnabled());
        }
    }

    void insertStopsAtTheLimit_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("accepted");
        // Each pair marks a limit: 247 satellites still take an insert and 248 do not; likewise
        // 6000 transponders and 10000 channels.
        QTest::newRow("247 satellites") << int(TTable::SAT) << 247 << true;
        QTest::newRow("248 satellites") << int(TTable::SAT) << 248 << false;
        QTest::newRow("5999 transponders") << int(TTable::TP) << 5999 << true;
        QTest::newRow("6000 transponders") << int(TTable::TP) << 6000 << false;
        QTest::newRow("9999 channels") << int(TTable::Channel) << 9999 << true;
        QTest::newRow("10000 channels") << int(TTable::Channel) << 10000 << false;
    }
    void insertStopsAtTheLimit() {
        QFETCH(int, list);
        QFETCH(int, count);
        QFETCH(bool, accepted);
        const TTable kind = ListAtTab(list);
        // The entry past the count holds leftovers: an insert must reset them.
        auto db = std::make_unique<TDatabase>(Db());
        switch (kind) {
        case TTable::SAT:
            db->SATCount = uint8_t(count);
            db->SATList[size_t(count)].Orbit = 77;
            break;
        case TTable::TP:
            db->TPCount = uint16_t(count);
            db->TPList[size_t(count)].Frequency = 77;
            break;
        default:
            db->CHCount = uint16_t(count);
            db->CHList[size_t(count)].SID = 77;
            break;
        }
        Document->Replace(*db);
        // The model is sized to the new count by hand, so the accepted case can check that the
        // insert grows it by exactly one.
        Host->Models[size_t(list)]->setRowCount(count);
        // Snapshot against which a refused insert must leave the tables unchanged.
        const TDatabase before = Db();

        switch (kind) {
        case TTable::SAT:
            Commands->Insert1->trigger();
            break;
        case TTable::TP:
            Commands->Insert2->trigger();
            break;
        default:
            Commands->Insert3->trigger();
            break;
        }

        // A refused insert leaves the tables as they were, marks nothing modified, opens no
        // editor, writes nothing to the lists and keeps the row count.
        if (!accepted) {
            QVERIFY(SameRecordTables(Db(), before));
            QVERIFY(!Host->Modified());
            QVERIFY(Opened.empty());
            QVERIFY(Host->Calls.isEmpty());
            QCOMPARE(Host->RowCount(kind), count);
            return;
        }
        QCOMPARE(ListRowCount(Db(), kind), count + 1);
        QVERIFY(Host->Modified());
        switch (kind) {
        case TTable::SAT:
            // The leftover 77 must be gone: a new satellite or transponder is a default record.
            QCOMPARE(Db().SATList[size_t(count)], TSATRec{});
            break;
        case TTable::TP:
            QCOMPARE(Db().TPList[size_t(count)], TTPRec{});
            break;
        default: {
            TChannelRec fresh{};
            // A new channel differs from the default record only in AudioCodec 1.
            fresh.AudioCodec = 1;
            QCOMPARE(Db().CHList[size_t(count)], fresh);
            break;
        }
        }
        QCOMPARE(Host->RowCount(kind), count + 1);
        QVERIFY(Host->Models[size_t(list)]->item(count, 1) != nullptr); // the new row is filled
        QCOMPARE(Host->FocusedRecord(kind), count);
        // An append writes one row without a refill, so the only logged call is the counts line.
        QCOMPARE(Host->Calls, (QStringList{QStringLiteral("Counts %1 %2 %3")
                                               .arg(Db().SATCount)
                                               .arg(Db().TPCount)
                                               .arg(Db().CHCount)}));
        QCOMPARE(Opened.size(), size_t(1));
        QCOMPARE(Opened[0].List, kind);
        // The editor is opened on the new entry, whose index equals the old count.
        QCOMPARE(Opened[0].Index, count);
    }

    void deleteAnsweredNoChangesNothing_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        // The question's lines are separated by "\n\r"; the third names the record and counts what
        // goes with it.
        const QString satellite = S("Do you want to delete the Satelitte?\n\rAll Transponders and "
                                    "Channels will be deleted.\n\rSatellite SAT 2 with 3 "
                                    "transponders and 4 channels");
        const QString transponder =
            S("Do you want to delete the TP?\n\rAll Channels will be deleted.\n\rTransponder "
              "10900-L-27502 with 1 channel");
        const QString channels = S("Do you want to delete the selected channel(s)?");
        QTest::newRow("satellite, No") << int(TTable::SAT) << int(TMsgButton::No) << satellite;
        // Closing the box without a button is treated like No.
        QTest::newRow("satellite, closed")
            << int(TTable::SAT) << int(TMsgButton::Closed) << satellite;
        QTest::newRow("transponder, No") << int(TTable::TP) << int(TMsgButton::No) << transponder;
        QTest::newRow("channels, No") << int(TTable::Channel) << int(TMsgButton::No) << channels;
    }
    void deleteAnsweredNoChangesNothing() {
        QFETCH(int, list);
        QFETCH(int, answer);
        QFETCH(QString, question);
        const TTable kind = ListAtTab(list);
        // Display row 2 is focused, so each question names that row's record.
        Host->FocusShownRow(kind, 2);
        const TDatabase before = Db();
        DialogSeam::PushButton(TMsgButton(answer));
        if (kind == TTable::SAT)
            Commands->DeleteSatelitte1->trigger();
        else if (kind == TTable::TP)
            Commands->Delete1->trigger();
        else
            Commands->Delete2->trigger();

        QVERIFY(SameRecordTables(Db(), before));
        QVERIFY(!Host->Modified());
        QVERIFY(Host->Calls.isEmpty());
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        const TShownDialog& box = DialogSeam::Shown().front();
        QCOMPARE(box.Title, S("Warning"));
        QCOMPARE(box.Text, question);
        QCOMPARE(box.Icon, TMsgIcon::Warning);
        // Each question is a warning box with Yes and No buttons.
        QCOMPARE(box.Buttons, (std::vector<TMsgButton>{TMsgButton::Yes, TMsgButton::No}));
    }

    // The question names the record and counts what goes with it, a count of one in its
    // singular.
    void deleteQuestionNamesTheRecordAndCounts_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("line");
        QTest::newRow("satellite, many")
            << int(TTable::SAT) << 0 << S("Satellite SAT 0 with 3 transponders and 3 channels");
        QTest::newRow("satellite, one channel")
            << int(TTable::SAT) << 3 << S("Satellite SAT 3 with 2 transponders and 1 channel");
        QTest::newRow("satellite, one transponder, no channel")
            << int(TTable::SAT) << 5 << S("Satellite SAT 5 with 1 transponder and 0 channels");
        QTest::newRow("transponder, one channel")
            << int(TTable::TP) << 0 << S("Transponder 10700-V-27500 with 1 channel");
        QTest::newRow("transponder, none")
            << int(TTable::TP) << 1 << S("Transponder 10800-H-27501 with 0 channels");
    }
    void deleteQuestionNamesTheRecordAndCounts() {
        QFETCH(int, list);
        QFETCH(int, record);
        QFETCH(QString, line);
        // Record 7 is rewritten before the delete, so the counts in the question include the moved
        // transponder.
        TTPRec moved = Db().TPList[7]; // satellite 5 gets one transponder, without channels
        moved.Satellite = 5;
        Document->WriteTP(7, moved, 7);
        const TTable kind = ListAtTab(list);
        Host->FocusRecord(kind, record);
        DialogSeam::PushButton(TMsgButton::No);
        (kind == TTable::SAT ? Commands->DeleteSatelitte1 : Commands->Delete1)->trigger();
        QCOMPARE(DialogSeam::Shown().size(), size_t(1));
        // Splitting on "\n\r" yields the question, the consequence and the record line.
        const QStringList lines = DialogSeam::Shown().front().Text.split(S("\n\r"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[2], line);
    }

    void deleteSatelliteTakesItsTranspondersAndChannels() {
        Host->FocusShownRow(TTable::SAT, 2); // SAT 2: transponders 2, 5, 8; channels 0, 2, 3, 7
        // A snapshot to show that deleting a satellite leaves the LNB table untouched.
        const TDatabase lnbs = Db();
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->DeleteSatelitte1->trigger();

        QVERIFY(Host->Modified());
        QCOMPARE(Db().SATCount, uint8_t(5));
        QCOMPARE(Db().TPCount, uint16_t(9));
        QCOMPARE(Db().CHCount, uint16_t(4));
        for (unsigned i = 0; i < Db().TPCount; ++i)
            QVERIFY(Name16ToStr(Db().SATAt(Db().TPList[i].Satellite).Descr) != "SAT 2");
        QStringList channels;
        for (unsigned i = 0; i < Db().CHCount; ++i)
            channels << Host->RecordName(TTable::Channel, int(i));
        QCOMPARE(channels, (QStringList{S("CH 1"), S("CH 4"), S("CH 5"), S("CH 6")}));
        // One Refill per list the deletion touched, then a single counts line with 5 satellites, 9
        // transponders and 4 channels.
        QCOMPARE(Host->Calls,
                 (QStringList{S("Refill 0"), S("Refill 1"), S("Refill 2"), S("Counts 5 9 4")}));
        QCOMPARE(Host->RowCount(TTable::SAT), 5);
        QCOMPARE(Host->RowCount(TTable::TP), 9);
        QCOMPARE(Host->RowCount(TTable::Channel), 4);
        QCOMPARE(Host->RowCount(TTable::LNB), 4);
        QCOMPARE(Db().LNBCount, lnbs.LNBCount);
        QVERIFY(std::equal(Db().LNBList.begin(), Db().LNBList.begin() + Db().LNBCount,
                           lnbs.LNBList.begin()));
    }

    void deleteTransponderTakesItsChannels() {
        Host->FocusShownRow(TTable::TP, 5); // channels 0 and 7
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->Delete1->trigger();
        QCOMPARE(Db().TPCount, uint16_t(11));
        QCOMPARE(Db().CHCount, uint16_t(6));
        QCOMPARE(Db().SATCount, uint8_t(6));
        // Only two lists are refilled; the counts read 6 satellites, 11 transponders (12 minus 1)
        // and 6 channels (8 minus 2).
        QCOMPARE(Host->Calls, (QStringList{S("Refill 0"), S("Refill 1"), S("Counts 6 11 6")}));
    }

    void channelMultiDeleteInAnyOrder_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("2, 5, 3") << QList<int>{2, 5, 3};
        QTest::newRow("5, 3, 2") << QList<int>{5, 3, 2};
        QTest::newRow("3, 2, 5") << QList<int>{3, 2, 5};
    }
    void channelMultiDeleteInAnyOrder() {
        QFETCH(QList<int>, order);
        // Shown in reverse table order, so display positions and table indices differ.
        Host->Views[int(TTable::Channel)]->sortByColumn(1, Qt::DescendingOrder);
        QItemSelectionModel* selection = Host->Views[int(TTable::Channel)]->selectionModel();
        selection->clear();
        // Select adds each row, so all three stay selected and the last one in the order becomes
        // current.
        for (int record : order) {
            const QModelIndex shown = Host->Proxies[int(TTable::Channel)]->mapFromSource(
                Host->Models[int(TTable::Channel)]->index(record, 0));
            selection->setCurrentIndex(shown,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // SelectedRecords returns the table indices in the order they were selected, not in
        // display order.
        QCOMPARE(Host->SelectedRecords(TTable::Channel),
                 std::vector<int>(order.begin(), order.end()));
        const TDatabase before = Db();
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->Delete2->trigger();

        QCOMPARE(Db().CHCount, uint16_t(5));
        // Deleting 2, 3 and 5 from eight channels leaves 0, 1, 4, 6 and 7 in table order, closing
        // the gaps; the result does not depend on the order of selection.
        const std::vector<TChannelRec> expected = {before.CHList[0], before.CHList[1],
                                                   before.CHList[4], before.CHList[6],
                                                   before.CHList[7]};
        QVERIFY(UsedChannels(Db()) == expected);
        QCOMPARE(Db().CHList[2], before.CHList[4]);
        QVERIFY(Host->Modified());
        // Channel deletion refills a single list, then logs 6 satellites, 12 transponders and 5
        // channels.
        QCOMPARE(Host->Calls, (QStringList{S("Refill 0"), S("Counts 6 12 5")}));
    }

    void channelDeleteFocusesTheRememberedPosition() {
        QTableView* view = Host->Views[int(TTable::Channel)];
        QItemSelectionModel* selection = view->selectionModel();
        // The last two rows, the last one focused: the new last row takes the focus.
        Host->FocusShownRow(TTable::Channel, 6);
        selection->setCurrentIndex(Host->Proxies[0]->index(7, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->Delete2->trigger();
        QCOMPARE(Db().CHCount, uint16_t(6));
        QCOMPARE(Host->FocusedRowPosition(TTable::Channel), 5);
        QCOMPARE(Host->SelectedRecords(TTable::Channel), std::vector<int>{5});

        // A row in the middle: the focus stays at its position.
        Host->FocusShownRow(TTable::Channel, 2);
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->Delete2->trigger();
        QCOMPARE(Db().CHCount, uint16_t(5));
        QCOMPARE(Host->FocusedRowPosition(TTable::Channel), 2);

        // Everything: no row is focused afterwards.
        view->selectAll();
        DialogSeam::PushButton(TMsgButton::Yes);
        Commands->Delete2->trigger();
        QCOMPARE(Db().CHCount, uint16_t(0));
        QCOMPARE(Host->FocusedRowPosition(TTable::Channel), -1);
        QCOMPARE(Host->FocusedRecord(TTable::Channel), -1);
        QVERIFY(!selection->hasSelection());

        // Nothing selected: no question at all.
        DialogSeam::Clear();
        // With no channel selected, Delete asks nothing and deletes nothing.
        Commands->Delete2->trigger();
        QVERIFY(DialogSeam::Shown().empty());
    }

    void editOpensTheTableIndexBehindASortedFilteredRow() {
        // Satellites 4, 3, 2, 1 shown, in this order.
        QSortFilterProxyModel* proxy = Host->Proxies[int(TTable::SAT)];
        // The filter matches column 0 names, leaving SAT 1 to SAT 4; sorted by index descending
        // they show 4, 3, 2, 1.
        proxy->setFilterRegularExpression(QStringLiteral("SAT [1-4]"));
        proxy->setFilterKeyColumn(0);
        Host->Views[int(TTable::SAT)]->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(proxy->rowCount(), 4);
        // Position 1 is record 3 and position 3 is record 1, opened by Edit and by the cell
        // double-click.
        Host->FocusShownRow(TTable::SAT, 1);
        Commands->Edit1->trigger();
        Host->FocusShownRow(TTable::SAT, 3);
        Commands->cxGTV_SATCellDblClick();

        // Channels: CH 5 to CH 7 shown, newest first; a double-click on the view itself.
        QSortFilterProxyModel* channels = Host->Proxies[int(TTable::Channel)];
        // The channel filter keeps CH 5 to CH 7; sorted descending they show 7, 6, 5.
        channels->setFilterRegularExpression(QStringLiteral("CH [5-7]"));
        Host->Views[int(TTable::Channel)]->sortByColumn(1, Qt::DescendingOrder);
        // Attaching connects the view's double-click to the commands, so the emitted signal opens
        // record 7 at position 0.
        Commands->AttachToView(TTable::Channel, Host->Views[int(TTable::Channel)]);
        Host->FocusShownRow(TTable::Channel, 0);
        emit Host->Views[int(TTable::Channel)]->doubleClicked(channels->index(0, 0));
        Host->FocusShownRow(TTable::Channel, 2);
        Commands->Edit3->trigger();

        QCOMPARE(Opened.size(), size_t(4));
        QCOMPARE(Opened[0].Index, 3);
        QCOMPARE(Opened[1].Index, 1);
        QCOMPARE(Opened[2].List, TTable::Channel);
        QCOMPARE(Opened[2].Index, 7);
        QCOMPARE(Opened[3].Index, 5);

        // No focused row: nothing opens.
        Host->Views[int(TTable::TP)]->selectionModel()->clearCurrentIndex();
        Commands->Edit2Click();
        QCOMPARE(Opened.size(), size_t(4));
    }

    void theProgramsEditorsOpenOnTheIndex() {
        QString shown;
        // Arms a one-shot timer before each call; it runs inside the modal editor's wait, notes
        // the editor and closes it.
        auto closeWhenShown = [&shown] {
            QTimer::singleShot(0, [&shown] {
                if (QWidget* editor = QApplication::activeModalWidget()) {
                    shown = editor->objectName() + QLatin1Char(' ') + editor->windowTitle();
                    editor->close();
                }
            });
        };
        // The host window is shown so the editors it parents can be shown over it.
        Host->Window.show();
        const std::pair<TTable, QString> cases[] = {
            {TTable::LNB, S("F_LNB LNB Details (2)")},
            {TTable::SAT, S("F_SAT Satellite Details (3)")},
            {TTable::TP, S("F_TP TP Details (4)")},
            {TTable::Channel, S("F_Channels Channel Details (5)")},
        };
        // Indices 1 to 4 go to the four tables in turn; each title shows the index plus one.
        int index = 1;
        for (const auto& [list, expected] : cases) {
            shown.clear();
            closeWhenShown();
            OpenRecordEditor(&Host->Window, *Document, list, index++);
            QCOMPARE(shown, expected);
        }
        // The editors were created over the host window on first use and are found there.
        QPointer<TF_LNB> lnb = EditorWindow<TF_LNB>(&Host->Window);
        QPointer<TF_SAT> sat = EditorWindow<TF_SAT>(&Host->Window);
        QPointer<TF_TP> tp = EditorWindow<TF_TP>(&Host->Window);
        QPointer<TF_Channels> channels = EditorWindow<TF_Channels>(&Host->Window);
        QVERIFY(lnb && sat && tp && channels);
        QCOMPARE(sat->parentWidget(), &Host->Window);
        auto fixture = std::make_unique<TDatabase>();
        MakeEditorFixture(*fixture);
        // Comparing with a freshly made fixture shows that opening and closing the editors wrote
        // nothing.
        QVERIFY(SameRecordTables(Db(), *fixture)); // closed editors wrote nothing
        // The commands refer to the host, so they are destroyed first.
        Commands.reset();
        Host.reset(); // the editors were created over its window and go with it
        QVERIFY(!lnb && !sat && !tp && !channels);
    }
};

QTEST_MAIN(TestRecordCommands)
#include "TestRecordCommands.moc"
