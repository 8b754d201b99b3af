/*
 * Plays scratch cards from the opening draw to the credited prize, against the local server.
 * Opening a card fixes its outcome from scripted draws; scratching both areas past half finishes
 * it, and a little later the completion is counted, analytics are sent and the reward popup opens.
 * Closing the popup credits the prize and rebuilds the card list. Draws therefore have to be
 * scripted before a card opens, and ledger or log positions taken before the step whose effect is
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "tests/game/Movie/Draw/DrawTabFixture.hpp"

namespace {

using DrawTesting::DrawTabTest;
using Movie::LocalStorage;
using Movie::Draw::ScratchPage;
using Movie::Redeem::UIRewardPopup;
using TestSupport::Require;
using TestSupport::TestWorld;

constexpr const char* kRewardPopup = "UIRoot/Canvas_Popup/UIRewardPopup";

class ScratchPageTest : public DrawTabTest {
public:
    // Returns a copy, so a test may change the chances without touching the loaded table. An
    // unknown id throws, which fails the test with the id in the message.
    static CardConfig Card(int id) {
        const std::optional<CardConfig> card = ConfigManager::Instance().GetCardConfigInfo(id);
        if (!card) {
            throw std::runtime_error("missing: card " + std::to_string(id));
        }
        return *card;
    }
    struct Symbols {
        int targets = 0;     // cells with the target sprite and the normal material
        int grey = 0;        // cells with another sprite and the grey material
        int mismatched = 0;  // anything else
    };
    // A cell counts as target or grey only when sprite and material agree. A missing sprite, a
    // grey target or a coloured other symbol lands in mismatched, so a zero there proves that
    // every cell is consistent.
    Symbols CountSymbols(const CardConfig& card) {
        Symbols s;
        for (const auto& ref : Page().normalItemList) {
            const Engine::Image& cell = Require(ref.Get(), "a symbol cell");
            const std::string name = cell.sprite() ? cell.sprite()->name : "";
            if (name == card.TargetIcon && cell.materialOverride() == nullptr) {
                ++s.targets;
            } else if (!name.empty() && name != card.TargetIcon &&
                       cell.materialOverride() == Page().greyMat) {
                ++s.grey;
            } else {
                ++s.mismatched;
            }
        }
        return s;
    }
    // A free 2-yuan card first on the list, opened with a tap and scratched with the
    // pointer until it completes (a win).
    void CompleteAFreeTwoYuanCard() {
        // The cards have to be on the server before the tab opens, because the list is loaded
        // then. GrantOnServer makes the first one free, so kind 4, the 2-yuan card, opens without
        // a video.
        GrantOnServer({4, 1, 3});
        OpenDrawTab();
        ASSERT_TRUE(Require(Cards().front()).IsFree());
        // A draw of 0 wins at any chance, even at chance 0, so the card's configured odds do not
        // matter here.
        Script({0.0f});
        ASSERT_TRUE(
            World().Tap(std::string(DrawTesting::kDrawView) + "/Content/CardList/Viewport/Content/CardItem"));
        ASSERT_TRUE(Page().sceneObject()->activeSelf()) << "the tap opens the card";
        // Both areas have to be scratched: the page is not finished while either is still covered.
        ScratchAway(Require(Page().normalScratcher.Get()));
        ScratchAway(Require(Page().loseScratcher.Get()));
        ASSERT_TRUE(Page().IsFinished());
        EXPECT_EQ(Page().OutcomeRewardType(), Movie::Redeem::RewardType::Cash);
        EXPECT_EQ(Page().OutcomeAmount(), 200) << "2 yuan in fen";
    }
    // Waits for the server's books to change and returns the new rows.
    std::vector<std::string> NewLedgerRows(size_t before) {
        // Game time runs ahead of the server under load: allow many frames for one call.
        World().RunUntil([&] { return LedgerRows().size() > before; }, 10.0, "the credit");
        World().RunFor(0.5);  // time for a second credit that must not come
        const std::vector<std::string> rows = LedgerRows();
        // If no row arrived in time, the start is clamped to the end and the result is empty, so
        // the caller's comparison fails and shows the missing credit.
        return {rows.begin() + static_cast<std::ptrdiff_t>(std::min(before, rows.size())), rows.end()};
    }
    // Whether the list was built again after `logLines` lines of the log.
    bool ListRebuiltAfter(size_t logLines) {
        return World().RunUntil(
            [&] {
                const auto lines = log.Of(Engine::LogType::Log);
                // Only lines logged after the caller's mark count, so the list built when the tab
                // was opened cannot pass for a rebuild. The mark is clamped to the number of lines
                // to keep the start within the list.
                return std::any_of(
                    lines.begin() + static_cast<std::ptrdiff_t>(std::min(logLines, lines.size())),
                    lines.end(), [](const std::string& l) { return l.rfind("=======InitCards:", 0) == 0; });
            },
            3.0, "the rebuilt list");
    }
};

TEST_F(ScratchPageTest, TheOutcomeFollowsTheCardsChanceAndTheDraw) {
    struct Case {
        const char* what;
        std::string firstWin, normalWin;
        bool isFirst;
        float draw;
        ScratchPage::CardRewardType outcome;
    };
    // A card wins when the draw is at most its chance: 1.0 against 1 and 0 against 0 win, 0.000001
    // against 0 loses. In the last row the first card's chance of 0.2 loses to a draw of 0.5,
    // although the normal chance of 1 would have won.
    const std::vector<Case> cases = {
        {"a first card at chance 1 wins even at the top of the draw", "1", "0", true, 1.0f,
         ScratchPage::CardRewardType::Normal},
        {"chance 0 wins only at a draw of exactly 0", "0", "0", false, 0.0f,
         ScratchPage::CardRewardType::Normal},
        {"chance 0 loses just above 0", "1", "0", false, 1e-6f, ScratchPage::CardRewardType::Lose},
        {"a chance that is no number counts as 0", "1", "abc", false, 0.25f,
         ScratchPage::CardRewardType::Lose},
        {"the first card's chance is not the normal one", "0.2", "1", true, 0.5f,
         ScratchPage::CardRewardType::Lose},
    };
    OpenMainScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardConfig card = Card(1);
        card.FirstWinPer = c.firstWin;
        card.NormalWinPer = c.normalWin;
        // The second value is for the consolation draw, which a lost card takes after the win
        // draw.
        Script({c.draw, 0.9f});
        Page().Show(card, c.isFirst);
        EXPECT_EQ(Page().RewardOutcome(), c.outcome);
        Page().Hide();
    }
}

TEST_F(ScratchPageTest, AWinShowsThreeTargetSymbolsInColourAndThreeGreyOnesALossFewerTargets) {
    OpenMainScreen();
    const CardConfig card = Card(4);  // 2 yuan, target symbol_camera
    Script({0.0f});
    Page().Show(card, false);
    ASSERT_EQ(Page().RewardOutcome(), ScratchPage::CardRewardType::Normal);
    Symbols win = CountSymbols(card);
    EXPECT_EQ(win.targets, 3);
    // The grid has six cells, so a win always fills it with three targets and three others.
    EXPECT_EQ(win.grey, 3);
    EXPECT_EQ(win.mismatched, 0);
    EXPECT_EQ(Require(Page().titleText.Get()).text(), "2元现金");
    // The prize area uses loseText on a win as well, here for the 200 fen shown as yuan.
    EXPECT_EQ(Require(Page().loseText.Get()).text(), "¥2.00");
    EXPECT_EQ(Require(Page().targetIcon.Get()).sprite()->name, "symbol_camera");

    for (int targets = 0; targets < 3; ++targets) {
        SCOPED_TRACE(targets);
        auto random = Script({1.0f, 1.0f});  // a loss; a coin consolation (LosePer 0.5)
        // The scripted range returns its low end plus this offset, so the three rounds give a lost
        // card 0, 1 and 2 targets, always short of the three that mean a win.
        random->rangeOffset = targets;
        Page().Show(card, false);
        ASSERT_EQ(Page().RewardOutcome(), ScratchPage::CardRewardType::Lose);
        const Symbols lose = CountSymbols(card);
        EXPECT_EQ(lose.targets, targets);
        EXPECT_EQ(lose.grey, 6 - targets);
        EXPECT_EQ(lose.mismatched, 0);
    }
}

TEST_F(ScratchPageTest, ALostCardsConsolationIsCashOrCoinsByItsChance) {
    OpenMainScreen();
    struct Case {
        float consolationDraw;
        Movie::Redeem::RewardType type;
        const char* prefix;
    };
    // With a consolation chance of 0.5, a draw of 0.1 falls below it and gives cash, and 0.9 lies
    // above it and gives coins.
    for (const Case& c : std::vector<Case>{{0.1f, Movie::Redeem::RewardType::Cash, "¥"},
                                           {0.9f, Movie::Redeem::RewardType::Coin, ""}}) {
        SCOPED_TRACE(c.prefix);
        Script({1.0f, c.consolationDraw});
        Page().Show(Card(2), false);  // LosePer 0.5
        ASSERT_EQ(Page().RewardOutcome(), ScratchPage::CardRewardType::Lose);
        EXPECT_EQ(Page().OutcomeRewardType(), c.type);
        EXPECT_GT(Page().OutcomeAmount(), 0);
        const std::string text = Require(Page().loseText.Get()).text();
        if (c.type == Movie::Redeem::RewardType::Cash) {
            // Cash amounts are held in fen and shown in yuan, hence the division by 100; coins are
            // shown as the plain whole number.
            EXPECT_EQ(text, "¥" + OrlinFramework::Utility::GetNumberWithDot(Page().OutcomeAmount() / 100.0f));
        } else {
            EXPECT_EQ(text, std::to_string(Page().OutcomeAmount()) + "金币");
        }
    }
}

TEST_F(ScratchPageTest, ScratchingOneAreaPastHalfRemovesOnlyItsMaskAndBothCompleteTheCard) {
    OpenDrawTab();
    CardItem& free = Require(Cards().front());
    ASSERT_TRUE(free.IsFree());
    Script({0.0f});
    // Calls the card's reward handler directly, which opens the page without going through a tap.
    free.OnAdReward();
    ScratchPage& page = Page();
    Movie::Draw::CardScratcher& grid = Require(page.normalScratcher.Get());
    Movie::Draw::CardScratcher& prize = Require(page.loseScratcher.Get());
    ASSERT_TRUE(MaskShown(grid));
    ASSERT_TRUE(MaskShown(prize));
    EXPECT_TRUE(Require(page.normalTip.Get()).activeSelf());

    Stroke(grid, {0.0f, 0.9f}, {1.0f, 0.9f});
    EXPECT_FALSE(Require(page.normalTip.Get()).activeSelf()) << "the first touch takes the hint away";
    EXPECT_TRUE(Require(page.loseTip.Get()).activeSelf());
    EXPECT_TRUE(MaskShown(grid)) << "a quarter scratched keeps the cover";
    // ScratchAway stops as soon as less than half is covered, so the mask has to go at that
    // threshold and not only once the area is fully clear.
    ScratchAway(grid);
    World().RunFrames(2);
    EXPECT_FALSE(MaskShown(grid));
    EXPECT_TRUE(MaskShown(prize)) << "only the scratched area opens";
    EXPECT_FALSE(page.IsFinished());

    ScratchAway(prize);
    World().RunFrames(2);
    EXPECT_FALSE(MaskShown(prize));
    EXPECT_TRUE(page.IsFinished());
    // The page is finished at once, but the completion is counted only after a delay, so the test
    // has to wait for it.
    ASSERT_TRUE(
        World().RunUntil([&] { return LocalStorage::CardCompleteCount() == 1; }, 3.0, "the completion"));
    // The server took the card off the list.
    const auto left = Run(Movie::Server::ServerManager::ScratchCardInfo());
    ASSERT_TRUE(left.has_value());
    // The view still holds the list it loaded when the tab opened, because no reward has been
    // closed yet, so the server's fresh list is one shorter.
    EXPECT_EQ(left->items.size(), View().cardList.size() - 1);
}

TEST_F(ScratchPageTest, AWonTwoYuanCardOpensTheRewardPopupWhoseCloseCreditsTwoHundredFenAndRebuildsTheList) {
    CompleteAFreeTwoYuanCard();
    // Taken after the card is finished but before the popup closes, so the one new row found later
    // belongs to the close.
    const size_t rowsBefore = LedgerRows().size();
    ASSERT_TRUE(World().RunUntil([] { return TestWorld::FindPage<UIRewardPopup>() != nullptr; }, 3.0,
                                 "the reward popup"));
    UIRewardPopup& popup = *TestWorld::FindPage<UIRewardPopup>();
    EXPECT_EQ(Require(popup.numText.Get()).text(), "+2.00元");
    EXPECT_EQ(popup.icon->sprite(), popup.CashIcon);
    EXPECT_EQ(popup.AdsButton->adPlacement, "ad_carddoublereward");
    const Engine::Transform* offer = popup.AdsButton->transform()->Find("text");
    EXPECT_EQ(Require(Require(offer, "the offer").sceneObject()->GetComponent<Engine::Text>()).text(),
              "看视频2-5倍奖励")
        << "the video doubles the prize";
    EXPECT_TRUE(Page().sceneObject()->activeSelf()) << "the card stays under its popup";

    World().RunFor(3.2);  // the close button shows after 3 s
    // Marks the log just before the tap, so that only a rebuild caused by the close counts.
    const size_t logLines = log.Of(Engine::LogType::Log).size();
    ASSERT_TRUE(World().Tap(std::string(kRewardPopup) + "/closeButton"));
    EXPECT_EQ(NewLedgerRows(rowsBefore), std::vector<std::string>{"cash 200 reward.card"})
        << "reward type 1 (cash), source 3 (a card), undoubled";
    EXPECT_EQ(TestWorld::FindPage<UIRewardPopup>(), nullptr);
    EXPECT_FALSE(Page().sceneObject()->activeSelf());
    EXPECT_TRUE(Require(View().scrollviewContent.Get()).sceneObject()->activeSelf());
    EXPECT_TRUE(ListRebuiltAfter(logLines));
}

TEST_F(ScratchPageTest, ACardWhoseRewardPopupCannotOpenStillPaysItsPrizeAndGoesBackToTheList) {
    // The reward popup's template is damaged in this install; everything else is whole.
    const std::filesystem::path shipped = Engine::AssetPaths::Root();
    const std::filesystem::path damaged = DataDir() / "damaged-assets";
    // The broken copy lies at the same relative address as the real template, so a lookup in the
    // damaged root finds it first.
    const std::filesystem::path file =
        damaged / Engine::AssetPaths::FullAddress(
                      std::string(Movie::Redeem::RedeemController::kRewardPopupPath) + ".prefab");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before anything can load it.
    std::ofstream(file) << "{ \"objects\": [ broken";
    // The card is played while the shipped assets are still the root. The popup opens only some
    // time after the card finishes, which leaves room to switch roots before its template is
    // loaded.
    CompleteAFreeTwoYuanCard();
    const size_t rowsBefore = LedgerRows().size();
    const size_t logLines = log.Of(Engine::LogType::Log).size();
    Engine::AssetPaths::SetRoot(damaged);
    // Everything missing from the damaged folder is found here, so only the popup's template
    // fails.
    Engine::AssetPaths::AddFallbackRoot(shipped);

    EXPECT_EQ(NewLedgerRows(rowsBefore), std::vector<std::string>{"cash 200 reward.card"})
        << "the prize, undoubled, as after a close without the video";
    // The asset root is shared by the whole process, so it is set back before the list is checked
    // and before other tests run.
    Engine::AssetPaths::SetRoot(shipped);
    EXPECT_TRUE(World().LoggedContaining(Engine::LogType::Error, "UIRewardPopup did not open"));
    EXPECT_EQ(TestWorld::FindPage<UIRewardPopup>(), nullptr);
    EXPECT_FALSE(Page().sceneObject()->activeSelf()) << "the card does not stay stuck open";
    EXPECT_TRUE(ListRebuiltAfter(logLines));
    EXPECT_EQ(LocalStorage::CardCompleteCount(), 1);
}

TEST_F(ScratchPageTest, AfterTheDoublingVideoTheCardCreditsNothingMoreAndRebuildsTheList) {
    OpenDrawTab();
    const std::vector<CardItem*> cards = Cards();
    ASSERT_FALSE(cards.empty());
    Script({0.0f});
    // Opens the card through the view and not through a tap, so it does not matter whether the
    // card is free or needs a video.
    View().OpenScratchPage(cards.front()->Config(), false);
    ScratchAway(Require(Page().normalScratcher.Get()));
    ScratchAway(Require(Page().loseScratcher.Get()));
    ASSERT_TRUE(Page().IsFinished());
    const int64_t cashBefore = ServerCash();
    const size_t rowsBefore = LedgerRows().size();
    const size_t logLines = log.Of(Engine::LogType::Log).size();
    // True means the video was watched and the popup has already paid, so the page only has to
    // close and go back to the list. Paying here as well would credit the prize twice.
    Page().OnRewardClose(true);  // what the popup calls once it has credited the doubled prize
    World().RunFor(1.0);         // time for a credit that must not come
    // Both the balance and the number of ledger rows are compared, so a credit cancelled out by a
    // debit would still be noticed.
    EXPECT_EQ(ServerCash(), cashBefore);
    EXPECT_EQ(LedgerRows().size(), rowsBefore);
    EXPECT_FALSE(Page().sceneObject()->activeSelf());
    EXPECT_TRUE(Require(View().scrollviewContent.Get()).sceneObject()->activeSelf());
    EXPECT_TRUE(ListRebuiltAfter(logLines));
}

TEST_F(ScratchPageTest, AHiddenPageWithinTheSecondAfterCompletionGetsNoRewardAndNoCount) {
    OpenDrawTab();
    Script({0.0f});
    Require(Cards().front()).OnAdReward();
    ScratchAway(Require(Page().normalScratcher.Get()));
    ScratchAway(Require(Page().loseScratcher.Get()));
    World().RunFrames(2);
    ASSERT_TRUE(Page().IsFinished());
    // Hides the view while the delayed completion is still pending; 1.5 s then outlasts that
    // delay, so a completion that was not cancelled would show in the count and the events.
    View().Hide();
    World().RunFor(1.5);
    EXPECT_EQ(LocalStorage::CardCompleteCount(), 0);
    EXPECT_FALSE(Recorded("cus_card_success"));
}

TEST_F(ScratchPageTest, TheFifthCompletedCardSendsOnlyItsSuccessTheSixthAlsoItsMilestone) {
    struct Case {
        int before;
        const char* milestone;  // nullptr: none
    };
    OpenDrawTab();
    const std::vector<const char*> milestones = {"cus_card_1", "cus_card_6", "cus_card_11", "cus_card_20"};
    for (const Case& c : std::vector<Case>{{4, nullptr}, {5, "cus_card_6"}}) {
        SCOPED_TRACE(c.before);
        // The stored count is preset so that the card played next is number before + 1: 4 makes it
        // the fifth, with no milestone, and 5 the sixth, which sends cus_card_6.
        LocalStorage::CardCompleteCount.Set(c.before);
        const size_t linesBefore = Analytics().size();
        const std::vector<CardItem*> cards = Cards();
        ASSERT_FALSE(cards.empty());
        Script({0.0f});
        View().OpenScratchPage(cards.front()->Config(), false);
        ScratchAway(Require(Page().normalScratcher.Get()));
        ScratchAway(Require(Page().loseScratcher.Get()));
        ASSERT_TRUE(World().RunUntil([&] { return LocalStorage::CardCompleteCount() == c.before + 1; }, 3.0,
                                     "the completion"));
        // Waits for the first new line, then a little longer, so that events sent just after it
        // are also collected.
        World().RunUntil([&] { return Analytics().size() > linesBefore; }, 2.0, "the events");
        World().RunFor(0.2);
        std::vector<std::string> sent;
        const auto lines = Analytics();
        for (size_t i = linesBefore; i < lines.size(); ++i) {
            const std::string name = lines[i].value("name", "");
            // Keeps the card events only, each name once and in order of first appearance, so
            // repeated lines and unrelated events do not affect the comparison.
            if (name.rfind("cus_card", 0) == 0 && std::find(sent.begin(), sent.end(), name) == sent.end()) {
                sent.push_back(name);
            }
        }
        std::vector<std::string> expected = {"cus_card_success"};
        if (c.milestone != nullptr) {
            expected.push_back(c.milestone);
        }
        if (c.before == 4) {
            expected.insert(expected.begin(), "cus_card_show");  // the first card opened on this device
        }
        EXPECT_EQ(sent, expected);
        // Leaves the page and shows the list again, so the next round starts from the same state
        // as the first.
        Page().Hide();
        View().ShowList();
    }
}

}  // namespace
