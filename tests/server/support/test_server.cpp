/*
 * Puts a real server and matching clients in one test process. TestServer owns the settings,
 * manual clock and codec, starts the server on them and hands out clients that borrow the same
 * codec and clock, so both sides agree on keys and time. A client call seals the record, posts it
 * and opens the answer into an ApiReply. Database helpers look behind the HTTP interface at
 * players, balances and ledger rows.
 */
#include "tests/server/support/test_server.h"

#include <gtest/gtest.h>

#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "server/src/accounts/account_store.h"
#include "server/src/core/log.h"

namespace QuizServerTest {

namespace {

std::string RandomSecret() {
    // 24 random bytes -> 32 URL-safe Base64 characters, all printable ASCII.
    return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));
}

}  // namespace

// Each call draws new secrets, so a server and the codec that talks to it must be built from the
// same returned object.
QuizServer::Settings MakeTestSettings() {
    QuizServer::Settings s;
    s.server_base_url = "http://127.0.0.1:8787/prod";
    s.envelope_signing_salt = RandomSecret();
    s.payload_key = RandomSecret();
    s.form_signing_salt = RandomSecret();
    s.user_agreement_url = "http://127.0.0.1:8787/prod/static/user-agreement.html";
    s.privacy_policy_url = "http://127.0.0.1:8787/prod/static/privacy-policy.html";
    return s;
}

const nlohmann::ordered_json& ApiReply::Data() const {
    // Stands in when there is no data: the failure is not fatal, so the caller still needs a valid
    // reference to continue with.
    static const nlohmann::ordered_json kNull;
    EXPECT_TRUE(data.has_value()) << "reply without data: code " << code << " " << message;
    return data ? *data : kNull;
}

// Codec and clock are kept as references, so their owner must outlive the client.
TestClient::TestClient(const std::string& origin, std::string stage, const QuizServer::EnvelopeCodec& codec,
                       const QuizServer::ManualClock& clock, const std::string& caFile)
    : m_stage(std::move(stage)),
      m_codec(codec),
      m_clock(clock),
      m_http(std::make_unique<httplib::Client>(origin)) {
    if (!caFile.empty()) {
        m_http->set_ca_cert_path(caFile.c_str());
        m_http->enable_server_certificate_verification(true);
    }
    m_http->set_keep_alive(true);
    // Sends small requests at once instead of letting TCP hold them back to merge them.
    m_http->set_tcp_nodelay(true);
    m_http->set_read_timeout(10);
}

std::string TestClient::BuildBody(const nlohmann::ordered_json& record, const std::string& tokenText,
                                  std::int64_t t) const {
    return m_codec.SealRequest(record, tokenText, t);
}

ApiReply TestClient::Call(const std::string& path, const nlohmann::ordered_json& record) {
    // Token and time are taken at the moment of the call, so moving the manual clock affects the
    // next request without a new client.
    return CallWith(path, record, token, m_clock.NowSeconds());
}

ApiReply TestClient::CallWith(const std::string& path, const nlohmann::ordered_json& record,
                              const std::string& tokenText, std::int64_t t) {
    return PostRaw(path, BuildBody(record, tokenText, t));
}

ApiReply TestClient::PostRaw(const std::string& path, const std::string& body) {
    return Read(m_http->Post(m_stage + path, body, "application/json"));
}

// A transport failure fails the test and leaves status 0 and code -1. A body that is not an
// envelope only gives code -1, with status and raw text kept, so tests can provoke such replies on
// purpose.
ApiReply TestClient::Read(const httplib::Result& result) const {
    ApiReply reply;
    if (!result) {
        ADD_FAILURE() << "HTTP request failed: " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    try {
        QuizServer::OpenedReply opened = m_codec.OpenReply(result->body);
        reply.code = opened.code;
        reply.message = opened.message;
        reply.data = std::move(opened.data);
    } catch (const QuizServer::EnvelopeError&) {
        reply.code = -1;
    }
    return reply;
}

std::string TestClient::Login(const std::string& deviceId) {
    const std::string previous = token;
    // An empty token sends none, so the login does not carry the one from an earlier login.
    token.clear();
    const ApiReply reply = Call("/api/user/login", {{"device_id", deviceId}});
    EXPECT_EQ(reply.code, 0) << reply.message;
    // A reply without data puts the earlier token back, so the client keeps the session it had.
    token = reply.data ? (*reply.data)["token"].get<std::string>() : previous;
    return token;
}

// The codec reads m_settings, so m_settings must stay declared before m_codec: members are
// initialised in declaration order.
TestServer::TestServer(TestServerOptions options)
    : m_settings(MakeTestSettings()),
      m_clock(std::make_shared<QuizServer::ManualClock>(kStartTime)),
      m_codec(std::make_unique<QuizServer::EnvelopeCodec>(m_settings.envelope_signing_salt,
                                                          m_settings.payload_key)) {
    // The level is set through a free function and not per server, so the TestServer built last
    // decides it.
    QuizServer::SetLogLevel(options.logWarnings ? QuizServer::LogLevel::Warning
                                                : QuizServer::LogLevel::Error);
    QuizServer::ServerOptions server;
    server.settings = m_settings;
    server.dataDir = m_dataDir.path();
    server.clock = m_clock;
    server.timeZone = options.timeZone;
    server.workerThreads = 32;
    server.tls = options.tls;
    if (options.failureBudget) {
        server.envelopeFailureBudget = *options.failureBudget;
    }
    m_databaseUrl = options.databaseUrl;
    // A URL given by the caller wins; otherwise a fresh PostgreSQL database is made on that run,
    // and on SQLite the URL stays empty.
    if (m_databaseUrl.empty() && OnPostgresql()) {
        m_databaseUrl = PgTestCluster::Shared().CreateDatabase();
        // Only a database created here is dropped at the end; one passed in by URL stays with
        // whoever made it.
        m_ownsDatabase = true;
    }
    server.databaseUrl = m_databaseUrl;
    // Copied after the database URL is settled, so Restart comes back to the same database instead
    // of a new one.
    m_serverOptions = server;
    m_port = m_server.Start(server);
    m_origin = std::string(options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
    m_caFile = options.caFile;
}

void TestServer::Restart() {
    m_server.Stop();
    // The options hold the shared clock, so time moved by the test stays moved over the restart.
    m_port = m_server.Start(m_serverOptions);
    m_origin = std::string(m_serverOptions.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

TestServer::~TestServer() {
    // Stopped first, so the server is no longer serving from the database when it is dropped.
    m_server.Stop();
    if (m_ownsDatabase) {
        // FORCE ends the stopped server's idle connections.
        PgTestCluster::Shared().DropDatabase(m_databaseUrl);
    }
}

// The client refers to this server's codec and clock, so it must not be used after the TestServer
// is gone.
TestClient TestServer::Client() {
    return TestClient(m_origin, m_settings.Stage(), *m_codec, *m_clock, m_caFile);
}

TestClient TestServer::LoggedIn(const std::string& deviceId) {
    TestClient client = Client();
    client.Login(deviceId);
    return client;
}

std::int64_t TestServer::PlayerOf(const std::string& deviceId) {
    const auto record = Database().Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::AccountStore::FindByDevice(tx, deviceId); });
    EXPECT_TRUE(record.has_value()) << "no player for device " << deviceId;
    // The failed expectation does not end the test, and an unknown device then gives id 0.
    return record ? record->id : 0;
}

QuizServer::Balances TestServer::BalancesOf(std::int64_t player) {
    return Database().Read([&](QuizServer::Transaction& tx) { return QuizServer::Ledger::Read(tx, player); });
}

void TestServer::ExpectBooksBalanced() {
    Database().Read([&](QuizServer::Transaction& tx) {
        QuizServer::Statement players = tx.Prepare("SELECT id, cash, coin FROM players");
        while (players.Step()) {
            const std::int64_t id = players.Int(0);
            // Rows of +300 and -120, for example, require a cash balance of 180. Failures are not
            // fatal, so one run reports each player and currency that is off.
            EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, id, QuizServer::Currency::Cash), players.Int(1))
                << "cash ledger of player " << id;
            EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, id, QuizServer::Currency::Coin), players.Int(2))
                << "coin ledger of player " << id;
        }
    });
}

}  // namespace QuizServerTest
