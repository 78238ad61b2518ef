// export: one of the four lists as a file in the format of OUT's extension (.xlsx, .csv,
// else an .xls workbook), in table order, with the cells the window program's list shows
// in the built-in language.
#include "CliCommands.h"

#include "uDatabase.h"
#include "uListExport.h"

#include <QLocale>

#include <memory>

namespace cli {
namespace {

TTable ParseList(const std::string& text) {
    if (text == "channels")
        return TTable::Channel;
    if (text == "tps")
        return TTable::TP;
    if (text == "satellites")
        return TTable::SAT;
    if (text == "lnbs")
        return TTable::LNB;
    throw TUsageError("unknown list '" + text + "' (channels, tps, satellites or lnbs)");
}

int RunExport(const std::vector<std::string>& args) {
    if (args.size() != 3)
        throw TUsageError("expects a database file, a list and an output file");
    const TTable kind = ParseList(args[1]);
    // Writing the workbook over the database it came from would lose the database.
    if (SameFile(args[0], args[2]))
        throw TUsageError("the output file is the database file itself");
    UseBuiltInCodePage();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    WriteListFile(*db, args[2], kind, ListTableOrder(*db, kind));
    return ExitOk;
}

TRegisterCommand RegExport({"export", "FILE (channels|tps|satellites|lnbs) OUT",
                            "writes that list of FILE in table order, with the cells the "
                            "program's list shows, to OUT as .xlsx, as .csv (UTF-8) or, for "
                            "any other extension, as an Excel 97-2003 workbook (.xls)",
                            RunExport});

} // namespace
} // namespace cli
