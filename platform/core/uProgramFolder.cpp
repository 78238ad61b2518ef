#include "uProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <string>
#include <utility>

namespace {
QString& FolderOverride() {
    static QString folder;
    return folder;
}
std::function<bool(const QString&)>& WritableCheck() {
    static std::function<bool(const QString&)> check;
    return check;
}
} // namespace

QString ProgramFolder() {
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const QString& name) {
    return QDir(ProgramFolder()).filePath(name);
}

void SetProgramFolder(const QString& folder) {
    FolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool CanWriteFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    // Asking the file system beats reading permission bits: it also answers for a
    // read-only mount, an access control list or a folder that is not there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".qm72tr-write-test-XXXXXX")));
    return probe.open(); // removed again when the probe goes
}

bool ProgramFolderWritable() {
    const QString folder = ProgramFolder();
    return WritableCheck() ? WritableCheck()(folder) : CanWriteFolder(folder);
}

void SetProgramFolderWritableCheck(std::function<bool(const QString& folder)> check) {
    WritableCheck() = std::move(check);
}

QString ConfigFolder() {
    if (ProgramFolderWritable())
        return ProgramFolder();
    const QString folder =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/qm72tr"));
    // A folder that cannot be made shows itself when a file is written there
    // ("Unable to write to ...", or the database writer's error).
    QDir().mkpath(folder);
    return folder;
}

QString ConfigFile(const QString& name) {
    return QDir(ConfigFolder()).filePath(name);
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
