#include "app/shell/EmbeddedServer.hpp"

#include "app/shell/ClientSettings.hpp"
#include "engine/core/Log.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/http/server.h"
#include "server/src/services.h"

namespace MovieQuiz {
namespace {

// Enough for the game's calls, picture downloads and the clip player at once.
constexpr std::size_t kEmbeddedWorkers = 16;

}  // namespace

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() {
    Stop();
}

int EmbeddedServer::Start(const QuizServer::Settings& settings, const std::filesystem::path& serverDataDir) {
    m_settings = settings;
    m_dataDir = serverDataDir;
    m_port = 0;
    Restart();
    return m_port;
}

void EmbeddedServer::Restart() {
    QuizServer::ServerOptions options;
    options.settings = m_settings;
    // The server reads only the stage of the URL; the client's URL names the port it gets.
    options.settings.server_base_url = std::string("http://127.0.0.1") + kEmbeddedStage;
    options.host = "127.0.0.1";
    options.port = m_port;
    options.dataDir = m_dataDir;
    options.clock = m_clock;
    // One player: a few keep-alive connections at a time, not the shared server's crowd.
    options.workerThreads = kEmbeddedWorkers;
    m_server = std::make_unique<QuizServer::Server>();
    m_port = m_server->Start(options);
    Engine::Log::Info("game server: " + m_server->BaseUrl() + " (data in " + m_dataDir.string() + ")");
}

void EmbeddedServer::Stop() {
    if (m_server) {
        m_server->Stop();
        m_server.reset();
        Engine::Log::Info("game server stopped");
    }
}

}  // namespace MovieQuiz

namespace MovieQuiz {

std::optional<QuizServer::Balances> EmbeddedServer::LedgerBalances(const std::string& deviceId) const {
    if (!m_server) {
        return std::nullopt;
    }
    using namespace QuizServer;
    return m_server->GetServices().database.Read([&](Transaction& tx) -> std::optional<Balances> {
        const std::optional<PlayerRecord> player = AccountStore::FindByDevice(tx, deviceId);
        if (!player) {
            return std::nullopt;
        }
        const Balances balances = Ledger::Read(tx, player->id);
        if (Ledger::LedgerSum(tx, player->id, Currency::Cash) != balances.cash ||
            Ledger::LedgerSum(tx, player->id, Currency::Coin) != balances.coin) {
            throw std::runtime_error("the server's balances differ from the sum of its ledger rows");
        }
        return balances;
    });
}

}  // namespace MovieQuiz
