#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "server/src/accounts/session_cache.h"
#include "server/src/core/clock.h"
#include "server/src/core/log_limiter.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/envelope/replay_guard.h"
#include "server/src/http/endpoint_registry.h"
#include "server/src/http/peer_failure_budget.h"
#include "server/src/storage/database.h"

namespace QuizServer {

struct HttpReply {
    int status = 200;
    std::string body;
};

// Turns one POST body into one reply: opens the envelope, checks the timestamp window,
// refuses replays, resolves the session token, runs the endpoint and seals its reply.
// Every failure of the envelope itself (JSON, Base64, length, padding, signature, window,
// replay) gets the same answer, code 400 kEnvelopeRefused, so that the answers cannot be
// used to learn a payload; what was wrong goes to the log only (rate-limited). A peer
// whose envelopes keep failing is refused at once for the rest of the window. Token
// refusals are code 400 naming the token; an unknown path is HTTP 404; a failing handler
// HTTP 500; a database that cannot be reached HTTP 503 (nothing of the request kept).
class RequestDispatcher {
public:
    static constexpr std::int64_t kTimestampWindowSeconds = 300;

    static constexpr std::string_view kEnvelopeRefused = "request refused";
    static constexpr std::string_view kTooManyRefused = "too many refused requests, try again later";

    RequestDispatcher(const EnvelopeCodec& codec, const EndpointRegistry& endpoints, const ServerClock& clock,
                      Database& database, bool logRequests, FailureBudgetOptions failureBudget = {});

    // `peer` is the client's address (for its failure budget).
    HttpReply Handle(std::string_view path, std::string_view body, const std::string& peer = {});

private:
    // Records the envelope as seen in the database (which outlives a restart, unlike
    // m_replays); false when it was recorded before. Prunes old entries now and then.
    bool RecordSeen(const OpenedRequest& request, std::int64_t now);
    HttpReply HandleRequest(std::string_view path, std::string_view body, const std::string& peer);
    std::optional<PlayerId> ResolveToken(const std::string& token, std::int64_t now);
    HttpReply Refuse(std::string_view path, int code, const std::string& message);
    HttpReply RefuseEnvelope(std::string_view path, const std::string& peer, std::int64_t now,
                             const std::string& why);

    const EnvelopeCodec& m_codec;
    const EndpointRegistry& m_endpoints;
    const ServerClock& m_clock;
    Database& m_database;
    ReplayGuard m_replays{kTimestampWindowSeconds};
    SessionCache m_sessions;
    PeerFailureBudget m_failures;
    static constexpr std::int64_t kPruneEverySeconds = 60;
    std::atomic<std::int64_t> m_prunedUpTo{0};
    LogLimiter m_refusalLog{"refusal", 20, std::chrono::seconds(10)};
    LogLimiter m_unavailableLog{"database unavailable", 20, std::chrono::seconds(10)};
    bool m_logRequests;
};

}  // namespace QuizServer
