#pragma once

#include <string>
#include <string_view>

#include "server/src/accounts/session_cache.h"
#include "server/src/core/clock.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/envelope/replay_guard.h"
#include "server/src/http/endpoint_registry.h"
#include "server/src/storage/database.h"

namespace QuizServer {

struct HttpReply {
    int status = 200;
    std::string body;
};

// Turns one POST body into one reply: opens the envelope, checks the timestamp window,
// refuses replays, resolves the session token, runs the endpoint and seals its reply.
// Every refusal of the envelope, the window or the token is code 400 with a message that
// says what was wrong; an unknown path is HTTP 404; a failing handler HTTP 500.
class RequestDispatcher {
public:
    static constexpr std::int64_t kTimestampWindowSeconds = 300;

    RequestDispatcher(const EnvelopeCodec& codec, const EndpointRegistry& endpoints, const ServerClock& clock,
                      Database& database, bool logRequests);

    HttpReply Handle(std::string_view path, std::string_view body);

private:
    std::optional<PlayerId> ResolveToken(const std::string& token, std::int64_t now);
    HttpReply Refuse(std::string_view path, int code, const std::string& message) const;

    const EnvelopeCodec& m_codec;
    const EndpointRegistry& m_endpoints;
    const ServerClock& m_clock;
    Database& m_database;
    ReplayGuard m_replays{kTimestampWindowSeconds};
    SessionCache m_sessions;
    bool m_logRequests;
};

}  // namespace QuizServer
