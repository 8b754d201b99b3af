/*
 * Takes a request body through a chain of checks to a sealed reply. Handle wraps HandleRequest,
 * which finds the endpoint, asks the peer's failure budget, opens the envelope, checks its time
 * and replay key, resolves the session token where one is needed and runs the handler. Refusals
 * travel as sealed replies under HTTP status 200, while an unknown endpoint, a failed handler and
 * an unavailable database get plain JSON with 404, 500 and 503. A refused envelope counts against
 * the peer's budget; a bad token does not.
 */
#include "server/src/http/request_dispatcher.h"

#include <chrono>

#include "server/src/accounts/sessions.h"
#include "server/src/core/api_error.h"
#include "server/src/core/log.h"
#include "server/src/envelope/seen_envelopes.h"

namespace QuizServer {

RequestDispatcher::RequestDispatcher(const EnvelopeCodec& codec, const EndpointRegistry& endpoints,
                                     const ServerClock& clock, Database& database, bool logRequests,
                                     FailureBudgetOptions failureBudget)
    : m_codec(codec),
      m_endpoints(endpoints),
      m_clock(clock),
      m_database(database),
      m_failures(failureBudget),
      m_logRequests(logRequests) {}

HttpReply RequestDispatcher::Refuse(std::string_view path, int code, const std::string& message) {
    m_refusalLog.Warning("refused " + EscapeForLog(path) + ": " + message);
    return {200, m_codec.SealReply(code, message, std::nullopt)};
}

// The reason goes only to the log. The client gets the same code and text whichever check failed.
HttpReply RequestDispatcher::RefuseEnvelope(std::string_view path, const std::string& peer, std::int64_t now,
                                            const std::string& why) {
    m_failures.RecordFailure(peer, now);
    m_refusalLog.Warning("refused " + EscapeForLog(path) + " from " + EscapeForLog(peer) + ": " + why);
    return {200, m_codec.SealReply(kCodeForbidden, kEnvelopeRefused, std::nullopt)};
}

std::optional<PlayerId> RequestDispatcher::ResolveToken(const std::string& token, std::int64_t now) {
    // Turned away before a digest or a database read is spent on it.
    if (token.empty() || token.size() > 128) {
        return std::nullopt;
    }
    const std::string digest = Sessions::TokenDigest(token);
    if (m_database.Shared()) {
        // Another process may rotate or revoke the token at any time and this process
        // would not hear of it: the database is asked every time (one indexed read).
        return m_database.ReadStatement([&](Transaction& tx) { return Sessions::Resolve(tx, digest); });
    }
    // The epoch is read before the database: a session change committed after this
    // point bumps it, so what is read below can only be remembered as already stale.
    const std::uint64_t epoch = Sessions::Epoch();
    if (const auto cached = m_sessions.Find(digest, epoch, now)) {
        return cached;
    }
    const auto player =
        m_database.ReadStatement([&](Transaction& tx) { return Sessions::Resolve(tx, digest); });
    // Only sessions that were found are remembered; an unknown token is looked up again each time,
    // so a miss cannot outlive the moment it was read.
    if (player) {
        m_sessions.Remember(digest, *player, epoch, now);
    }
    return player;
}

// Returns false when the replay key is already in the database. Now and then it first drops
// records too old to matter, as their timestamps would be refused before this point.
bool RequestDispatcher::RecordSeen(const OpenedRequest& request, std::int64_t now) {
    const std::int64_t oldest = now - kTimestampWindowSeconds;
    std::int64_t pruned = m_prunedUpTo.load();
    // Of several threads that find pruning due, the exchange lets one through; the others see that
    // the mark has moved and go on to their insert.
    const bool prune =
        oldest - pruned >= kPruneEverySeconds && m_prunedUpTo.compare_exchange_strong(pruned, oldest);
    if (prune) {
        m_database.WriteStatement([&](Transaction& tx) { SeenEnvelopes::PruneBefore(tx, oldest); });
    }
    // One unique insert: atomic on its own, also between processes sharing the database.
    return m_database.WriteStatement(
        [&](Transaction& tx) { return SeenEnvelopes::Record(tx, request.replayKey, request.t); });
}

// The database can fail in the replay record, the token lookup or the handler, so the 503 is made
// once, around them all. Other exceptions pass to the caller.
HttpReply RequestDispatcher::Handle(std::string_view path, std::string_view body, const std::string& peer) {
    try {
        return HandleRequest(path, body, peer);
    } catch (const StorageUnavailable& e) {
        m_unavailableLog.Warning("database unavailable, " + EscapeForLog(path) +
                                 " answered 503: " + e.what());
        return {503, R"({"code":503,"message":"service unavailable"})"};
    }
}

HttpReply RequestDispatcher::HandleRequest(std::string_view path, std::string_view body,
                                           const std::string& peer) {
    const auto started = std::chrono::steady_clock::now();
    const Endpoint* endpoint = m_endpoints.Find(path);
    if (endpoint == nullptr) {
        m_refusalLog.Warning("unknown endpoint " + EscapeForLog(path));
        return {404, R"({"code":404,"message":"unknown endpoint"})"};
    }
    // One reading of the clock serves all checks and the handler, so they agree on the time.
    const std::int64_t now = m_clock.NowSeconds();
    if (!m_failures.Allows(peer, now)) {
        m_refusalLog.Warning("refused " + EscapeForLog(path) + " from " + EscapeForLog(peer) +
                             ": too many refused envelopes");
        return {200, m_codec.SealReply(kCodeForbidden, kTooManyRefused, std::nullopt)};
    }

    OpenedRequest request;
    try {
        request = m_codec.OpenRequest(body);
    } catch (const EnvelopeError& e) {
        return RefuseEnvelope(path, peer, now, e.what());
    }
    if (endpoint->access != Access::ClockSync) {
        // Both edges are still accepted. A stale timestamp is refused before its replay key is
        // stored anywhere.
        if (request.t < now - kTimestampWindowSeconds || request.t > now + kTimestampWindowSeconds) {
            return RefuseEnvelope(path, peer, now, "timestamp outside the accepted window");
        }
        // The check in memory goes first, so a repeat this process remembers costs no database
        // write. RecordSeen then catches one received before a restart or by another process on
        // the same database.
        if (!m_replays.FirstSeen(request.replayKey, request.t, now) || !RecordSeen(request, now)) {
            return RefuseEnvelope(path, peer, now, "request was already received (replay)");
        }
    }

    std::optional<PlayerId> player;
    if (endpoint->access == Access::Session) {
        const auto token = request.payload.find("token");
        // The type is checked as well, since get_ref throws for a value that is not a string.
        if (token == request.payload.end() || !token->is_string()) {
            return Refuse(path, kCodeForbidden, "session token missing");
        }
        player = ResolveToken(token->get_ref<const std::string&>(), now);
        if (!player) {
            return Refuse(path, kCodeForbidden, "session token invalid");
        }
    }

    Reply reply;
    try {
        // The writes of one player's requests run one after the other, also across
        // processes sharing the database.
        std::optional<SerializedBy> serialized;
        // Held until the try block ends, so it spans the whole handler call but not the sealing of
        // the reply. Requests without a player go without it.
        if (player) {
            serialized.emplace(*player);
        }
        reply = endpoint->handler(RequestContext{path, request.payload, player, now});
    } catch (const ApiError& e) {
        // An ApiError is an ordinary answer: it is sealed like a success.
        reply = Reply::Refuse(e.Code(), e.what());
    } catch (const StorageUnavailable&) {
        // Left to Handle, which answers 503 instead of the 500 below.
        throw;
    } catch (const std::exception& e) {
        LogError("endpoint " + std::string(path) + " failed: " + e.what());
        return {500, R"({"code":500,"message":"internal error"})"};
    }
    // Reached only when the handler replied or refused; earlier refusals and internal errors are
    // logged where they occur.
    if (m_logRequests) {
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                .count();
        LogInfo(std::string(path) + " code=" + std::to_string(reply.code) +
                (player ? " player=" + std::to_string(*player) : std::string()) + " " +
                std::to_string(micros) + "us");
    }
    return {200, m_codec.SealReply(reply.code, reply.message, reply.data)};
}

}  // namespace QuizServer
