// The program folder: the folder of the executable, where every file the program opens
// by itself lies (QM72TR.qmd, the *.lng files, help.pdf), and the configuration folder
// where it keeps the files it writes by itself (QM72TR.ini, the working copy QM72TR.db5).
#pragma once

#include <QString>

#include <functional>
#include <string>

// The folder without a trailing separator.
QString ProgramFolder();
// A file of the program folder.
QString ProgramFile(const QString& name);

// Tests place the program in a folder of their own; an empty path goes back to the
// executable's folder.
void SetProgramFolder(const QString& folder);

// Whether a file can be created in `folder`: tried by creating and removing one.
bool CanWriteFolder(const QString& folder);

// Whether the program folder can be written. Tests replace the check through
// SetProgramFolderWritableCheck (an empty function goes back to CanWriteFolder).
bool ProgramFolderWritable();
void SetProgramFolderWritableCheck(std::function<bool(const QString& folder)> check);

// The folder of QM72TR.ini and of the working copy QM72TR.db5: the program folder when
// it can be written (everything beside the program, as a copied or unpacked program
// has it); otherwise, as for an installed program, the user's configuration folder of
// the desktop ("qm72tr" in $XDG_CONFIG_HOME, normally ~/.config/qm72tr), created here.
QString ConfigFolder();
// A file of the configuration folder.
QString ConfigFile(const QString& name);

// A path as the C library takes it (the file system's encoding).
std::string LocalPath(const QString& path);
