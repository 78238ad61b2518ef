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
    TListKind Kind;
    int Column;
};

// Column captions, in the order of the IDs.
constexpr TColumnText ColumnCaptions[] = {
    {15, TListKind::Channel, 0}, {18, TListKind::Channel, 1},  {19, TListKind::Channel, 2},
    {21, TListKind::Channel, 3}, {23, TListKind::Channel, 4},  {25, TListKind::Channel, 5},
    {28, TListKind::Channel, 6}, {31, TListKind::Channel, 7},  {34, TListKind::Channel, 8},
    {36, TListKind::Channel, 9}, {38, TListKind::Channel, 10}, // 11, "$", has none
    {41, TListKind::TP, 0},      {44, TListKind::TP, 1},       {46, TListKind::TP, 2},
    {48, TListKind::TP, 3},      {51, TListKind::TP, 4},       {54, TListKind::TP, 5},
    {57, TListKind::SAT, 0},     {60, TListKind::SAT, 1},      {62, TListKind::SAT, 2},
    {64, TListKind::SAT, 3},     {66, TListKind::SAT, 4},      {68, TListKind::SAT, 5},
    {70, TListKind::SAT, 6},     {73, TListKind::LNB, 0},      {76, TListKind::LNB, 1},
    {78, TListKind::LNB, 2},     {80, TListKind::LNB, 3},      {84, TListKind::LNB, 4},
    {88, TListKind::LNB, 5},     {92, TListKind::LNB, 6},      {96, TListKind::LNB, 7},
    {100, TListKind::LNB, 8},    {102, TListKind::LNB, 9},     {104, TListKind::LNB, 10},
};

// The display formats of the LNB list's five frequency columns.
constexpr TColumnText ColumnFormats[] = {
    {83, TListKind::LNB, 3}, {87, TListKind::LNB, 4}, {91, TListKind::LNB, 5},
    {95, TListKind::LNB, 6}, {99, TListKind::LNB, 7},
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
