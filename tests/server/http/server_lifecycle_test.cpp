/*
 * Runs servers on loopback and checks what surrounds the quiz calls: static files, byte ranges,
 * refused starts, stopping under load or with idle connections, and HTTPS. TestServer starts the
 * servers that are meant to run, while the tests of refused starts fill in ServerOptions and call
 * Start on a QuizServer::Server themselves. The stop tests keep clients connected while Stop runs,
 * then look at the replies, the database or the time taken.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/support/temp_dir.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

TEST(ServerLifecycle, ServesTheLegalPagesAndAvatarsAsStaticFiles) {
    TestServer server;
    httplib::Client http("127.0.0.1", server.Port());
    for (const char* path : {"/prod/static/user-agreement.html", "/prod/static/privacy-policy.html"}) {
        const auto page = http.Get(path);
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
        EXPECT_NE(page->body.find("<meta charset=\"utf-8\">"), std::string::npos);
    }
    const auto avatar = http.Get("/prod/static/avatars/a01.png");
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->status, 200);
    // A PNG file begins with one non-ASCII byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(avatar->body.substr(1, 3), "PNG");
    // The parent directory is tried both in plain form and percent-encoded, since a check made
    // before decoding would let the second through. The last path lacks the /prod prefix. All four
    // must look like files that do not exist.
    for (const char* path : {"/prod/static/../questions.json", "/prod/static/%2e%2e/questions.json",
                             "/prod/static/missing.html", "/static/user-agreement.html"}) {
        const auto refused = http.Get(path);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404) << path;
    }
}

// The video player opens clips by URL and asks for byte ranges to seek and to loop.
TEST(ServerLifecycle, ServesByteRangesOfStaticFiles) {
    TestServer server;
    httplib::Client http("127.0.0.1", server.Port());
    const std::string path = "/prod/static/avatars/a01.png";
    const auto whole = http.Get(path);
    ASSERT_TRUE(whole);
    const std::string& file = whole->body;
    // The cases below cut the file at offsets 10 and 50 and take its last 4 bytes, so a very short
    // file would make them overlap or make substr throw.
    ASSERT_GT(file.size(), 100u);
    const std::string size = std::to_string(file.size());
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // For a file of 1000 bytes, "bytes=-4" means the last four and gives "bytes 996-999/1000". An
    // end past the file is cut back to the last byte, while a start past the file gives 416 with
    // only the size in Content-Range.
    const Case cases[] = {
        {"bytes=0-3", 206, file.substr(0, 4), "bytes 0-3/" + size},
        {"bytes=10-", 206, file.substr(10), "bytes 10-" + std::to_string(file.size() - 1) + "/" + size},
        {"bytes=-4", 206, file.substr(file.size() - 4),
         "bytes " + std::to_string(file.size() - 4) + "-" + std::to_string(file.size() - 1) + "/" + size},
        {"bytes=50-999999999", 206, file.substr(50),
         "bytes 50-" + std::to_string(file.size() - 1) + "/" + size},
        {"bytes=999999999-", 416, "", "bytes */" + size},
        {"bytes=5-2", 200, file, ""},      // malformed: the whole file
        {"bytes=0-1,4-5", 200, file, ""},  // several ranges: the whole file
    };
    for (const Case& c : cases) {
        const auto res = http.Get(path, {{"Range", c.range}});
        ASSERT_TRUE(res) << c.range;
        EXPECT_EQ(res->status, c.status) << c.range;
        EXPECT_EQ(res->body, c.body) << c.range;
        // httplib returns an empty string for an absent header, so the empty expectation of the
        // 200 cases also holds when no Content-Range is sent.
        EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange) << c.range;
    }
}

TEST(ServerLifecycle, RefusesToStartWithBadSettingsOrDataAndSaysWhy) {
    QuizServerTest::TempDir dir;
    struct Case {
        const char* what;
        std::function<void(QuizServer::ServerOptions&)> change;
        // Text that the error message must contain, so that a start refused for some other reason
        // does not pass for the expected one.
        const char* mentions;
    };
    const Case cases[] = {
        {"short key", [](auto& o) { o.settings.payload_key = "short"; }, "payload_key"},
        {"no data dir", [](auto& o) { o.dataDir.clear(); }, "data directory"},
        {"unknown time zone", [](auto& o) { o.timeZone = "Nowhere/City"; }, "Nowhere/City"},
        {"missing resources", [&](auto& o) { o.resourceDir = dir.path() / "none"; }, "not found"},
        {"missing TLS files",
         [&](auto& o) {
             o.tls = QuizServer::TlsFiles{dir.path() / "c.pem", dir.path() / "k.pem"};
         },
         "TLS"},
    };
    for (const Case& c : cases) {
        QuizServer::ServerOptions options;
        options.settings = QuizServerTest::MakeTestSettings();
        options.dataDir = dir.path() / "data";
        // The change is applied last, on top of freshly built options, so each case differs from
        // the common setup by one setting only.
        c.change(options);
        QuizServer::Server server;
        try {
            server.Start(options);
            // Reached only when Start returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "started with " << c.what;
        } catch (const QuizServer::ServerStartError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(ServerLifecycle, TwoServersDoNotShareAPort) {
    TestServer first;
    QuizServerTest::TempDir dir;
    QuizServer::ServerOptions options;
    options.settings = QuizServerTest::MakeTestSettings();
    options.dataDir = dir.path();
    // The second server has its own temporary data directory, and the port is the one thing taken
    // over from the first.
    options.port = first.Port();
    QuizServer::Server second;
    EXPECT_THROW(second.Start(options), QuizServer::ServerStartError);
}

TEST(ServerLifecycle, StopLetsRunningRequestsFinishWithCompleteReplies) {
    auto server = std::make_unique<TestServer>();
    constexpr int kClients = 8;
    std::vector<std::string> tokens;
    for (int i = 0; i < kClients; ++i) {
        tokens.push_back(server->LoggedIn("dev-" + std::to_string(i)).token);
    }
    // Shared by all the threads, which only call BuildBody on it; each thread sends through an
    // httplib client of its own.
    const auto client = server->Client();
    std::atomic<bool> stopping{false};
    std::atomic<int> answered{0};
    // Counts replies that did arrive but carry a nonzero code or do not open as an envelope.
    std::atomic<int> broken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", server->Port());
            while (!stopping) {
                const std::string body = client.BuildBody(
                    {{"result", 1}}, tokens[static_cast<std::size_t>(i)], server->Clock().NowSeconds());
                const auto res = http.Post("/prod/api/quiz/result", body, "application/json");
                if (!res) {
                    continue;  // refused connection once the server stopped listening
                }
                try {
                    const auto reply = server->Codec().OpenReply(res->body);
                    reply.code == 0 ? ++answered : ++broken;
                } catch (const std::exception&) {
                    ++broken;
                }
            }
        });
    }
    // Waiting for 50 good answers makes sure that Stop is called while the clients are busy
    // posting.
    while (answered < 50) {
        std::this_thread::yield();
    }
    server->Server().Stop();
    // Set only after Stop has returned, so the clients go on sending during the whole stop.
    // Setting it earlier would let them fall silent and leave Stop with little to wait for.
    stopping = true;
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(broken.load(), 0);
    // Every answered request was committed.
    std::int64_t total = 0;
    // The totals are read after the stop, so the database must remain usable through TestServer
    // once the server no longer listens. A player without a progress row counts as 0.
    for (int i = 0; i < kClients; ++i) {
        const auto player = server->PlayerOf("dev-" + std::to_string(i));
        total += server->Database().Read([&](QuizServer::Transaction& tx) {
            QuizServer::Statement q = tx.Prepare("SELECT total FROM quiz_progress WHERE player_id = ?");
            q.BindAll(player);
            return q.Step() ? q.Int(0) : 0;
        });
    }
    // The total may exceed the answers: a result can be committed although its reply never reached
    // the client. A smaller total would mean that a client was told of success for a result that
    // was not stored.
    EXPECT_GE(total, answered.load());
}

// Idle keep-alive connections would keep a stop waiting for their idle timeout (seconds);
// they are closed at once instead.
TEST(ServerLifecycle, StopDoesNotWaitForIdleKeepAliveConnections) {
    TestServer server;
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.Port()));
        idle.back()->set_keep_alive(true);
        // The completed request leaves an open connection with nothing in progress, which is the
        // state the stop has to deal with.
        ASSERT_TRUE(idle.back()->Get("/prod/static/user-agreement.html"));
    }
    const auto started = std::chrono::steady_clock::now();
    server.Server().Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(ServerLifecycle, ServesHttpsWithTheGivenCertificate) {
    const std::filesystem::path tls = std::filesystem::path(MQ_SOURCE_DIR) / "tests" / "fixtures" / "tls";
    QuizServerTest::TestServerOptions options;
    options.tls = QuizServer::TlsFiles{tls / "loopback.pem", tls / "loopback.key"};
    options.caFile = (tls / "ca.pem").string();
    TestServer server(options);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the port open.
    EXPECT_EQ(server.Server().BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    auto client = server.LoggedIn("dev-tls");
    // The login above and this call both run against the server started with the TLS files, so
    // envelopes are exercised over HTTPS too.
    EXPECT_EQ(client.Call("/api/quiz/info").code, 0);
}
