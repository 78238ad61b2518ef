// The folders of a window test: a temporary program folder and $XDG_CONFIG_HOME, so that
// no test reads or writes a real configuration, translation or database; and pictures of
// windows saved for a person to look at.
#pragma once

#include "uDialogs.h"
#include "uProgramFolder.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class TWindowTestFolders {
public:
    // In init(): fresh folders, the program folder and the configuration folder set.
    bool Make() {
        Program = std::make_unique<QTemporaryDir>();
        Config = std::make_unique<QTemporaryDir>();
        if (!Program->isValid() || !Config->isValid())
            return false;
        SetProgramFolder(Program->path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config->path()));
        return true;
    }
    // In init(): the folders made, and the dialog seam answering from its script with
    // nothing shown yet.
    bool Begin() {
        if (!Make())
            return false;
        DialogSeam::SetScripted(true);
        DialogSeam::Clear();
        return true;
    }
    // In cleanup(), after the windows are gone: the folders removed; the number of
    // dialogs that waited for an answer the test did not give (0 in a test that passes).
    int End() {
        Remove();
        return DialogSeam::UnansweredCount();
    }
    // In cleanup(), after the windows are gone.
    void Remove() {
        SetProgramFolder(QString());
        qunsetenv("XDG_CONFIG_HOME");
        Program.reset();
        Config.reset();
    }
    // The fixture database small.db5 as the program's default database QM72TR.qmd, which
    // the main window opens when it starts.
    bool PlaceSmallDatabase() const {
        const QString target = File(QStringLiteral("QM72TR.qmd"));
        QFile::remove(target);
        return QFile::copy(QStringLiteral(QM72TR_FIXTURES "/small.db5"), target);
    }
    // The program folder, and a file in it.
    QString ProgramPath() const { return Program->path(); }
    QString File(const QString& name) const { return Program->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> Program;
    std::unique_ptr<QTemporaryDir> Config;
};

// With QM72TR_SHOTS set to a folder, the picture is saved there under `name`.
inline void SaveShot(const QImage& image, const char* name) {
    const QByteArray folder = qgetenv("QM72TR_SHOTS");
    if (folder.isEmpty())
        return;
    QVERIFY(image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name)));
}

// The message boxes the dialog seam has shown so far, without the file dialogs.
inline std::vector<TShownDialog> ShownMessages() {
    std::vector<TShownDialog> boxes;
    for (const TShownDialog& d : DialogSeam::Shown())
        if (d.Kind == TShownDialog::Message)
            boxes.push_back(d);
    return boxes;
}
