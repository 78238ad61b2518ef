// Runs qm72tr-cli (QM72TR_CLI, the test target's definition) with a shell command line and
// keeps its exit status, standard output and standard error apart.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

struct TRun {
    int Exit;
    std::string Out;
    std::string Err;
};

// `shell` goes before the program (limits, traps, a reader started in the background),
// `after` after it (the exit status is the program's).
inline TRun RunCli(const std::string& args, const std::string& shell = "",
                   const std::string& after = "") {
    namespace fs = std::filesystem;
    static int n = 0;
    const std::string errFile =
        (fs::temp_directory_path() /
         ("qm72tr-cli-err-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
            .string();
    const std::string cmd = shell + std::string(QM72TR_CLI) + " " + args + " 2>" + errFile +
                            (after.empty() ? "" : "; s=$?; " + after + "; exit $s");
    TRun run{};
    FILE* p = ::popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t got;
    while (p && (got = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        run.Out.append(buf.data(), got);
    const int status = p ? ::pclose(p) : -1;
    run.Exit = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FILE* e = std::fopen(errFile.c_str(), "r");
    while (e && (got = std::fread(buf.data(), 1, buf.size(), e)) > 0)
        run.Err.append(buf.data(), got);
    if (e)
        std::fclose(e);
    fs::remove(errFile);
    return run;
}
