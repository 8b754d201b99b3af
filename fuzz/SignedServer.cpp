/*
 * Runs the quiz server's request path inside the process, so that a caller can send payload texts
 * as properly signed and encrypted envelopes. Construction makes a temporary folder, builds the
 * database, services, endpoints and dispatcher in it, then logs one player in; the token and
 * player id from that login are kept for later calls. Sending and logging in go through the same
 * dispatcher, while the balance check reads the database directly. The envelope timestamps come
 * from one manual clock, which moves only when advanced.
 */
#include "fuzz/SignedServer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "fuzz/FuzzSecrets.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/core/log.h"
#include "server/src/core/time_zone.h"
#include "server/src/endpoint_family.h"
#include "server/src/envelope/seen_envelopes.h"
#include "server/src/ledger/ledger.h"
#include "server/src/rewards/reward_sources.h"
#include "server/src/rewards/reward_tiers.h"
#include "server/src/services.h"
#include "server/src/storage/database.h"

namespace Fuzz {
namespace {

// Pasted unescaped into the login JSON and used again to find the account, so it must stay free of
// quotes and backslashes.
constexpr const char* kDeviceId = "fuzz-device-0001";
constexpr std::int64_t kStartTime = 1767225600;  // 2026-01-01 00:00 UTC

std::filesystem::path MakeTempFolder() {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-fuzz-server-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

}  // namespace

// Members are destroyed in reverse order: the dispatcher goes first, then the services, and the
// database they were built on after them.
struct SignedServer::Parts {
    QuizServer::Settings settings;
    QuizServer::ManualClock clock{kStartTime};
    QuizServer::TimeZone timeZone = QuizServer::TimeZone::Load("Asia/Shanghai");
    QuizServer::RewardSources rewardSources;
    QuizServer::RewardTiers rewardTiers;
    QuizServer::EndpointFamilies families = QuizServer::AllFamilies();
    std::unique_ptr<QuizServer::Database> database;
    std::unique_ptr<QuizServer::Services> services;
    QuizServer::EndpointRegistry endpoints;
    QuizServer::EnvelopeCodec codec{kSigningSalt, kPayloadKey};
    std::unique_ptr<QuizServer::RequestDispatcher> dispatcher;

    explicit Parts(const std::filesystem::path& folder)
        : rewardTiers(QuizServer::RewardTiers::Load(std::filesystem::path(MQ_SERVER_DATA_DIR) /
                                                    "reward_tiers.json")) {
        settings.server_base_url = "http://127.0.0.1:8787/prod";
        settings.envelope_signing_salt = kSigningSalt;
        settings.payload_key = kPayloadKey;
        settings.form_signing_salt = kFormSigningSalt;
        // The database constructor takes the whole migration list, so every family and the
        // seen-envelope store must add theirs before it runs.
        QuizServer::MigrationList migrations;
        for (const auto& family : families) {
            family->AddMigrations(migrations);
        }
        QuizServer::SeenEnvelopes::AddMigrations(migrations);
        database = std::make_unique<QuizServer::Database>(folder / "quiz-server.sqlite3", migrations);
        services = std::make_unique<QuizServer::Services>(
            QuizServer::Services{settings, *database, clock, timeZone, rewardSources, rewardTiers,
                                 MQ_SERVER_DATA_DIR, "http://127.0.0.1:8787/prod"});
        for (const auto& family : families) {
            family->AddEndpoints(*services, endpoints);
        }
        // No budget for refused envelopes: a fuzzer sends nothing but odd requests.
        QuizServer::FailureBudgetOptions budget;
        // 1u << 30 allows 1,073,741,824 failures.
        budget.failures = 1u << 30;
        dispatcher = std::make_unique<QuizServer::RequestDispatcher>(codec, endpoints, clock, *database,
                                                                     false, budget);
    }
};

SignedServer::SignedServer() : m_folder(MakeTempFolder()) {
    QuizServer::SetLogLevel(QuizServer::LogLevel::Off);
    m_parts = std::make_unique<Parts>(m_folder);
    m_paths = m_parts->endpoints.Paths();
    // A fuzz target picks a path by index from its first input byte, so a fixed order keeps a
    // saved input on the same endpoint while the set of paths is unchanged.
    std::sort(m_paths.begin(), m_paths.end());
    Login();
}

SignedServer::~SignedServer() {
    // The database must be gone before its folder is deleted; the error_code overload keeps a
    // failed removal from throwing out of the destructor.
    m_parts.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

QuizServer::HttpReply SignedServer::Send(std::string_view path, std::string_view payloadText) {
    const std::int64_t t = m_parts->clock.NowSeconds();
    nlohmann::ordered_json body;
    body["t"] = t;
    // The signature covers the plain payload and the same t that the body carries, not the
    // encrypted text.
    body["sign"] = m_parts->codec.Sign(payloadText, t);
    body["params"] = m_parts->codec.Encrypt(payloadText);
    return m_parts->dispatcher->Handle(path, body.dump(), "127.0.0.1");
}

void SignedServer::Login() {
    const QuizServer::HttpReply reply =
        Send("/api/user/login", std::string(R"({"device_id": ")") + kDeviceId + R"(", "version": "1"})");
    const QuizServer::OpenedReply opened = m_parts->codec.OpenReply(reply.body);
    // Without a session there is no token or player to check, so a refused login throws.
    if (opened.code != 0 || !opened.data) {
        throw std::runtime_error("the fuzzing player cannot log in: " + opened.message);
    }
    m_token = opened.data->at("token").get<std::string>();
    m_player = m_parts->database->Read([](QuizServer::Transaction& tx) {
        return QuizServer::AccountStore::FindByDevice(tx, kDeviceId).value().id;
    });
}

bool SignedServer::BooksBalanced() {
    return m_parts->database->Read([this](QuizServer::Transaction& tx) {
        const QuizServer::Balances balances = QuizServer::Ledger::Read(tx, m_player);
        // Both currencies must match: entries of +500 and -200 cash need a cash balance of 300.
        return QuizServer::Ledger::LedgerSum(tx, m_player, QuizServer::Currency::Cash) == balances.cash &&
               QuizServer::Ledger::LedgerSum(tx, m_player, QuizServer::Currency::Coin) == balances.coin;
    });
}

void SignedServer::Advance(std::int64_t seconds) {
    // After Advance(1) from the start, the next envelope is stamped 1767225601.
    m_parts->clock.Advance(seconds);
}

const QuizServer::EnvelopeCodec& SignedServer::Codec() const {
    return m_parts->codec;
}

}  // namespace Fuzz
