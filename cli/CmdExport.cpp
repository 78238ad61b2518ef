// export: one of the four lists as a file in the format of OUT's extension (.xlsx, .csv,
// .pdf, else an .xls workbook), in table order, with the cells the window program's list
// shows in the built-in language. A .pdf is laid out on A4 or, with --page letter, on
// Letter, as the window program prints it.
#include "CliCommands.h"

#include "uDatabase.h"
#include "uListExport.h"
#include "uListPrint.h"

#include <QFile>
#include <QLocale>
#include <QPageSize>

#include <memory>

namespace cli {

bool TakePageOption(std::vector<std::string>& args, QPageSize& size) {
    bool given = false;
    for (size_t i = 0; i < args.size();) {
        std::string value;
        if (args[i] == "--page") {
            if (i + 1 >= args.size())
                throw TUsageError("--page expects a4 or letter");
            value = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (args[i].rfind("--page=", 0) == 0) {
            value = args[i].substr(7);
            args.erase(args.begin() + long(i));
        } else {
            ++i;
            continue;
        }
        const QString name = QString::fromStdString(value).toLower();
        if (name == QLatin1String("a4"))
            size = QPageSize(QPageSize::A4);
        else if (name == QLatin1String("letter"))
            size = QPageSize(QPageSize::Letter);
        else
            throw TUsageError("unknown page size '" + value + "' (a4 or letter)");
        given = true;
    }
    return given;
}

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

int RunExport(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    QPageSize pageSize(QPageSize::A4);
    const bool pageGiven = TakePageOption(args, pageSize);
    if (args.size() != 3)
        throw TUsageError("expects a database file, a list and an output file");
    const bool pdf = IsPdfFileName(QFile::decodeName(args[2].c_str()));
    if (pageGiven && !pdf)
        throw TUsageError("--page is for a .pdf output file");
    const TTable kind = ParseList(args[1]);
    // Writing the workbook over the database it came from would lose the database.
    if (SameFile(args[0], args[2]))
        throw TUsageError("the output file is the database file itself");
    UseBuiltInCodePage();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto db = std::make_unique<TDatabase>();
    ReadDatabaseFile(*db, args[0], TReader::ByContent);
    if (pdf) {
        // Fonts need an application object: one on the offscreen platform, for this only.
        const TPrintingApplication printing;
        WriteListPdf(*db, args[2], kind, ListTableOrder(*db, kind),
                     ListHeading(kind, QFile::decodeName(args[0].c_str())), pageSize);
        return ExitOk;
    }
    WriteListFile(*db, args[2], kind, ListTableOrder(*db, kind));
    return ExitOk;
}

TRegisterCommand RegExport({"export", "FILE (channels|tps|satellites|lnbs) OUT [--page a4|letter]",
                            "writes that list of FILE in table order, with the cells the "
                            "program's list shows, to OUT as .xlsx, as .csv (UTF-8), as .pdf "
                            "(the printed list, on A4 unless --page letter) or, for any other "
                            "extension, as an Excel 97-2003 workbook (.xls)",
                            RunExport});

} // namespace
} // namespace cli
