/*
 * Runs the start scene's loading page against a local game server, from the consent check through
 * login and configuration to the hand-over to the game scene. The fixture resets the shared token,
 * settings and player data, then counts requests and collects toasts. A test stores or withholds
 * consent and sets up any failure before it opens the scene, because the page starts its sequence
 * by itself. The page goes away with its scene, so tests that follow it across the hand-over hold
 * it in an Engine::Ref and check that before use.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/GameSceneLoad.hpp"
#include "game/Movie/LoadingCurtain.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/SDK/Ads/AdsConfig.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UILoading.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/http/server.h"
#include "server/src/services.h"
#include "tests/engine/platform/WebRequestTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::LocalStorage;
using Movie::SceneNames;
using Movie::UILoading;
using Movie::Data::PlayerData;
using Movie::Server::ServerManager;
using Movie::UI::UINetworkPopup;
using Movie::UI::Common::UIPrivacyPopup;
using TestSupport::Require;
using TestSupport::TestWorld;

std::string ActiveScene() {
    return Engine::SceneManager::GetActiveScene().name();
}

// The start scene on a fresh install against the local game server: no token, the
// settings of that server, a player without data, the device reporting Android so that
// analytics reach the device host's analytics.jsonl.
class UILoadingTest : public ::testing::Test {
protected:
    // `world` is the first member and so is built before the body runs, which needs its settings
    // file. The body then resets process-wide state that an earlier test may have changed.
    UILoadingTest() : world(Options()) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        ServerManager::Token().Reload();
        ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
        PlayerData& player = PlayerData::Instance();
        player.Cash().SetValue(0);
        player.GameStartTime().SetValue(0);
        player.SetSingleMode(false);
        requests = ServerManager::onRequest.Connect([this](bool) { ++exchanges; });
        shownToasts =
            Movie::Server::ServerToast::Shown().Connect([this](std::string text) { toasts.push_back(text); });
    }
    ~UILoadingTest() override {
        // Stops the counting first, then empties the shared token so that this test's login does
        // not carry over into the next one.
        requests.Disconnect();
        ServerManager::Token().SetValue("");
    }
    // Static because the constructor calls it in its initialiser list, before any member exists.
    static TestSupport::TestWorldOptions Options() {
        TestSupport::TestWorldOptions options;
        options.server = true;
        return options;
    }

    // Loads the start scene; its page is open (adopted) when this returns.
    UILoading& OpenStartScene() {
        EXPECT_TRUE(world.LoadScene(SceneNames::Start));
        return Require(TestWorld::FindPage<UILoading>(), "the loading page");
    }
    // Gives false when the time runs out. The default of 10 seconds leaves room for the bar, which
    // alone needs 0.99 / 0.25 = 3.96 seconds.
    bool ReachGameScene(double seconds = 10) {
        return world.RunUntil([] { return ActiveScene() == SceneNames::Game; }, seconds, "the game scene");
    }
    // Every call now goes to a loopback port where nothing listens.
    void TakeNetworkDown() {
        // Works on a copy and changes only the base URL, so the other settings stay those of the
        // running server.
        Movie::Server::ServerSettings settings = ServerManager::Settings();
        settings.server_base_url =
            "http://127.0.0.1:" + std::to_string(WebRequestTesting::ClosedLoopbackPort()) + "/prod";
        ServerManager::SetSettings(settings);
    }
    void BringNetworkBack() {
        ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
    }
    void BlockThisDevice(bool blocked) {
        const std::string device = OrlinFramework::Utility::GetDeviceId();
        // Writes the flag straight into the server's database, so the server stays reachable and
        // the login itself is what gets refused.
        world.Server()->GetServices().database.Write([&](QuizServer::Transaction& tx) {
            QuizServer::AccountStore::SetDeviceBlocked(tx, device, blocked);
            return 0;
        });
    }
    // A start whose login fails (`breakIt`) shows the network popup over the page, which
    // keeps its bar and its held game-scene load; after `fixIt`, retry runs the sequence
    // again on the same page and hands over to the game scene with that load.
    void ExpectRetryRecovers(const std::function<void()>& breakIt, const std::function<void()>& fixIt) {
        LocalStorage::IsPrivacyAgree().SetValue(true);
        // Must come before the scene opens: with consent stored, the page begins its login a few
        // frames later without further input.
        breakIt();
        const Engine::Ref<UILoading> page(&OpenStartScene());
        ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UINetworkPopup>() != nullptr; }, 10,
                                   "the network popup"));
        EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "loadcatch~~~~~~~~~~~~~~"));
        // One handler exactly; with two, a single tap would run the sequence twice.
        EXPECT_EQ(Require(TestWorld::FindPage<UINetworkPopup>()).reTryDelegate.size(), 1u);
        EXPECT_FALSE(page->IsLoginSuccess());
        // Keeps its own reference to the load, so that the check after the hand-over looks at this
        // very operation and not at one the retry might have started.
        const std::shared_ptr<Engine::AsyncOperation> held = Movie::GameSceneLoad::Pending();
        ASSERT_TRUE(held);
        // The bar gains 0.25 a second, so this second alone takes it past the 0.2 checked below,
        // provided the failed login did not stop it.
        world.RunFor(1.0);
        EXPECT_EQ(ActiveScene(), SceneNames::Start) << "no hand-over after a failed login";
        const float shown = page->Progress();
        EXPECT_GT(shown, 0.2f) << "the bar runs on under the popup";

        fixIt();
        // Taken after `fixIt` and right before the tap, so that only requests the retry sends can
        // raise the count.
        const int before = exchanges;
        ASSERT_TRUE(world.Tap("Canvas_Popup/networkPopup/Content/ReTryBtn"));
        EXPECT_EQ(TestWorld::FindPage<UINetworkPopup>(), nullptr) << "retry closes the popup at once";
        EXPECT_GT(exchanges, before) << "the sequence runs again";
        // Compares with the value read before the tap: a retry that started the bar over would
        // fall below it.
        EXPECT_GE(page->Progress(), shown) << "the bar keeps its value";
        ASSERT_TRUE(ReachGameScene());
        EXPECT_TRUE(held->succeeded()) << "the retry activated the load the failed attempt left";
        EXPECT_FALSE(ServerManager::Token().Value().empty());
    }
    // Returns the names of the logged events in file order. A file that cannot be opened ends the
    // loop at once and gives an empty list.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        std::ifstream in(world.DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a broken or half-written line parses to a discarded
            // value, which is not an object and is skipped below.
            const auto event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("method", "") == "logEvent") {
                names.push_back(event.value("name", ""));
            }
        }
        return names;
    }

    TestWorld world;
    int exchanges = 0;
    std::vector<std::string> toasts;
    // Both connections are declared after `exchanges` and `toasts` and so are destroyed before
    // them; their handlers write to those members through `this`.
    Engine::ScopedConnection requests;
    Engine::ScopedConnection shownToasts;
};

TEST_F(UILoadingTest, TheBarShowsTheProgressAsATruncatedPercentageOnAFillThatGrowsFromAHundredUnits) {
    LocalStorage::IsPrivacyAgree().SetValue(true);
    UILoading& page = OpenStartScene();
    struct Case {
        float set;
        float stored;
        const char* caption;
        float width;
    };
    // The width is 100 + 465 × progress: 0.5 gives 332.5 and 0.999 gives 564.535. The caption cuts
    // the fraction off, so 0.999 reads 99%, not 100%. Values outside 0 to 1 are clamped before
    // they are stored, as 1.7 and -0.2 show.
    const Case cases[] = {
        {0.0f, 0.0f, "正在加载中 0%", 100.0f},        {0.5f, 0.5f, "正在加载中 50%", 332.5f},
        {0.999f, 0.999f, "正在加载中 99%", 564.535f}, {1.0f, 1.0f, "正在加载中 100%", 565.0f},
        {1.7f, 1.0f, "正在加载中 100%", 565.0f},      {-0.2f, 0.0f, "正在加载中 0%", 100.0f},
    };
    for (const Case& c : cases) {
        page.Progress(c.set);
        // An exact comparison works because an in-range value is stored unchanged and a clamped
        // one becomes exactly 0 or 1; the width is calculated and gets the tolerant comparison.
        EXPECT_EQ(page.Progress(), c.stored) << c.set;
        EXPECT_EQ(page.numTex->text(), c.caption) << c.set;
        EXPECT_FLOAT_EQ(page.progressImage->sizeDelta().x, c.width) << c.set;
        EXPECT_FLOAT_EQ(page.progressImage->sizeDelta().y, 72.0f) << c.set;
    }
    EXPECT_EQ(page.numTex->sceneObject()->name(), "Caption");
    EXPECT_EQ(page.progressImage->sceneObject()->name(), "Fill");
}

TEST_F(UILoadingTest, WithConsentStoredTheLoginStartsFiveFramesAfterThePageOpensAndReachesTheGameScene) {
    LocalStorage::IsPrivacyAgree().SetValue(true);
    UILoading& opened = OpenStartScene();
    const Engine::Ref<UILoading> page(&opened);
    EXPECT_EQ(page->Progress(), 0.0f);
    EXPECT_EQ(page->numTex->text(), "正在加载中 0%");

    // Stops one frame short of the delay, so that the single frame after it shows both sides of
    // the limit: nothing sent before, one request after.
    world.RunFrames(UILoading::kConsentDelayFrames - 1);
    EXPECT_EQ(exchanges, 0) << "consent is delivered five frames after the page opened";
    EXPECT_EQ(page->Progress(), 0.0f);
    world.RunFrames(1);
    EXPECT_EQ(exchanges, 1) << "the clock request went out";
    EXPECT_GT(page->Progress(), 0.0f) << "the bar started";
    EXPECT_EQ(OrlinFramework::UI::UIManager::Instance()->FindUI("UIPrivacyPopup"), nullptr);

    ASSERT_TRUE(ReachGameScene());
    // The reference turns false when the page is destroyed, so `page` must not be used from here
    // on.
    EXPECT_FALSE(page) << "the start scene went with its page";
    EXPECT_FALSE(ServerManager::Token().Value().empty()) << "logged in";
    EXPECT_EQ(LocalStorage::TotalPlayDay(), 0) << "first played today";
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "======= 初始化 数据"));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "======= 加载配置完成"));
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Log, "loadcatch"));
    EXPECT_GT(ConfigManager::Instance().GetRewardConfigLength(), 0);
    const std::vector<std::string> events = AnalyticsEvents();
    const std::vector<std::string> expected = {"cus_loading_start", "cus_login", "cus_app_open",
                                               "cus_loading_finish"};
    // Has to stop the test if it fails, because the ranges below use begin() + 4.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), expected);
    // Then the game scene's quiz tab reports its question.
    const std::vector<std::string> quiz(events.begin() + 4, events.end());
    ASSERT_FALSE(quiz.empty());
    EXPECT_EQ(quiz.front(), "cus_level_sum");
    for (const std::string& event : quiz) {
        // rfind with position 0 can match only at the very start, which makes this a prefix check.
        EXPECT_EQ(event.rfind("cus_level", 0), 0u) << event;
    }
}

TEST_F(UILoadingTest, AFastLoginStillWaitsForTheBarToReachNinetyNinePercentThenShowsAHundred) {
    LocalStorage::IsPrivacyAgree().SetValue(true);
    UILoading& opened = OpenStartScene();
    const Engine::Ref<UILoading> page(&opened);
    const double start = Engine::Time::time();
    // -1 means "not seen yet" and lets the predicate below record the login only once.
    double loggedInAt = -1;
    float progressAtLogin = -1;
    std::vector<float> shown;
    std::string lastCaption;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The predicate doubles as a sampler: on each check it notes the first moment the
            // configuration log line is there, together with the bar's value at that moment.
            if (loggedInAt < 0 && world.LoggedContaining(Engine::LogType::Warning, "======= 加载配置完成")) {
                loggedInAt = Engine::Time::time() - start;
                progressAtLogin = page ? page->Progress() : -1;
            }
            // Once the scene change has destroyed the page, sampling stops, so the last entries
            // hold what the page showed at the end of its life.
            if (page) {
                shown.push_back(page->Progress());
                lastCaption = page->numTex->text();
            }
            return ActiveScene() == SceneNames::Game;
        },
        10, "the game scene"));
    const double handOver = Engine::Time::time() - start;

    ASSERT_GE(loggedInAt, 0);
    EXPECT_LT(loggedInAt, 2.0) << "the local server answers in a few frames";
    EXPECT_LT(progressAtLogin, UILoading::kHoldAt);
    // At 0.25 a second the bar needs 3.96 seconds to reach 0.99, so a login done within 2 seconds
    // cannot be what sets the time. The upper limit of 4.46 catches an extra wait.
    EXPECT_GE(handOver, 0.99 / 0.25) << "the scene waited for the bar";
    EXPECT_LT(handOver, 0.99 / 0.25 + 0.5);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 1.0f);
    EXPECT_EQ(lastCaption, "正在加载中 100%");
    // Leaves out the last sample, which may jump to 1 and is checked above. With 5 samples, `i`
    // runs from 1 to 3. Writing `i + 1 < size` avoids the unsigned wrap that `size - 1` would give
    // on an empty list.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
        EXPECT_LE(shown[i - 1], shown[i]) << "the bar never goes back";
        EXPECT_LE(shown[i], 0.9999f) << "the bar shows 100 % only for the hand-over";
    }
}

TEST_F(UILoadingTest, TheCurtainOutlivesTheStartSceneAndFadesOutOverTheGameScene) {
    LocalStorage::IsPrivacyAgree().SetValue(true);
    OpenStartScene();
    const Engine::Ref<Movie::LoadingCurtain> curtain(Engine::FindObjectOfType<Movie::LoadingCurtain>());
    ASSERT_TRUE(curtain);
    // An object in this scene is not unloaded with the start scene, which is what lets the curtain
    // cover the change.
    EXPECT_EQ(curtain->sceneObject()->scene().name(), "DontDestroyOnLoad") << "the page marked its survivor";
    EXPECT_EQ(curtain->group->alpha, 0.0f) << "invisible over the loading page";

    ASSERT_TRUE(ReachGameScene());
    ASSERT_TRUE(curtain) << "it outlived the start scene";
    EXPECT_TRUE(curtain->IsFading());
    // Not compared with 1, because the fade is already running when the game scene is seen and may
    // have taken a little off.
    EXPECT_GT(curtain->group->alpha, 0.8f) << "it covers the game scene's first frame";
    // While fading it is still drawn over the game scene, so it must let touches through to it.
    EXPECT_FALSE(curtain->group->blocksRaycasts);
    world.RunFor(curtain->fadeSeconds + 0.1);
    EXPECT_FALSE(curtain) << "gone once faded";
}

TEST_F(UILoadingTest, AFailedLoginLeavesThePageAndItsHeldGameSceneLoadWhichTheReloadButtonDrops) {
    LocalStorage::IsPrivacyAgree().SetValue(true);
    // The network goes down before the page opens, so that the page's first login attempt already
    // fails.
    TakeNetworkDown();
    UILoading& opened = OpenStartScene();
    const Engine::Ref<UILoading> page(&opened);
    ASSERT_TRUE(world.RunUntil(
        [&] { return world.LoggedContaining(Engine::LogType::Log, "loadcatch~~~~~~~~~~~~~~"); }, 10,
        "the failure"));
    EXPECT_TRUE(page);
    EXPECT_FALSE(page->IsLoginSuccess());
    EXPECT_EQ(ActiveScene(), SceneNames::Start);
    // Held here so that its outcome can still be read after the reload has dropped it.
    const std::shared_ptr<Engine::AsyncOperation> held = Movie::GameSceneLoad::Pending();
    ASSERT_TRUE(held);
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f) << "loaded, waiting for activation";
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Warning, "======= 加载配置完成"))
        << "nothing after the login ran";

    // Comes before the reload, since the new page logs in on its own and would otherwise fail as
    // the first did.
    BringNetworkBack();
    page->OnReLoadClick();
    // Both halves are needed: straight after the click the old page could still be the one found,
    // and between the two scenes there may be no page at all.
    ASSERT_TRUE(world.RunUntil([&] { return !page && TestWorld::FindPage<UILoading>() != nullptr; }, 2,
                               "the start scene again"));
    EXPECT_EQ(held->error(), "abandoned") << "the held load made way for the reload";
    // The curtain of the first load survives the scene change, so a second load of the start scene
    // could leave two of them.
    EXPECT_EQ(Engine::FindObjectsOfType<Movie::LoadingCurtain>().size(), 1u) << "one curtain";
    ASSERT_TRUE(ReachGameScene()) << "the new page logged in and handed over";
}

TEST_F(UILoadingTest, WithoutConsentThePrivacyPopupOpensAndAgreeingStartsTheLoginOnTheSamePage) {
    const Engine::Ref<UILoading> page(&OpenStartScene());
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIPrivacyPopup>() != nullptr; }, 1,
                               "the privacy popup"));
    // A second is far longer than the few frames the login takes to start with consent stored, so
    // a count of 0 means it was really held back.
    world.RunFor(1.0);
    EXPECT_EQ(exchanges, 0) << "no login without consent";
    EXPECT_EQ(page->Progress(), 0.0f) << "nor the bar";

    ASSERT_TRUE(world.Tap("Canvas_Popup/UIPrivacyPopup/Content/AgreeBtn"));
    EXPECT_TRUE(LocalStorage::IsPrivacyAgree().Value());
    ASSERT_TRUE(world.RunUntil([&] { return exchanges > 0; }, 1, "the login"));
    EXPECT_TRUE(page) << "the same page logs in";
    // Together with the live reference this shows that agreeing continues on the open page and
    // does not load the scene afresh.
    EXPECT_EQ(Engine::FindObjectsOfType<UILoading>().size(), 1u);
    EXPECT_EQ(TestWorld::FindPage<UIPrivacyPopup>(), nullptr);
    ASSERT_TRUE(ReachGameScene());
    const std::vector<std::string> events = AnalyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "cus_loading_agree"), events.end());
}

TEST_F(UILoadingTest, WithTheServerUnreachableTheNetworkPopupsRetryRunsTheSequenceAgainIntoTheGameScene) {
    ExpectRetryRecovers([this] { TakeNetworkDown(); }, [this] { BringNetworkBack(); });
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front(), "连接服务器失败，请检查网络连接") << "the clock sync failed first";
    // The toast for the fourth retry ends one full run of five attempts, a first try and four
    // retries. Finding it twice would mean the popup's retry had also used up its attempts.
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "登陆失败，尝试第4次重试"), 1)
        << "then the five login attempts, once: the retry logged in";
}

TEST_F(UILoadingTest, ALoginTheServerRefusesShowsTheNetworkPopupAndARetryAfterwardsLogsIn) {
    // Here the server answers and turns the device away, where the test above has no connection at
    // all; both have to end in the same popup and recover the same way.
    ExpectRetryRecovers([this] { BlockThisDevice(true); }, [this] { BlockThisDevice(false); });
}

TEST_F(UILoadingTest, InitConfigCopiesTheServersAdTimingOverTheDefaultsAndTheWithdrawDialogText) {
    Movie::SDK::Ads::AdsConfig& ads = Movie::SDK::Ads::AdsConfig::Instance();
    // A separate object with the built-in values: it is checked first and later used to put the
    // shared instance back.
    const Movie::SDK::Ads::AdsConfig defaults;
    EXPECT_EQ(defaults.PublicAdCdTime, 0);
    EXPECT_EQ(defaults.InterAdCdTime, 0);
    EXPECT_EQ(defaults.InterAdStartLevel, 3);
    EXPECT_EQ(defaults.BannerAdRefreshTime, 30);
    EXPECT_EQ(defaults.BannerAdStartLevel, 1);
    EXPECT_EQ(defaults.Rv_placement,
              (std::vector<std::string>{"ad_get_tools", "ad_random_hongbao", "ad_level_complete_hongbao"}));

    LocalStorage::IsPrivacyAgree().SetValue(true);
    UILoading& page = OpenStartScene();
    // The configuration is fetched only once a token exists, that is, after the page has logged
    // in.
    ASSERT_TRUE(world.RunUntil([] { return !ServerManager::Token().Value().empty(); }, 5, "the login"));
    Engine::Task<std::optional<Movie::Server::GameConfigResponse>> fetch = ServerManager::GetGameConfigInfo();
    ASSERT_TRUE(world.Await(fetch));
    ASSERT_TRUE(fetch.Result().has_value());
    // Changed as a local copy, so the server's own configuration stays as it is.
    Movie::Server::GameConfigResponse config = *fetch.Result();
    config.ad_config = {31, 62, 4, 45, 2};  // distinct values, so that a swapped field shows
    Movie::Redeem::RedeemController& redeem =
        TestSupport::Require(Movie::Redeem::RedeemController::Existing());
    EXPECT_EQ(redeem.dialog_limit_text, "最后一步，邀请3位好友且每位好友的余额均达到50元，即可提现");
    config.withdraw_config.dialog_limit_text = "邀请好友即可提现";
    config.withdraw_config.description_limit_text = "not copied";
    // Read before InitConfig, so that the check below can tell an untouched text from one
    // overwritten with "not copied".
    const std::string description = redeem.description_limit_text;
    page.InitConfig(config);
    EXPECT_EQ(redeem.dialog_limit_text, "邀请好友即可提现");
    EXPECT_EQ(redeem.description_limit_text, description) << "only the dialog text is the server's";
    EXPECT_EQ(ads.PublicAdCdTime, 31);
    EXPECT_EQ(ads.InterAdCdTime, 62);
    EXPECT_EQ(ads.InterAdStartLevel, 4);
    EXPECT_EQ(ads.BannerAdRefreshTime, 45);
    EXPECT_EQ(ads.BannerAdStartLevel, 2);
    // AdsConfig is a shared instance, so later tests would otherwise see 31, 62, 4, 45 and 2 in
    // place of the defaults.
    ads = defaults;
}

}  // namespace
