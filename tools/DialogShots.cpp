// Pictures of the five dialogs (the four record editors and the device settings) for the
// README: each dialog is opened on a record of a database file and grabbed to a PNG.
// Usage: qm72tr-dialog-shots DATABASE OUTPUT_FOLDER (run on the offscreen platform).
#include "uChannel.h"
#include "uDatabase.h"
#include "uDocument.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Shows the dialog and processes pending events so it is laid out and painted before the grab;
// prints whether the PNG was written, then hides the dialog so the next one starts alone.
bool Save(QWidget* dialog, const QDir& folder, const char* fileName) {
    dialog->show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    const bool saved = dialog->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    dialog->hide();
    return saved;
}

// The first record that satisfies `wanted`, else 0.
template <class F> int FirstRecord(unsigned count, F wanted) {
    // Checks records 0 to count-1 in order; when none matches, falls back to record 0 rather than
    // failing, so the picture still shows some record.
    for (unsigned i = 0; i < count; ++i)
        if (wanted(i))
            return int(i);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Usage: qm72tr-dialog-shots DATABASE OUTPUT_FOLDER\n");
        return 2;
    }
    TDocument document;
    // A load outcome other than Loaded is thrown as an exception, so it and any exception from
    // loading print one message and exit with 1.
    try {
        auto db = std::make_unique<TDatabase>();
        const TLoadOutcome outcome = LoadDatabase(*db, argv[1]);
        if (outcome.Kind != TLoadOutcome::Loaded)
            throw std::runtime_error(outcome.Message);
        document.Replace(*db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    const TDatabase& db = document.Database();
    // Every editor loads some record index, and FirstRecord may return 0 even when nothing
    // matches, so each list must hold at least one record.
    if (db.LNBCount == 0 || db.SATCount == 0 || db.TPCount == 0 || db.CHCount == 0) {
        std::fprintf(stderr, "the database needs at least one record in every list\n");
        return 1;
    }

    // Combined with &=, so one failed save makes the exit code 1 while every later dialog is still
    // grabbed.
    bool ok = true;
    TF_LNB lnb(document);
    lnb.LoadRecord(FirstRecord(db.LNBCount, [&db](unsigned i) {
        return db.LNBList[i].Editable == 1 && db.LNBList[i].LNBType == 0;
    }));
    ok &= Save(&lnb, folder, "dialog-lnb.png");
    // A second LNB editor, on the first record whose Editable is not 1.
    TF_LNB builtIn(document);
    builtIn.LoadRecord(
        FirstRecord(db.LNBCount, [&db](unsigned i) { return db.LNBList[i].Editable != 1; }));
    ok &= Save(&builtIn, folder, "dialog-lnb-built-in.png");

    TF_SAT sat(document);
    sat.LoadRecord(
        FirstRecord(db.SATCount, [&db](unsigned i) { return db.SATList[i].DiseqcType > 1; }));
    ok &= Save(&sat, folder, "dialog-satellite.png");

    TF_TP tp(document);
    tp.LoadRecord(0);
    ok &= Save(&tp, folder, "dialog-transponder.png");

    TF_Channels channel(document);
    channel.LoadRecord(0);
    ok &= Save(&channel, folder, "dialog-channel.png");

    // The settings dialog is grabbed without loading any record.
    TF_Settings settings(document);
    ok &= Save(&settings, folder, "dialog-settings.png");
    return ok ? 0 : 1;
}
