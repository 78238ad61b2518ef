// The list views of the main window: a QTableView over a TListModel through its
// TListProxy, with the program's row and header styles, the row indicator, vertical
// grid lines, incremental search, the empty-list text, columns fitted to their contents
// and sharing the whole width, and (Channel and TP Lists) a filter button in every
// column header.
#pragma once

#include "uListModel.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>

#include <functional>
#include <vector>

class TListView;
class TCustomFilterDialog;

namespace ListColors {
inline const QColor EvenRow{233, 241, 254};
inline const QColor OddRow{255, 255, 255};
inline const QColor SelectedRow{255, 128, 64};
inline const QColor NormalHeaderBack{255, 128, 0};
inline const QColor NormalHeaderText{0, 64, 128};
inline const QColor GridLine{218, 218, 218};
} // namespace ListColors

// The column headers: cxS_NormalHeader (orange, Calibri 13 px, RGB(0,64,128)) for every
// column, cxS_FilteredHeader (bold, window-text colour, the ordinary header background)
// for a column with a filter condition.
class TListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TListHeader(TListView* view);

    // The style a section is painted with.
    bool IsFilteredStyle(int section) const;
    QFont SectionFont(int section) const;
    QColor SectionTextColor(int section) const;
    QColor SectionBackground(int section) const; // invalid: the ordinary header background

    QRect FilterButtonRect(int section) const; // empty when the list has no filters
    QSize sectionSizeFromContents(int logicalIndex) const override;
    QSize sizeHint() const override;

    // Two lines of caption room: a caption wider than its column breaks at a space or
    // after a hyphen ("Video" over "Codec"), so that the column can be as narrow as its
    // texts. The header is one line high otherwise.
    void SetTwoLineCaptions(bool on);
    bool TwoLineCaptions() const { return TwoLines; }
    // Where `caption` breaks best into two lines (the narrower wider line): the length of
    // the first line, or -1 for a caption that does not break.
    static int CaptionBreak(const QFontMetrics& metrics, const QString& caption);
    // The width of the caption's text on one line, or on two where it breaks.
    static int CaptionTextWidth(const QFontMetrics& metrics, const QString& caption, bool twoLines);

signals:
    void FilterButtonClicked(int section);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TListView* View;
    bool PressedOnButton = false;
    bool TwoLines = false;
};

struct TListViewOptions {
    TTable Kind = TTable::Channel;
    bool Filterable = false;
    bool MultiSelect = false;
    int SearchColumn = 1;
    QString EmptyText;
    // Another list than the table's own (rows are still records of Kind's table): its
    // columns and the name of its worksheet when exported.
    std::vector<TListColumn> Columns;
    QString SheetName;
};

class TListView : public QTableView {
    Q_OBJECT
public:
    explicit TListView(const TListViewOptions& options, QWidget* parent = nullptr);

    TTable Kind() const { return Options.Kind; }
    TListModel* Model() const { return Model_; }
    TListProxy* Proxy() const { return Proxy_; }
    TListHeader* Header() const { return Header_; }
    bool IsFilterable() const { return Options.Filterable; }
    int SearchColumn() const { return Options.SearchColumn; }
    const QString& EmptyText() const { return Options.EmptyText; }
    // The worksheet's name when the list is exported.
    QString SheetName() const;

    // Record indices (table indices), whatever the sort order and filter.
    int FocusedRecord() const;                // -1 when no row is focused
    std::vector<int> SelectedRecords() const; // in the order the selection reports them
    void FocusRecord(int record);             // focuses and selects that row, if shown

    // Every column as wide as its widest text or its caption, then all of them scaled
    // together to fill the list's width.
    void FitColumns();
    // The fitted widths before sharing, for tests.
    std::vector<int> NaturalWidths() const { return Natural; }
    // The width a column needs to show its caption whole beside the filter button, on
    // the lines the header has now (the sort mark takes no width).
    int CaptionWidthNeeded(int column) const;
    // The same on one line, or on two where the caption breaks.
    int CaptionWidthNeeded(int column, bool twoLines) const;

    // A choice in a column's filter drop-down.
    enum class TFilterChoice { All, Custom, Blanks, NonBlanks, Value };
    void ApplyFilterChoice(int column, TFilterChoice choice, const QVariant& value = {},
                           bool addToValues = false);
    void OpenFilterDropDown(int column);
    void OpenCustomFilter(int column);

    // Tests answer the custom filter dialog through this; normally it is shown modally.
    static std::function<bool(TCustomFilterDialog&)>& CustomFilterRunner();

    void keyboardSearch(const QString& search) override;
    // F3: sorts by `column` ascending, or descending when it is sorted ascending already.
    void SortByColumnKey(int column);

signals:
    void RecordDoubleClicked(int record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ShareWidth(int keepColumn = -1);
    // The name and TP columns: they keep their whole width longest when room is short.
    bool IsPriorityColumn(int column) const;
    void OnSectionResized(int section, int oldSize, int newSize);
    void OnCaptionsChanged(int first, int last);
    int CaptionOf(int column) const {
        const std::vector<int>& captions = Header_->TwoLineCaptions() ? TwoLineCaptions : Captions;
        return column < int(captions.size()) ? captions[size_t(column)] : 0;
    }
    // The width a column asks for: its natural width, or on two caption lines what its
    // texts and its broken caption need.
    double WidthAsked(int column, bool twoLines) const;

    TListViewOptions Options;
    TListModel* Model_;
    TListProxy* Proxy_;
    TListHeader* Header_;
    std::vector<int> Natural;
    std::vector<int> Content;         // the widest text of each column, with the cell padding
    std::vector<int> Captions;        // the caption width needed on one line
    std::vector<int> TwoLineCaptions; // the same where the caption breaks into two
    bool Sharing = false;
    bool UserSized = false; // a column was dragged since the columns were last fitted
    QString SearchText;
    QElapsedTimer SearchTimer;
};
