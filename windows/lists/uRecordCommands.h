// The record commands of the lists: the popup menus of the satellite, transponder and
// channel lists, the double-click on a row of any list, inserting, deleting and opening
// the record editors. Every command works on the table index behind the focused or
// selected rows, never on their display position, whatever the sort and filter.
//
// The main window owns one TRecordCommands and gives it what it needs: the document,
// through which every change goes (the main window writes its lists when the document
// tells it), and its lists (TRecordLists: focus and selection).
#pragma once

#include "uDialogLook.h"
#include "uListCells.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QModelIndex;
class QTableView;
class TDocument;

// What the commands need from the main window's list views and gauges.
class TRecordLists {
public:
    virtual ~TRecordLists() = default;
    // The table index of the focused row; -1 when no row is focused.
    virtual int FocusedRecord(TTable list) = 0;
    // The table indices of the selected rows, in the order the list reports them.
    virtual std::vector<int> SelectedRecords(TTable list) = 0;
    // The display position of the focused row (-1 when none), and the rows shown.
    virtual int FocusedRowPosition(TTable list) = 0;
    virtual int ShownRowCount(TTable list) = 0;
    // Clears the selection and focuses the row shown at `position` (-1: no row).
    virtual void FocusRowPosition(TTable list, int position) = 0;
};

// The focus and selection queries answered from QTableViews whose models (through any
// chain of proxy models) show table entry r in source row r.
class TTableViewLists : public TRecordLists {
public:
    virtual QTableView* ListView(TTable list) = 0;
    int FocusedRecord(TTable list) override;
    std::vector<int> SelectedRecords(TTable list) override;
    int FocusedRowPosition(TTable list) override;
    int ShownRowCount(TTable list) override;
    void FocusRowPosition(TTable list, int position) override;
};

// The lists of a main window given by its views.
class TListsByCallbacks : public TTableViewLists {
public:
    std::function<QTableView*(TTable)> View;
    QTableView* ListView(TTable list) override { return View(list); }
};

// The row of the source model behind an index of a view's model; -1 for no index.
int SourceRowOf(const QModelIndex& index);

// Opening an editor on a table index: LoadRecord(index), then the modal show.
using TOpenEditor = std::function<void(TTable list, int index)>;
// The program's editors (created over `parent`, the main window, on first use).
void OpenRecordEditor(QWidget* parent, TDocument& document, TTable list, int index);

class TRecordCommands : public QObject {
    Q_OBJECT
public:
    // Without `openEditor`, the program's editors open over `owner`.
    TRecordCommands(QWidget* owner, TDocument& document, TRecordLists& lists,
                    TOpenEditor openEditor = {});

    // The popup menus and their items, named as in the main window's designer.
    QMenu* pmSatellites;
    QAction* Insert1;
    QAction* DeleteSatelitte1;
    QAction* Edit1;
    QMenu* pmTPs;
    QAction* Insert2;
    QAction* Delete1;
    QAction* Edit2;
    QMenu* pmChannels;
    QAction* Insert3;
    QAction* Delete2;
    QAction* Edit3;
    QAction* N1;
    QAction* MoveUp1;   // never shown, no command
    QAction* MoveDown1; // never shown, no command

    // The menu of a list (null for the LNB list).
    QMenu* MenuOf(TTable list) const;
    // Gives a table view its popup menu and its double-click.
    void AttachToView(TTable list, QTableView* view);
    // The captions of the menu items, for the main window's language controller.
    TTranslatableTexts TranslatableTexts();

public slots:
    void pmSatellitesPopup();
    void pmTPsPopup();
    void pmChannelsPopup();
    void cxGTV_LNBCellDblClick();
    void cxGTV_SATCellDblClick();
    void cxGTV_TPCellDblClick();
    void cxGTV_ChannelCellDblClick();
    void Edit1Click();
    void Edit2Click();
    void Edit3Click();
    void Insert1Click();
    void Insert2Click();
    void Insert3Click();
    void DeleteSatelitte1Click();
    void Delete1Click();
    void Delete2Click();

public:
    // The commands behind the handlers.
    void OpenFocused(TTable list);
    void InsertRecord(TTable list);
    void DeleteFocused(TTable list); // a satellite or a transponder
    void DeleteSelectedChannels();

protected:
    // The keys of a list: Enter and F2 open the focused record's editor, Insert inserts,
    // Delete deletes after the menu's question.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableItems(TTable list, QAction* deleteItem, QAction* editItem);
    std::vector<std::pair<QTableView*, TTable>> Views;
    QWidget* Owner;
    TDocument& Document;
    TRecordLists& Lists;
    TOpenEditor OpenEditor;
};
