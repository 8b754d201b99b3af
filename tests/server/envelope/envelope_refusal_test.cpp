/*
 * Tests of the envelope that wraps API requests: a timestamp t, a signature and encrypted params.
 * They send envelopes that are malformed, tampered with, too old, repeated, too large or without a
 * valid token, and check that the server refuses them, keeps the quiz counters as they were and
 * goes on serving. Bodies come either from the test client or, where a single field must be wrong,
 * from Body and the server's own codec. Clock moves and a restart show how long an accepted
 * envelope is remembered.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"
#include "server/src/core/log.h"
#include "server/src/quiz/quiz_progress.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::ApiReply;
using QuizServerTest::TestServer;

namespace {

// The counters a result report would change: every refused envelope must leave them.
QuizServer::QuizCounters Counters(TestServer& server, const std::string& device) {
    // Read straight from the database, so looking at the counters sends no envelope that could
    // itself be refused or counted.
    const auto player = server.PlayerOf(device);
    return server.Database().Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::QuizProgress::Read(tx, player); });
}

// Pastes the three values in as they are, so a case can give t as a string or a fraction. Text
// values must come already quoted.
std::string Body(const std::string& t, const std::string& sign, const std::string& params) {
    return R"({"t":)" + t + R"(,"sign":)" + sign + R"(,"params":)" + params + "}";
}

// Does not escape anything, so the text must hold no quotes or backslashes.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

TEST(EnvelopeRefusal, BrokenEnvelopesAllGetTheSameAnswerAndChangeNothing) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const QuizServer::EnvelopeCodec& codec = server.Codec();
    const std::int64_t now = server.Clock().NowSeconds();
    const nlohmann::ordered_json result = {{"result", 1}};
    const std::string t = std::to_string(now);

    // One good payload with its signature and ciphertext is the base for most cases; each of those
    // then spoils a single part. The same good envelope is sent at the end to show that the parts
    // were valid.
    const std::string payload = QuizServer::EnvelopeCodec::PayloadText(result, client.token);
    const std::string goodSign = codec.Sign(payload, now);
    const std::string goodParams = codec.Encrypt(payload);
    std::string flippedParams = goodParams;
    // Swaps one character for another of the same alphabet, whatever stood there, so the text
    // still decodes to the same length and only its content differs.
    flippedParams[30] = flippedParams[30] == 'A' ? 'B' : 'A';
    std::string badPadding;  // a whole block of ciphertext whose last byte decrypts to 0x00
    {
        const std::string unpadded = "{\"version\":\"1\"}X";  // 16 bytes
        auto bytes = Engine::Crypto::AesCfbEncrypt(Engine::Crypto::AsBytes(server.Settings().payload_key),
                                                   Engine::Crypto::AsBytes(unpadded));
        // The 32 bytes left are the 16-byte IV and one block of ciphertext. Its last plaintext
        // byte, 'X', is 88, more than a block of 16 could hold as padding.
        bytes.resize(32);  // drop the padding block: the last plaintext byte is 'X'
        badPadding = Engine::Crypto::Base64UrlEncode(bytes);
    }
    // This payload and the next are signed and encrypted correctly below, so they get past those
    // checks and fail only on what the payload holds.
    const std::string noVersionPayload = "{\n  \"result\": 1,\n  \"token\": \"" + client.token + "\"\n}";
    const std::string notObjectPayload = "[1, 2]";

    struct Case {
        const char* what;
        std::string body;
    };
    // The cases run from the outside in: the JSON, the three fields, the encoding, the cipher, the
    // signature and last the payload. A t moved by one second is still well inside the accepted
    // window, so that case fails because the signature covers t.
    const Case cases[] = {
        {"not JSON", "{\"t\": 1, "},
        {"empty body", ""},
        {"JSON array", "[1,2,3]"},
        {"t missing", R"({"sign":"x","params":"y"})"},
        {"t as a string", Body(Quoted(t), Quoted(goodSign), Quoted(goodParams))},
        {"t fractional", Body(t + ".5", Quoted(goodSign), Quoted(goodParams))},
        {"sign missing", R"({"t":)" + t + R"(,"params":)" + Quoted(goodParams) + "}"},
        {"params missing", R"({"t":)" + t + R"(,"sign":)" + Quoted(goodSign) + "}"},
        {"params empty", Body(t, Quoted(goodSign), Quoted(""))},
        {"params not Base64", Body(t, Quoted(goodSign), Quoted("***not base64***"))},
        {"params impossible length", Body(t, Quoted(goodSign), Quoted(goodParams + "A"))},
        {"params standard alphabet", Body(t, Quoted(goodSign), Quoted(goodParams + "+/"))},
        {"params too short", Body(t, Quoted(goodSign), Quoted("AAAA"))},
        {"params misaligned", Body(t, Quoted(goodSign), Quoted(goodParams.substr(0, goodParams.size() - 3)))},
        {"params bad padding", Body(t, Quoted(goodSign), Quoted(badPadding))},
        {"params tampered", Body(t, Quoted(goodSign), Quoted(flippedParams))},
        {"signature tampered", Body(t, Quoted(std::string(32, '0')), Quoted(goodParams))},
        {"signature upper case", Body(t, Quoted(Engine::Crypto::Md5Hex("x")), Quoted(goodParams))},
        {"t changed after signing", Body(std::to_string(now + 1), Quoted(goodSign), Quoted(goodParams))},
        {"payload without version",
         Body(t, Quoted(codec.Sign(noVersionPayload, now)), Quoted(codec.Encrypt(noVersionPayload)))},
        {"payload not an object",
         Body(t, Quoted(codec.Sign(notObjectPayload, now)), Quoted(codec.Encrypt(notObjectPayload)))},
    };
    const auto before = Counters(server, "dev-1");
    // Answers that differed by failure (bad padding against bad signature) would let a
    // client decrypt a captured envelope one byte at a time.
    for (const Case& c : cases) {
        // The refusal travels in the reply's own code, 400, while the HTTP status stays 200.
        const ApiReply reply = client.PostRaw("/api/quiz/result", c.body);
        EXPECT_EQ(reply.status, 200) << c.what;
        EXPECT_EQ(reply.code, 400) << c.what;
        EXPECT_EQ(reply.message, "request refused") << c.what;
        EXPECT_FALSE(reply.data.has_value()) << c.what;
    }
    const auto after = Counters(server, "dev-1");
    EXPECT_EQ(after.total, before.total);
    EXPECT_EQ(after.right, before.right);

    // The same server still serves a good envelope.
    EXPECT_EQ(client.PostRaw("/api/quiz/result", Body(t, Quoted(goodSign), Quoted(goodParams))).code, 0);
}

// The JSON parser and the trees it builds recurse: text nested this deep would overflow
// the stack of a worker (and the whole server with it) if a tree were built from it.
TEST(EnvelopeRefusal, DeeplyNestedJsonIsRefusedBeforeAnyTreeIsBuilt) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const QuizServer::EnvelopeCodec& codec = server.Codec();
    const std::int64_t now = server.Clock().NowSeconds();
    const std::string t = std::to_string(now);
    // Opens and closes the given number of arrays, so the text is valid JSON of twice that many
    // bytes.
    const auto nested = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const std::string deepPayload =
        "{\"result\":" + nested(12000) + ",\"version\":\"1\",\"token\":\"" + client.token + "\"}";
    // The first body is nested itself and is met when the envelope is read. The second is a flat
    // envelope, correctly signed, whose nesting appears only after decryption, so both places that
    // parse need the check.
    const std::string bodies[] = {
        nested(30000),
        Body(t, Quoted(codec.Sign(deepPayload, now)), Quoted(codec.Encrypt(deepPayload))),
    };
    for (const std::string& body : bodies) {
        // 30000 levels make 60000 bytes, just under the 65536 compared here. A larger body could
        // be refused for its size and prove nothing about nesting.
        ASSERT_LT(body.size(), 64u * 1024) << "inside the size limit, so the parser sees it";
        const ApiReply reply = client.PostRaw("/api/quiz/result", body);
        EXPECT_EQ(reply.code, 400);
    }
    EXPECT_EQ(Counters(server, "dev-1").total, 0);
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0) << "the server still serves";
}

TEST(EnvelopeRefusal, AResentEnvelopeIsRefusedAsAReplay) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    // Built once and kept as text: building it again would give it a new IV and so a different
    // envelope.
    const std::string body = client.BuildBody({{"result", 1}}, client.token, server.Clock().NowSeconds());
    EXPECT_EQ(client.PostRaw("/api/quiz/result", body).code, 0);
    // 120 seconds is inside the five minutes a timestamp is accepted for, so the refusal is due to
    // the repeat and not to age.
    server.Clock().Advance(120);
    const ApiReply replay = client.PostRaw("/api/quiz/result", body);
    EXPECT_EQ(replay.code, 400);
    EXPECT_EQ(replay.message, "request refused");
    EXPECT_EQ(Counters(server, "dev-1").total, 1);

    // A read is refused the same way, though only envelopes that change state are kept
    // in the database for after a restart.
    const std::string read = client.BuildBody(nullptr, client.token, server.Clock().NowSeconds());
    EXPECT_EQ(client.PostRaw("/api/quiz/questions", read).code, 0);
    EXPECT_EQ(client.PostRaw("/api/quiz/questions", read).message, "request refused");
}

TEST(EnvelopeRefusal, AnEnvelopeAcceptedBeforeARestartIsRefusedAfterIt) {
    TestServer server;
    std::string body;
    {
        auto client = server.LoggedIn("dev-1");
        body = client.BuildBody({{"result", 1}}, client.token, server.Clock().NowSeconds());
        ASSERT_EQ(client.PostRaw("/api/quiz/result", body).code, 0);
    }
    server.Restart();
    // Still inside the five-minute window, so only a record that outlived the restart can cause
    // the refusal.
    server.Clock().Advance(60);
    auto client = server.Client();
    // The body carries the token from before the restart, so this client need not log in to send
    // it.
    const ApiReply replay = client.PostRaw("/api/quiz/result", body);
    EXPECT_EQ(replay.code, 400);
    EXPECT_EQ(replay.message, "request refused");
    EXPECT_EQ(Counters(server, "dev-1").total, 1);

    // Entries whose timestamp has left the window are pruned as requests come in.
    server.Clock().Advance(400);
    // The new login and the call after it are the requests that bring the pruning about. The
    // resent envelope is 460 seconds old by now.
    client.token = client.Login("dev-1");
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0);
    // The edge of the window: an envelope with an older t is refused for its age, so remembering
    // it serves no purpose.
    const std::int64_t oldest = server.Clock().NowSeconds() - 300;
    const auto stale = server.Database().Read([&](QuizServer::Transaction& tx) {
        auto q = tx.Prepare("SELECT COUNT(*) FROM seen_envelopes WHERE t < ?");
        q.BindAll(oldest);
        q.Step();
        return q.Int(0);
    });
    EXPECT_EQ(stale, 0);
}

TEST(EnvelopeRefusal, APeerWhoseEnvelopesKeepFailingIsRefusedUntilTheWindowEnds) {
    QuizServerTest::TestServerOptions options;
    // Five failures within 60 seconds, small enough to use up in a short loop.
    options.failureBudget = QuizServer::FailureBudgetOptions{5, 60};
    TestServer server(options);
    auto client = server.LoggedIn("dev-1");
    const std::int64_t now = server.Clock().NowSeconds();
    const std::string payload = QuizServer::EnvelopeCodec::PayloadText({{"result", 1}}, client.token);
    const std::string bad =
        Body(std::to_string(now), Quoted(std::string(32, '0')), Quoted(server.Codec().Encrypt(payload)));
    // All five still get the usual answer; the different message starts with the sixth request.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(client.PostRaw("/api/quiz/result", bad).message, "request refused") << i;
    }
    // Past the budget even a good envelope is refused before it is opened.
    const ApiReply refused = client.Call("/api/quiz/result", {{"result", 1}});
    EXPECT_EQ(refused.code, 400);
    EXPECT_EQ(refused.message, "too many refused requests, try again later");
    // The good report was not counted either, so it was stopped before it reached the quiz.
    EXPECT_EQ(Counters(server, "dev-1").total, 0);

    // Exactly 60 seconds is enough for the budget to start again.
    server.Clock().Advance(60);
    EXPECT_EQ(client.Call("/api/quiz/result", {{"result", 1}}).code, 0) << "a new window, a new budget";
    EXPECT_EQ(Counters(server, "dev-1").total, 1);
}

TEST(EnvelopeRefusal, TwoEnvelopesOfTheSamePayloadInTheSameSecondAreBothServed) {
    // The game asks for its counters twice in the same frame: same payload, same t, same
    // signature, but each envelope has its own IV.
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    // The clock stands still between the two calls, so both carry the same t. If t and signature
    // alone identified an envelope, the second would be refused as a replay.
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0);
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0);
}

TEST(EnvelopeRefusal, TimestampsOutsideFiveMinutesAreRefused) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const std::int64_t now = server.Clock().NowSeconds();
    struct Case {
        std::int64_t offset;
        int code;
    };
    // The window includes both ends: 300 seconds early or late is accepted, 301 is not.
    for (const Case c : {Case{-301, 400}, Case{301, 400}, Case{-300, 0}, Case{300, 0}, Case{-86400, 400}}) {
        const ApiReply reply =
            client.CallWith("/api/quiz/result", {{"result", 2}}, client.token, now + c.offset);
        EXPECT_EQ(reply.code, c.code) << "offset " << c.offset << ": " << reply.message;
    }
    // Only the two reports at the edges were counted.
    EXPECT_EQ(Counters(server, "dev-1").total, 2);
}

TEST(EnvelopeRefusal, TheClockEndpointAnswersAClientThatDoesNotKnowTheTimeYet) {
    TestServer server;
    auto client = server.Client();
    // The timestamp is far outside the window and the token is empty, yet the call is answered: a
    // client with a wrong clock could not otherwise learn the time it needs for its other
    // envelopes.
    const ApiReply reply = client.CallWith("/api/current_time", nullptr, "", -62135596800);
    ASSERT_EQ(reply.code, 0) << reply.message;
    EXPECT_EQ(reply.Data()["current_time"], QuizServerTest::kStartTime);
    // Its signature is still checked.
    std::string body = client.BuildBody(nullptr, "", 0);
    // The offset 9 is the length of the searched text, which ends at the opening quote of the
    // value. Four characters of the signature are overwritten, so its length stays the same.
    body.replace(body.find("\"sign\": \"") + 9, 4, "0000");
    EXPECT_EQ(client.PostRaw("/api/current_time", body).code, 400);
}

// What the log gets from a refusal: what was wrong (the client does not learn it), with
// the path's control bytes escaped so that one request is one line.
TEST(EnvelopeRefusal, TheLogNamesWhatWasWrongOnOneLine) {
    std::vector<std::string> lines;
    std::mutex linesMutex;
    QuizServer::SetLogSink([&](QuizServer::LogLevel, std::string_view line) {
        // Log lines can come from the server's worker threads, so the list is guarded while the
        // server runs.
        std::lock_guard lock(linesMutex);
        lines.emplace_back(line);
    });
    {
        // The server lives only inside this block. Once it is gone no request can add a line, and
        // the list can be read below without the lock.
        QuizServerTest::TestServerOptions options;
        options.logWarnings = true;
        TestServer server(options);
        auto client = server.LoggedIn("dev-1");
        const std::int64_t now = server.Clock().NowSeconds();
        const std::string payload = QuizServer::EnvelopeCodec::PayloadText({{"result", 1}}, client.token);
        client.PostRaw("/api/quiz/result", Body(std::to_string(now), Quoted(std::string(32, '0')),
                                                Quoted(server.Codec().Encrypt(payload))));
        // The path decodes to an escape byte and a tab, which the log must show as \x1b and \x09.
        client.PostRaw("/api/quiz/result%1b[2J%09fake", "{}");
    }
    // The sink refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    QuizServer::SetLogSink({});
    const auto logged = [&](const std::string& fragment) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(logged("signature does not match"));
    EXPECT_TRUE(logged("/api/quiz/result\\x1b[2J\\x09fake"));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\n\r\t\x1b"), std::string::npos) << line;
    }
}

TEST(EnvelopeRefusal, GameEndpointsRefuseAMissingOrUnknownToken) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const std::int64_t now = server.Clock().NowSeconds();
    // Each path is tried with an empty token and with one that was never given out. Only the first
    // reply is required to mention the token.
    for (const char* path : {"/api/user/info", "/api/quiz/questions", "/api/quiz/info", "/api/quiz/result",
                             "/api/reward/submit", "/api/user/rv_v2", "/api/config", "/v1/config"}) {
        const ApiReply missing = client.CallWith(path, {{"result", 1}}, "", now);
        EXPECT_EQ(missing.code, 400) << path;
        EXPECT_NE(missing.message.find("token"), std::string::npos) << path << ": " << missing.message;
        const ApiReply unknown = client.CallWith(path, {{"result", 1}}, "not-a-token", now);
        EXPECT_EQ(unknown.code, 400) << path;
    }
    // A token that is not a string.
    EXPECT_EQ(client.CallWith("/api/quiz/info", {{"token", 12}}, "", now).code, 400);
    // The result endpoint is among the paths and every request carried a result, so a total of 0
    // shows that none was counted.
    EXPECT_EQ(Counters(server, "dev-1").total, 0);
}

TEST(EnvelopeRefusal, OversizedBodiesAreRefusedWith400) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    // 200 KiB of text inside an otherwise ordinary call, so the size is the only thing wrong with
    // it.
    const std::string huge(200 * 1024, 'x');
    const ApiReply reply = client.Call("/api/user/info", {{"android_id", huge}});
    EXPECT_EQ(reply.code, 400);
    EXPECT_NE(reply.message.find("too large"), std::string::npos) << reply.message;
    // The connection and the server carry on.
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0);
}

// The size limit counts the bytes read, not a declared length: a chunked body declares
// none. The server stops reading at the limit and closes the connection.
TEST(EnvelopeRefusal, AChunkedBodyPastTheLimitIsRefusedWithoutBeingReadToItsEnd) {
    TestServer server;
    httplib::Client http("127.0.0.1", server.Port());
    constexpr std::size_t kOffered = 256u << 20;  // far more than socket buffers could hold
    // Sent in pieces of 16 KiB, so the point where the server stops shows up in sent without much
    // overshoot.
    const std::string chunk(16 * 1024, 'x');
    std::size_t sent = 0;
    const auto result = http.Post(
        server.Settings().Stage() + "/api/user/info",
        [&](std::size_t, httplib::DataSink& sink) {
            // Reached only if the server takes everything on offer; the body then ends normally
            // and the check on sent fails.
            if (sent >= kOffered) {
                sink.done();
                return true;
            }
            // Counted before the write, so sent includes the piece whose write fails and may run
            // slightly ahead of what went out.
            sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        },
        "application/json");
    // The client may see the refusal, or only the closed connection while it still writes.
    if (result) {
        // The refusal is itself an encrypted reply, so it has to be opened with the codec before
        // its code can be read.
        const auto reply = server.Codec().OpenReply(result->body);
        EXPECT_EQ(reply.code, 400);
        EXPECT_EQ(reply.message, "request body too large");
    }
    // A quarter is 64 MiB. The margin leaves room for what the socket buffers take in after the
    // server has stopped reading.
    EXPECT_LT(sent, kOffered / 4) << "the server read on after the limit";
    EXPECT_EQ(server.LoggedIn("dev-1").Call("/api/quiz/info").code, 0) << "the server still serves";
}

TEST(EnvelopeRefusal, UnknownPathsAreNotFound) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    // Here the HTTP status itself is 404, unlike a refused envelope, which comes back with status
    // 200 and its code in the reply.
    EXPECT_EQ(client.Call("/api/no/such/endpoint").status, 404);
    // A path that climbs with .. is not found either, although it ends like a real endpoint.
    EXPECT_EQ(client.PostRaw("/../prod/api/quiz/info", "{}").status, 404);
}
