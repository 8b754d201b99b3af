#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/MovieModule.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UIView/IQuestionView.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "server/src/quiz/quiz_progress.h"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"
#include "tests/support/TestWorld.hpp"

// The round's end against the local game server: a logged-in player, the question
// module on a screen that writes down what it is shown, rewards priced at 30 fen, and
// the device host's ads short enough to watch in a test.
namespace RoundResultTesting {

using GameServerTesting::Json;
using Movie::LocalStorage;
using Movie::Server::ServerManager;

// A quiz screen that writes down the questions it is shown (the list outlives it).
class RecordingQuestionView final : public Engine::Behaviour, public Movie::UIView::IQuestionView {
public:
    std::shared_ptr<std::vector<std::string>> shown = std::make_shared<std::vector<std::string>>();

    void InitVideo(const std::string&) override {}
    void InitQuestion(const std::string& question, const std::string&) override {
        shown->push_back(question);
    }
    void InitAnswer(const std::string&, const std::vector<std::string>&) override {}
    void InitGuide() override {}
};

// Passes every call to the local game server except those to `failingApi`, which get
// HTTP 500 while `failing` holds.
class FailingRouteProxy {
public:
    FailingRouteProxy(int serverPort, std::string failingApi) : m_api(std::move(failingApi)) {
        m_proxy.server().Post(
            R"(/prod/.*)", [this, serverPort](const httplib::Request& req, httplib::Response& res) {
                if (failing && req.path.find(m_api) != std::string::npos) {
                    res.status = 500;
                    res.set_content("stalled", "text/plain");
                    return;
                }
                httplib::Client client("127.0.0.1", serverPort);
                httplib::Headers headers;
                for (const auto& [name, value] : req.headers) {
                    if (name != "Host" && name != "Content-Length" && name != "Content-Type" &&
                        name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                        name != "LOCAL_PORT") {
                        headers.emplace(name, value);
                    }
                }
                const auto answer =
                    client.Post(req.path, headers, req.body, req.get_header_value("Content-Type"));
                if (!answer) {
                    res.status = 502;
                    return;
                }
                res.status = answer->status;
                res.set_content(answer->body, answer->get_header_value("Content-Type"));
            });
        m_proxy.Start();
    }
    std::string Url() const { return m_proxy.HttpUrl("/prod"); }

    std::atomic<bool> failing{true};

private:
    std::string m_api;
    WebRequestTesting::LoopbackServer m_proxy;
};

class RoundResultTest : public GameServerTesting::GameServerTest {
public:
    static constexpr int32_t kReward = 30;

    RoundResultTest() {
        deviceProfile = {
            {"ads",
             {{"init_delay", 0.0},
              {"kinds",
               {{"rewarded_video",
                 {{"load_delay", 0.05}, {"show_delay", 0.05}, {"duration", 0.3}, {"close_delay", 0.05}}},
                {"interstitial",
                 {{"load_delay", 0.05}, {"show_delay", 0.05}, {"duration", 0.2}, {"close_delay", 0.05}}}}}}}};
    }

    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
        Movie::Server::RewardConfig tier;
        tier.level = 1;
        tier.reward_max = 100000;
        tier.pack_cash_min = tier.pack_cash_max = 1.0f;
        tier.level_cash_percent_min = tier.level_cash_percent_max = 0.3f;
        ConfigManager::Instance().SetServerRewardConfig({tier});
        OrlinFramework::UI::UIManager::Instance();
    }

    // The question module on its screen, with the server's first question shown.
    void StartQuestions() {
        Engine::SceneObject* object = Engine::SceneObject::Create("MovieView");
        shown = object->AddComponent<RecordingQuestionView>()->shown;
        object->AddComponent<MovieModule>();
        ASSERT_TRUE(World().RunUntil([this] { return !shown->empty(); }, 10.0, "the first question"));
    }

    // Loads the ads the round's buttons and rules show, through the bridge.
    void LoadAds() {
        SDKBridge::Bridge& bridge = *SDKBridge::Bridge::Instance();
        ASSERT_TRUE(World().RunUntil([&] { return bridge.IsAdsInitialized(); }, 10.0, "the ads SDK"));
        bridge.LoadAd("ad_common", SDKBridge::Ads::BridgeAdType::RewardedVideo);
        bridge.LoadAd("ad_int", SDKBridge::Ads::BridgeAdType::Interstitial);
        ASSERT_TRUE(World().RunUntil(
            [&] {
                return bridge.IsAdReady("ad_common", SDKBridge::Ads::BridgeAdType::RewardedVideo) &&
                       bridge.IsAdReady("ad_int", SDKBridge::Ads::BridgeAdType::Interstitial);
            },
            10.0, "the ads loaded"));
    }

    template <class Page>
    Engine::Ref<Page> Open(const char* path) {
        Engine::Task<Engine::Ref<Page>> open =
            OrlinFramework::UI::RequireUIManager().OpenUIAsync<Page>(path, nullptr, {});
        EXPECT_TRUE(World().Await(open));
        return open.Result();
    }

    static std::string TextAt(const std::string& path) {
        Engine::SceneObject* object = TestSupport::TestWorld::Find(path);
        Engine::Text* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->text() : "<no text at " + path + ">";
    }
    static bool Shows(const std::string& path) {
        Engine::SceneObject* object = TestSupport::TestWorld::Find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    // The questions the server counts as played for this player.
    int64_t ServerQuestionsPlayed() {
        const int64_t player = Player();
        return Services().database.Read(
            [&](QuizServer::Transaction& tx) { return QuizServer::QuizProgress::Read(tx, player).total; });
    }

    // Names of the analytics events sent since the test began.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Json& line : Analytics()) {
            names.push_back(line.value("name", ""));
        }
        return names;
    }
    bool Sent(const std::string& event) const {
        const std::vector<std::string> names = EventNames();
        return std::find(names.begin(), names.end(), event) != names.end();
    }

    // Every later call goes through a proxy that fails `api` with HTTP 500.
    FailingRouteProxy& FailRoute(const std::string& api) {
        const auto port = std::stoi(World().ServerBaseUrl().substr(World().ServerBaseUrl().rfind(':') + 1));
        proxy = std::make_unique<FailingRouteProxy>(port, api);
        Movie::Server::ServerSettings settings = ServerManager::Settings();
        settings.server_base_url = proxy->Url();
        ServerManager::SetSettings(settings);
        return *proxy;
    }

    void TearDown() override {
        GameServerTest::TearDown();
        proxy.reset();
    }

    std::shared_ptr<std::vector<std::string>> shown;
    std::unique_ptr<FailingRouteProxy> proxy;
};

}  // namespace RoundResultTesting
