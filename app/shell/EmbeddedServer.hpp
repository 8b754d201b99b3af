#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/ShiftedClock.hpp"
#include "server/src/core/settings.h"
#include "server/src/ledger/ledger.h"

namespace QuizServer {
class Server;
}

namespace MovieQuiz {

// The local game server the game plays against when no real one is named: on a free
// loopback port, its database under the data folder, with the client's secrets.
class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer();  // stops
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Starts the server and returns its port. Throws QuizServer::ServerStartError.
    int Start(const QuizServer::Settings& settings, const std::filesystem::path& serverDataDir);
    // Finishes the requests in flight and ends the server's threads.
    void Stop();
    // The balances of the player of this device as the server's ledger has them: nullopt
    // when the server is not running or has no such player. Throws std::runtime_error
    // when the balances and the sum of their ledger rows differ (the books are broken).
    std::optional<QuizServer::Balances> LedgerBalances(const std::string& deviceId) const;
    // Starts it again after Stop, on the port it had. Throws QuizServer::ServerStartError.
    void Restart();
    // The clock its day rules follow (the system's unless moved on).
    ShiftedClock& Clock() { return *m_clock; }

private:
    std::unique_ptr<QuizServer::Server> m_server;
    std::shared_ptr<ShiftedClock> m_clock = std::make_shared<ShiftedClock>();
    QuizServer::Settings m_settings;
    std::filesystem::path m_dataDir;
    int m_port = 0;
};

}  // namespace MovieQuiz
