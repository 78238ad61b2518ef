// The transponder lists' group of the ribbon: Import (a public transponder list or a
// receiver's channel list merged into the tables after a preview, as one step of the
// history), Export satellites.xml, and Compare (uCompareCommands).
#include "QM72TR_Software.h"

#include "uDatabase.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uImportWindow.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// An information box lists at most this many notes of an export; the rest are counted.
constexpr size_t ShownNotes = 12;

} // namespace

void Tf_main::BuildListGroup(TRibbon* ribbon) {
    ListGroup = new TRibbonGroup(QStringLiteral("dxRibbon1Group4"), Text("ListGroup"), ribbon);
    // Two small buttons, one above the other: the ribbon has no room for large ones at
    // the designed 800 pixels.
    QWidget* column = NewSmallButtonColumn(QStringLiteral("ListButtons"), ListGroup);
    MakeSmallButton(QStringLiteral("dxBLB_Import"), QStringLiteral(":/icons/import.svg"), column);
    MakeSmallButton(QStringLiteral("dxBLB_ExportSatXml"), QStringLiteral(":/icons/export-list.svg"),
                    column);
    // Compare with... on a click, Compare with the file on disk in its drop-down.
    QToolButton* compare = MakeSmallButton(QStringLiteral("dxBLB_Compare"),
                                           QStringLiteral(":/icons/compare.svg"), column);
    auto* compareMenu = new QMenu(compare);
    compareMenu->setObjectName(QStringLiteral("CompareMenu"));
    connect(compareMenu->addAction(QString()), &QAction::triggered, this,
            [this] { RunGuarded([this] { aCompareExecute(); }); });
    connect(compareMenu->addAction(QString()), &QAction::triggered, this,
            [this] { RunGuarded([this] { aCompareDiskExecute(); }); });
    compareMenu->actions()[1]->setObjectName(QStringLiteral("aCompareDisk"));
    compare->setMenu(compareMenu);
    compare->setPopupMode(QToolButton::MenuButtonPopup);
    // The picture a little smaller, so that the drop-down's arrow fits beside it without
    // widening the ribbon.
    compare->setIconSize(QSize(18, 18));
    static_cast<QVBoxLayout*>(column->layout())->addStretch(1);
    ListGroup->AddWidget(column);
    ribbon->AddGroup(ListGroup);
    sdSatXml.DefaultSuffix = QStringLiteral("xml");
    sdSatXml.Save = true;
    ShowListGroupTexts();
}

void Tf_main::ShowListGroupTexts() {
    if (!ListGroup)
        return;
    ListGroup->SetCaption(Text("ListGroup"));
    const struct {
        const char* Button;
        const char *Caption, *Hint;
    } buttons[] = {{"dxBLB_Import", "ImportButton", "ImportHint"},
                   {"dxBLB_ExportSatXml", "ExportSatXmlButton", "ExportSatXmlHint"},
                   {"dxBLB_Compare", "CompareButton", "CompareHint"}};
    for (const auto& b : buttons) {
        QToolButton* button = Button(b.Button);
        SetLargeButtonCaption(button, Text(b.Caption));
        button->setAccessibleName(Text(b.Caption));
        button->setToolTip(Text(b.Hint));
        if (QAction* action = CommandAction(button))
            action->setText(Text(b.Caption));
    }
    const QList<QAction*> compare = Button("dxBLB_Compare")->menu()->actions();
    compare[0]->setText(Text("CompareWithFile"));
    compare[1]->setText(Text("CompareWithDisk"));
    odCompare.Title = Text("CompareOpenTitle");
    odCompare.SetFilter(Text("CompareOpenFilter"));
    odImport.Title = Text("ImportTitle");
    // Every list first, then one filter per format.
    odImport.SetFilter(Text("ImportFilterAll") + QLatin1Char('|') + Text("ImportFilter") +
                       QLatin1Char('|') + Text("ImportFilterChannels"));
    sdSatXml.Title = Text("ExportSatXmlTitle");
    sdSatXml.SetFilter(Text("ExportSatXmlFilter"));
}

void Tf_main::aImportListExecute() {
    PrepareOpenDialog(odImport, DatabaseFolder());
    if (odImport.Execute(this))
        ImportListFile(this, Document_, odImport.FileName);
}

void Tf_main::aExportSatXmlExecute() {
    if (sdSatXml.FileName.isEmpty())
        sdSatXml.FileName = QDir(ProgramFolder()).filePath(QStringLiteral("satellites.xml"));
    if (!sdSatXml.Execute(this))
        return;
    // A failure to write raises and reaches the user through the general error handler.
    const TSatXmlExport written =
        WriteSatellitesXml(Document_.Database(), LocalPath(sdSatXml.FileName));
    ShowStatus("StatusSatXmlExported", QDir::toNativeSeparators(sdSatXml.FileName));
    if (written.Notes.empty())
        return;
    QStringList lines;
    for (size_t i = 0; i < written.Notes.size() && i < ShownNotes; ++i)
        lines << QString::fromStdString(written.Notes[i]);
    if (written.Notes.size() > ShownNotes)
        lines << Text("ExportSatXmlMoreNotes").arg(written.Notes.size() - ShownNotes);
    ShowMessageBox(this, CaptionTitle(),
                   Text("ExportSatXmlNotes").arg(QDir::toNativeSeparators(sdSatXml.FileName)) +
                       QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                   TMsgIcon::Information, {TMsgButton::Ok}, TMsgButton::Ok);
}
