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
    TCompareWindow window(this, Document_, std::move(other), QFileInfo(fileName).fileName());
    window.Run();
}
