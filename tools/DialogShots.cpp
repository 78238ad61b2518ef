// Pictures of the five dialogs (the four record editors and the device settings) for the
// README: each dialog is opened on a record of a database file and grabbed to a PNG.
// Usage: qm72tr-dialog-shots DATABASE OUTPUT_FOLDER (run on the offscreen platform).
#include "uChannel.h"
#include "uDatabase.h"
#include "uLNB.h"
#include "uSAT.h"
#include "uSettings.h"
#include "uTP.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <exception>

namespace {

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
    try {
        const TLoadOutcome outcome = LoadDatabase(argv[1]);
        if (outcome.Kind != TLoadOutcome::Loaded)
            throw std::runtime_error(outcome.Message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    if (LNBCount == 0 || SATCount == 0 || TPCount == 0 || CHCount == 0) {
        std::fprintf(stderr, "the database needs at least one record in every list\n");
        return 1;
    }

    bool ok = true;
    TF_LNB lnb;
    lnb.LoadRecord(FirstRecord(
        LNBCount, [](unsigned i) { return LNBList[i].Editable == 1 && LNBList[i].LNBType == 0; }));
    ok &= Save(&lnb, folder, "dialog-lnb.png");
    TF_LNB builtIn;
    builtIn.LoadRecord(FirstRecord(LNBCount, [](unsigned i) { return LNBList[i].Editable != 1; }));
    ok &= Save(&builtIn, folder, "dialog-lnb-built-in.png");

    TF_SAT sat;
    sat.LoadRecord(FirstRecord(SATCount, [](unsigned i) { return SATList[i].DiseqcType > 1; }));
    ok &= Save(&sat, folder, "dialog-satellite.png");

    TF_TP tp;
    tp.LoadRecord(0);
    ok &= Save(&tp, folder, "dialog-transponder.png");

    TF_Channels channel;
    channel.LoadRecord(0);
    ok &= Save(&channel, folder, "dialog-channel.png");

    TF_Settings settings;
    ok &= Save(&settings, folder, "dialog-settings.png");
    return ok ? 0 : 1;
}
