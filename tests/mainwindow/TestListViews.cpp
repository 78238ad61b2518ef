// The lists as a new user meets them: columns fitted at the first start, captions that
// are not cut at the window's designed size, and the column filter drop-down driven from
// the keyboard and the mouse. With QM72TR_SHOTS set to a folder, the German ribbon and a
// drop-down of 249 satellite names are saved there as pictures to look at.
#include "QM72TR_Software.h"

#include "DatabaseState.h"
#include "FullChannelList.h"
#include "WindowTestFolders.h"
#include "uDatabase.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uFilterTexts.h"
#include "uLangManager.h"
#include "uRibbon.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString Fixtures = QStringLiteral(QM72TR_FIXTURES);

QFrame* OpenDropDown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("FilterDropDown"))
            return qobject_cast<QFrame*>(top);
    return nullptr;
}

QString CurrentText(QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
}

std::vector<int> ShownRecords(TListView* view) {
    std::vector<int> records;
    for (int r = 0; r < view->Proxy()->rowCount(); ++r)
        records.push_back(view->Proxy()->RecordOfRow(r));
    return records;
}

// Every column at least as wide as its caption needs, and all of them within the list.
QString CutColumns(TListView* view) {
    QStringList problems;
    int total = 0;
    for (int c = 0; c < view->Model()->columnCount(); ++c) {
        total += view->columnWidth(c);
        if (view->columnWidth(c) < view->CaptionWidthNeeded(c))
            problems << QStringLiteral("%1: %2 < %3")
                            .arg(view->Model()->Caption(c))
                            .arg(view->columnWidth(c))
                            .arg(view->CaptionWidthNeeded(c));
    }
    if (total > view->viewport()->width())
        problems << QStringLiteral("columns %1 wider than the list %2")
                        .arg(total)
                        .arg(view->viewport()->width());
    return problems.join(QStringLiteral("; "));
}

// Every shown cell whose text is wider than its column, as the item delegate draws it
// (a margin at either side).
QString CutTexts(TListView* view) {
    QStringList problems;
    const QFontMetrics metrics(view->font());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QString text = view->model()->index(r, c).data().toString();
            if (metrics.horizontalAdvance(text) + 2 * margin > view->columnWidth(c)) {
                problems << QStringLiteral("\"%1\" in column %2 (%3)")
                                .arg(text)
                                .arg(c)
                                .arg(view->columnWidth(c));
                break;
            }
        }
    if (!problems.isEmpty()) // with the widths, to see where the room went
        for (int c = 0; c < view->model()->columnCount(); ++c)
            problems
                << QStringLiteral("%1 %2").arg(view->Model()->Caption(c)).arg(view->columnWidth(c));
    return problems.join(QStringLiteral("; "));
}

// Brings the tab of `view` to the front.
void ShowTabOf(Tf_main* w, TListView* view) {
    for (int i = 0; i < w->PageControl()->count(); ++i)
        if (w->PageControl()->widget(i)->isAncestorOf(view))
            w->PageControl()->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

} // namespace

class TestListViews : public QObject {
    Q_OBJECT

    TWindowTestFolders Folders;
    std::unique_ptr<TDocument> Document; // made afresh for each test; outlives the window
    std::unique_ptr<Tf_main> Window;

    QString File(const QString& name) const { return Folders.File(name); }
    Tf_main* Open() {
        Window = std::make_unique<Tf_main>(*Document);
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()))
            qWarning("the main window was not exposed");
        return Window.get();
    }
    // The drop-down of `column` as a click on its filter button opens it.
    QListWidget* ClickFilterButton(TListView* view, int column) {
        QTest::mouseClick(view->Header()->viewport(), Qt::LeftButton, {},
                          view->Header()->FilterButtonRect(column).center());
        QFrame* dropDown = OpenDropDown();
        return dropDown ? dropDown->findChild<QListWidget*>() : nullptr;
    }

private slots:
    void init() {
        QVERIFY(Folders.Begin());
        LangManager().Reset();
        ResetFilterTexts();
        Document = std::make_unique<TDocument>();
    }
    void cleanup() {
        if (QFrame* dropDown = OpenDropDown())
            dropDown->close();
        Window.reset();
        Document.reset();
        LangManager().Reset();
        ResetFilterTexts();
        QCOMPARE(Folders.End(), 0);
    }

    // Without a database the columns are fitted as after a load: every caption whole and
    // every column inside the list, none hidden beyond its right edge.
    void firstStartWithoutADatabaseFitsTheColumns() {
        Tf_main* w = Open();
        QCOMPARE(w->size(), QSize(800, 600));
        for (int k = 0; k < ListTableCount; ++k) {
            TListView* view = w->List(ListAtTab(k));
            ShowTabOf(w, view);
            QVERIFY2(view->Model()->rowCount() == 0, "no database");
            QCOMPARE(CutColumns(view), QString());
            int total = 0;
            for (int c = 0; c < view->Model()->columnCount(); ++c)
                total += view->columnWidth(c);
            QCOMPARE(total, view->viewport()->width()); // the columns share the width
        }
    }

    // A full database at 800 pixels: "No" and "SID" keep their captions beside the filter
    // button, every ribbon group the room it needs and every ribbon button its caption, in
    // each shipped language.
    void captionsWholeWithAFullDatabase() {
        for (const char* name : {"German.lng", "Turkish.lng"})
            QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") +
                                    QLatin1String(name),
                                File(QLatin1String(name))));
        Tf_main* w = Open();
        auto db = std::make_unique<TDatabase>();
        FillFullChannelList(*db, 7, false);
        Document->Replace(*db);
        w->RefreshAllLists();
        QCOMPARE(w->LanguageList()->count(), 3);
        for (int language : {0, 1, 2}) {
            w->LanguageList()->setCurrentIndex(language);
            for (int k = 0; k < ListTableCount; ++k) {
                ShowTabOf(w, w->List(ListAtTab(k)));
                const QString cut = CutColumns(w->List(ListAtTab(k)));
                QVERIFY2(
                    cut.isEmpty(),
                    qPrintable(
                        QStringLiteral("language %1, list %2: %3").arg(language).arg(k).arg(cut)));
            }
            QCoreApplication::processEvents();
            if (language == 1)
                SaveShot(w->grab().toImage(), "ribbon-de.png");
            // No group squeezed below what it needs (the gauges' texts included).
            for (TRibbonGroup* group : w->findChildren<TRibbonGroup*>())
                QVERIFY2(group->width() >= group->minimumSizeHint().width(),
                         qPrintable(QStringLiteral("language %1, %2: %3 < %4")
                                        .arg(language)
                                        .arg(group->objectName())
                                        .arg(group->width())
                                        .arg(group->minimumSizeHint().width())));
            for (int g = 0; g < 3; ++g)
                QVERIFY2(w->Gauge(g)->width() >= w->Gauge(g)->minimumWidth(),
                         qPrintable(QStringLiteral("language %1, gauge %2").arg(language).arg(g)));
            for (QToolButton* button : w->findChildren<QToolButton*>()) {
                if (!button->parentWidget() || !button->parentWidget()->inherits("TRibbonGroup"))
                    continue;
                const QFontMetrics metrics(button->font());
                // The access key's '&' is not drawn.
                for (const QString& line :
                     QString(button->text()).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
                    QVERIFY2(metrics.horizontalAdvance(line) <= button->width() - 6,
                             qPrintable(QStringLiteral("language %1, %2: %3")
                                            .arg(language)
                                            .arg(button->objectName(), line)));
            }
        }
    }

    // At 800 x 600 the Channel List's name and TP columns keep their whole texts: the
    // other columns give up their room beyond the captions first.
    void nameAndTPColumnsWholeAt800() {
        Tf_main* w = Open();
        auto db = std::make_unique<TDatabase>();
        FillFullChannelList(*db, 7, false);
        Document->Replace(*db);
        w->RefreshAllLists();
        w->resize(800, 600);
        TListView* channels = w->List(TTable::Channel);
        ShowTabOf(w, channels);
        QCoreApplication::processEvents();
        // The share of its natural width a column keeps: the name and TP columns keep at
        // least as much as any other column.
        const std::vector<int> natural = channels->NaturalWidths();
        const auto kept = [&](int c) {
            return double(channels->columnWidth(c)) / natural[size_t(c)];
        };
        double others = 0;
        for (int c = 0; c < channels->model()->columnCount(); ++c)
            if (c != Column(TChannelColumn::Channel) && c != Column(TChannelColumn::TP))
                others = std::max(others, kept(c));
        for (TChannelColumn column : {TChannelColumn::Channel, TChannelColumn::TP})
            QVERIFY2(kept(Column(column)) >= std::min(others, 0.98),
                     qPrintable(QStringLiteral("column %1 keeps %2, another %3")
                                    .arg(Column(column))
                                    .arg(kept(Column(column)))
                                    .arg(others)));
        QVERIFY(CutColumns(channels).isEmpty()); // and every caption whole
    }

    // At 800 x 600 every text of the sample database shows whole, in every list and every
    // shipped language, with every caption whole: a caption wider than its column's texts
    // ("Video Codec" over "MPEG2") goes onto two lines instead of taking the room that the
    // name and TP columns need ("11362-H-22000"). Sorting by a column keeps it so.
    void sampleTextsWholeAt800() {
        for (const char* name : {"German.lng", "Turkish.lng"})
            QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/translations/") +
                                    QLatin1String(name),
                                File(QLatin1String(name))));
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/sample/QM72TR.qmd"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        QCOMPARE(w->size(), QSize(800, 600));
        QVERIFY(Document->Database().CHCount > 0);
        for (int language : {0, 1, 2}) {
            w->LanguageList()->setCurrentIndex(language);
            for (int k = 0; k < ListTableCount; ++k) {
                TListView* view = w->List(ListAtTab(k));
                ShowTabOf(w, view);
                for (int sorted : {-1, 2}) {
                    if (sorted >= 0)
                        view->SortByColumnKey(sorted);
                    QCoreApplication::processEvents();
                    const QString where = QStringLiteral("language %1, list %2, sorted by %3: ")
                                              .arg(language)
                                              .arg(k)
                                              .arg(sorted);
                    QVERIFY2(CutColumns(view).isEmpty(), qPrintable(where + CutColumns(view)));
                    QVERIFY2(CutTexts(view).isEmpty(), qPrintable(where + CutTexts(view)));
                }
            }
            if (language == 1) {
                // A filtered column's caption in bold on two lines.
                TListView* channels = w->List(TTable::Channel);
                ShowTabOf(w, channels);
                const int codec = Column(TChannelColumn::VideoCodec);
                channels->ApplyFilterChoice(codec, TListView::TFilterChoice::Value,
                                            QStringLiteral("H.264"));
                QCoreApplication::processEvents();
                QVERIFY2(CutColumns(channels).isEmpty(), qPrintable(CutColumns(channels)));
                SaveShot(w->grab().toImage(), "channels-800-de.png");
                channels->ApplyFilterChoice(codec, TListView::TFilterChoice::All);
            }
        }
        // The user widens the TP column at 800 pixels: the others give way on two lines.
        // The header is one line high again where the captions fit on one line, and every
        // caption whole on it.
        TListView* channels = w->List(TTable::Channel);
        ShowTabOf(w, channels);
        QVERIFY(channels->Header()->TwoLineCaptions());
        const int tp = Column(TChannelColumn::TP);
        channels->Header()->resizeSection(tp, channels->columnWidth(tp) + 100);
        QVERIFY(channels->Header()->TwoLineCaptions());
        w->resize(1050, 600);
        ShowTabOf(w, channels);
        QVERIFY(!channels->Header()->TwoLineCaptions());
        QVERIFY(CutColumns(channels).isEmpty());
    }

    // Sorting and filtering keep every column's width, at 800 pixels and wider: the
    // widths are fitted on load, language switch and resize only.
    void sortingAndFilteringKeepTheWidths() {
        QVERIFY(QFile::copy(QStringLiteral(QM72TR_SOURCE_DIR "/resources/sample/QM72TR.qmd"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        QVERIFY(Document->Database().CHCount > 20);
        for (const QSize size : {QSize(800, 600), QSize(1200, 700)}) {
            w->resize(size);
            for (TTable kind : {TTable::Channel, TTable::TP}) {
                TListView* view = w->List(kind);
                ShowTabOf(w, view);
                const auto widths = [view] {
                    QCoreApplication::processEvents();
                    std::vector<int> all;
                    for (int c = 0; c < view->Model()->columnCount(); ++c)
                        all.push_back(view->columnWidth(c));
                    return all;
                };
                const std::vector<int> fitted = widths();
                const auto same = [&](const QString& step) {
                    const std::vector<int> now = widths();
                    QStringList diff;
                    for (size_t c = 0; c < now.size(); ++c)
                        if (now[c] != fitted[c])
                            diff << QStringLiteral("column %1: %2 -> %3")
                                        .arg(c)
                                        .arg(fitted[c])
                                        .arg(now[c]);
                    return diff.isEmpty() ? QString()
                                          : QStringLiteral("%1x%2, list %3, %4: %5")
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(int(kind))
                                                .arg(step, diff.join(QStringLiteral(", ")));
                };
                for (int c = 0; c < view->Model()->columnCount(); ++c) {
                    view->SortByColumnKey(c);
                    QVERIFY2(same(QStringLiteral("sorted by %1").arg(c)).isEmpty(),
                             qPrintable(same(QStringLiteral("sorted by %1").arg(c))));
                    view->SortByColumnKey(c); // descending
                    QVERIFY2(same(QStringLiteral("sorted down by %1").arg(c)).isEmpty(),
                             qPrintable(same(QStringLiteral("sorted down by %1").arg(c))));
                }
                // A filter that leaves a few rows (no scroll bar needed), then none.
                const int satellite = Column(TChannelColumn::Satellite);
                const QVariantList values = view->Proxy()->DistinctValues(satellite);
                QVERIFY(!values.isEmpty());
                view->ApplyFilterChoice(satellite, TListView::TFilterChoice::Value, values.back());
                QVERIFY(view->Proxy()->rowCount() < view->Model()->rowCount());
                QVERIFY2(same(QStringLiteral("filtered")).isEmpty(),
                         qPrintable(same(QStringLiteral("filtered"))));
                view->ApplyFilterChoice(satellite, TListView::TFilterChoice::Blanks);
                QCOMPARE(view->Proxy()->rowCount(), 0);
                QVERIFY2(same(QStringLiteral("filtered to none")).isEmpty(),
                         qPrintable(same(QStringLiteral("filtered to none"))));
                view->ApplyFilterChoice(satellite, TListView::TFilterChoice::All);
                QVERIFY2(same(QStringLiteral("unfiltered")).isEmpty(),
                         qPrintable(same(QStringLiteral("unfiltered"))));
                QVERIFY2(CutColumns(view).isEmpty(), qPrintable(CutColumns(view)));
            }
        }
    }

    // The best place to break a caption into two lines, or none.
    void captionBreaks() {
        const QFontMetrics metrics(QApplication::font());
        struct {
            const char* caption;
            const char* first; // the first line, empty for none
        } const cases[] = {
            {"Video Codec", "Video"},
            {"Video-Codec", "Video-"},
            {"TV / Radio", "TV /"},
            {"Satellite", ""},
            {"No", ""},
            {"-", ""},
            {"Audio PID", "Audio"},
            {" leading", ""},
            {"a  b", "a"},
        };
        for (const auto& c : cases) {
            const QString caption = QString::fromUtf8(c.caption);
            const int at = TListHeader::CaptionBreak(metrics, caption);
            QCOMPARE(at < 0 ? QString() : caption.left(at).trimmed(), QString::fromUtf8(c.first));
            const int two = TListHeader::CaptionTextWidth(metrics, caption, true);
            QVERIFY(two <= metrics.horizontalAdvance(caption));
            if (at >= 0)
                QVERIFY(two >= metrics.horizontalAdvance(caption.mid(at).trimmed()));
        }
    }

    // Arrow keys move the highlight, typing jumps to a value, Enter chooses; Escape
    // closes and changes nothing; the mouse highlights what it is over.
    void filterDropDownFromTheKeyboard() {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        TListView* view = w->List(TTable::Channel);
        ShowTabOf(w, view);
        QListWidget* list = ClickFilterButton(view, 1);
        QVERIFY(list);
        QVERIFY(list->hasFocus());
        QCOMPARE(CurrentText(list), QStringLiteral("(All)"));
        QVERIFY(list->currentItem()->isSelected()); // the highlight
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(CurrentText(list), QStringLiteral("(Blanks)"));
        QVERIFY(list->currentItem()->isSelected());
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(CurrentText(list), QStringLiteral("(Custom...)"));
        QTest::keyClicks(list, QStringLiteral("ho"));
        QCOMPARE(CurrentText(list), QStringLiteral("Hot Bird"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!OpenDropDown());
        QCOMPARE(ShownRecords(view), (std::vector<int>{1, 5}));

        // Opened again: the chosen value is the highlighted one. Escape keeps the filter.
        list = ClickFilterButton(view, 1);
        QVERIFY(list);
        QCOMPARE(CurrentText(list), QStringLiteral("Hot Bird"));
        QVERIFY(list->currentItem()->font().bold());
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!OpenDropDown());
        QCOMPARE(ShownRecords(view), (std::vector<int>{1, 5}));

        // The mouse over an entry highlights it; Enter on the keypad takes (All).
        list = ClickFilterButton(view, 1);
        QVERIFY(list);
        const QPoint over = list->visualItemRect(list->item(3)).center();
        QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        QCOMPARE(CurrentText(list), QStringLiteral("(NonBlanks)"));
        QVERIFY(list->currentItem()->isSelected());
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!OpenDropDown());
        QCOMPARE(view->Proxy()->rowCount(), 6);
    }

    // Ctrl+Enter adds a value to the chosen ones and leaves the list open.
    void filterDropDownCtrlEnterAddsValues() {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        TListView* view = w->List(TTable::Channel);
        QListWidget* list = ClickFilterButton(view, 1);
        QVERIFY(list);
        QTest::keyClicks(list, QStringLiteral("Hot"));
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(OpenDropDown());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(CurrentText(list), QString::fromUtf8("T\u00FCrksat 42E"));
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(list->currentItem()->font().bold());
        QCOMPARE(view->Proxy()->ColumnFilter(1).Conditions.size(), size_t(1));
        QCOMPARE(view->Proxy()->ColumnFilter(1).Conditions[0].Values.size(), 2);
        QTest::keyClick(list, Qt::Key_Escape);
    }

    // A filter on a value that no row holds any more (an import changed that
    // transponder): the header still shows the column filtered, and the drop-down still
    // offers the value, marked, so that it can be taken away again.
    void filterOnAValueThatWentAway() {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        TListView* view = w->List(TTable::Channel);
        const int tp = Column(TChannelColumn::TP);
        view->ApplyFilterChoice(tp, TListView::TFilterChoice::Value,
                                QStringLiteral("11362-H-22000"));
        QCOMPARE(view->Proxy()->rowCount(), 2);
        auto db = std::make_unique<TDatabase>(Document->Database());
        QCOMPARE(db->TPList[0].Frequency, 11362u);
        db->TPList[0].Frequency = 11361;
        Document->Replace(*db);
        w->RefreshAllLists();
        QCOMPARE(view->Model()->CellText(0, tp), QStringLiteral("11361-H-22000"));
        QCOMPARE(view->Proxy()->rowCount(), 0);
        QVERIFY(view->Header()->IsFilteredStyle(tp));
        QListWidget* list = ClickFilterButton(view, tp);
        QVERIFY(list);
        QStringList entries, marked;
        for (int i = 4; i < list->count(); ++i) {
            entries << list->item(i)->text();
            if (list->item(i)->font().bold())
                marked << list->item(i)->text();
        }
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("10992-V-27500"), QStringLiteral("11054-V-30000"),
                              QStringLiteral("11361-H-22000"), QStringLiteral("11362-H-22000"),
                              QStringLiteral("11953-H-27500"), QStringLiteral("12597-R-27500")}));
        QCOMPARE(marked, QStringList{QStringLiteral("11362-H-22000")});
        QCOMPARE(CurrentText(list), QStringLiteral("11362-H-22000"));
        // Ctrl+Enter takes it away: no value chosen, no filter.
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!view->Proxy()->IsColumnFiltered(tp));
        QCOMPARE(view->Proxy()->rowCount(), 6);
        QTest::keyClick(list, Qt::Key_Escape);
    }

    // A filter on a transponder's or satellite's text follows an edit of that record (the
    // rows are the same channels), and Undo takes it back; a filter on a column whose
    // table did not change stays as it was.
    void filterFollowsAnEditedRecord() {
        QVERIFY(QFile::copy(Fixtures + QStringLiteral("/small.db5"),
                            File(QStringLiteral("QM72TR.qmd"))));
        Tf_main* w = Open();
        TListView* channels = w->List(TTable::Channel);
        TListView* tps = w->List(TTable::TP);
        const int tp = Column(TChannelColumn::TP);
        const int sat = Column(TChannelColumn::Satellite);
        const int tpSat = Column(TTPColumn::Satellite);
        const auto filterValue = [](TListView* view, int column) {
            const TColumnFilter f = view->Proxy()->ColumnFilter(column);
            return f.Conditions.empty() || f.Conditions[0].Values.empty()
                       ? QString()
                       : f.Conditions[0].Values[0].toString();
        };
        channels->ApplyFilterChoice(tp, TListView::TFilterChoice::Value,
                                    QStringLiteral("11362-H-22000"));
        QCOMPARE(channels->Proxy()->rowCount(), 2);
        TTPRec edited = Document->Database().TPList[0];
        QCOMPARE(edited.Frequency, 11362u);
        edited.Frequency = 11361;
        Document->WriteTP(0, edited, -1);
        QCOMPARE(filterValue(channels, tp), QStringLiteral("11361-H-22000"));
        QCOMPARE(channels->Proxy()->rowCount(), 2);
        Document->Undo();
        QCOMPARE(filterValue(channels, tp), QStringLiteral("11362-H-22000"));
        QCOMPARE(channels->Proxy()->rowCount(), 2);

        // A satellite renamed: the channel and TP Lists' filters on its name follow.
        const QString name = channels->Model()->CellText(0, sat);
        channels->ApplyFilterChoice(sat, TListView::TFilterChoice::Value, name);
        tps->ApplyFilterChoice(tpSat, TListView::TFilterChoice::Value, name);
        const int channelRows = channels->Proxy()->rowCount();
        const int tpRows = tps->Proxy()->rowCount();
        QVERIFY(channelRows > 0 && tpRows > 0);
        const int satIndex = Document->Database().TPList[0].Satellite;
        TSATRec renamed = Document->Database().SATList[size_t(satIndex)];
        StrToName16("Renamed Sat", renamed.Descr);
        Document->WriteSatellite(satIndex, renamed, -1);
        QCOMPARE(filterValue(channels, sat), QStringLiteral("Renamed Sat"));
        QCOMPARE(filterValue(tps, tpSat), QStringLiteral("Renamed Sat"));
        QCOMPARE(channels->Proxy()->rowCount(), channelRows);
        QCOMPARE(tps->Proxy()->rowCount(), tpRows);
        QCOMPARE(filterValue(channels, tp), QStringLiteral("11362-H-22000"));
    }

    // 249 satellite names: the drop-down is as wide as the longest, 16 rows high with a
    // scroll bar, and inside the screen also for the last column.
    void filterDropDownOf249SatelliteNames() {
        Tf_main* w = Open();
        auto db = std::make_unique<TDatabase>();
        FillRandomDatabase(*db, MaxSAT, MaxTP, 0, 3, false);
        const char* names[] = {"Astra", "Hot Bird", "Eutelsat",   "Turksat", "Intelsat", "Hispasat",
                               "Thor",  "Amos",     "Express AM", "Yamal",   "Badr",     "Nilesat"};
        for (unsigned i = 0; i < db->SATCount; ++i) {
            std::string name = names[i % std::size(names)] + (" " + std::to_string(i));
            if (i == 77)
                name = "WWWWWWWWWWWWWWW"; // the widest 15 characters there can be
            StrToName16(name, db->SATList[i].Descr);
        }
        for (unsigned t = 0; t < db->TPCount; ++t)
            db->TPList[t].Satellite = uint8_t(t % db->SATCount);
        Document->Replace(*db);
        w->RefreshAllLists();
        TListView* view = w->List(TTable::TP);
        ShowTabOf(w, view);
        QCOMPARE(view->Proxy()->DistinctValues(1).size(), 249);

        for (int column : {1, view->Model()->columnCount() - 1}) {
            QListWidget* list = ClickFilterButton(view, column);
            QVERIFY(list);
            QFrame* dropDown = OpenDropDown();
            const QRect screen = view->screen()->availableGeometry();
            QVERIFY(screen.contains(dropDown->frameGeometry()));
            if (column != 1) {
                dropDown->close();
                continue;
            }
            QCOMPARE(list->count(), 4 + 249);
            QVERIFY(list->verticalScrollBar()->isVisible());
            QVERIFY(dropDown->width() >= view->columnWidth(column));
            const QFontMetrics metrics(list->font());
            const int room = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(metrics.horizontalAdvance(list->item(i)->text()) + 8 <= room,
                         qPrintable(list->item(i)->text()));
            const int rows = list->viewport()->height() / list->sizeHintForRow(0);
            QCOMPARE(rows, 16);
            // The widest name reached by typing, and shown.
            QTest::keyClicks(list, QStringLiteral("WWW"));
            QCOMPARE(CurrentText(list), QStringLiteral("WWWWWWWWWWWWWWW"));
            QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
            QImage shot = w->grab().toImage();
            {
                QPainter painter(&shot);
                painter.drawPixmap(dropDown->pos() - w->mapToGlobal(QPoint(0, 0)),
                                   dropDown->grab());
            }
            SaveShot(shot, "filter-249-satellites.png");
            dropDown->close();
        }
    }
};

QTEST_MAIN(TestListViews)
#include "TestListViews.moc"
