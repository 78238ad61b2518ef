/*
 * Builds the Excel export of a list. ExportListCommand seeds the save dialog with ExportStartName
 * and runs it, then turns the chosen name into the written name with ExportFileName. Before
 * replacing an existing file under a name other than the one the dialog confirmed, it asks with
 * ExportReplaceQuestion, then writes the sheet that ShownListSheet reads from the list's model
 * through its proxy. The dialog's FileName carries over between runs, so the next export starts in
 * the folder last chosen.
 */
#include "uExportCommand.h"

#include "uDialogs.h"
#include "uExportNames.h"
#include "uLangConsts.h"
#include "uListExport.h"
#include "uListView.h"
#include "uProgramFolder.h"

#include <QDir>
#include <QFileInfo>

TXlsSheet ShownListSheet(const TListView& list) {
    const TListModel* model = list.Model();
    const TListProxy* proxy = list.Proxy();
    const int columns = model->columnCount();
    TXlsSheet sheet;
    sheet.Name = ListSheetName(list.Kind());
    for (int c = 0; c < columns; ++c)
        sheet.Captions.append(model->Caption(c));
    // Rows come from the proxy, so a filtered-out record is left out and the order is the proxy's;
    // the cell texts come from the model by record index.
    const int shown = proxy->rowCount();
    sheet.Rows.reserve(size_t(shown));
    for (int r = 0; r < shown; ++r) {
        // The held cells of the record shown on this row, as the list shows them.
        const int record = proxy->RecordOfRow(r);
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(model->CellText(record, c));
        sheet.Rows.push_back(std::move(cells));
    }
    return sheet;
}

QString ExportStartName(int tabIndex, const QString& lastChosen) {
    // An empty lastChosen falls back to the program folder; otherwise only the folder of the last
    // name is kept and the file part is replaced by the tab's default name.
    const QString folder =
        lastChosen.isEmpty() ? ProgramFolder() : QFileInfo(lastChosen).absolutePath();
    return QDir(folder).filePath(ExportDefaultFileName(tabIndex));
}

QString ExportReplaceQuestion(const QString& fileName) {
    return LangConst(QStringLiteral("ReplaceFile")).arg(QDir::toNativeSeparators(fileName));
}

QString ExportListCommand(QWidget* parent, TFileDialog& dialog, int tabIndex,
                          const TListView& list) {
    dialog.FileName = ExportStartName(tabIndex, dialog.FileName);
    if (!dialog.Execute(parent))
        return QString();
    // ExportFileName may give a name other than the one the dialog confirmed (its extension
    // becomes .xls); only that case needs the extra question below.
    const QString target = ExportFileName(dialog.FileName);
    // The dialog asked about the name typed there; a file under the name actually
    // written is not replaced without a question either.
    if (target != dialog.FileName && QFileInfo::exists(target) &&
        ShowMessageBox(parent, QStringLiteral("Warning"), ExportReplaceQuestion(target),
                       TMsgIcon::Warning, {TMsgButton::Yes, TMsgButton::No},
                       TMsgButton::No) != TMsgButton::Yes)
        return QString();
    WriteXlsWorkbook(LocalPath(target), ShownListSheet(list));
    return target;
}
