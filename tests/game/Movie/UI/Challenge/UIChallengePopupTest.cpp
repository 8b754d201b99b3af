#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/UI/Challenge/UIChallengeItem.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "server/src/economy/challenge/challenge_milestones.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::UI::UIChallengeItem;
using Movie::UI::UIChallengePopup;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr const char* kPopup = "UIRoot/Canvas_Popup/UIChallengePopup/";

// The challenge popup of a logged-in player against the local game server.
class UIChallengePopupTest : public GameServerTest {
public:
    void SetUp() override {
        GameServerTest::SetUp();
        OrlinFramework::UI::UIManager::Instance();
    }

    // Opens the popup and waits until its list arrived (or it closed again).
    UIChallengePopup* Open() {
        Engine::Task<Engine::Ref<UIChallengePopup>> open =
            OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIChallengePopup>(UIChallengePopup::kPath,
                                                                                 nullptr, {});
        const Engine::Ref<UIChallengePopup> page = Run(std::move(open));
        RunUntil([&] { return !page || page->IsClosed() || page->itemsList.has_value(); }, 10);
        return page.Get();
    }
    // Game time for animations: the fixture's frames leave the manual clock where it is.
    static void Advance(double seconds) {
        for (double t = 0; t < seconds; t += TestWorld::kFrameSeconds) {
            Engine::FrameLoop::Instance().Step(TestWorld::kFrameSeconds);
        }
    }
    static std::vector<int> Statuses(const UIChallengePopup& popup) {
        std::vector<int> statuses;
        for (const auto& row : popup.challengeItems) {
            statuses.push_back(Require(row.Get(), "a row").Status);
        }
        return statuses;
    }
    // Which state object of the row is on screen: "UnGet", "Get", "Geted", or "" for none.
    static std::string Shown(const UIChallengeItem& row) {
        std::string shown;
        for (const auto& [name, object] :
             {std::pair{"UnGet", row.UnGet.Get()}, std::pair{"Get", row.Get.Get()},
              std::pair{"Geted", row.Geted.Get()}}) {
            if (object != nullptr && object->activeSelf()) {
                shown += name;
            }
        }
        return shown;
    }
};

TEST_F(UIChallengePopupTest, TheRowsMatchTheServersMilestonesInOrder) {
    LogIn();
    UIChallengePopup& popup = Require(Open(), "the popup");
    const auto milestones = QuizServer::ChallengeMilestones();
    ASSERT_EQ(popup.challengeItems.size(), milestones.size());
    for (size_t i = 0; i < milestones.size(); ++i) {
        const UIChallengeItem& row = Require(popup.challengeItems[i].Get(), "a row");
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(row.Id, milestones[i].id);
        EXPECT_EQ(row.NeedCount, milestones[i].need_quiz_count);
        EXPECT_EQ(row.RewardType, milestones[i].reward_type);
        EXPECT_EQ(row.Cash, milestones[i].reward);
        EXPECT_EQ(Require(Require(row.transform()->Find("Title")).GetComponent<Engine::Text>()).text(),
                  "答对" + std::to_string(milestones[i].need_quiz_count) + "题");
    }
}

TEST_F(UIChallengePopupTest, TheBarFillsPiecewiseOverTheMilestonesAndJumpsTheMarkers) {
    LogIn();
    UIChallengePopup& popup = Require(Open(), "the popup");
    struct Case {
        int correct;
        float fill;
    };
    const std::vector<Case> cases{
        {0, 0.0f},       {7, 0.056f},    {14, 0.112f},    // first segment, to its end
        {15, 0.301056f}, {32, 0.353f},   {50, 0.408f},    // the jump over the first marker
        {51, 0.5922f},   {75, 0.645f},   {100, 0.70f},    //
        {101, 0.88417f}, {150, 0.9415f}, {200, 1.0f},     //
        {120, 0.9064f},  {250, 0.9064f}, {999, 0.9064f},  // past the last: the bar keeps its fill
    };
    for (const Case& c : cases) {
        LocalStorage::ScbCorrectNum().SetValue(c.correct);
        popup.InitProgress();
        EXPECT_NEAR(Require(popup.progressBar.Get()).fillAmount(), c.fill, 1e-4f)
            << c.correct << " right answers";
        EXPECT_EQ(Require(popup.lvInfo.Get()).text(), "当前" + std::to_string(c.correct) + "题");
    }
}

TEST_F(UIChallengePopupTest, TheRowsShowTheServersStates) {
    LogIn();
    SetServerAnswers(60, 60);
    UIChallengePopup& popup = Require(Open(), "the popup");
    EXPECT_EQ(Statuses(popup), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Shown(*popup.challengeItems[0]), "Get");
    EXPECT_EQ(Shown(*popup.challengeItems[2]), "UnGet");
    Advance(0.3);
    EXPECT_FLOAT_EQ(Require(popup.Content.Get()).localScale().x, 1.0f) << "the content grew in";
    EXPECT_EQ(TestWorld::Find(std::string(kPopup) + "Loading"), nullptr) << "the loading ring went";
}

TEST_F(UIChallengePopupTest, AShorterListLeavesTheRemainingRowsInTheirTemplateState) {
    LogIn();
    UIChallengePopup& popup = Require(Open(), "the popup");
    std::vector<Movie::Server::ChallengeItemInfo> two(2);
    two[0].status = UIChallengeItem::kClaimed;
    two[1].status = UIChallengeItem::kClaimable;
    Run(popup.InitUIAsync(two));
    EXPECT_EQ(Statuses(popup), (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(Shown(*popup.challengeItems[0]), "Geted");
    EXPECT_EQ(Shown(*popup.challengeItems[3]), "UnGet");
    // An unknown state shows none of the three.
    two[1].status = 7;
    Run(popup.InitUIAsync(two));
    EXPECT_EQ(Shown(*popup.challengeItems[1]), "");
}

TEST_F(UIChallengePopupTest, WithoutAListThePopupClosesItselfAndSetsTheWithdrawGuidesFlag) {
    LogIn();
    TakeNetworkDown();
    LocalStorage::UserGuideWithDraw.Set(false);
    UIChallengePopup* popup = Open();
    EXPECT_TRUE(popup == nullptr || popup->IsClosed());
    EXPECT_EQ(TestWorld::FindPage<UIChallengePopup>(), nullptr);
    EXPECT_TRUE(LocalStorage::UserGuideWithDraw()) << "closing sets the flag even without a claim";
}

TEST_F(UIChallengePopupTest, TheCloseButtonClosesThePopupAndSetsTheWithdrawGuidesFlag) {
    LogIn();
    LocalStorage::UserGuideWithDraw.Set(false);
    UIChallengePopup& popup = Require(Open(), "the popup");
    Require(popup.CloseBtn.Get()).Press();
    EXPECT_TRUE(popup.IsClosed());
    EXPECT_TRUE(LocalStorage::UserGuideWithDraw());
}

TEST_F(UIChallengePopupTest, ARefusedOrFailedClaimLeavesTheRowClaimableAndItsButtonEnabled) {
    struct Case {
        const char* what;
        size_t row;
        bool networkDown;
        const char* toast;
    };
    const std::vector<Case> cases{
        {"an earlier milestone still to claim", 1, false, "抱歉！你有未领取的通关奖励"},
        {"no network", 0, true, "抱歉！网络出问题了。"},
    };
    LogIn();
    SetServerAnswers(60, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIChallengePopup& popup = Require(Open(), "the popup");
        if (c.networkDown) {
            TakeNetworkDown();
        }
        toasts.clear();
        UIChallengeItem& row = Require(popup.challengeItems[c.row].Get());
        Run(row.ClaimAsync());
        EXPECT_EQ(row.Status, UIChallengeItem::kClaimable);
        EXPECT_EQ(Shown(row), "Get");
        EXPECT_TRUE(Require(Require(row.adsButton.Get()).Button()).interactable());
        EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
        popup.Close();
    }
}

TEST_F(UIChallengePopupTest, AClaimAfterTheRewardedVideoRefreshesEveryRowAndTheChallengeFinger) {
    LogIn();
    SetServerAnswers(20, 20);
    SDKBridge::Bridge& bridge = Require(SDKBridge::Bridge::Instance(), "the bridge");
    Movie::SDK::Ads::AdsHelper::Instance();
    ASSERT_TRUE(RunUntil(
        [&] { return bridge.IsAdReady("ad_common", SDKBridge::Ads::BridgeAdType::RewardedVideo); }, 10))
        << "the rewarded video loaded";
    UIChallengePopup& popup = Require(Open(), "the popup");
    ASSERT_EQ(Statuses(popup), (std::vector<int>{1, 0, 0, 0}));
    // Meanwhile the player reached the next milestone: the claim's list brings it.
    SetServerAnswers(60, 60);
    LocalStorage::ScbChallengeFinger().SetValue(false);
    const int64_t cashBefore = ServerCash();
    UIChallengeItem& first = Require(popup.challengeItems[0].Get());
    Require(Require(first.adsButton.Get()).Button()).Press();
    ASSERT_TRUE(RunUntil([&] { return first.Status == UIChallengeItem::kClaimed; }, 20)) << "the claim";
    EXPECT_EQ(Statuses(popup), (std::vector<int>{2, 1, 0, 0})) << "every row follows the claim's list";
    EXPECT_EQ(Shown(first), "Geted");
    EXPECT_EQ(Shown(*popup.challengeItems[1]), "Get");
    EXPECT_EQ(ServerCash(), cashBefore + first.Cash);
    const Movie::Redeem::UIRewardFreePopup* reward = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
            reward = TestWorld::FindPage<Movie::Redeem::UIRewardFreePopup>();
            return reward != nullptr;
        },
        5))
        << "the free reward popup opens";
    if (reward != nullptr) {
        EXPECT_EQ(reward->rewardNum, first.Cash) << "it shows the row's cash";
    }
    EXPECT_TRUE(RunUntil([] { return LocalStorage::ScbChallengeFinger().Value(); }, 5))
        << "the top bar's finger asks the server again";
}

TEST_F(UIChallengePopupTest, AClaimableRowWithoutAVideoLeadsToTheWithdrawTab) {
    LogIn();
    OpenGameScene();
    UIChallengePopup& popup = Require(Open(), "the popup");
    // A row of another reward type, as a template may carry one.
    Engine::SceneObject* object = Engine::SceneObject::Create("ItemWithdraw", &Require(popup.ItemList.Get()),
                                                              Engine::TransformKind::Rect);
    object->SetActive(false);
    Engine::SceneObject* get =
        Engine::SceneObject::Create("Get", object->transform(), Engine::TransformKind::Rect);
    get->AddComponent<Engine::Image>();
    Engine::Button& button = *get->AddComponent<Engine::Button>();
    auto* row = object->AddComponent<UIChallengeItem>();
    row->RewardType = 0;
    row->challengePopup = Engine::Ref<UIChallengePopup>(&popup);
    row->Get = Engine::Ref<Engine::SceneObject>(get);
    object->SetActive(true);
    button.Press();
    EXPECT_TRUE(popup.IsClosed());
    EXPECT_EQ(Require(Movie::UI::CommonUIController::Existing()).curToggleName, "MeView");
}

TEST_F(UIChallengePopupTest, TheMainScreensChallengeButtonOpensThePopupOverTheScreen) {
    LogIn();
    SetServerAnswers(60, 60);
    LocalStorage::ScbCorrectNum().SetValue(60);
    auto load = Engine::SceneManager::LoadSceneAsync(Movie::SceneNames::Game, Engine::LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return load->isDone() && Movie::UI::CommonUIController::Existing(); }, 5));
    Advance(0.1);
    Movie::UI::CommonUIController& screen = Require(Movie::UI::CommonUIController::Existing());
    Require(screen.ChallengeBtn.Get()).Press();
    ASSERT_TRUE(RunUntil(
        [] {
            const UIChallengePopup* page = TestWorld::FindPage<UIChallengePopup>();
            return page != nullptr && page->itemsList.has_value();
        },
        10))
        << "the popup with its list";
    UIChallengePopup& popup = Require(TestWorld::FindPage<UIChallengePopup>(), "the popup");
    Run(Require(popup.challengeItems[0].Get()).ClaimAsync());
    ASSERT_EQ(Statuses(popup), (std::vector<int>{2, 1, 0, 0}));
    Advance(0.5);
    EXPECT_NEAR(Require(popup.progressBar.Get()).fillAmount(), (60 - 50) / 50.0f * 0.11f + 0.59f, 1e-4f);
    const std::filesystem::path shot = DataDir() / "challenge-popup.png";
    World().Screenshot(shot);
    if (const char* keep = std::getenv("MQ_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
