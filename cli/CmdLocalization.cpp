// The translation-file commands of qm72tr-cli: lng-check, lng-template, lng-convert.
#include "CliCommands.h"

#include "uLanguageNames.h"
#include "uTranslationFile.h"

#include <cstdio>
#include <iostream>

namespace cli {
namespace {

// "-" reads standard input. Any other path goes to ReadTranslationFile. Errors from the
// translation code are turned into the command line's TIoError or TFormatError.
TTranslationFile ReadTranslationSource(const std::string& path) {
    try {
        if (path != "-")
            return ReadTranslationFile(path);
        // One byte more than the limit is requested, so a longer input shows up as size >
        // TranslationFileLimit instead of being cut off silently.
        std::vector<uint8_t> bytes(TranslationFileLimit + 1);
        std::cin.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        // A short read sets only failbit, so gcount gives the length; badbit means a real read
        // error.
        bytes.resize(size_t(std::cin.gcount()));
        if (std::cin.bad())
            throw TIoError("cannot read standard input");
        if (bytes.size() > TranslationFileLimit)
            throw TFormatError("standard input: larger than 1 MB; it is not read");
        return ReadTranslation(bytes, QStringLiteral("standard input"));
    } catch (const TTranslationIoError& e) {
        throw TIoError(e.what());
    } catch (const TTranslationError& e) {
        throw TFormatError(e.what());
    }
}

// FILE, or standard input for "-" (or no argument where that is allowed). The name's
// bytes are used as they are. A file the program would not offer (no LANGID, or 0) is no
// translation file, for every command.
TTranslationFile ReadTranslationArgument(const std::vector<std::string>& args) {
    // No argument means standard input, the same as "-".
    const std::string path = args.empty() ? std::string("-") : args[0];
    const TTranslationFile file = ReadTranslationSource(path);
    const std::string name = path == "-" ? "standard input" : path;
    if (!file.HasLangID)
        throw TFormatError(name + ": not a translation file: no LANGID entry before the sections");
    if (file.LangID == 0)
        throw TFormatError(name + ": not a translation file: its LANGID is 0 or not a number");
    return file;
}

// Writes the file to OUT, or to standard output when there is no -o.
void Emit(const TTranslationFile& file, const std::string& out) {
    // With -o the translation code writes the file; otherwise the same bytes go to standard
    // output.
    if (!out.empty()) {
        try {
            WriteTranslationFile(file, out);
        } catch (const TTranslationIoError& e) {
            throw TIoError(e.what());
        }
        return;
    }
    const std::vector<uint8_t> bytes = WriteTranslation(file);
    std::cout.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing before the check makes a failed write an error rather than a silent success.
    std::cout.flush();
    if (!std::cout)
        throw std::runtime_error("cannot write to standard output");
}

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() > 1)
        throw TUsageError("expects one translation file");
    const TTranslationFile file = ReadTranslationArgument(args);
    std::cout << "LANGID " << file.LangID << ' ' << NativeLanguageName(file.LangID).toStdString()
              << '\n';
    // The command returns ExitIoError whenever CheckTranslation reports any problem, after the
    // problems are listed.
    const std::vector<TTranslationProblem> problems = CheckTranslation(file);
    for (const TTranslationProblem& p : problems)
        std::cout << TranslationProblemWord(p.Kind) << ' ' << p.Section.toStdString() << ' '
                  << p.Key.toStdString() << '\n';
    return problems.empty() ? ExitOk : ExitIoError;
}

int RunTemplate(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    const std::string out = TakeOutputOption(rest);
    if (!rest.empty())
        throw TUsageError("takes no arguments besides -o OUT");
    // Starts from the built-in texts and puts the translator's instructions in front of them as
    // leading comments.
    TTranslationFile file = BuiltInTranslation();
    file.LeadingComments = {
        QStringLiteral(
            "Translation template of the QM72TR PC Software: the built-in English texts."),
        QStringLiteral(
            "Translate the values, set LANGID to the Windows language identifier of the"),
        QStringLiteral(
            "language (1055 Turkish, 1031 German, ...), keep the IDs and the constant names,"),
        QStringLiteral(
            "and save the file beside the program with the extension .lng in UTF-16 or UTF-8"),
        QStringLiteral(
            "with the byte order mark. \\n in a value is a line break (one list item a line)."),
    };
    Emit(file, out);
    return ExitOk;
}

int RunConvert(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    const std::string out = TakeOutputOption(rest);
    if (rest.size() != 1)
        throw TUsageError("expects one translation file");
    TTranslationFile file = ReadTranslationArgument(rest);
    // Keeps the part after the last '/': "dir/tr.lng" gives "tr.lng". With no slash, npos + 1
    // wraps to 0 and the whole name is kept.
    const std::string source = rest[0].substr(rest[0].find_last_of('/') + 1);
    file.LeadingComments = {QStringLiteral("Written by qm72tr-cli lng-convert from %1.")
                                .arg(QString::fromStdString(source))};
    Emit(file, out);
    return ExitOk;
}

// "[FILE]" is optional because ReadTranslationArgument reads standard input when no argument is
// given.
const TRegisterCommand Check({"lng-check", "[FILE]",
                              "checks a translation file against the program's texts: LANGID and "
                              "native name, then missing and unknown entries and texts whose "
                              "places of values (%1 to %9) differ from the built-in text (exit 1 "
                              "when there are any); FILE - or none reads standard input",
                              RunCheck});
const TRegisterCommand
    Template({"lng-template", "[-o OUT]",
              "writes a complete translation file of the built-in English "
              "texts (UTF-16 with the mark), the starting point for a translator",
              RunTemplate});
const TRegisterCommand Convert({"lng-convert", "FILE [-o OUT]",
                                "rewrites a translation file of any encoding as UTF-16 with the "
                                "mark, the way the program's own translation files are written",
                                RunConvert});

} // namespace
} // namespace cli
