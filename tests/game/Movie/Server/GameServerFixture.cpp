/*
 * Builds a fresh phone-and-server world for a test and takes it down again. SetUp starts the local
 * server on a manual clock, resets the process-wide client state, writes the device profile and
 * points the client at the server. The helpers then work from two sides: some run frames until a
 * client task or condition is done, others read or write the server's database directly. The
 * writing helpers need the player's record, so LogIn has to come before them.
 */
#include "tests/game/Movie/Server/GameServerFixture.hpp"

#include <fstream>

#include "device/DeviceHost.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/economy/wechat/wechat_store.h"
#include "server/src/ledger/ledger.h"
#include "server/src/quiz/quiz_progress.h"

namespace GameServerTesting {
namespace {

using Movie::Server::ServerManager;

// Player state lives in process-wide singletons: every test starts from a fresh player.
void ResetPlayerData() {
    Movie::Data::PlayerData& data = Movie::Data::PlayerData::Instance();
    data.Cash().SetValue(0);
    data.Coin().SetValue(0);
    data.Name().SetValue("");
    data.NickName().SetValue("");
    data.Avarta().SetValue("");
    data.StopPassReward().SetValue(0);
    data.SetSingleMode(false);
    data.AccountType = 0;
}

}  // namespace

void GameServerTest::SetUp() {
    m_serverClock = std::make_shared<QuizServer::ManualClock>(kServerStart);
    TestSupport::TestWorldOptions world;
    world.server = true;
    world.serverClock = m_serverClock;
    m_world = std::make_unique<TestSupport::TestWorld>(world);
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Ostra::AndroidChannel::ResetForTests();
    // The token object outlives a test, so it is read again from the new world's empty store;
    // otherwise the previous test's session would carry over.
    ServerManager::Token().Reload();
    ResetPlayerData();

    // This device: its profile, the host again with it (quick delays), and the SDK
    // channel component.
    Json profile = {{"android_id", kAndroidId},
                    {"device_id", kDeviceId},
                    {"auth", {{"delay", 0.05}, {"wechat", {{"openid", kOpenId}, {"delay", 0.05}}}}}};
    // With true, nested objects are merged key by key: a test that sets just auth.delay keeps the
    // default wechat entry, which a plain update would drop with the rest of auth.
    profile.update(deviceProfile, true);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // DeviceHost::Install gets the directory.
    std::ofstream(DataDir() / "device.json") << profile.dump(2);
    DeviceHost::HostOptions hostOptions;
    hostOptions.timeScale = 0.2;
    DeviceHost::Install(DataDir(), hostOptions);
    SDKBridge::Bridge::Instance();  // on Android it brings the SDK channel component

    ServerManager::SetSettings(Movie::Server::LoadServerSettings(m_world->SettingsFile()));
    // Replaces the process-wide clock state of an earlier test before synchronising to the moment
    // the server's clock starts at.
    ServerManager::ServerTime() = Movie::Server::SyncTime();
    ServerManager::ServerTime().SyncUnixTime(kServerStart);

    // The handlers capture this, so the connections are kept in members and not left to outlive
    // the fixture.
    m_toasts =
        Movie::Server::ServerToast::Shown().Connect([this](std::string text) { toasts.push_back(text); });
    m_requests = ServerManager::onRequest.Connect([this](bool) { ++exchanges; });
}

// The order matters. The frames run for the full 0.05 seconds, as their condition is never true;
// then idle connections close and the token is cleared while the world still exists, and the reset
// destroys it last.
void GameServerTest::TearDown() {
    // Frames for the flows still running (a binding's SDK answer, a refresh): they end
    // before their world goes.
    WebRequestTesting::RunFramesUntil([] { return false; }, 0.05);
    Engine::WebRequest::CloseIdleConnections();
    ServerManager::Token().SetValue("");
    m_world.reset();
    Ostra::AndroidChannel::ResetForTests();
}

// Unlike the template in the header, this does not throw on a fault: there is no result to hand
// back, so recording the failure is enough.
void GameServerTest::Run(Engine::Task<> task, double guardSeconds) {
    Await(task, guardSeconds);
    if (task.IsFaulted()) {
        ADD_FAILURE() << "the call failed: " << ErrorOf(task);
    }
}

std::string GameServerTest::ErrorText(const std::exception_ptr& error) {
    return Movie::Server::ServerCalls::ErrorText(error);
}

bool GameServerTest::RunUntil(const std::function<bool()>& done, double guardSeconds) {
    WebRequestTesting::RunFramesUntil(done, guardSeconds);
    // Asked once more after the frames, so the caller gets false when the guard ran out first.
    return done();
}

void GameServerTest::LogIn() {
    ASSERT_TRUE(Run(ServerManager::Initialize()));
    ASSERT_TRUE(Run(ServerManager::LoginAsync()));
    toasts.clear();
}

void GameServerTest::TakeNetworkDown() {
    // Works on a copy, so just the base address changes; the next SetUp loads the settings from
    // the file again.
    Movie::Server::ServerSettings settings = ServerManager::Settings();
    settings.server_base_url =
        "http://127.0.0.1:" + std::to_string(WebRequestTesting::ClosedLoopbackPort()) + "/prod";
    ServerManager::SetSettings(settings);
}

int64_t GameServerTest::Player() {
    QuizServer::Database& database = Services().database;
    const auto record = database.Read(
        [](QuizServer::Transaction& tx) { return QuizServer::AccountStore::FindByDevice(tx, kDeviceId); });
    return record ? record->id : 0;
}

void GameServerTest::SetServerAnswers(int64_t total, int64_t right) {
    const int64_t player = Player();
    ASSERT_NE(player, 0) << "log in first";
    // Reads, changes and saves within one write transaction, so the other counters, such as the
    // wheel chance, keep their values. The client is not told: its own counters change when a
    // later reply brings the new numbers.
    Services().database.Write([&](QuizServer::Transaction& tx) {
        QuizServer::QuizCounters counters = QuizServer::QuizProgress::Read(tx, player);
        counters.total = total;
        counters.right = right;
        QuizServer::QuizProgress::Save(tx, player, counters);
        return 0;
    });
}

void GameServerTest::BindOnServer() {
    const int64_t player = Player();
    ASSERT_NE(player, 0) << "log in first";
    Services().database.Write([&](QuizServer::Transaction& tx) {
        QuizServer::WeChatStore::Bind(tx, player, kOpenId, ServerClock().NowSeconds());
        return 0;
    });
}

void GameServerTest::OpenGameScene() {
    OrlinFramework::UI::UIManager::Instance();
    auto load = Engine::SceneManager::LoadSceneAsync(Movie::SceneNames::Game, Engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return load->isDone(); }, 5.0)) << "the game scene";
    ASSERT_TRUE(RunUntil([] { return Movie::UIView::ViewController::Existing() != nullptr; }, 5.0));
    // The quiz tab's start: its question is in, so no late fetch acts in the test.
    ASSERT_TRUE(RunUntil(
        [] {
            const MovieModule* module = MovieModule::Existing();
            // The module may not exist yet while the scene starts, so null means keep waiting.
            return module != nullptr && module->currentInfo.has_value();
        },
        10.0))
        << "the quiz tab's first question";
}

int64_t GameServerTest::ServerCash() {
    const int64_t player = Player();
    QuizServer::Database& database = Services().database;
    return database.Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::Ledger::Read(tx, player).cash; });
}

void GameServerTest::CreditOnServer(bool cash, int64_t amount) {
    const int64_t player = Player();
    ASSERT_NE(player, 0) << "log in first";
    Services().database.Write([&](QuizServer::Transaction& tx) {
        // Changes the ledger alone; PlayerData keeps its old balance until a wrapper copies a
        // reply into it.
        return QuizServer::Ledger::Change(tx, player,
                                          cash ? QuizServer::Currency::Cash : QuizServer::Currency::Coin,
                                          amount, "test.credit", ServerClock().NowSeconds());
    });
}

void GameServerTest::OpenWheelChance() {
    const int64_t player = Player();
    ASSERT_NE(player, 0) << "log in first";
    Services().database.Write([&](QuizServer::Transaction& tx) {
        QuizServer::QuizCounters counters = QuizServer::QuizProgress::Read(tx, player);
        // The end time is counted from the server's manual clock, so the chance does not run out
        // through real time passing during a test.
        counters.wheelChanceUntil = ServerClock().NowSeconds() + QuizServer::QuizRules::kWheelChanceSeconds;
        QuizServer::QuizProgress::Save(tx, player, counters);
        return 0;
    });
}

std::vector<Json> GameServerTest::Analytics() const {
    std::vector<Json> lines;
    // If the file is missing, the stream fails, the loop does not run and the result is empty. A
    // line that is not valid JSON makes parse throw.
    std::ifstream in(DataDir() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(Json::parse(line));
        }
    }
    return lines;
}

}  // namespace GameServerTesting
