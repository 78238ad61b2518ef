/*
 * Turns the list as it is shown into printed pages or a PDF file. ShownListSheet gives the rows
 * and cells, and ShownListHeading adds the list's filter in words to the common ListHeading. Both
 * then feed either WriteSheetPdf or the painter the print preview calls back. The filter words are
 * built column by column from the proxy's active filters: the operator text comes from FilterText
 * and the values are formatted the way the column shows them. In both paths the first page
 * orientation comes from FittingOrientation on the given page size.
 */
#include "uPrintCommand.h"

#include "uDialogs.h"
#include "uExportCommand.h"
#include "uExportNames.h"
#include "uFilterTexts.h"
#include "uLangConsts.h"
#include "uListView.h"
#include "uProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {

// Looks a language constant up by its Latin-1 key, for the fixed keys used in this file.
QString Text(const char* constant) {
    return LangConst(QString::fromLatin1(constant));
}

// Each operator maps to its own FilterText key, with IsBlank and IsNotBlank reading the Null keys;
// a value outside the enumeration falls through to an empty text.
QString OperatorWords(TFilterOperator op) {
    switch (op) {
    case TFilterOperator::Equal:
        return FilterText(QStringLiteral("SFilterOperatorEqual"));
    case TFilterOperator::NotEqual:
        return FilterText(QStringLiteral("SFilterOperatorNotEqual"));
    case TFilterOperator::Less:
        return FilterText(QStringLiteral("SFilterOperatorLess"));
    case TFilterOperator::LessEqual:
        return FilterText(QStringLiteral("SFilterOperatorLessEqual"));
    case TFilterOperator::Greater:
        return FilterText(QStringLiteral("SFilterOperatorGreater"));
    case TFilterOperator::GreaterEqual:
        return FilterText(QStringLiteral("SFilterOperatorGreaterEqual"));
    case TFilterOperator::Like:
        return FilterText(QStringLiteral("SFilterOperatorLike"));
    case TFilterOperator::NotLike:
        return FilterText(QStringLiteral("SFilterOperatorNotLike"));
    case TFilterOperator::Between:
        return FilterText(QStringLiteral("SFilterOperatorBetween"));
    case TFilterOperator::NotBetween:
        return FilterText(QStringLiteral("SFilterOperatorNotBetween"));
    case TFilterOperator::InList:
        return FilterText(QStringLiteral("SFilterOperatorInList"));
    case TFilterOperator::NotInList:
        return FilterText(QStringLiteral("SFilterOperatorNotInList"));
    case TFilterOperator::IsBlank:
        return FilterText(QStringLiteral("SFilterOperatorIsNull"));
    case TFilterOperator::IsNotBlank:
        return FilterText(QStringLiteral("SFilterOperatorIsNotNull"));
    }
    return {};
}

// A condition's words: the operator, then its values as the column shows them.
QString ConditionWords(const TFilterCondition& condition, const QString& format) {
    // Integer values go through the column's display format when it has one, so a filtered number
    // reads as the cell shows it; any other value, or any value in a column without a format, is
    // its plain text.
    QStringList values;
    for (const QVariant& value : condition.Values)
        values << (value.typeId() == QMetaType::Int && !format.isEmpty()
                       ? FormatWithDisplayFormat(value.toInt(), format)
                       : value.toString());
    const QString op = OperatorWords(condition.Operator);
    // Blank and non-blank tests carry no values, so the operator words stand alone.
    if (values.isEmpty())
        return op;
    // Between and NotBetween hold two bounds joined by the translated And word, e.g. values 10 and
    // 20 give 10, a space, the And text, a space, 20; every other operator lists its values
    // separated by ", ".
    const bool between = condition.Operator == TFilterOperator::Between ||
                         condition.Operator == TFilterOperator::NotBetween;
    const QString joined =
        between ? values.join(QLatin1Char(' ') +
                              FilterText(QStringLiteral("SFilterDialogOperationAnd")) +
                              QLatin1Char(' '))
                : values.join(QStringLiteral(", "));
    return op + QLatin1Char(' ') + joined;
}

} // namespace

QString ListFilterWords(const TListView& list) {
    const TListModel* model = list.Model();
    const TListProxy* proxy = list.Proxy();
    QStringList columns;
    // Walks the columns in the model's order. A column without an active filter adds nothing, and
    // with no active filter the result is empty.
    for (int c = 0; c < model->columnCount(); ++c) {
        const TColumnFilter filter = proxy->ColumnFilter(c);
        if (!filter.IsActive())
            continue;
        QStringList conditions;
        for (const TFilterCondition& condition : filter.Conditions)
            conditions << ConditionWords(condition, model->DisplayFormat(c));
        // The conditions of one column are joined by the translated Or or And word, as the
        // filter's JoinedByOr says.
        const QString join =
            QLatin1Char(' ') +
            FilterText(filter.JoinedByOr ? QStringLiteral("SFilterDialogOperationOr")
                                         : QStringLiteral("SFilterDialogOperationAnd")) +
            QLatin1Char(' ');
        // Each entry is the caption, a space and the joined conditions; the entries of all
        // filtered columns are then separated by "; ".
        columns << model->Caption(c) + QLatin1Char(' ') + conditions.join(join);
    }
    return columns.join(QStringLiteral("; "));
}

TPrintHeading ShownListHeading(const TListView& list, const QString& databaseFile) {
    // The common heading for the list's kind, with its Filter replaced by the words for what the
    // list shows now.
    TPrintHeading heading = ListHeading(list.Kind(), databaseFile);
    heading.Filter = ListFilterWords(list);
    return heading;
}

QString PdfStartName(int tabIndex, const QString& lastChosen) {
    // An empty lastChosen means nothing was chosen yet, so the program folder is used; otherwise
    // only the folder of the last choice is kept, and the file name is always the tab's default.
    const QString folder =
        lastChosen.isEmpty() ? ProgramFolder() : QFileInfo(lastChosen).absolutePath();
    return QDir(folder).filePath(
        ExportFileName(ExportDefaultFileName(tabIndex), QStringLiteral("pdf")));
}

QString ExportPdfCommand(QWidget* parent, TFileDialog& dialog, int tabIndex, const TListView& list,
                         const QString& databaseFile, const QPageSize& pageSize) {
    // On entry FileName still holds the previous choice, so the dialog starts at the default name
    // in that choice's folder.
    dialog.FileName = PdfStartName(tabIndex, dialog.FileName);
    if (!dialog.Execute(parent))
        return QString();
    const QString target = IsPdfFileName(dialog.FileName)
                               ? dialog.FileName
                               : ExportFileName(dialog.FileName, QStringLiteral("pdf"));
    // The dialog asked about the name typed there; the file actually written is not
    // replaced without a question either.
    if (target != dialog.FileName && QFileInfo::exists(target) &&
        ShowMessageBox(parent, WarningTitle(), ExportReplaceQuestion(target), TMsgIcon::Warning,
                       {TMsgButton::Yes, TMsgButton::No}, TMsgButton::No) != TMsgButton::Yes)
        return QString();
    // Sheet and heading are taken from the list as it stands after the dialog closed; the
    // orientation is chosen by how the sheet fits the given page size.
    const TXlsSheet sheet = ShownListSheet(list);
    const TPrintHeading heading = ShownListHeading(list, databaseFile);
    WriteSheetPdf(LocalPath(target), sheet, heading,
                  ListPageLayout(pageSize, FittingOrientation(sheet, pageSize)));
    return target;
}

bool PrintListCommand(QWidget* parent, const TListView& list, const QString& databaseFile,
                      const QPageSize& pageSize) {
    // The initial layout only sets where the preview starts; the lambda lays the pages out again
    // on whatever layout the preview's printer has when it paints.
    const TXlsSheet sheet = ShownListSheet(list);
    const TPrintHeading heading = ShownListHeading(list, databaseFile);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(heading.Title);
    printer.setPageLayout(ListPageLayout(pageSize, FittingOrientation(sheet, pageSize)));
    // The lambda holds references to sheet and heading, which live only until this function
    // returns, so painting must be finished by then.
    return ShowPrintPreview(parent, Text("PrintPreviewTitle"), printer,
                            [&sheet, &heading](QPrinter& target) {
                                // The page as chosen in the preview, laid out anew.
                                TSheetPages(sheet, heading, target.pageLayout()).Paint(target);
                            });
}
