// The transponder lists' group of the ribbon: Import (a public list merged into the
// tables after a preview, as one step of the history) and Export satellites.xml.
#include "QM72TR_Software.h"

#include "uDatabase.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uImportDialog.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"
#include "uRibbon.h"
#include "uSatellitesXml.h"
#include "uTransponderList.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QVBoxLayout>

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
                   {"dxBLB_ExportSatXml", "ExportSatXmlButton", "ExportSatXmlHint"}};
    for (const auto& b : buttons) {
        QToolButton* button = Button(b.Button);
        SetLargeButtonCaption(button, Text(b.Caption));
        button->setAccessibleName(Text(b.Caption));
        button->setToolTip(Text(b.Hint));
        if (QAction* action = CommandAction(button))
            action->setText(Text(b.Caption));
    }
    odImport.Title = Text("ImportTitle");
    // The first file type takes every list the import reads.
    odImport.SetFilter(Text("ImportAllLists") + QStringLiteral("|*.xml;*.ini;*.conf;*.dvbv5|") +
                       Text("ImportFilter"));
    sdSatXml.Title = Text("ExportSatXmlTitle");
    sdSatXml.SetFilter(Text("ExportSatXmlFilter"));
}

void Tf_main::aImportListExecute() {
    if (!odImport.Execute(this))
        return;
    const QString fileName = odImport.FileName;
    const std::string path = LocalPath(fileName);
    // The format by the extension, as the filters of the dialog name them.
    const TListReadResult read = ReadTransponderListFile(path, ListFormatOfFileName(path));
    if (!read.Ok()) {
        // A refused list changes nothing; the user learns why and where.
        ShowErrorMessage(WithClosingFullStop(QDir::toNativeSeparators(fileName) +
                                             QStringLiteral(": ") +
                                             QString::fromStdString(ListErrorText(read.Error))));
        return;
    }
    const QString name = QFileInfo(fileName).fileName();
    TImportDialog preview(this, read.List, name, FocusedRecord(TListKind::SAT));
    if (!preview.Run())
        return;
    // The whole import is one step; the document writes the lists and the gauges and
    // sets the mark when the tables changed.
    const TImportOptions options = preview.Options();
    TheDocument().ChangeTables({QStringLiteral("StepImport"), {name}},
                               [&] { ApplyImport(read.List, options); });
}

void Tf_main::aExportSatXmlExecute() {
    if (sdSatXml.FileName.isEmpty())
        sdSatXml.FileName = QDir(ProgramFolder()).filePath(QStringLiteral("satellites.xml"));
    if (!sdSatXml.Execute(this))
        return;
    // A failure to write raises and reaches the user through the general error handler.
    const TSatXmlExport written = WriteSatellitesXml(LocalPath(sdSatXml.FileName));
    ShowStatus(LangConst(QStringLiteral("StatusSatXmlExported"))
                   .arg(QDir::toNativeSeparators(sdSatXml.FileName)));
    if (written.Notes.empty())
        return;
    QStringList lines;
    for (size_t i = 0; i < written.Notes.size() && i < ShownNotes; ++i)
        lines << QString::fromStdString(written.Notes[i]);
    if (written.Notes.size() > ShownNotes)
        lines << Text("ExportSatXmlMoreNotes").arg(written.Notes.size() - ShownNotes);
    ShowMessageBox(this, ApplicationTitle(),
                   Text("ExportSatXmlNotes").arg(QDir::toNativeSeparators(sdSatXml.FileName)) +
                       QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                   TMsgIcon::Information, {TMsgButton::Ok}, TMsgButton::Ok);
}
