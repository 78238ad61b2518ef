#include "uListView.h"

#include "uAccessKeys.h"
#include "uCustomFilterDialog.h"
#include "uExportCommand.h"
#include "uFilterTexts.h"
#include "uFocusStyle.h"
#include "uFonts.h"
#include "uListExport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int FilterButtonWidth = 15;
constexpr int FilterButtonHeight = 16;
constexpr int OneLineHeaderHeight = 22;
// A caption's text starts 3 pixels into its section and ends 2 before its right edge, or
// before the filter button where there is one.
constexpr int CaptionLeft = 3;
constexpr int CaptionInsets = CaptionLeft + 2;
constexpr int CellPadding = 12;
constexpr int RowHeight = 20;
constexpr int IndicatorWidth = 12;

// Whole rows and vertical grid lines only. While the list has the keyboard focus, the
// focused cell (the focused row in the focused column, the one Alt+Down filters and F3
// sorts by) shows the platform style's focus frame over the row's colour.
class TListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        const bool focused = opt.state & QStyle::State_HasFocus;
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        painter->save();
        painter->setPen(ListColors::GridLine);
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        if (focused && opt.widget)
            DrawFocusFrame(*painter, opt.rect.adjusted(0, 0, -1, 0), opt.widget);
        painter->restore();
    }
};

// The row indicator at the left edge: a marker at the focused row.
class TRowIndicator : public QHeaderView {
public:
    explicit TRowIndicator(TListView* view) : QHeaderView(Qt::Vertical, view), View(view) {
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(RowHeight);
        setMinimumSectionSize(RowHeight);
        setFixedWidth(IndicatorWidth);
        setSectionsClickable(false);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override {
        p->save();
        p->fillRect(rect, QColor(236, 240, 247));
        p->setPen(ListColors::GridLine);
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (View->currentIndex().isValid() && View->currentIndex().row() == logicalIndex) {
            const QPoint c = rect.center();
            QPolygon mark;
            mark << QPoint(c.x() - 2, c.y() - 4) << QPoint(c.x() + 2, c.y())
                 << QPoint(c.x() - 2, c.y() + 4);
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::black);
            p->drawPolygon(mark);
        }
        p->restore();
    }
    QSize sectionSizeFromContents(int) const override { return {IndicatorWidth, RowHeight}; }

private:
    TListView* View;
};

// Advance widths per character, kept, so that fitting a list of 10001 rows costs a sum
// per text instead of a text layout.
class TTextMeter {
public:
    explicit TTextMeter(const QFont& font) : Metrics(font), MaxAdvance_(Metrics.maxWidth()) {
        Ascii.fill(-1);
    }
    int MaxAdvance() const { return MaxAdvance_; }
    int Width(const QString& text) {
        int w = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u < Ascii.size()) {
                int& a = Ascii[u];
                if (a < 0)
                    a = Metrics.horizontalAdvance(c);
                w += a;
            } else {
                w += Metrics.horizontalAdvance(c);
            }
        }
        return w;
    }

private:
    QFontMetrics Metrics;
    int MaxAdvance_;
    std::array<int, 256> Ascii;
};

} // namespace

// ---------------------------------------------------------------------------------
// TListHeader

TListHeader::TListHeader(TListView* view) : QHeaderView(Qt::Horizontal, view), View(view) {
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(CalibriFont(13));
    setMinimumHeight(OneLineHeaderHeight);
}

bool TListHeader::IsFilteredStyle(int section) const {
    return View->IsFilterable() && View->Proxy()->IsColumnFiltered(section);
}

QFont TListHeader::SectionFont(int section) const {
    return CalibriFont(13, IsFilteredStyle(section));
}

QColor TListHeader::SectionTextColor(int section) const {
    return IsFilteredStyle(section) ? palette().color(QPalette::WindowText)
                                    : ListColors::NormalHeaderText;
}

QColor TListHeader::SectionBackground(int section) const {
    return IsFilteredStyle(section) ? QColor() : ListColors::NormalHeaderBack;
}

QRect TListHeader::FilterButtonRect(int section) const {
    if (!View->IsFilterable() || section < 0 || section >= count())
        return {};
    const int x = sectionViewportPosition(section) + sectionSize(section) - FilterButtonWidth - 1;
    return QRect(x, (height() - FilterButtonHeight) / 2, FilterButtonWidth - 1, FilterButtonHeight);
}

namespace {

int HeaderHeight(bool twoLines) {
    return twoLines ? 2 * QFontMetrics(CalibriFont(13, true)).height() + 6 : OneLineHeaderHeight;
}

} // namespace

QSize TListHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(HeaderHeight(TwoLines));
    return size;
}

QSize TListHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), HeaderHeight(TwoLines)};
}

void TListHeader::SetTwoLineCaptions(bool on) {
    if (TwoLines == on)
        return;
    TwoLines = on;
    setMinimumHeight(HeaderHeight(on));
    updateGeometry();
    viewport()->update();
}

int TListHeader::CaptionBreak(const QFontMetrics& metrics, const QString& caption) {
    int best = -1, bestWidth = 0;
    for (int i = 1; i + 1 < caption.size(); ++i) {
        // After a space (which neither line shows) or after a hyphen (which the first
        // line keeps).
        int first = -1;
        if (caption[i] == QLatin1Char(' '))
            first = i;
        else if (caption[i] == QLatin1Char('-') && caption[i + 1] != QLatin1Char(' '))
            first = i + 1;
        if (first <= 0)
            continue;
        const QString top = caption.left(first).trimmed();
        const QString bottom = caption.mid(first).trimmed();
        if (top.isEmpty() || bottom.isEmpty())
            continue;
        const int width =
            std::max(metrics.horizontalAdvance(top), metrics.horizontalAdvance(bottom));
        if (best < 0 || width < bestWidth) {
            best = first;
            bestWidth = width;
        }
    }
    return best;
}

int TListHeader::CaptionTextWidth(const QFontMetrics& metrics, const QString& caption,
                                  bool twoLines) {
    const int oneLine = metrics.horizontalAdvance(caption);
    const int at = twoLines ? CaptionBreak(metrics, caption) : -1;
    if (at < 0)
        return oneLine;
    return std::min(oneLine, std::max(metrics.horizontalAdvance(caption.left(at).trimmed()),
                                      metrics.horizontalAdvance(caption.mid(at).trimmed())));
}

void TListHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    p->save();
    const bool filtered = IsFilteredStyle(logicalIndex);
    if (filtered) {
        // No background of its own: the ordinary header section of the style.
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
    } else {
        p->fillRect(rect, ListColors::NormalHeaderBack);
        p->setPen(ListColors::NormalHeaderBack.darker(125));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    int right = rect.right() - 1;
    if (View->IsFilterable())
        right -= FilterButtonWidth;
    // The sort mark sits above the caption, centred at the section's top edge: it takes
    // no width, so that sorting leaves every column as wide as it was.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
        const int cx = rect.left() + (right - rect.left()) / 2, top = rect.top() + 1;
        QPolygon mark;
        if (sortIndicatorOrder() == Qt::AscendingOrder)
            mark << QPoint(cx - 4, top + 4) << QPoint(cx + 4, top + 4) << QPoint(cx, top);
        else
            mark << QPoint(cx - 4, top) << QPoint(cx + 4, top) << QPoint(cx, top + 4);
        p->setPen(Qt::NoPen);
        p->setBrush(SectionTextColor(logicalIndex));
        p->drawPolygon(mark);
    }
    p->setFont(SectionFont(logicalIndex));
    p->setPen(SectionTextColor(logicalIndex));
    const QRect textRect(rect.left() + CaptionLeft, rect.top(),
                         std::max(0, right - rect.left() - CaptionLeft), rect.height());
    const QString caption =
        model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const QFontMetrics metrics = p->fontMetrics();
    const int at = TwoLines && metrics.horizontalAdvance(caption) > textRect.width()
                       ? CaptionBreak(metrics, caption)
                       : -1;
    if (at < 0) {
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(caption, Qt::ElideRight, textRect.width()));
    } else {
        const int line = metrics.height();
        QRect top = textRect;
        top.setTop(textRect.center().y() + 1 - line);
        top.setHeight(line);
        p->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(caption.left(at).trimmed(), Qt::ElideRight, top.width()));
        p->drawText(top.translated(0, line), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(caption.mid(at).trimmed(), Qt::ElideRight, top.width()));
    }
    if (View->IsFilterable()) {
        QRect button(rect.right() - FilterButtonWidth,
                     rect.top() + (rect.height() - FilterButtonHeight) / 2, FilterButtonWidth - 2,
                     FilterButtonHeight);
        p->setPen(QColor(120, 120, 120));
        p->setBrush(QColor(250, 250, 250));
        p->drawRect(button);
        const QPoint c = button.center();
        QPolygon arrow;
        arrow << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1)
              << QPoint(c.x(), c.y() + 2);
        p->setPen(Qt::NoPen);
        p->setBrush(filtered ? QColor(0, 90, 200) : QColor(40, 40, 40));
        p->drawPolygon(arrow);
    }
    // While the list has the focus, the focused column's caption is framed too: it is the
    // column that Alt+Down filters and F3 sorts by.
    if (View->hasFocus() && View->currentIndex().isValid() &&
        View->currentIndex().column() == logicalIndex)
        DrawFocusFrame(*p, rect.adjusted(1, 1, -2, -2), this);
    p->restore();
}

void TListHeader::mousePressEvent(QMouseEvent* event) {
    const int section = logicalIndexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && section >= 0 &&
        FilterButtonRect(section).adjusted(-1, -3, 1, 3).contains(event->position().toPoint())) {
        PressedOnButton = true;
        emit FilterButtonClicked(section);
        return;
    }
    PressedOnButton = false;
    QHeaderView::mousePressEvent(event);
}

void TListHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (PressedOnButton) {
        PressedOnButton = false;
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------
// The filter drop-down of a column

namespace {

// A proper list: the entry under the mouse or reached with the arrow keys is highlighted,
// Enter or a click chooses it (with Ctrl a value is added to the chosen ones and the list
// stays open), typing jumps to the entry that starts with the typed text, Escape closes.
// It is as wide as its longest entry, within the screen.
class TFilterDropDown : public QFrame {
public:
    TFilterDropDown(TListView* view, int column)
        : QFrame(view, Qt::Popup), View(view), Column(column) {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setObjectName(QStringLiteral("FilterDropDown"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        List = new QListWidget(this);
        List->setObjectName(QStringLiteral("FilterDropDownList"));
        List->setFont(CalibriFont(13));
        List->setFrameShape(QFrame::NoFrame);
        List->setSelectionMode(QAbstractItemView::SingleSelection);
        List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        List->setUniformItemSizes(true);
        List->setMouseTracking(true);
        QPalette pal = List->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, ListColors::SelectedRow);
            pal.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        List->setPalette(pal);
        layout->addWidget(List);
        setFocusProxy(List);
        auto add = [&](const QString& text, TListView::TFilterChoice choice, const QVariant& v) {
            auto* item = new QListWidgetItem(text, List);
            item->setData(Qt::UserRole, int(choice));
            item->setData(Qt::UserRole + 1, v);
            return item;
        };
        using C = TListView::TFilterChoice;
        add(FilterText(QStringLiteral("SFilterBoxAllCaption")), C::All, {});
        add(FilterText(QStringLiteral("SFilterBoxCustomCaption")), C::Custom, {});
        add(FilterText(QStringLiteral("SFilterBoxBlanksCaption")), C::Blanks, {});
        add(FilterText(QStringLiteral("SFilterBoxNonBlanksCaption")), C::NonBlanks, {});
        const TListColumn& col = view->Model()->Columns()[size_t(column)];
        const TColumnFilter current = view->Proxy()->ColumnFilter(column);
        const bool chosenValues = current.Conditions.size() == 1 &&
                                  (current.Conditions[0].Operator == TFilterOperator::Equal ||
                                   current.Conditions[0].Operator == TFilterOperator::InList);
        QVariantList values = view->Proxy()->DistinctValues(column);
        if (chosenValues) {
            // A chosen value that no row holds any more (an edit or an import changed it)
            // is still offered, marked, so that it can be taken away again.
            bool added = false;
            for (const QVariant& v : current.Conditions[0].Values)
                if (!IsBlankValue(v) && !values.contains(v)) {
                    values.append(v);
                    added = true;
                }
            if (added)
                std::sort(values.begin(), values.end(),
                          [&col](const QVariant& a, const QVariant& b) {
                              return col.IsInteger ? a.toInt() < b.toInt()
                                                   : CompareTexts(a.toString(), b.toString()) < 0;
                          });
        }
        QListWidgetItem* firstMarked = nullptr;
        for (const QVariant& v : values) {
            QListWidgetItem* item = add(ListCellText(col, v), C::Value, v);
            // The values of the column's present condition are marked in bold.
            if (chosenValues && current.Conditions[0].Values.contains(v)) {
                QFont bold = List->font();
                bold.setBold(true);
                item->setFont(bold);
                if (!firstMarked)
                    firstMarked = item;
            }
        }
        List->setCurrentItem(firstMarked ? firstMarked : List->item(0));
        QObject::connect(List, &QListWidget::itemEntered, List,
                         [this](QListWidgetItem* item) { List->setCurrentItem(item); });
        QObject::connect(List, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            Choose(item, QApplication::keyboardModifiers() & Qt::ControlModifier);
        });
        List->installEventFilter(this);
        SizeTo(view, column);
    }

    // Below the column's header, moved left or above where the screen ends.
    void Place(QPoint belowHeader, int headerTop) {
        const QScreen* screen = QGuiApplication::screenAt(belowHeader);
        if (!screen)
            screen = View->screen();
        const QRect room = screen->availableGeometry();
        QPoint at = belowHeader;
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - width())));
        if (at.y() + height() > room.bottom() + 1 && headerTop - height() >= room.top())
            at.setY(headerTop - height());
        move(at);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == List && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                List->currentItem()) {
                Choose(List->currentItem(), key->modifiers() & Qt::ControlModifier);
                return true;
            }
        }
        return QFrame::eventFilter(watched, event);
    }

    void showEvent(QShowEvent* event) override {
        QFrame::showEvent(event);
        List->setFocus(Qt::PopupFocusReason);
        if (List->currentItem())
            List->scrollToItem(List->currentItem(), QAbstractItemView::PositionAtCenter);
    }

private:
    void Choose(QListWidgetItem* item, bool addToValues) {
        const auto choice = TListView::TFilterChoice(item->data(Qt::UserRole).toInt());
        const QVariant value = item->data(Qt::UserRole + 1);
        TListView* target = View;
        const int column = Column;
        const bool add = addToValues && choice == TListView::TFilterChoice::Value;
        if (!add)
            close(); // deletes the drop-down: nothing of it is used after this
        target->ApplyFilterChoice(column, choice, value, add);
        if (add) {
            QFont font = item->font();
            font.setBold(!font.bold());
            item->setFont(font);
        }
    }

    // As wide as the widest entry (and at least the column), at most the screen's width;
    // up to 16 rows high, with a scroll bar beyond.
    void SizeTo(TListView* view, int column) {
        QFont bold = List->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold); // a marked entry is bold
        int widest = 0;
        for (int i = 0; i < List->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(List->item(i)->text()));
        const int rows = std::min(List->count(), MaxDropDownRows);
        const int rowHeight = std::max(List->sizeHintForRow(0), 1);
        const int scrollBar =
            List->count() > rows ? List->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        const int frame = 2 * (frameWidth() + 1);
        const int padding = 2 * List->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
        const QRect room = view->screen()->availableGeometry();
        const int width = std::min(room.width(), std::max(view->columnWidth(column),
                                                          widest + padding + scrollBar + frame));
        resize(width, rows * rowHeight + frame + 2);
    }

    static constexpr int MaxDropDownRows = 16;
    TListView* View;
    int Column;
    QListWidget* List;
};

} // namespace

// ---------------------------------------------------------------------------------
// TListView

TListView::TListView(const TListViewOptions& options, QWidget* parent)
    : QTableView(parent), Options(options) {
    Model_ = options.Columns.empty() ? new TListModel(options.Kind, this)
                                     : new TListModel(options.Kind, options.Columns, this);
    Proxy_ = new TListProxy(Model_, this);
    Header_ = new TListHeader(this);
    setHorizontalHeader(Header_);
    setVerticalHeader(new TRowIndicator(this));
    setModel(Proxy_);
    setItemDelegate(new TListDelegate(this));
    setProperty(DrawsOwnFocusProperty, true); // paintEvent: without a focused row
    setFont(CalibriFont(13));
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(options.MultiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar keeps its room when a filter leaves few rows: the columns
    // keep their widths while the rows shown change.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTextElideMode(Qt::ElideRight);
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, ListColors::EvenRow);
        pal.setColor(group, QPalette::AlternateBase, ListColors::OddRow);
        pal.setColor(group, QPalette::Highlight, ListColors::SelectedRow);
        pal.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(pal);
    // Unsorted until the user clicks a header: rows in table order.
    Header_->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // Fitted from the start, as after loading a database without records: every caption
    // shows whole and all columns share the list's width.
    FitColumns();
    connect(Model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal)
                    OnCaptionsChanged(first, last);
            });
    connect(Header_, &TListHeader::FilterButtonClicked, this, &TListView::OpenFilterDropDown);
    connect(Header_, &QHeaderView::sectionResized, this, &TListView::OnSectionResized);
    connect(Proxy_, &TListProxy::FiltersChanged, Header_,
            [this] { Header_->viewport()->update(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int record = Proxy_->RecordOfRow(index.row());
        if (record >= 0)
            emit RecordDoubleClicked(record);
    });
    // Ctrl+C copies the selected rows (the focused one where only one can be selected)
    // with the captions, as text and as a table.
    auto* copy = new QAction(this);
    copy->setObjectName(QStringLiteral("aCopyRows"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopyListRows(*this); });
    addAction(copy);
}

int TListView::FocusedRecord() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? Proxy_->RecordOfRow(current.row()) : -1;
}

std::vector<int> TListView::SelectedRecords() const {
    std::vector<int> records;
    if (!selectionModel())
        return records;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const int record = Proxy_->RecordOfRow(index.row());
        if (record >= 0)
            records.push_back(record);
    }
    return records;
}

void TListView::FocusRecord(int record) {
    const int row = Proxy_->RowOfRecord(record);
    if (row < 0)
        return;
    const QModelIndex index = Proxy_->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

int TListView::CaptionWidthNeeded(int column) const {
    return CaptionWidthNeeded(column, Header_->TwoLineCaptions());
}

int TListView::CaptionWidthNeeded(int column, bool twoLines) const {
    // In bold (a filtered column's caption), with room for the filter button. The sort
    // mark needs none: it stands above the caption.
    const QFontMetrics bold(CalibriFont(13, true));
    return TListHeader::CaptionTextWidth(bold, Model_->Caption(column), twoLines) + CaptionInsets +
           (Options.Filterable ? FilterButtonWidth : 0);
}

void TListView::OnCaptionsChanged(int first, int last) {
    if (int(Natural.size()) != Model_->columnCount() || int(Captions.size()) != int(Natural.size()))
        return;
    for (int c = std::max(0, first); c <= last && c < int(Natural.size()); ++c) {
        Captions[size_t(c)] = CaptionWidthNeeded(c, false);
        TwoLineCaptions[size_t(c)] = CaptionWidthNeeded(c, true);
        // Widths the user set are kept as far as the new caption allows; fitted ones
        // follow the new caption, narrower or wider.
        Natural[size_t(c)] =
            std::max(UserSized ? Natural[size_t(c)] : Content[size_t(c)], Captions[size_t(c)]);
    }
    ShareWidth();
}

QString TListView::SheetName() const {
    return Options.SheetName.isEmpty() ? ListSheetName(Options.Kind) : Options.SheetName;
}

void TListView::FitColumns() {
    const int columns = Model_->columnCount();
    TTextMeter cells(font());
    UserSized = false;
    Natural.assign(size_t(columns), 0);
    Content.assign(size_t(columns), 0);
    Captions.assign(size_t(columns), 0);
    TwoLineCaptions.assign(size_t(columns), 0);
    const int rows = Model_->rowCount();
    for (int c = 0; c < columns; ++c) {
        const TListColumn& column = Model_->Columns()[size_t(c)];
        int widest = 0;
        if (column.IsInteger) {
            // Digits share one width: the smallest and the largest number are the widest.
            bool any = false;
            int low = 0, high = 0;
            for (int r = 0; r < rows; ++r) {
                const QVariant& held = Model_->Held(r, c);
                if (held.isNull())
                    continue;
                const int v = held.toInt();
                low = any ? std::min(low, v) : v;
                high = any ? std::max(high, v) : v;
                any = true;
            }
            if (any)
                widest = std::max(cells.Width(ListCellText(column, low)),
                                  cells.Width(ListCellText(column, high)));
        } else {
            for (int r = 0; r < rows; ++r) {
                const QString* text = HeldText(Model_->Held(r, c));
                // A text whose every character were the widest could not be wider.
                if (text && text->size() * cells.MaxAdvance() > widest)
                    widest = std::max(widest, cells.Width(*text));
            }
        }
        Content[size_t(c)] = widest + CellPadding;
        Captions[size_t(c)] = CaptionWidthNeeded(c, false);
        TwoLineCaptions[size_t(c)] = CaptionWidthNeeded(c, true);
        Natural[size_t(c)] = std::max(Content[size_t(c)], Captions[size_t(c)]);
    }
    ShareWidth();
}

bool TListView::IsPriorityColumn(int column) const {
    switch (Options.Kind) {
    case TTable::Channel:
        return column == Column(TChannelColumn::Channel) || column == Column(TChannelColumn::TP);
    case TTable::TP:
        return column == Column(TTPColumn::Satellite) || column == Column(TTPColumn::Network);
    case TTable::SAT:
        return column == Column(TSATColumn::Name);
    case TTable::LNB:
        break;
    default: // not a list
        break;
    }
    return column == Column(TLNBColumn::Name);
}

double TListView::WidthAsked(int column, bool twoLines) const {
    const size_t c = size_t(column);
    // On one line a column needs at least its caption (a width the user gave it on two
    // lines may be narrower). On two, a column wider than its one-line caption keeps its
    // width; one that is as wide as its caption needs only its texts and its broken
    // caption.
    if (!twoLines)
        return std::max(Natural[c], Captions[c]);
    if (Natural[c] > Captions[c])
        return Natural[c];
    return std::max(TwoLineCaptions[c], std::min(Natural[c], Content[c]));
}

void TListView::ShareWidth(int keepColumn) {
    const int columns = Model_->columnCount();
    if (columns == 0 || int(Natural.size()) != columns || int(Content.size()) != columns || Sharing)
        return;
    int available = viewport()->width();
    if (available <= 0)
        return;
    Sharing = true;
    std::vector<int> widths(static_cast<size_t>(columns));
    int fixed = keepColumn >= 0 ? Natural[size_t(keepColumn)] : 0;
    fixed = std::min(fixed, available - (columns - 1) * 8);
    // When the columns do not fit with their captions on one line, the captions go onto
    // two where that gives room: a caption wider than its column's texts ("Video Codec"
    // over "MPEG2") then leaves its room to the texts. While the user drags a column the
    // header stays as it is.
    if (keepColumn < 0) {
        double oneLine = 0, twoLines = 0;
        for (int c = 0; c < columns; ++c) {
            oneLine += WidthAsked(c, false);
            twoLines += WidthAsked(c, true);
        }
        const bool wrap = oneLine > available && twoLines < oneLine;
        if (wrap != Header_->TwoLineCaptions()) {
            // A higher header leaves room for fewer rows, which may bring the scroll bar
            // and narrow the list.
            Header_->SetTwoLineCaptions(wrap);
            updateGeometries();
            available = std::max(1, viewport()->width());
        }
    }
    const bool twoLineCaptions = Header_->TwoLineCaptions();
    // Narrower than their natural widths, the columns give up what they have beyond their
    // captions first: the other columns before the name and TP columns, which people read
    // whole; only when even the captions do not fit are they all scaled alike.
    double natural = 0, captions = 0, spareOther = 0, sparePriority = 0;
    for (int c = 0; c < columns; ++c) {
        if (c == keepColumn)
            continue;
        const double n = WidthAsked(c, twoLineCaptions);
        const double caption = std::min(n, double(CaptionOf(c)));
        natural += n;
        captions += caption;
        (IsPriorityColumn(c) ? sparePriority : spareOther) += n - caption;
    }
    const double room = available - fixed;
    const bool shrinkToCaptions = room < natural && room > captions;
    const double scale = natural > 0 ? room / natural : 1.0;
    // The part of its room beyond the caption that a column keeps.
    const double excess = natural - room;
    double keepOther = 1.0, keepPriority = 1.0;
    if (shrinkToCaptions) {
        if (excess <= spareOther) {
            keepOther = spareOther > 0 ? 1.0 - excess / spareOther : 1.0;
        } else {
            keepOther = 0.0;
            keepPriority = sparePriority > 0 ? 1.0 - (excess - spareOther) / sparePriority : 0.0;
        }
    }
    // Even the captions do not fit: the name and TP columns keep their natural widths
    // while they take at most half the room, and the others share the rest alike.
    double priorityNatural = 0;
    for (int c = 0; c < columns; ++c)
        if (c != keepColumn && IsPriorityColumn(c))
            priorityNatural += WidthAsked(c, twoLineCaptions);
    const bool priorityWhole = room < natural && !shrinkToCaptions && priorityNatural <= room / 2 &&
                               natural > priorityNatural;
    const double otherScale =
        priorityWhole ? (room - priorityNatural) / (natural - priorityNatural) : scale;
    auto share = [&](int c) {
        const double n = WidthAsked(c, twoLineCaptions);
        if (!shrinkToCaptions)
            return priorityWhole && IsPriorityColumn(c) ? n : n * otherScale;
        const double caption = std::min(n, double(CaptionOf(c)));
        return caption + (n - caption) * (IsPriorityColumn(c) ? keepPriority : keepOther);
    };
    int used = 0;
    int last = keepColumn == columns - 1 ? columns - 2 : columns - 1;
    for (int c = 0; c < columns; ++c) {
        if (c == keepColumn)
            widths[size_t(c)] = fixed;
        else if (c != last)
            widths[size_t(c)] = std::max(8, int(std::lround(share(c))));
        if (c != last)
            used += widths[size_t(c)];
    }
    if (last >= 0)
        widths[size_t(last)] = std::max(8, available - used);
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[size_t(c)]);
    Sharing = false;
}

void TListView::OnSectionResized(int section, int, int newSize) {
    if (Sharing || int(Natural.size()) != Model_->columnCount())
        return;
    // The user widened or narrowed a column: it keeps that width and the others share
    // what is left in their present proportions.
    UserSized = true;
    for (int c = 0; c < int(Natural.size()); ++c)
        Natural[size_t(c)] = columnWidth(c);
    Natural[size_t(section)] = newSize;
    ShareWidth(section);
}

void TListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ShareWidth();
}

void TListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Alt+Down opens the focused column's filter drop-down, as in spreadsheet programs.
    if (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier && Options.Filterable) {
        OpenFilterDropDown(column);
        return;
    }
    // F3 sorts by the focused column as a click on its caption does: ascending first,
    // then the other way round.
    if (event->key() == Qt::Key_F3 && modifiers == Qt::NoModifier) {
        SortByColumnKey(column);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TListView::SortByColumnKey(int column) {
    if (column < 0 || column >= Model_->columnCount())
        return;
    const bool again = Header_->sortIndicatorSection() == column;
    const Qt::SortOrder order = again && Header_->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    const int record = FocusedRecord();
    Header_->setSortIndicator(column, order); // sorts, as the header's click does
    // The focused record stays focused and in sight.
    if (record >= 0) {
        const QModelIndex index = Proxy_->index(Proxy_->RowOfRecord(record), column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
}

void TListView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    Header_->viewport()->update();
}

void TListView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    Header_->viewport()->update();
}

void TListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    verticalHeader()->viewport()->update();
    if (current.column() != previous.column())
        Header_->viewport()->update(); // the focused column's caption
}

void TListView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (Proxy_->rowCount() == 0 && !Options.EmptyText.trimmed().isEmpty()) {
        QPainter p(viewport());
        p.setFont(font());
        p.setPen(palette().color(QPalette::Text));
        p.drawText(viewport()->rect().adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   Options.EmptyText);
    }
    // Without a focused row (an empty list) the list frames itself while it has the focus.
    if (hasFocus() && !currentIndex().isValid()) {
        QPainter p(viewport());
        DrawFocusFrame(p, viewport()->rect(), this);
    }
}

void TListView::keyboardSearch(const QString& search) {
    if (search.isEmpty() || Proxy_->rowCount() == 0)
        return;
    if (!SearchTimer.isValid() || SearchTimer.elapsed() > QApplication::keyboardInputInterval())
        SearchText.clear();
    SearchTimer.start();
    SearchText += search;
    const int rows = Proxy_->rowCount();
    const int start = currentIndex().isValid() ? currentIndex().row() : 0;
    const int column = Options.SearchColumn;
    for (int i = 0; i < rows; ++i) {
        const int row = (start + i) % rows;
        const int record = Proxy_->RecordOfRow(row);
        if (Model_->CellText(record, column).startsWith(SearchText, Qt::CaseInsensitive)) {
            const QModelIndex index = Proxy_->index(row, column);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
            scrollTo(index);
            return;
        }
    }
}

void TListView::ApplyFilterChoice(int column, TFilterChoice choice, const QVariant& value,
                                  bool addToValues) {
    TColumnFilter filter;
    switch (choice) {
    case TFilterChoice::All:
        break;
    case TFilterChoice::Custom:
        OpenCustomFilter(column);
        return;
    case TFilterChoice::Blanks:
        filter.Conditions.push_back({TFilterOperator::IsBlank, {}});
        break;
    case TFilterChoice::NonBlanks:
        filter.Conditions.push_back({TFilterOperator::IsNotBlank, {}});
        break;
    case TFilterChoice::Value: {
        QVariantList values{value};
        const TColumnFilter current = Proxy_->ColumnFilter(column);
        if (addToValues && current.Conditions.size() == 1 &&
            (current.Conditions[0].Operator == TFilterOperator::Equal ||
             current.Conditions[0].Operator == TFilterOperator::InList)) {
            // Ctrl+click adds a value to the chosen ones, or takes it away again.
            values = current.Conditions[0].Values;
            if (values.contains(value))
                values.removeAll(value);
            else
                values.append(value);
        }
        if (values.size() == 1)
            filter.Conditions.push_back({TFilterOperator::Equal, values});
        else if (!values.isEmpty())
            filter.Conditions.push_back({TFilterOperator::InList, values});
        break;
    }
    }
    Proxy_->SetColumnFilter(column, filter);
}

void TListView::OpenFilterDropDown(int column) {
    if (!Options.Filterable)
        return;
    auto* dropDown = new TFilterDropDown(this, column);
    const int left = Header_->sectionViewportPosition(column);
    dropDown->Place(Header_->mapToGlobal(QPoint(left, Header_->height())),
                    Header_->mapToGlobal(QPoint(left, 0)).y());
    dropDown->show();
}

std::function<bool(TCustomFilterDialog&)>& TListView::CustomFilterRunner() {
    static std::function<bool(TCustomFilterDialog&)> runner;
    return runner;
}

void TListView::OpenCustomFilter(int column) {
    const TListColumn& col = Model_->Columns()[size_t(column)];
    TCustomFilterDialog dialog(Model_->Caption(column), col.IsInteger,
                               Proxy_->DistinctValues(column), Proxy_->ColumnFilter(column), this,
                               col.Decimals);
    const bool accepted =
        CustomFilterRunner() ? CustomFilterRunner()(dialog) : dialog.exec() == QDialog::Accepted;
    if (accepted)
        Proxy_->SetColumnFilter(column, dialog.Filter());
}
