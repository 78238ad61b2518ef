#include "uCompareWindow.h"

#include "uCodePage.h"
#include "uDialogs.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"
#include "uListCells.h"
#include "uProgramFolder.h"

#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

QString Bytes(const std::string& bytes) {
    return NameBytesToText(bytes);
}

QString Name(const TName16& name) {
    return Bytes(Name16ToStr(name));
}

// An item's difference (its place in the comparison), -1 for a row that only holds others.
constexpr int DifferenceRole = Qt::UserRole;
// At most this many records that do not fit are named in the message; the rest are counted.
constexpr size_t ShownRecords = 12;

QString SatelliteText(const TSATRec& s) {
    return OrbitScreenText(s.Orbit) + QStringLiteral("  ") + Name(s.Descr);
}

QString TransponderText(const TTPRec& t) {
    const std::string pol = PolarityText(t.Polarity);
    return QStringLiteral("%1 %2 %3")
        .arg(t.Frequency)
        .arg(pol.empty() ? QString::number(t.Polarity) : QString::fromLatin1(pol.c_str()))
        .arg(t.SymbolRate);
}

QString ChannelText(const TChannelRec& c) {
    return QStringLiteral("SID %1  %2").arg(c.SID).arg(Name(c.Channel));
}

// A record of `db` with the records it belongs to, for a message without the tree.
QString RecordPathText(TCompareKind kind, const TDatabase& db, int index) {
    const QString sep = QStringLiteral(" / ");
    switch (kind) {
    case TCompareKind::Satellite:
        return SatelliteText(db.SATList[size_t(index)]);
    case TCompareKind::Transponder: {
        const TTPRec& t = db.TPList[size_t(index)];
        const QString sat = t.Satellite < db.SATCount
                                ? RecordPathText(TCompareKind::Satellite, db, t.Satellite) + sep
                                : QString();
        return sat + TransponderText(t);
    }
    case TCompareKind::Channel: {
        const TChannelRec& c = db.CHList[size_t(index)];
        const QString tp = c.TP < db.TPCount
                               ? RecordPathText(TCompareKind::Transponder, db, c.TP) + sep
                               : QString();
        return tp + ChannelText(c);
    }
    default:
        return {};
    }
}

QString StatusText(TCompareStatus status) {
    constexpr const char* constants[] = {"CompareStatusSame", "CompareStatusChanged",
                                         "CompareStatusOnlyInA", "CompareStatusOnlyInB"};
    return Text(constants[size_t(status)]);
}

QColor StatusColour(TCompareStatus status) {
    switch (status) {
    case TCompareStatus::Changed:
        return QColor(0x1f, 0x4e, 0x9c);
    case TCompareStatus::OnlyInA:
        return QColor(0xb0, 0x30, 0x20);
    case TCompareStatus::OnlyInB:
        return QColor(0x1f, 0x7a, 0x43);
    default:
        return QColor(0x70, 0x70, 0x70);
    }
}

// The fields of a changed record as "field: old -> new; ...".
QString DetailsText(const TDifference& d, const TDatabase& a, const TDatabase& b) {
    if (d.Status != TCompareStatus::Changed)
        return {};
    const QString arrow = QStringLiteral(" \u2192 ");
    auto change = [&](const QString& name, unsigned field) {
        const std::array<std::string, 2> values = FieldChangeTexts(d, field, a, b);
        return name + QStringLiteral(": ") + Bytes(values[0]) + arrow + Bytes(values[1]);
    };
    if (d.Kind == TCompareKind::Settings)
        return change(QString::fromStdString(SettingsFieldName(unsigned(d.A))), unsigned(d.A));
    QStringList parts;
    const auto fields = RecordFields(d.Kind);
    for (unsigned f = 0; f < fields.size(); ++f)
        if (d.Fields >> f & 1)
            parts << change(Text(fields[f].Constant), f);
    return parts.join(QStringLiteral("; "));
}

void SetStateBelow(QTreeWidgetItem* item, Qt::CheckState state) {
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->flags() & Qt::ItemIsUserCheckable)
            child->setCheckState(TCompareWindow::Record, state);
        SetStateBelow(child, state);
    }
}

// A row with children that can be checked gets a box too (it checks them all).
bool GiveBoxes(QTreeWidgetItem* item) {
    bool any = item->flags() & Qt::ItemIsUserCheckable;
    for (int i = 0; i < item->childCount(); ++i)
        any = GiveBoxes(item->child(i)) || any;
    if (any && !(item->flags() & Qt::ItemIsUserCheckable)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(TCompareWindow::Record, Qt::Unchecked);
    }
    return any;
}

} // namespace

TCompareWindow::TCompareWindow(QWidget* parent, TDocument& document,
                               std::unique_ptr<const TDatabase> other, const QString& fileName)
    : TLookDialog(parent, QStringLiteral("F_Compare")), Document(document), A(document.Database()),
      Other(std::move(other)), B(*Other), FileName(fileName) {
    setWindowTitle(Text("CompareCaption").arg(fileName));
    setSizeGripEnabled(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(DialogLook::Margin, DialogLook::Margin, DialogLook::Margin,
                               DialogLook::Margin);

    auto* top = new QHBoxLayout;
    auto* header = new QLabel(Text("CompareHeader").arg(fileName), this);
    header->setObjectName(QStringLiteral("lbl_Header"));
    top->addWidget(header, 1);
    FilterList = new QComboBox(this);
    FilterList->setObjectName(QStringLiteral("cxCB_Filter"));
    FilterList->addItems({Text("CompareShowAll"), Text("CompareStatusChanged"),
                          Text("CompareStatusOnlyInA"), Text("CompareStatusOnlyInB")});
    auto* show = new QLabel(Text("CompareShow"), this);
    show->setBuddy(FilterList);
    top->addWidget(show);
    top->addWidget(FilterList);
    column->addLayout(top);
    connect(FilterList, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetFilter(TFilter(index)); });

    Tree_ = new QTreeWidget(this);
    Tree_->setObjectName(QStringLiteral("cxTV_Compare"));
    Tree_->setColumnCount(ColumnCount);
    Tree_->setHeaderLabels(
        {Text("CompareColumnRecord"), Text("CompareColumnStatus"), Text("CompareColumnDetails")});
    Tree_->setUniformRowHeights(true);
    Tree_->setAlternatingRowColors(true);
    Tree_->header()->setStretchLastSection(true);
    Tree_->setColumnWidth(Record, 250);
    Tree_->setColumnWidth(Status, 150);
    column->addWidget(Tree_, 1);
    connect(Tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int col) {
        if (!Filling && col == Record)
            Checked(item);
    });

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("lbl_Summary"));
    column->addWidget(Summary);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* constant) {
        auto* b = new QPushButton(Text(constant), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(DialogLook::OkHeight);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* all = button("cxButton_CheckAll", "CompareCheckAll");
    QPushButton* none = button("cxButton_CheckNone", "CompareCheckNone");
    buttons->addStretch(1);
    Take = button("cxButton_Take", "CompareTake");
    QPushButton* close = button("cxButton_Close", "CompareClose");
    column->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(Take, &QPushButton::clicked, this, [this] { TakeChecked(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(780, 540);
    Recompare();
}

std::function<void(TCompareWindow&)>& TCompareWindow::Runner() {
    static std::function<void(TCompareWindow&)> runner;
    return runner;
}

void TCompareWindow::Run() {
    if (Runner())
        Runner()(*this);
    else
        exec();
}

QTreeWidgetItem* TCompareWindow::ItemOf(int difference) const {
    return difference >= 0 && size_t(difference) < Items.size() ? Items[size_t(difference)]
                                                                : nullptr;
}

QString TCompareWindow::SummaryText() const {
    return Summary->text();
}

void TCompareWindow::Recompare() {
    Cmp = CompareDatabases(A, B);
    Fill();
}

QTreeWidgetItem* TCompareWindow::NewItem(QTreeWidgetItem* parent, const QString& text,
                                         int difference) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_);
    item->setText(Record, text);
    item->setData(Record, DifferenceRole, difference);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setText(Status, StatusText(TCompareStatus::Same));
    item->setForeground(Status, StatusColour(TCompareStatus::Same));
    return item;
}

QTreeWidgetItem* TCompareWindow::Group(QTreeWidgetItem*& group, const char* constant) {
    if (!group) {
        group = NewItem(nullptr, Text(constant), -1);
        group->setText(Status, QString());
        QFont bold = group->font(Record);
        bold.setBold(true);
        group->setFont(Record, bold);
    }
    return group;
}

QTreeWidgetItem* TCompareWindow::SatelliteItem(bool inA, int index) {
    if (!inA && Cmp.SatAOfB[size_t(index)] >= 0)
        return SatelliteItem(true, Cmp.SatAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.SATCount + size_t(index);
    if (!SatRows[slot])
        SatRows[slot] = NewItem(nullptr, SatelliteText((inA ? A : B).SATList[size_t(index)]), -1);
    return SatRows[slot];
}

QTreeWidgetItem* TCompareWindow::TransponderItem(bool inA, int index) {
    if (!inA && Cmp.TPAOfB[size_t(index)] >= 0)
        return TransponderItem(true, Cmp.TPAOfB[size_t(index)]);
    const size_t slot = inA ? size_t(index) : A.TPCount + size_t(index);
    if (!TPRows[slot]) {
        const TDatabase& db = inA ? A : B;
        const TTPRec& tp = db.TPList[size_t(index)];
        QTreeWidgetItem* parent = tp.Satellite < db.SATCount
                                      ? SatelliteItem(inA, tp.Satellite)
                                      : Group(OtherGroup, "CompareGroupOther");
        TPRows[slot] = NewItem(parent, TransponderText(tp), -1);
    }
    return TPRows[slot];
}

void TCompareWindow::Fill() {
    Filling = true;
    Tree_->setUpdatesEnabled(false);
    Tree_->clear();
    Items.assign(Cmp.Differences.size(), nullptr);
    SatRows.assign(A.SATCount + B.SATCount, nullptr);
    TPRows.assign(A.TPCount + B.TPCount, nullptr);
    LNBGroup = SettingsGroup = OtherGroup = nullptr;
    for (size_t i = 0; i < Cmp.Differences.size(); ++i) {
        const TDifference& d = Cmp.Differences[i];
        const bool inA = d.A >= 0;
        const TDatabase& db = inA ? A : B;
        const int index = inA ? d.A : d.B;
        QTreeWidgetItem* item = nullptr;
        switch (d.Kind) {
        case TCompareKind::LNB:
            item = NewItem(
                Group(LNBGroup, "CompareGroupLNBs"),
                QStringLiteral("LNB %1  %2").arg(index).arg(Name(db.LNBList[size_t(index)].Descr)),
                -1);
            break;
        case TCompareKind::Satellite:
            item = SatelliteItem(inA, index);
            break;
        case TCompareKind::Transponder:
            item = TransponderItem(inA, index);
            break;
        case TCompareKind::Channel: {
            const TChannelRec& ch = db.CHList[size_t(index)];
            QTreeWidgetItem* parent = ch.TP < db.TPCount ? TransponderItem(inA, ch.TP)
                                                         : Group(OtherGroup, "CompareGroupOther");
            item = NewItem(parent, ChannelText(ch), -1);
            break;
        }
        case TCompareKind::Settings:
            item = NewItem(Group(SettingsGroup, "CompareGroupSettings"),
                           QString::fromStdString(SettingsFieldName(unsigned(index))), -1);
            break;
        case TCompareKind::Spectrum:
            item = NewItem(Group(OtherGroup, "CompareGroupOther"),
                           Text("CompareSpectrum").arg(index + 1), -1);
            break;
        case TCompareKind::Encrypt:
            item = NewItem(Group(OtherGroup, "CompareGroupOther"),
                           Text("CompareEncrypt").arg(index + 1), -1);
            break;
        }
        Items[i] = item;
        item->setData(Record, DifferenceRole, int(i));
        item->setText(Status, StatusText(d.Status));
        item->setForeground(Status, StatusColour(d.Status));
        item->setText(Details, DetailsText(d, A, B));
        item->setToolTip(Details, item->text(Details));
        if (CanTake(d, B)) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Record, Qt::Unchecked);
        }
    }
    // The satellites first, then the LNBs, the settings and the rest.
    for (QTreeWidgetItem* group : {LNBGroup, SettingsGroup, OtherGroup})
        if (group)
            Tree_->addTopLevelItem(Tree_->takeTopLevelItem(Tree_->indexOfTopLevelItem(group)));
    for (int i = 0; i < Tree_->topLevelItemCount(); ++i)
        GiveBoxes(Tree_->topLevelItem(i));
    Tree_->expandAll();
    ApplyFilter();
    Tree_->setUpdatesEnabled(true);
    Filling = false;

    unsigned changed = 0, onlyA = 0, onlyB = 0;
    for (const TCompareCounts& c : Cmp.Counts) {
        changed += c.Changed;
        onlyA += c.OnlyInA;
        onlyB += c.OnlyInB;
    }
    Summary->setText(Cmp.Same() ? Text("CompareSameData")
                                : Text("CompareSummary").arg(changed).arg(onlyA).arg(onlyB));
    Take->setEnabled(!Cmp.Same());
}

void TCompareWindow::Checked(QTreeWidgetItem* item) {
    Filling = true;
    SetStateBelow(item, item->checkState(Record));
    Filling = false;
}

void TCompareWindow::SetChecked(int difference, bool checked) {
    if (QTreeWidgetItem* item = ItemOf(difference); item && item->flags() & Qt::ItemIsUserCheckable)
        item->setCheckState(Record, checked ? Qt::Checked : Qt::Unchecked);
}

void TCompareWindow::CheckAll(bool checked) {
    // The rows the filter shows; hidden ones keep their boxes.
    Filling = true;
    for (QTreeWidgetItemIterator it(Tree_); *it; ++it)
        if (!(*it)->isHidden() && (*it)->flags() & Qt::ItemIsUserCheckable)
            (*it)->setCheckState(Record, checked ? Qt::Checked : Qt::Unchecked);
    Filling = false;
}

void TCompareWindow::SetFilter(TFilter filter) {
    Filter = filter;
    if (FilterList->currentIndex() != int(filter))
        FilterList->setCurrentIndex(int(filter));
    ApplyFilter();
}

void TCompareWindow::ApplyFilter() {
    const std::function<bool(QTreeWidgetItem*)> shown = [&](QTreeWidgetItem* item) {
        bool any = false;
        for (int i = 0; i < item->childCount(); ++i)
            any = shown(item->child(i)) || any;
        const int d = item->data(Record, DifferenceRole).toInt();
        const bool own =
            d >= 0 && (Filter == ShowAll || int(Cmp.Differences[size_t(d)].Status) == int(Filter));
        item->setHidden(!(own || any));
        return own || any;
    };
    for (int i = 0; i < Tree_->topLevelItemCount(); ++i)
        shown(Tree_->topLevelItem(i));
}

bool TCompareWindow::TakeChecked() {
    std::vector<uint8_t> taken(Cmp.Differences.size(), 0);
    bool any = false;
    for (size_t i = 0; i < Items.size(); ++i) {
        const QTreeWidgetItem* item = Items[i];
        if (item->flags() & Qt::ItemIsUserCheckable && item->checkState(Record) == Qt::Checked) {
            taken[i] = 1;
            any = true;
        }
    }
    if (!any) {
        ShowMessageBox(this, CaptionTitle(), Text("CompareNothingChecked"), TMsgIcon::Information,
                       {TMsgButton::Ok}, TMsgButton::Ok);
        return false;
    }
    const TTakePlan plan = PlanTake(A, Cmp, B, taken);
    if (!plan.Fits()) {
        QStringList lines;
        for (size_t i = 0; i < plan.DoNotFit.size() && i < ShownRecords; ++i)
            lines << RecordPathText(plan.DoNotFit[i].Kind, B, plan.DoNotFit[i].Index);
        if (plan.DoNotFit.size() > ShownRecords)
            lines << Text("CompareMore").arg(plan.DoNotFit.size() - ShownRecords);
        ShowMessageBox(this, CaptionTitle(),
                       Text("CompareDoesNotFit") + QStringLiteral("\n\n") +
                           lines.join(QLatin1Char('\n')),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
        return false;
    }
    const bool changed =
        Document.TakeRecords({QStringLiteral("StepCompareTake"), {FileName}}, plan, B);
    Recompare();
    return changed;
}

void CompareDatabaseFile(QWidget* owner, TDocument& document, const QString& fileName,
                         std::optional<TDatabaseFormat> format) {
    const QString shown = QDir::toNativeSeparators(fileName);
    auto refuse = [&](const std::string& message) {
        // Nothing changes; the user learns which file and why.
        ShowErrorMessage(WithClosingFullStop(shown + QStringLiteral(": ") +
                                             QString::fromLocal8Bit(message.c_str())));
    };
    const std::string path = LocalPath(fileName);
    std::vector<uint8_t> data;
    try {
        // A FIFO or device chosen here would hold the window up: regular files only.
        data = ReadFileStart(path, DatabaseReadLimit, TFileKinds::RegularOnly);
    } catch (const EInOutError& e) {
        refuse(e.what());
        return;
    }
    const TDatabaseFormat reader =
        format ? *format : DatabaseFormatOf(data).value_or(DatabaseFormatOfName(path));
    auto other = std::make_unique<TDatabase>();
    const TLoadOutcome outcome = ReadWholeDatabase(data, reader, *other);
    if (outcome.Kind != TLoadOutcome::Loaded) {
        refuse(outcome.Message);
        return;
    }
    TCompareWindow window(owner, document, std::move(other), QFileInfo(fileName).fileName());
    window.Run();
}
