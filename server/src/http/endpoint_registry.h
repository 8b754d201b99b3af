#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/src/ledger/ledger.h"

namespace QuizServer {

// Who may call an endpoint.
enum class Access {
    Session,  // needs a valid session token in the payload (every game endpoint)
    Public,   // no token (login)
    // No token and no timestamp window: the clock endpoint, which a client calls before it
    // knows the server's time. The signature is still checked.
    ClockSync,
};

// What a request to an endpoint can do. Every envelope is refused as a replay while the
// server runs; those of endpoints that change state are also recorded in the database, so
// that a restart does not make them acceptable again. A repeat of a read changes nothing,
// so reads are spared that write (a commit per request).
enum class Effect {
    Changes,
    ReadsOnly,  // the handler only reads (Database::Read), never writes
};

struct RequestContext {
    std::string_view path;                  // endpoint path, e.g. "/api/quiz/result"
    const nlohmann::ordered_json& payload;  // decrypted payload ("version", "token" included)
    std::optional<PlayerId> player;         // set for Access::Session endpoints
    std::int64_t now;                       // server clock at the start of the request

    // The session's player; only valid for Access::Session endpoints.
    PlayerId Player() const { return player.value(); }
};

struct Reply {
    int code = 0;
    std::string message = "ok";
    std::optional<nlohmann::ordered_json> data;  // absent: the reply carries no "data"

    static Reply Ok() { return {}; }
    static Reply Ok(nlohmann::ordered_json data) { return {0, "ok", std::move(data)}; }
    static Reply Refuse(int code, std::string message) { return {code, std::move(message), std::nullopt}; }
};

// A handler may also throw ApiError(code, message) to refuse; any other exception is an
// internal error (logged, HTTP 500).
using Handler = std::function<Reply(const RequestContext&)>;

struct Endpoint {
    std::string path;
    Access access;
    Handler handler;
    Effect effect = Effect::Changes;
};

// Endpoints by path below the stage. Filled while the server is assembled, read-only
// while it serves.
class EndpointRegistry {
public:
    // Throws std::invalid_argument for a path that does not start with "/" or is taken.
    void Add(std::string path, Access access, Handler handler, Effect effect = Effect::Changes);
    const Endpoint* Find(std::string_view path) const;
    std::vector<std::string> Paths() const;

private:
    std::unordered_map<std::string, Endpoint> m_endpoints;
};

}  // namespace QuizServer
