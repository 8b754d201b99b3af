#include "app/shell/EmbeddedServer.hpp"

#include "app/shell/ClientSettings.hpp"
#include "engine/core/Log.hpp"
#include "server/src/http/server.h"

namespace MovieQuiz {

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
