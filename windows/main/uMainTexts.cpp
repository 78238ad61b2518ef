// The translatable texts of the main window (section "f_main" of translation files):
// every ID that holds a user text, bound to the property that shows it. The IDs without
// user text (the colour scheme, the status panel kinds, the default extensions of the
// file dialogs, the value types and editor kinds of the columns and gauges) are bound to
// nothing: a translation of one of them changes nothing.
#include "QM72TR_Software.h"

#include "uRibbon.h"

#include <QTabWidget>

namespace {

using TGet = std::function<QString()>;
using TSet = std::function<void(const QString&)>;

struct TColumnText {
    int ID;
    TTable Kind;
    int Column;
};

// Column captions, in the order of the IDs.
constexpr TColumnText ColumnCaptions[] = {
    {15, TTable::Channel, 0}, {18, TTable::Channel, 1},  {19, TTable::Channel, 2},
    {21, TTable::Channel, 3}, {23, TTable::Channel, 4},  {25, TTable::Channel, 5},
    {28, TTable::Channel, 6}, {31, TTable::Channel, 7},  {34, TTable::Channel, 8},
    {36, TTable::Channel, 9}, {38, TTable::Channel, 10}, // 11, "$", has none
    {41, TTable::TP, 0},      {44, TTable::TP, 1},       {46, TTable::TP, 2},
    {48, TTable::TP, 3},      {51, TTable::TP, 4},       {54, TTable::TP, 5},
    {57, TTable::SAT, 0},     {60, TTable::SAT, 1},      {62, TTable::SAT, 2},
    {64, TTable::SAT, 3},     {66, TTable::SAT, 4},      {68, TTable::SAT, 5},
    {70, TTable::SAT, 6},     {73, TTable::LNB, 0},      {76, TTable::LNB, 1},
    {78, TTable::LNB, 2},     {80, TTable::LNB, 3},      {84, TTable::LNB, 4},
    {88, TTable::LNB, 5},     {92, TTable::LNB, 6},      {96, TTable::LNB, 7},
    {100, TTable::LNB, 8},    {102, TTable::LNB, 9},     {104, TTable::LNB, 10},
};

// The display formats of the LNB list's five frequency columns.
constexpr TColumnText ColumnFormats[] = {
    {83, TTable::LNB, 3}, {87, TTable::LNB, 4}, {91, TTable::LNB, 5},
    {95, TTable::LNB, 6}, {99, TTable::LNB, 7},
};

struct TButtonText {
    int CaptionID;
    int HintID; // 0: the caption's text is the hint too (a command's caption and hint)
    const char* Button;
};

constexpr TButtonText ButtonTexts[] = {
    {120, 121, "dxBLB_Save"},        {131, 132, "dxBarLargeButton3"}, // About
    {133, 134, "dxBarLargeButton4"},                                  // Exit
    {135, 136, "dxBLB_Settings"},    {137, 0, "dxBarLargeButton1"},   // Load Database
    {138, 0, "dxBarLargeButton5"},                                    // Export to Excel
    {148, 149, "dxBarLargeButton2"},                                  // Help
};

} // namespace

TTranslatableTexts Tf_main::TranslatableTexts() {
    TTranslatableTexts texts;
    auto add = [&texts](int id, TGet get, TSet set) {
        texts.push_back({id, std::move(get), std::move(set)});
    };

    texts.push_back(WindowCaptionText(1, this));

    // The tabs, in their order: 14 Channel List, 40 TP List, 56 Satellite List, 72 LNB List.
    const int tabIDs[] = {14, 40, 56, 72};
    for (int tab = 0; tab < 4; ++tab)
        add(
            tabIDs[tab], [this, tab] { return cxPageControl1->tabText(tab); },
            [this, tab](const QString& t) { cxPageControl1->setTabText(tab, t); });

    for (const TColumnText& c : ColumnCaptions) {
        TListModel* model = List(c.Kind)->Model();
        const int column = c.Column;
        add(
            c.ID, [model, column] { return model->Caption(column); },
            [model, column](const QString& t) { model->SetCaption(column, t); });
    }
    for (const TColumnText& c : ColumnFormats) {
        TListModel* model = List(c.Kind)->Model();
        const int column = c.Column;
        add(
            c.ID, [model, column] { return model->DisplayFormat(column); },
            [model, column](const QString& t) { model->SetDisplayFormat(column, t); });
    }

    // 106 to 116: the items of the lists' popup menus.
    for (TTranslatableText& t : RecordCommands_->TranslatableTexts())
        texts.push_back(std::move(t));

    // The ribbon.
    add(
        117, [this] { return Ribbon->Categories(); },
        [this](const QString& t) { Ribbon->SetCategories(t); });
    for (const auto& [id, group] : {std::pair{118, "dxRibbon1Group1"}, {119, "dxRibbon1Group2"}}) {
        auto* g = findChild<TRibbonGroup*>(QString::fromLatin1(group));
        add(
            id, [g] { return g->Caption(); }, [g](const QString& t) { g->SetCaption(t); });
    }
    for (const TButtonText& b : ButtonTexts) {
        QToolButton* button = Button(b.Button);
        if (b.HintID == 0) {
            add(
                b.CaptionID, [button] { return LargeButtonCaption(button); },
                [button](const QString& t) {
                    SetLargeButtonCaption(button, t);
                    button->setToolTip(t);
                });
            continue;
        }
        add(
            b.CaptionID, [button] { return LargeButtonCaption(button); },
            [button](const QString& t) { SetLargeButtonCaption(button, t); });
        add(
            b.HintID, [button] { return button->toolTip(); },
            [button](const QString& t) { button->setToolTip(t); });
    }
    // The gauges: 122/123 Satellites, 125/126 Transponders, 128/129 Channels.
    for (int g = 0; g < 3; ++g) {
        TGauge* gauge = Gauges[size_t(g)];
        add(
            122 + 3 * g, [gauge] { return gauge->Caption(); },
            [this, gauge](const QString& t) {
                gauge->SetCaption(t);
                AlignGaugeCaptions();
            });
        add(
            123 + 3 * g, [gauge] { return gauge->Hint(); },
            [gauge](const QString& t) { gauge->SetHint(t); });
    }

    // The file dialogs: filter ("Description|pattern" pairs) and title.
    for (const auto& [filterID, dialog] :
         {std::pair{140, &sdExcel}, {143, &sdDatabase}, {146, &odDatabase}}) {
        TFileDialog* d = dialog;
        add(
            filterID, [d] { return d->Filter; }, [d](const QString& t) { d->SetFilter(t); });
        add(
            filterID + 1, [d] { return d->Title; }, [d](const QString& t) { d->Title = t; });
    }

    // The status bar: 161 to 168 the keyboard indicators, 170 the fixed text.
    for (int i = 0; i < TKeyboardPanel::TextCount; ++i) {
        const auto which = TKeyboardPanel::TText(i);
        TKeyboardPanel* panel = KeyboardPanel_;
        add(
            161 + i, [panel, which] { return panel->Text(which); },
            [panel, which](const QString& t) { panel->SetText(which, t); });
    }
    add(
        170, [this] { return StatusText->text(); },
        [this](const QString& t) { StatusText->setText(t); });
    return texts;
}

void Tf_main::AlignGaugeCaptions() {
    int width = 0;
    for (TGauge* gauge : Gauges)
        width = std::max(width, gauge->CaptionWidthNeeded());
    for (TGauge* gauge : Gauges)
        gauge->SetCaptionWidth(width);
}
