#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "server/src/core/settings.h"

namespace QuizServerTest {

// The built quiz-server program.
const std::string& QuizServerProgramPath();

// Writes the settings the program reads (--config) into dir; returns the file.
std::string WriteSettingsFile(const std::filesystem::path& dir, const QuizServer::Settings& settings);

// quiz-server as a child process with its standard output on a pipe (and, when `errFile`
// is given, its standard error in that file). Killed when the object goes.
class ServerProgram {
public:
    explicit ServerProgram(std::vector<std::string> args, const std::filesystem::path& errFile = {});
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    std::string ReadLine();
    // Reads the "listening on http://HOST:PORT/STAGE" line; 0 when it did not come.
    int ReadPort();
    void Signal(int sig);
    int Wait();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
};

}  // namespace QuizServerTest
