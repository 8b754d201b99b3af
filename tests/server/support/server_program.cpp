/*
 * Runs the built quiz-server as a child process so that tests can read its output, signal it and
 * check its exit status. The constructor forks and connects the child's standard output to a pipe,
 * which ReadLine and ReadPort consume in order. Wait collects the exit status; without it, the
 * destructor kills and reaps the child.
 */
#include "tests/server/support/server_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace QuizServerTest {

const std::string& QuizServerProgramPath() {
    static const std::string path = std::string(MQ_BINARY_DIR) + "/app/quiz-server";
    return path;
}

std::string WriteSettingsFile(const std::filesystem::path& dir, const QuizServer::Settings& s) {
    const auto file = dir / "settings.json";
    // The temporary stream closes at the end of this statement, so the JSON is fully written
    // before the path is returned.
    std::ofstream(file) << nlohmann::json{
        {"server_base_url", s.server_base_url},
        {"envelope_signing_salt", s.envelope_signing_salt},
        {"payload_key", s.payload_key},
        {"form_signing_salt",
         s.form_signing_salt}}.dump(2);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file.string();
}

ServerProgram::ServerProgram(std::vector<std::string> args, const std::filesystem::path& errFile) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const std::string& program = QuizServerProgramPath();
    m_pid = fork();
    if (m_pid == 0) {
        // After dup2 the pipe lives on as standard output, so both original descriptors can be
        // closed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (!errFile.empty()) {
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, STDERR_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent, and Wait then returns 127.
        _exit(127);
    }
    // While the parent held a write end, ReadLine would never see end of file after the child
    // exits.
    close(out[1]);
    m_out = out[0];
}

ServerProgram::~ServerProgram() {
    // A reaped pid may be reused by the system, so it must not be signalled again.
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    close(m_out);
}

// Reads byte by byte so that nothing after the newline is lost to the next call. End of file gives
// the same empty string as a blank line.
std::string ServerProgram::ReadLine() {
    std::string line;
    char c;
    while (read(m_out, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

int ServerProgram::ReadPort() {
    const std::string line = ReadLine();
    if (line.rfind("listening on http://", 0) != 0) {
        return 0;
    }
    const auto slash = line.find('/', std::string("listening on http://").size());
    const auto colon = line.rfind(':', slash);
    return std::stoi(line.substr(colon + 1, slash - colon - 1));
}

void ServerProgram::Signal(int sig) {
    kill(m_pid, sig);
}

int ServerProgram::Wait() {
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_reaped = true;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace QuizServerTest
