#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/src/http/request_dispatcher.h"

namespace Fuzz {

// The game server's request path without its HTTP layer, as the server assembles it: every
// endpoint family over a real SQLite database in a fresh temporary folder, on a manual
// clock. It signs and encrypts payloads the way a client does, so that fuzzed payloads get
// past the envelope to the endpoints, and keeps one logged-in player whose token a payload
// can name.
class SignedServer {
public:
    SignedServer();
    ~SignedServer();
    SignedServer(const SignedServer&) = delete;
    SignedServer& operator=(const SignedServer&) = delete;

    // The endpoint paths, sorted.
    const std::vector<std::string>& Paths() const { return m_paths; }
    // Signs and encrypts `payloadText` exactly as given, with the current time, and hands
    // it to the request path.
    QuizServer::HttpReply Send(std::string_view path, std::string_view payloadText);
    // The session token of the player, renewed by Login().
    const std::string& Token() const { return m_token; }
    void Login();
    QuizServer::PlayerId Player() const { return m_player; }
    // True when the player's balances equal the sums of their ledger entries.
    bool BooksBalanced();
    // Moves the clock on, so that time-based rules and the replay window move too.
    void Advance(std::int64_t seconds);
    const QuizServer::EnvelopeCodec& Codec() const;

private:
    struct Parts;
    std::filesystem::path m_folder;
    std::unique_ptr<Parts> m_parts;
    std::vector<std::string> m_paths;
    std::string m_token;
    QuizServer::PlayerId m_player = 0;
};

}  // namespace Fuzz
