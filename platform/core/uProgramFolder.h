// The program folder: the folder of the executable, where every file the program opens
// by itself lies (QM72TR.ini, QM72TR.qmd, QM72TR.db5, the *.lng files, help.pdf).
#pragma once

#include <QString>

#include <string>

// The folder without a trailing separator.
QString ProgramFolder();
// A file of the program folder.
QString ProgramFile(const QString& name);

// Tests place the program in a folder of their own; an empty path goes back to the
// executable's folder.
void SetProgramFolder(const QString& folder);

// A path as the C library takes it (the file system's encoding).
std::string LocalPath(const QString& path);
