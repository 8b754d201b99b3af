// quiz-server: the local reference game server as a program of its own.

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/QuizServerCommandLine.hpp"
#include "server/src/core/log.h"
#include "server/src/core/settings.h"
#include "server/src/http/server.h"
#include "server/src/storage/private_files.h"

namespace {

// Shared by a bad command line and settings that cannot be loaded; a failed start returns 1
// instead.
constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    Cli::QuizServerCommandLine c;
    try {
        c = Cli::ParseQuizServerCommandLine(args);
    } catch (const Cli::UsageError& e) {
        std::cerr << "quiz-server: " << e.what() << "\n(see quiz-server --help)\n";
        return kExitUsage;
    }
    if (c.help) {
        std::cout << Cli::QuizServerHelpText();
        return 0;
    }

    QuizServer::ServerOptions options;
    options.host = c.host;
    options.port = c.port;
    // Only a warning: the start goes on. It comes before loading, so it is printed even when the
    // settings are then refused.
    if (const auto warning = QuizServer::OpenToOthers(c.configFile, "the settings file")) {
        std::cerr << "quiz-server: warning: " << *warning << "\n";
    }
    try {
        options.settings = QuizServer::LoadSettings(c.configFile);
    } catch (const QuizServer::SettingsError& e) {
        std::cerr << "quiz-server: " << e.what() << "\n";
        return kExitUsage;
    }
    options.dataDir = c.dataDir;
    options.databaseUrl = c.database.value_or("");
    if (c.tlsCert) {
        // The key is read without a test because the parser refuses a certificate without one.
        options.tls = QuizServer::TlsFiles{*c.tlsCert, *c.tlsKey};
    }
    // Assigned only when given, so that otherwise the default in ServerOptions stands.
    if (c.timeZone) {
        options.timeZone = *c.timeZone;
    }
    if (c.resources) {
        options.resourceDir = *c.resources;
    }
    options.logRequests = c.logRequests;
    options.workerThreads = c.workers;

    // The workers must not take the stop signals: block them here, before any thread
    // starts, and wait for them on this thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed would otherwise raise SIGPIPE, which ends the
    // process by default; ignored, it becomes an ordinary write error.
    std::signal(SIGPIPE, SIG_IGN);

    QuizServer::Server server;
    try {
        server.Start(options);
    } catch (const std::exception& e) {
        std::cerr << "quiz-server: cannot start: " << e.what() << "\n";
        return 1;
    }
    // Printed only after Start has returned, and flushed by std::endl, so a program reading the
    // output through a pipe gets the line at once.
    std::cout << "listening on " << server.BaseUrl() << std::endl;

    int received = 0;
    // A stop signal that arrived during Start is still pending because it was blocked, so sigwait
    // returns for it immediately.
    sigwait(&stopSignals, &received);
    QuizServer::LogInfo(received == SIGINT ? "SIGINT: stopping" : "SIGTERM: stopping");
    server.Stop();
    return 0;
}
