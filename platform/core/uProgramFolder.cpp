#include "uProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <string>

namespace {
QString& FolderOverride() {
    static QString folder;
    return folder;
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

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
