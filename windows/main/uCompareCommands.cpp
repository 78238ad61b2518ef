// Compare with... (the ribbon's Compare button and Ctrl+M) and Compare with the file on
// disk (its drop-down): another database file read beside the tables, then the compare
// window.
#include "QM72TR_Software.h"

#include "uCompareWindow.h"
#include "uDocument.h"
#include "uErrorHandler.h"
#include "uLangConsts.h"
#include "uProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void Tf_main::aCompareExecute() {
    PrepareOpenDialog(odCompare, DatabaseFolder());
    if (!odCompare.Execute(this))
        return;
    const QString fileName = odCompare.FileName;
    // The reader by the file's first byte, as qm72tr-cli does; by the name otherwise.
    CompareWithFile(fileName, std::nullopt);
}

void Tf_main::aCompareDiskExecute() {
    const TDocument& document = Document_;
    if (document.DiskFile().empty()) {
        ShowMessageBox(this, CaptionTitle(), LangConst(QStringLiteral("CompareNoDiskFile")),
                       TMsgIcon::Information, {TMsgButton::Ok}, TMsgButton::Ok);
        return;
    }
    // Read as it was loaded, so that an unchanged database compares as the same.
    CompareWithFile(QFile::decodeName(QByteArray::fromStdString(document.DiskFile())),
                    document.DiskFileOld() ? TDatabaseFormat::Old : TDatabaseFormat::Current);
}

void Tf_main::CompareWithFile(const QString& fileName, std::optional<TDatabaseFormat> format) {
    if (IsWorkingCopy(fileName)) {
        RefuseWorkingCopy(fileName);
        return;
    }
    CompareDatabaseFile(this, Document_, fileName, format);
}
