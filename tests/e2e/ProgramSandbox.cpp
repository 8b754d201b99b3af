/*
 * Starts movie-quiz with posix_spawn inside a temporary folder and collects its exit code and
 * output. ProgramSandbox owns the folder and builds the arguments and environment; Start hands the
 * process id and the two output files to a RunningProgram, which polls, kills and reaps the child.
 * Run is Start followed by Wait. The output is read from files in the sandbox folder, so the
 * sandbox has to outlive the programs it started.
 */
#include "tests/e2e/ProgramSandbox.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef MQ_MOVIE_QUIZ_PROGRAM
#error "test_e2e needs MQ_MOVIE_QUIZ_PROGRAM (the path of the built movie-quiz)"
#endif

namespace E2E {
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string FixtureAssets() {
    return std::string(MQ_SOURCE_DIR) + "/tests/fixtures/app";
}

RunningProgram::RunningProgram(pid_t pid, std::filesystem::path outFile, std::filesystem::path errFile)
    : m_pid(pid), m_outFile(std::move(outFile)), m_errFile(std::move(errFile)) {}

// Leaves -1 as the process id in the moved-from object, so its destructor neither kills nor waits
// for the child that now belongs to this one.
RunningProgram::RunningProgram(RunningProgram&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)),
      m_outFile(std::move(other.m_outFile)),
      m_errFile(std::move(other.m_errFile)),
      m_status(other.m_status),
      m_exited(other.m_exited) {}

RunningProgram::~RunningProgram() {
    // Running() also reaps a child that has already ended; one that is still alive is killed and
    // then waited for, so no zombie is left.
    if (m_pid > 0 && Running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
    }
}

// Asks without blocking. A child can be reaped only once, so the result is kept in m_exited and
// m_status, and later calls do not ask for that process id again.
bool RunningProgram::Running() {
    if (m_exited || m_pid <= 0) {
        return false;
    }
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_exited = true;
    }
    return !m_exited;
}

void RunningProgram::Signal(int signal) const {
    ::kill(m_pid, signal);
}

// All of stdout comes first and then all of stderr, not the order in which the lines were written.
std::string RunningProgram::OutputSoFar() const {
    return ReadFile(m_outFile) + ReadFile(m_errFile);
}

// Polls every 20 ms until the exit or the deadline. After a timeout or a death by signal the test
// is marked as failed, exitCode stays -1, and the output written until then is still returned.
ProgramResult RunningProgram::Wait(double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ProgramResult result;
    // Asks again because the loop may have ended at the deadline just as the program exited; that
    // still counts as a normal end.
    if (Running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_exited = true;
        ADD_FAILURE() << "movie-quiz did not end within " << timeoutSeconds << " s";
    } else if (WIFEXITED(m_status)) {
        result.exitCode = WEXITSTATUS(m_status);
    } else if (WIFSIGNALED(m_status)) {
        ADD_FAILURE() << "movie-quiz died of signal " << WTERMSIG(m_status);
    }
    result.out = ReadFile(m_outFile);
    result.err = ReadFile(m_errFile);
    return result;
}

ProgramSandbox::ProgramSandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-program-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern then holds
    // the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    m_root = pattern;
    std::filesystem::create_directories(m_root / "home");
}

ProgramSandbox::~ProgramSandbox() {
    // With an error code remove_all reports failures there instead of throwing, which would end
    // the test program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

RunningProgram ProgramSandbox::Start(const std::vector<std::string>& args, const Options& options) {
    // Numbers the output files, so a second run in the same sandbox writes stdout-2.txt and keeps
    // stdout-1.txt.
    const std::string run = std::to_string(++m_runs);
    const std::filesystem::path outFile = m_root / ("stdout-" + run + ".txt");
    const std::filesystem::path errFile = m_root / ("stderr-" + run + ".txt");

    // The environment is built from nothing, not copied from the test process. This is why DISPLAY
    // and WAYLAND_DISPLAY are unset unless a test adds them.
    std::vector<std::string> env = {
        "PATH=/usr/bin:/bin",
        "HOME=" + (m_root / "home").string(),
        "XDG_CONFIG_HOME=" + (m_root / "config").string(),
        "XDG_DATA_HOME=" + (m_root / "data").string(),
    };
    env.insert(env.end(), options.environment.begin(), options.environment.end());
    // The sanitizers' settings of the test run reach the program, unless the test sets them.
    for (const std::string passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        const char* value = std::getenv(passed.c_str());
        // The "=" makes the whole name match, not just its beginning.
        const bool setByTest = std::any_of(options.environment.begin(), options.environment.end(),
                                           [&](const std::string& e) { return e.starts_with(passed + "="); });
        if (value != nullptr && !setByTest) {
            env.push_back(passed + "=" + value);
        }
    }
    // With a launcher, argv[0] is the launcher and movie-quiz becomes its argument; without one,
    // movie-quiz itself comes first.
    std::vector<std::string> argvText = options.launcher;
    argvText.push_back(MQ_MOVIE_QUIZ_PROGRAM);
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv and envp only point into the strings of argvText and env, so those vectors must not
    // change or go away before the spawn.
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Makes the sandbox folder the working directory, so files the program writes by relative path
    // land there.
    posix_spawn_file_actions_addchdir_np(&files, m_root.c_str());
    pid_t pid = -1;
    // Returns the error number directly. argv[0] is taken as a path, with no search through PATH.
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        throw std::runtime_error("cannot start " + argvText.front());
    }
    return RunningProgram(pid, outFile, errFile);
}

ProgramResult ProgramSandbox::Run(const std::vector<std::string>& args, double timeoutSeconds,
                                  const Options& options) {
    return Start(args, options).Wait(timeoutSeconds);
}

}  // namespace E2E
