#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/src/core/clock.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/http/server.h"
#include "server/src/ledger/ledger.h"
#include "server/src/services.h"
#include "tests/server/support/pg_test_cluster.h"
#include "tests/server/support/temp_dir.h"

namespace QuizServerTest {

// Fixed start of the manual clock: 2025-12-29 17:20:00 in Shanghai (09:20 UTC).
inline constexpr std::int64_t kStartTime = 1767000000;

// Settings with fresh random secrets and the "/prod" stage (the URL's port is not used by
// the server; it listens where the test tells it).
QuizServer::Settings MakeTestSettings();

// A reply as the test client read it.
struct ApiReply {
    int status = 0;  // HTTP status
    int code = -1;   // envelope code (-1 when the body was not an envelope)
    std::string message;
    std::optional<nlohmann::ordered_json> data;
    std::string body;  // raw reply text

    // The decrypted data; fails the test when absent.
    const nlohmann::ordered_json& Data() const;
};

// A client that speaks the envelope like the game does: signs with the server's salt,
// encrypts with its key, stamps t from the server's manual clock and carries a token.
class TestClient {
public:
    // origin: "http://127.0.0.1:PORT" or "https://..." (then caFile verifies the server).
    TestClient(const std::string& origin, std::string stage, const QuizServer::EnvelopeCodec& codec,
               const QuizServer::ManualClock& clock, const std::string& caFile = {});

    // POSTs `record` (an object, or null for no request record) to an endpoint path
    // below the stage, with the client's token.
    ApiReply Call(const std::string& path, const nlohmann::ordered_json& record = nullptr);
    // The same with an explicit token ("" sends none) and timestamp.
    ApiReply CallWith(const std::string& path, const nlohmann::ordered_json& record, const std::string& token,
                      std::int64_t t);
    // Sends any body as it is (for broken envelopes).
    ApiReply PostRaw(const std::string& path, const std::string& body);
    // The exact request body Call would send (to resend it as a replay).
    std::string BuildBody(const nlohmann::ordered_json& record, const std::string& token,
                          std::int64_t t) const;

    // Logs in with the device id, keeps and returns the token (fails the test on refusal).
    std::string Login(const std::string& deviceId);

    std::string token;

private:
    ApiReply Read(const httplib::Result& result) const;

    std::string m_stage;
    const QuizServer::EnvelopeCodec& m_codec;
    const QuizServer::ManualClock& m_clock;
    std::unique_ptr<httplib::Client> m_http;
};

struct TestServerOptions {
    std::optional<QuizServer::TlsFiles> tls;
    std::string caFile;  // for the clients of a TLS server
    std::string timeZone = "Asia/Shanghai";
    bool logWarnings = false;  // refusals are expected in tests; keep the output quiet
    std::optional<QuizServer::FailureBudgetOptions> failureBudget;  // default: the server's
    // A PostgreSQL database to serve from (another TestServer's, to share it); empty: a
    // fresh database of the backend under test (OnPostgresql()).
    std::string databaseUrl;
};

// A real server on a free loopback port with a temporary data directory (removed at the
// end) and a manual clock. On the PostgreSQL run, it serves from a fresh database of the
// shared test cluster (dropped at the end).
class TestServer {
public:
    explicit TestServer(TestServerOptions options = {});
    ~TestServer();

    QuizServer::ManualClock& Clock() { return *m_clock; }
    QuizServer::Services& Services() { return m_server.GetServices(); }
    QuizServer::Database& Database() { return Services().database; }
    QuizServer::Server& Server() { return m_server; }
    const QuizServer::Settings& Settings() const { return m_settings; }
    const QuizServer::EnvelopeCodec& Codec() const { return *m_codec; }
    const std::filesystem::path& DataDir() const { return m_dataDir.path(); }
    int Port() const { return m_port; }
    // The PostgreSQL database served from; empty on SQLite.
    const std::string& DatabaseUrl() const { return m_databaseUrl; }

    // Stops the server and starts it again on the same data directory, settings and clock
    // (a new port: make new clients).
    void Restart();

    // A new client (own connection, no token).
    TestClient Client();
    // A new client logged in with the device id.
    TestClient LoggedIn(const std::string& deviceId);
    // The player id behind a device id (fails the test when unknown).
    std::int64_t PlayerOf(const std::string& deviceId);
    QuizServer::Balances BalancesOf(std::int64_t player);
    // Fails the test unless, for every player, the ledger rows of each currency add up
    // to the balance.
    void ExpectBooksBalanced();

private:
    QuizServer::Settings m_settings;
    std::shared_ptr<QuizServer::ManualClock> m_clock;
    std::unique_ptr<QuizServer::EnvelopeCodec> m_codec;
    TempDir m_dataDir;
    QuizServer::Server m_server;
    QuizServer::ServerOptions m_serverOptions;
    int m_port = 0;
    std::string m_origin;
    std::string m_caFile;
    std::string m_databaseUrl;
    bool m_ownsDatabase = false;
};

}  // namespace QuizServerTest
