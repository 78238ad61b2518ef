/*
 * Reads record indices out of table views and runs the Insert, Edit and Delete commands for the
 * satellite, TP, channel and LNB lists. TTableViewLists maps a view's current index and selection
 * back through any stacked proxy models to rows of the underlying model. TRecordCommands builds
 * the three context menus and hooks them, double-clicks and the keys of each attached view to the
 * commands. It asks the TRecordLists it was given which records are focused or selected, sends
 * inserts and deletes to TDocument, and opens editors through OpenEditor, which defaults to
 * OpenRecordEditor. A view's keys reach eventFilter only after AttachToView has run for it.
 */
#include "uRecordCommands.h"

#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uEditorCommon.h"
#include "uEditors.h"
#include "uLangConsts.h"

#include "uCodePage.h"
#include "uErrorHandler.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <algorithm>

// --- the lists over table views ------------------------------------------------------

int SourceRowOf(const QModelIndex& index) {
    // Unwraps one proxy layer at a time, so a filter proxy over a sort proxy, or any depth of
    // proxies, still reaches the base model; the loop stops at the first model that is not a
    // QAbstractProxyModel. An invalid index, or one a proxy maps to nothing, gives -1.
    QModelIndex i = index;
    while (i.isValid()) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(i.model());
        if (!proxy)
            break;
        i = proxy->mapToSource(i);
    }
    return i.isValid() ? i.row() : -1;
}

// -1 when the list has no view, the view has no selection model, or nothing is current.
int TTableViewLists::FocusedRecord(TTable list) {
    QTableView* view = ListView(list);
    if (!view || !view->selectionModel())
        return -1;
    return SourceRowOf(view->selectionModel()->currentIndex());
}

std::vector<int> TTableViewLists::SelectedRecords(TTable list) {
    std::vector<int> records;
    QTableView* view = ListView(list);
    if (!view || !view->selectionModel() || !view->model())
        return records;
    // Range by range, in the order the selection holds them; a row once.
    std::vector<bool> taken(size_t(view->model()->rowCount()), false);
    // taken is sized by the shown row count and indexed by view row. A row lying in two
    // overlapping ranges, or in a range that spans several columns of one row, yields its record
    // once, and rows outside the model's count are skipped.
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row < 0 || size_t(row) >= taken.size() || taken[size_t(row)])
                continue;
            taken[size_t(row)] = true;
            // Column 0 stands for the whole row; the range's own model and parent are used so that
            // the index is one the proxies can map.
            if (int record = SourceRowOf(range.model()->index(row, 0, range.parent())); record >= 0)
                records.push_back(record);
        }
    }
    return records;
}

// Unlike FocusedRecord, this is the row's position in the view after sorting and filtering, not a
// record index; DeleteSelectedChannels uses it to refocus after rows vanish.
int TTableViewLists::FocusedRowPosition(TTable list) {
    QTableView* view = ListView(list);
    if (!view || !view->selectionModel())
        return -1;
    const QModelIndex current = view->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TTableViewLists::ShownRowCount(TTable list) {
    QTableView* view = ListView(list);
    // 0 when there is no view or model, so callers can clamp against it.
    return view && view->model() ? view->model()->rowCount() : 0;
}

void TTableViewLists::FocusRowPosition(TTable list, int position) {
    QTableView* view = ListView(list);
    if (!view || !view->selectionModel())
        return;
    QItemSelectionModel* selection = view->selectionModel();
    // The old selection is dropped in every case, so an out-of-range position leaves nothing
    // selected and no current row.
    selection->clearSelection();
    if (position < 0 || position >= view->model()->rowCount()) {
        selection->clearCurrentIndex();
        return;
    }
    const QModelIndex index = view->model()->index(position, 0);
    // ClearAndSelect with Rows makes the row at position the only selection and the current index
    // in one step; scrollTo then brings it into sight.
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

// --- opening the editors -------------------------------------------------------------

void OpenRecordEditor(QWidget* parent, TDocument& document, TTable list, int index) {
    // Editor windows are created on each call, and only the one for the list opens, modally, on
    // the given record index; any other table opens nothing.
    const TEditorWindows editors = CreateEditorWindows(document, parent);
    switch (list) {
    case TTable::LNB:
        editors.LNB->LoadRecord(index);
        editors.LNB->exec();
        break;
    case TTable::SAT:
        editors.SAT->LoadRecord(index);
        editors.SAT->exec();
        break;
    case TTable::TP:
        editors.TP->LoadRecord(index);
        editors.TP->exec();
        break;
    case TTable::Channel:
        editors.Channels->LoadRecord(index);
        editors.Channels->exec();
        break;
    default: // not a list
        break;
    }
}

// --- the commands --------------------------------------------------------------------

namespace {

// The caption starts as the English text given here; TranslatableTexts later lets it be replaced.
QAction* NewItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

TTranslatableText ActionText(int id, QAction* action) {
    // The getter and setter capture the action pointer, so the text stays tied to this one action.
    return {id, [action] { return action->text(); },
            [action](const QString& t) { action->setText(t); }};
}

// The question before a deletion: two constants joined by a line feed and then a
// carriage return, in this order.
QString TwoLineQuestion(const char* first, const char* second) {
    return LangConst(QString::fromLatin1(first)) + QStringLiteral("\n\r") +
           LangConst(QString::fromLatin1(second));
}

// "1 channel", "12 channels": a count a person reads, with its singular.
QString CountText(unsigned count, const char* one, const char* many) {
    // A count of 1 uses the singular constant as it stands; any other count, 0 included, fills %1
    // of the plural, e.g. 12 gives the plural text with 12 in it.
    return count == 1 ? LangConst(QString::fromLatin1(one))
                      : LangConst(QString::fromLatin1(many)).arg(count);
}

// A record's name as its list shows it, or its number when it has none.
QString NamedOrNumbered(const TName16& name, int index) {
    // The name bytes are decoded to text and trimmed; a blank name shows the 1-based number
    // instead, e.g. index 4 gives "(5)".
    const QString text = NameBytesToText(Name16ToStr(name)).trimmed();
    return text.isEmpty() ? QStringLiteral("(%1)").arg(index + 1) : text;
}

// The line of a deletion question that says which record goes and what goes with it.
QString WhatGoes(const TDatabase& db, TTable list, int index) {
    // removed marks, by transponder index, each transponder that goes: for a satellite every
    // transponder whose Satellite is that index, for a TP only that one. Channels are then counted
    // by whether their TP is marked, and a TP number at or beyond TPCount counts as not removed.
    // E.g. a satellite with transponders 7 and 9 and 5 channels on them gives 2 transponders and 5
    // channels.
    unsigned transponders = 0;
    std::vector<uint8_t> removed(db.TPCount, 0);
    for (unsigned i = 0; i < db.TPCount; ++i) {
        const bool goes =
            list == TTable::SAT ? db.TPList[i].Satellite == unsigned(index) : i == unsigned(index);
        removed[i] = goes ? 1 : 0;
        transponders += goes ? 1 : 0;
    }
    unsigned channels = 0;
    for (unsigned i = 0; i < db.CHCount; ++i)
        if (const unsigned tp = db.CHList[i].TP; tp < removed.size() && removed[tp])
            ++channels;
    const QString channelCount = CountText(channels, "DelCountChannel1", "DelCountChannels");
    // A TP line names the transponder and its channel count; a satellite line names the satellite
    // and gives both counts.
    if (list == TTable::TP)
        return LangConst(QStringLiteral("DelTPWhat"))
            .arg(QString::fromStdString(TPText(db, unsigned(index))), channelCount);
    return LangConst(QStringLiteral("DelSatWhat"))
        .arg(NamedOrNumbered(db.SATList[size_t(index)].Descr, index),
             CountText(transponders, "DelCountTP1", "DelCountTPs"), channelCount);
}

} // namespace

TRecordCommands::TRecordCommands(QWidget* owner, TDocument& document, TRecordLists& lists,
                                 TOpenEditor openEditor)
    : QObject(owner), Owner(owner), Document(document), Lists(lists),
      OpenEditor(std::move(openEditor)) {
    // With no opener passed in, the modal editors of OpenRecordEditor are used; a caller may pass
    // its own to take over editing.
    if (!OpenEditor)
        OpenEditor = [owner, &document](TTable list, int index) {
            OpenRecordEditor(owner, document, list, index);
        };
    setObjectName(QStringLiteral("RecordCommands"));

    // Each menu is parented to the owner, so the menus live as long as the owner does.
    pmSatellites = new QMenu(owner);
    pmSatellites->setObjectName(QStringLiteral("pmSatellites"));
    Insert1 = NewItem(pmSatellites, "Insert1", "Insert");
    DeleteSatelitte1 = NewItem(pmSatellites, "DeleteSatelitte1", "Delete");
    Edit1 = NewItem(pmSatellites, "Edit1", "Edit");

    pmTPs = new QMenu(owner);
    pmTPs->setObjectName(QStringLiteral("pmTPs"));
    Insert2 = NewItem(pmTPs, "Insert2", "Insert");
    Delete1 = NewItem(pmTPs, "Delete1", "Delete");
    Edit2 = NewItem(pmTPs, "Edit2", "Edit");

    pmChannels = new QMenu(owner);
    pmChannels->setObjectName(QStringLiteral("pmChannels"));
    Insert3 = NewItem(pmChannels, "Insert3", "Insert");
    Delete2 = NewItem(pmChannels, "Delete2", "Delete");
    Edit3 = NewItem(pmChannels, "Edit3", "Edit");
    N1 = pmChannels->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    MoveUp1 = NewItem(pmChannels, "MoveUp1", "Move Up");
    MoveDown1 = NewItem(pmChannels, "MoveDown1", "Move Down");
    // Move Up and Move Down are created and take part in TranslatableTexts, but stay hidden.
    MoveUp1->setVisible(false);
    MoveDown1->setVisible(false);

    // aboutToShow sets Delete and Edit from the focused record each time a menu opens.
    connect(pmSatellites, &QMenu::aboutToShow, this, &TRecordCommands::pmSatellitesPopup);
    connect(pmTPs, &QMenu::aboutToShow, this, &TRecordCommands::pmTPsPopup);
    connect(pmChannels, &QMenu::aboutToShow, this, &TRecordCommands::pmChannelsPopup);
    connect(Insert1, &QAction::triggered, this, &TRecordCommands::Insert1Click);
    connect(DeleteSatelitte1, &QAction::triggered, this, &TRecordCommands::DeleteSatelitte1Click);
    connect(Edit1, &QAction::triggered, this, &TRecordCommands::Edit1Click);
    connect(Insert2, &QAction::triggered, this, &TRecordCommands::Insert2Click);
    connect(Delete1, &QAction::triggered, this, &TRecordCommands::Delete1Click);
    connect(Edit2, &QAction::triggered, this, &TRecordCommands::Edit2Click);
    connect(Insert3, &QAction::triggered, this, &TRecordCommands::Insert3Click);
    connect(Delete2, &QAction::triggered, this, &TRecordCommands::Delete2Click);
    connect(Edit3, &QAction::triggered, this, &TRecordCommands::Edit3Click);
}

QMenu* TRecordCommands::MenuOf(TTable list) const {
    switch (list) {
    case TTable::SAT:
        return pmSatellites;
    case TTable::TP:
        return pmTPs;
    case TTable::Channel:
        return pmChannels;
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    return nullptr;
}

void TRecordCommands::AttachToView(TTable list, QTableView* view) {
    // Only SAT, TP and Channel have a menu; an LNB view gets no context menu but still gets
    // double-clicks and keys.
    if (QMenu* menu = MenuOf(list)) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The click position is in viewport coordinates, hence the mapping through the viewport to
        // the screen.
        connect(view, &QWidget::customContextMenuRequested, menu,
                [menu, view](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    }
    // A double-click on empty space gives an invalid index and is ignored; otherwise the list's
    // focused record opens.
    connect(view, &QAbstractItemView::doubleClicked, this, [this, list](const QModelIndex& index) {
        if (index.isValid())
            OpenFocused(list);
    });
    // Views is what eventFilter searches to learn which list a key came from.
    Views.emplace_back(view, list);
    view->installEventFilter(this);
}

bool TRecordCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any Ctrl, Alt or Shift combination is left to the view and the window.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    // An object not found in Views lets the key through unchanged.
    for (const auto& [view, list] : Views) {
        if (view != watched)
            continue;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            // Returning true consumes the key, so the view does not act on it as well.
            RunGuarded([this, list = list] { OpenFocused(list); });
            return true;
        case Qt::Key_Insert:
            // On the LNB list Insert is not consumed and goes on to the view.
            if (list == TTable::LNB)
                return false;
            // The window has counted the key for the status bar's INS/OVR already.
            RunGuarded([this, list = list] { InsertRecord(list); });
            return true;
        case Qt::Key_Delete:
            // Delete removes every selected channel but only the focused satellite or TP; on the
            // LNB list nothing runs and the key passes on.
            if (list == TTable::Channel)
                RunGuarded([this] { DeleteSelectedChannels(); });
            else if (list != TTable::LNB)
                RunGuarded([this, list = list] { DeleteFocused(list); });
            return list != TTable::LNB;
        default:
            return false;
        }
    }
    return false;
}

TTranslatableTexts TRecordCommands::TranslatableTexts() {
    // Each numeric id is paired with exactly one action, Move Up and Move Down included.
    return {
        ActionText(106, Insert1), ActionText(107, DeleteSatelitte1), ActionText(108, Edit1),
        ActionText(109, Insert2), ActionText(110, Delete1),          ActionText(111, Edit2),
        ActionText(112, Insert3), ActionText(113, Delete2),          ActionText(114, Edit3),
        ActionText(115, MoveUp1), ActionText(116, MoveDown1),
    };
}

void TRecordCommands::EnableItems(TTable list, QAction* deleteItem, QAction* editItem) {
    // Only Delete and Edit depend on a focused record; Insert is left as it is.
    const bool focused = Lists.FocusedRecord(list) >= 0;
    deleteItem->setEnabled(focused);
    editItem->setEnabled(focused);
}

void TRecordCommands::pmSatellitesPopup() {
    EnableItems(TTable::SAT, DeleteSatelitte1, Edit1);
}
void TRecordCommands::pmTPsPopup() {
    EnableItems(TTable::TP, Delete1, Edit2);
}
void TRecordCommands::pmChannelsPopup() {
    EnableItems(TTable::Channel, Delete2, Edit3);
}

// The double-click slots and the Edit items all go through OpenFocused.
void TRecordCommands::cxGTV_LNBCellDblClick() {
    OpenFocused(TTable::LNB);
}
void TRecordCommands::cxGTV_SATCellDblClick() {
    OpenFocused(TTable::SAT);
}
void TRecordCommands::cxGTV_TPCellDblClick() {
    OpenFocused(TTable::TP);
}
void TRecordCommands::cxGTV_ChannelCellDblClick() {
    OpenFocused(TTable::Channel);
}
void TRecordCommands::Edit1Click() {
    OpenFocused(TTable::SAT);
}
void TRecordCommands::Edit2Click() {
    OpenFocused(TTable::TP);
}
void TRecordCommands::Edit3Click() {
    OpenFocused(TTable::Channel);
}
void TRecordCommands::Insert1Click() {
    InsertRecord(TTable::SAT);
}
void TRecordCommands::Insert2Click() {
    InsertRecord(TTable::TP);
}
void TRecordCommands::Insert3Click() {
    InsertRecord(TTable::Channel);
}
void TRecordCommands::DeleteSatelitte1Click() {
    DeleteFocused(TTable::SAT);
}
void TRecordCommands::Delete1Click() {
    DeleteFocused(TTable::TP);
}
// The channel menu's Delete takes the whole selection, while the satellite and TP menus delete
// only the focused record.
void TRecordCommands::Delete2Click() {
    DeleteSelectedChannels();
}

void TRecordCommands::OpenFocused(TTable list) {
    // The record must still lie inside the table's current row count, so a focus left over from a
    // deletion opens nothing.
    const int index = Lists.FocusedRecord(list);
    if (index < 0 || index >= ListRowCount(Document.Database(), list))
        return;
    OpenEditor(list, index);
}

// The document appends the record (one step, the mark set) on the focused record's
// transponder or satellite, and the main window writes the new row, focuses it (clearing
// a filter that would hide it) and updates the gauges; then the editor opens on it.
void TRecordCommands::InsertRecord(TTable list) {
    if (list == TTable::LNB)
        return; // LNBs are never inserted
    // The focused record may be -1 when nothing is focused; n is the new record's index, or
    // negative when the table is full.
    const int n = Document.Append(list, Lists.FocusedRecord(list));
    if (n < 0) { // the table is full: nothing changes, and the user is told why
        // Channel is the only case left here, so it takes CHInsertLimit.
        const int limit = list == TTable::SAT  ? int(SATInsertLimit)
                          : list == TTable::TP ? int(TPInsertLimit)
                                               : int(CHInsertLimit);
        ShowMessageBox(Owner, CaptionTitle(),
                       LangConst(QStringLiteral("InsertTableFull")).arg(limit), TMsgIcon::None,
                       {TMsgButton::Ok}, TMsgButton::Ok);
        return;
    }
    OpenEditor(list, n);
}

void TRecordCommands::DeleteFocused(TTable list) {
    if (list != TTable::SAT && list != TTable::TP)
        return;
    const int index = Lists.FocusedRecord(list);
    // The same bounds check as OpenFocused, so the question is never built for an index outside
    // the table.
    if (index < 0 || index >= ListRowCount(Document.Database(), list))
        return;
    const bool satellite = list == TTable::SAT;
    const QString question =
        (satellite ? TwoLineQuestion("DelSat1", "DelSat2") : TwoLineQuestion("DelTP1", "DelTP2")) +
        QStringLiteral("\n\r") + WhatGoes(Document.Database(), list, index);
    // The counts in the question come from the database as it is just before asking; No leaves the
    // document untouched.
    if (!AskWarningYesNo(Owner, question))
        return;
    if (satellite)
        Document.DeleteSatellite(index);
    else
        Document.DeleteTP(index);
}

void TRecordCommands::DeleteSelectedChannels() {
    const std::vector<int> selected = Lists.SelectedRecords(TTable::Channel);
    // With no channel selected nothing is asked and nothing changes.
    if (selected.empty())
        return;
    if (!AskWarningYesNo(Owner, LangConst(QStringLiteral("DelChan1"))))
        return;

    // The row position is read before deleting, since afterwards the focused record is gone. Focus
    // then returns to the same position, clamped to the last row left: e.g. focus at position 5
    // with 3 rows left gives position 2. With no rows left shown - 1 is -1, so FocusRowPosition
    // clears the current row, and a focus that was -1 stays -1.
    const int focusedPosition = Lists.FocusedRowPosition(TTable::Channel);
    Document.DeleteChannels(selected);

    const int shown = Lists.ShownRowCount(TTable::Channel);
    const int position = focusedPosition < 0 ? -1 : std::min(focusedPosition, shown - 1);
    Lists.FocusRowPosition(TTable::Channel, position);
}
