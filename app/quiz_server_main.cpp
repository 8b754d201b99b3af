// quiz-server: the local reference game server as a program of its own.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "server/src/core/log.h"
#include "server/src/core/settings.h"
#include "server/src/http/server.h"
#include "server/src/storage/private_files.h"

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kHelp = R"(Usage: quiz-server --config FILE --listen HOST:PORT --data-dir DIR [options]

Serves the game's endpoints (signed and encrypted JSON envelopes, POST) under the path of
server_base_url, and static files (legal pages, clips, avatars) under <path>/static/.

Required:
  --config FILE        settings file (JSON): server_base_url, envelope_signing_salt,
                       payload_key, form_signing_salt, ... (see docs/settings.md);
                       the same file the game client reads
  --listen HOST:PORT   address to listen on; port 0 picks a free port
  --data-dir DIR       directory of the database (created when missing)

Options:
  --tls-cert FILE      serve https with this PEM certificate ...
  --tls-key FILE       ... and this PEM private key (both or neither)
  --time-zone ZONE     time zone of day boundaries (default Asia/Shanghai)
  --resources DIR      question bank, tables and static files (default: the built-in
                       server/data folder)
  --log-requests       one log line per request (path, code, player id, duration)
  --help               this text

On start it prints one line "listening on http://HOST:PORT/STAGE" (https with TLS) and
serves until SIGINT or SIGTERM; it then finishes the requests in flight and exits 0.
Exit codes: 0 stopped normally, 1 could not start, 2 bad command line or settings.
)";

int UsageError(const std::string& message) {
    std::cerr << "quiz-server: " << message << "\n(see quiz-server --help)\n";
    return kExitUsage;
}

bool ParseListen(std::string_view text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    host = std::string(text.substr(0, colon));
    const std::string portText(text.substr(colon + 1));
    if (portText.empty() || portText.size() > 5 ||
        portText.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    port = std::stoi(portText);
    return port <= 65535;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> configFile, listen, dataDir, tlsCert, tlsKey, timeZone, resources;
    bool logRequests = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::optional<std::string>& target) {
            if (i + 1 >= argc) {
                return false;
            }
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--config") {
            ok = value(configFile);
        } else if (arg == "--listen") {
            ok = value(listen);
        } else if (arg == "--data-dir") {
            ok = value(dataDir);
        } else if (arg == "--tls-cert") {
            ok = value(tlsCert);
        } else if (arg == "--tls-key") {
            ok = value(tlsKey);
        } else if (arg == "--time-zone") {
            ok = value(timeZone);
        } else if (arg == "--resources") {
            ok = value(resources);
        } else if (arg == "--log-requests") {
            logRequests = true;
        } else {
            return UsageError("unknown option " + std::string(arg));
        }
        if (!ok) {
            return UsageError(std::string(arg) + " needs a value");
        }
    }
    if (!configFile || !listen || !dataDir) {
        return UsageError("--config, --listen and --data-dir are required");
    }
    if (tlsCert.has_value() != tlsKey.has_value()) {
        return UsageError("--tls-cert and --tls-key go together");
    }

    QuizServer::ServerOptions options;
    if (!ParseListen(*listen, options.host, options.port)) {
        return UsageError("--listen needs HOST:PORT, e.g. 127.0.0.1:8787");
    }
    if (const auto warning = QuizServer::OpenToOthers(*configFile, "the settings file")) {
        std::cerr << "quiz-server: warning: " << *warning << "\n";
    }
    try {
        options.settings = QuizServer::LoadSettings(*configFile);
    } catch (const QuizServer::SettingsError& e) {
        std::cerr << "quiz-server: " << e.what() << "\n";
        return kExitUsage;
    }
    options.dataDir = *dataDir;
    if (tlsCert) {
        options.tls = QuizServer::TlsFiles{*tlsCert, *tlsKey};
    }
    if (timeZone) {
        options.timeZone = *timeZone;
    }
    if (resources) {
        options.resourceDir = *resources;
    }
    options.logRequests = logRequests;

    // The workers must not take the stop signals: block them here, before any thread
    // starts, and wait for them on this thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QuizServer::Server server;
    try {
        server.Start(options);
    } catch (const std::exception& e) {
        std::cerr << "quiz-server: cannot start: " << e.what() << "\n";
        return 1;
    }
    std::cout << "listening on " << server.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    QuizServer::LogInfo(received == SIGINT ? "SIGINT: stopping" : "SIGTERM: stopping");
    server.Stop();
    return 0;
}
