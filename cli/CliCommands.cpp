#include "CliCommands.h"

#include "uDatabase.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sys/stat.h>

namespace cli {

std::vector<TCommand>& Commands() {
    static std::vector<TCommand> commands;
    return commands;
}

std::string TakeOutputOption(std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < args.size();) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size())
                throw TUsageError("option " + a + " needs a file name");
            out = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        } else if (a.rfind("--output=", 0) == 0) {
            out = a.substr(9);
            args.erase(args.begin() + long(i));
        } else {
            ++i;
        }
    }
    return out;
}

unsigned ParseIndex(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw TUsageError("not an index: '" + text + "'");
    return unsigned(std::stoul(text));
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool HasOldExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return ext == ".QMD";
}

bool ReadDatabaseFile(const std::string& path, TReader reader) {
    std::vector<uint8_t> data;
    try {
        data = ReadWholeFile(path);
    } catch (const EInOutError& e) {
        // The run-time library's text, with the file it is about.
        throw EInOutError(e.ErrorCode, path + ": " + e.what());
    }
    bool old = HasOldExtension(path);
    if (reader == TReader::ByContent && !data.empty()) {
        if (data[0] == 160)
            old = false;
        else if (data[0] == 'E')
            old = true;
    }
    std::string message;
    SetFileErrorReporter([&message](const std::string& text) { message = text; });
    try {
        if (old)
            LoadOldDatabaseFromBuffer(data);
        else
            LoadDatabaseFromBuffer(data);
    } catch (...) {
        SetFileErrorReporter({});
        throw;
    }
    SetFileErrorReporter({});
    if (!message.empty())
        throw TFormatError(message);
    return old;
}

} // namespace cli
