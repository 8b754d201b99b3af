#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "game/Movie/Server/ServerSettings.hpp"
#include "server/src/core/clock.h"
#include "server/src/core/log.h"
#include "server/src/http/server.h"

namespace GameServerTesting {

// The local game server on a free loopback port with fresh secrets, its database in
// `dataDir`, and the game's settings that reach it.
class LocalGameServer {
public:
    // `clock`: none for the system clock.
    void Start(const std::filesystem::path& dataDir, std::shared_ptr<const QuizServer::ServerClock> clock) {
        QuizServer::SetLogLevel(QuizServer::LogLevel::Error);               // refusals are expected
        m_options.settings.server_base_url = "http://127.0.0.1:8787/prod";  // the port is the one bound
        m_options.settings.envelope_signing_salt = RandomSecret();
        m_options.settings.payload_key = RandomSecret();
        m_options.settings.form_signing_salt = RandomSecret();
        m_options.dataDir = dataDir;
        m_options.clock = std::move(clock);
        m_options.workerThreads = 8;
        m_server.Start(m_options);
    }

    Movie::Server::ServerSettings ClientSettings() const {
        Movie::Server::ServerSettings client;
        client.server_base_url = m_server.BaseUrl();
        client.envelope_signing_salt = m_options.settings.envelope_signing_salt;
        client.payload_key = m_options.settings.payload_key;
        client.form_signing_salt = m_options.settings.form_signing_salt;
        return client;
    }
    const QuizServer::Settings& Settings() const { return m_options.settings; }
    QuizServer::Server& Server() { return m_server; }

private:
    static std::string RandomSecret() {
        return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));  // 32 ASCII characters
    }

    QuizServer::ServerOptions m_options;
    QuizServer::Server m_server;
};

}  // namespace GameServerTesting
