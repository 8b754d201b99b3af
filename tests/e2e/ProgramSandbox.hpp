#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace E2E {

// What a finished run of the program left: its exit code (-1 when it did not exit by
// itself) and its console output.
struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string All() const { return out + err; }
};

// A program started in the background, stopped (SIGKILL) if still running when dropped.
class RunningProgram {
public:
    RunningProgram(pid_t pid, std::filesystem::path outFile, std::filesystem::path errFile);
    RunningProgram(RunningProgram&& other) noexcept;
    RunningProgram& operator=(RunningProgram&&) = delete;
    ~RunningProgram();

    bool Running();
    void Signal(int signal) const;
    // Waits for the exit; after `timeoutSeconds` the program is killed and the run fails.
    ProgramResult Wait(double timeoutSeconds = 120);
    // The console output so far.
    std::string OutputSoFar() const;

private:
    pid_t m_pid;
    std::filesystem::path m_outFile;
    std::filesystem::path m_errFile;
    int m_status = 0;
    bool m_exited = false;
};

// A home of its own for whole-program runs: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME in a
// temporary folder (removed at the end), no display, so that runs are headless and never
// touch the real user's files.
class ProgramSandbox {
public:
    ProgramSandbox();
    ~ProgramSandbox();
    ProgramSandbox(const ProgramSandbox&) = delete;
    ProgramSandbox& operator=(const ProgramSandbox&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path ClientSettingsFile() const {
        return m_root / "config" / "movie-quiz" / "client.json";
    }
    std::filesystem::path DataDir() const { return m_root / "data" / "movie-quiz"; }

    struct Options {
        std::vector<std::string> environment;  // "NAME=value" besides the sandbox's own
        std::vector<std::string> launcher;     // a program that runs movie-quiz (xvfb-run ...)
    };
    // movie-quiz with these arguments, run to its end.
    ProgramResult Run(const std::vector<std::string>& args, double timeoutSeconds = 120,
                      const Options& options = {});
    RunningProgram Start(const std::vector<std::string>& args, const Options& options = {});

private:
    std::filesystem::path m_root;
    int m_runs = 0;
};

// The test scene's asset folder (its StartScene has a toggle at TestRoot/Toggle).
std::string FixtureAssets();

}  // namespace E2E
