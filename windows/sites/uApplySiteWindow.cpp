/*
 * Builds the window that shows what a site's switching would change, and takes the chosen changes
 * into the document. ApplySiteToDatabase applies the switching to a copy of the open database. If
 * ApplySwitching throws, it shows a message and stops; otherwise it hands the copy and the result
 * to the window as side B. The window puts the site's name in its caption and header, lists the
 * positions that were left out, and on taking either applies the whole switching to the real
 * tables or copies only the checked records. Run lets a registered Runner stand in for the modal
 * exec.
 */
#include "uApplySiteWindow.h"

#include "uDialogs.h"
#include "uDocument.h"
#include "uLangConsts.h"

#include <QLabel>
#include <QUndoStack>

#include <algorithm>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

} // namespace

TApplySiteWindow::TApplySiteWindow(QWidget* parent, TDocument& document, const TSite& site,
                                   std::unique_ptr<const TDatabase> applied,
                                   const TSwitchingApplied& result)
    : TCompareWindow(parent, document, nullptr, QString::fromStdString(site.Name), false, false),
      Site(site), Result_(result) {
    const QString name = QString::fromStdString(site.Name);
    setObjectName(QStringLiteral("F_ApplySite"));
    setWindowTitle(Text("ApplySiteCaption").arg(name));
    if (auto* header = findChild<QLabel*>(QStringLiteral("lbl_Header")))
        header->setText(Text("ApplySiteHeader").arg(name));
    // The note is added only when the site names positions that have no satellite; otherwise the
    // window holds just the comparison.
    if (!Result_.Missing.empty()) {
        auto* missing = new QLabel(MissingText(), this);
        missing->setObjectName(QStringLiteral("lbl_Missing"));
        missing->setWordWrap(true);
        InsertAbove(missing);
    }
    // Side B is set last, after the labels, and the window takes ownership of the applied copy.
    SetOther(std::move(applied));
}

QString TApplySiteWindow::MissingText() const {
    if (Result_.Missing.empty())
        return {};
    QStringList positions;
    for (uint16_t orbit : Result_.Missing)
        positions << QString::fromStdString(OrbitPositionText(orbit));
    return Text("ApplySiteMissing").arg(positions.join(QStringLiteral(", ")));
}

QString TApplySiteWindow::SummaryOf(unsigned changed, unsigned, unsigned) const {
    return Text("ApplySiteSummary").arg(changed);
}

QString TApplySiteWindow::SameText() const {
    return Text("ApplySiteSame");
}

bool TApplySiteWindow::ApplyChecked(const TTakePlan& plan, const std::vector<uint8_t>& taken) {
    const TStepText step{QStringLiteral("StepApplySite"), {QString::fromStdString(Site.Name)}};
    // Every satellite checked: the switching itself is applied, as qm72tr-cli site apply
    // does; else the checked satellites alone are taken from the copy.
    if (std::all_of(taken.begin(), taken.end(), [](uint8_t t) { return t != 0; }))
        return Doc().ChangeTables(
            step, [this](TDatabase& db) { ApplySwitching(db, Site.Profile); }, TTable::SAT,
            Result_.Changed.empty() ? -1 : int(Result_.Changed[0]));
    return Doc().TakeRecords(step, plan, B());
}

// A hook kept in a function-local static and empty by default. When it is set, Run calls it in
// place of showing the window modally.
std::function<void(TApplySiteWindow&)>& TApplySiteWindow::Runner() {
    static std::function<void(TApplySiteWindow&)> runner;
    return runner;
}

void TApplySiteWindow::Run() {
    if (Runner())
        Runner()(*this);
    else
        exec();
}

bool ApplySiteToDatabase(QWidget* owner, TDocument& document, const TSite& site) {
    auto applied = std::make_unique<TDatabase>(document.Database());
    TSwitchingApplied result;
    try {
        result = ApplySwitching(*applied, site.Profile);
    } catch (const ESwitchingError& e) {
        ShowMessageBox(owner, WarningTitle(),
                       Text("ApplySiteBadLNB")
                           .arg(QString::fromStdString(site.Name), QString::fromUtf8(e.what())),
                       TMsgIcon::Warning, {TMsgButton::Ok}, TMsgButton::Ok);
        return false;
    }
    // Taking a step pushes onto the undo stack and moves its index, so comparing the index before
    // and after tells whether the tables changed.
    const size_t before = document.UndoStack()->index();
    TApplySiteWindow window(owner, document, site, std::move(applied), result);
    window.Run();
    return size_t(document.UndoStack()->index()) != before;
}
