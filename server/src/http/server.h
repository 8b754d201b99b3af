#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/src/core/clock.h"
#include "server/src/core/settings.h"
#include "server/src/http/peer_failure_budget.h"

namespace QuizServer {

struct Services;

struct TlsFiles {
    std::filesystem::path certificate;  // PEM
    std::filesystem::path privateKey;   // PEM
};

struct ServerOptions {
    Settings settings;  // salts, key and the stage (path of server_base_url)
    std::string host = "127.0.0.1";
    int port = 0;                   // 0: any free port
    std::filesystem::path dataDir;  // holds the SQLite database; created when missing
    // "postgresql://..." to keep the data in a PostgreSQL database shared with other
    // server processes; empty: the SQLite file in dataDir. Holds a password: never logged.
    std::string databaseUrl;
    std::optional<TlsFiles> tls;               // serve https
    std::string timeZone = "Asia/Shanghai";    // day boundaries of daily rules
    std::shared_ptr<const ServerClock> clock;  // null: the system clock
    std::filesystem::path resourceDir;         // empty: the built-in server/data folder
    std::size_t workerThreads = 0;             // 0: default (enough for 64 keep-alive connections)
    std::size_t maxBodyBytes = 64 * 1024;
    bool logRequests = false;                    // one info line per request (never payloads)
    FailureBudgetOptions envelopeFailureBudget;  // refused envelopes allowed per peer
};

class ServerStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The local reference game server: the endpoints of every family under
// <stage>/<path> (POST, enveloped), static files under <stage>/static/, on cpp-httplib.
// Start returns once the port is bound and the server accepts requests; Stop finishes
// the requests in flight and returns when the worker threads have ended.
class Server {
public:
    Server();
    ~Server();  // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Returns the bound port. Throws ServerStartError (settings, database, data files,
    // TLS files, port) with a message that says what failed.
    int Start(ServerOptions options);
    void Stop();
    bool Running() const;

    int Port() const;
    // "http://HOST:PORT/STAGE" (https with TLS).
    std::string BaseUrl() const;
    // The running server's services (database, clock, ...), for tools and tests.
    Services& GetServices();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace QuizServer
