// qm72tr-cli: inspect, check, convert and edit the meter's database files from the
// command line. Exit codes: 0 success, 1 input/output error, 2 format error or wrong call.
#include "CliCommands.h"

#include "uDatabase.h"
#include "uSafeFile.h"
#include "uXlsWriter.h"

#include <iostream>
#include <new>

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: qm72tr-cli COMMAND [ARGUMENTS]\n"
           "  or:  qm72tr-cli --help | --version\n\n"
           "The command-line companion of the QM72TR PC Software: reads and writes the\n"
           "meter's database files (.db5, and the old .qmd format for reading).\n\n"
           "Commands:\n";
    for (const auto& c : cli::Commands()) {
        out << "  " << c.Name << ' ' << c.Usage << "\n      " << c.Summary << '\n';
    }
    out << "\nExit codes: 0 success, 1 input/output error (or problems found by check),\n"
           "2 a file the reader rejects or a wrong call.\n";
}

const cli::TCommand* FindCommand(const std::string& name) {
    for (const auto& c : cli::Commands())
        if (c.Name == name)
            return &c;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Output goes where the user points it: pipes, devices and standard output are
    // written in place; input is read from them too (standard input, a pipe).
    SetWritableFileKinds(TFileKinds::Any);
    SetReadableFileKinds(TFileKinds::Any);
    // A FIFO nobody reads yet holds the command up: said once, after a second.
    SetFifoWaitNotice([](const std::string& fifo) {
        std::cerr << "qm72tr-cli: waiting for a reader of the FIFO " << fifo << std::endl;
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return cli::ExitFormatError;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(std::cout);
        return cli::ExitOk;
    }
    if (args[0] == "--version") {
        std::cout << "qm72tr-cli " QM72TR_VERSION "\n";
        return cli::ExitOk;
    }
    const cli::TCommand* command = FindCommand(args[0]);
    if (!command) {
        std::cerr << "qm72tr-cli: unknown command '" << args[0] << "'\n";
        std::cerr << "Try 'qm72tr-cli --help'.\n";
        return cli::ExitFormatError;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const auto& a : rest) {
        if (a == "--help" || a == "-h") {
            std::cout << "Usage: qm72tr-cli " << command->Name << ' ' << command->Usage << "\n"
                      << command->Summary << '\n';
            return cli::ExitOk;
        }
    }
    try {
        return command->Run(rest);
    } catch (const cli::TUsageError& e) {
        std::cerr << "qm72tr-cli " << command->Name << ": " << e.what() << '\n';
        std::cerr << "Usage: qm72tr-cli " << command->Name << ' ' << command->Usage << '\n';
        return cli::ExitFormatError;
    } catch (const cli::TFormatError& e) {
        std::cerr << e.what() << '\n';
        return cli::ExitFormatError;
    } catch (const EInOutError& e) {
        std::cerr << e.what() << '\n';
        return cli::ExitIoError;
    } catch (const ESheetWriteError& e) { // workbooks and .csv files, naming the file
        std::cerr << e.what() << '\n';
        return cli::ExitIoError;
    } catch (const cli::TIoError& e) {
        std::cerr << e.what() << '\n';
        return cli::ExitIoError;
    } catch (const std::bad_alloc&) {
        std::cerr << "qm72tr-cli " << command->Name << ": out of memory\n";
        return cli::ExitIoError;
    } catch (const std::exception& e) {
        // Anything else is a fault of ours: said as such, with the command it ended.
        std::cerr << "qm72tr-cli " << command->Name << ": internal error: " << e.what() << '\n';
        return cli::ExitIoError;
    }
}
