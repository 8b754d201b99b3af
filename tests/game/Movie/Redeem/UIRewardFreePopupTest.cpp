/*
 * Follows the popup that shows cash the player already has flying to the balance, from opening
 * through the tap to its own close, and checks that neither the ledger nor the balance changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "tests/game/Movie/Redeem/RewardFlowTestSupport.hpp"

namespace {

using Movie::Redeem::UIRewardFreePopup;
using TestSupport::TestWorld;

class UIRewardFreePopupTest : public RewardFlowTesting::RewardFlowTest {};

TEST_F(UIRewardFreePopupTest, CollectingCreditedCashFliesItToTheBalanceAndSendsNothing) {
    StartPlayer();
    // Amounts are in fen: 150 reads as 1.50 in the top bar, and the 50 shown by the popup is not
    // added to it.
    Movie::Data::PlayerData::Instance().Cash().SetValue(150);
    redeem->OpenUIRewardFreePopup(50);
    ASSERT_TRUE(
        world.RunUntil([] { return TestWorld::FindPage<UIRewardFreePopup>() != nullptr; }, 2.0, "the popup"));
    world.RunFor(0.4);
    UIRewardFreePopup& popup = TestSupport::Require(TestWorld::FindPage<UIRewardFreePopup>());
    EXPECT_EQ(TextAt("UIRoot/Canvas_Popup/UIRewardFreePopup/MainContent/numText"), "+0.50元");
    EXPECT_EQ(TextAt("UIRoot/Canvas_Popup/UIRewardFreePopup/TopBar/Cash/info"), "1.50") << "the balance";
    // Taken before the tap, so a row added by collecting would show as a difference.
    const int exchangesBefore = static_cast<int>(Ledger().size());

    ASSERT_TRUE(world.Tap("UIRoot/Canvas_Popup/UIRewardFreePopup/MainContent/GetBtn"));
    EXPECT_FALSE(popup.GetBtn->interactable()) << "collected once";
    // Ends 0.3 s before the close is due, so the popup and its flying icons can still be seen.
    world.RunFor(1.2);
    EXPECT_NE(TestWorld::FindPage<UIRewardFreePopup>(), nullptr) << "it stays while the cash flies";
    EXPECT_FALSE(popup.move->PooledIcons().empty());
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIRewardFreePopup>() == nullptr; }, 1.0,
                               "the close 1.5 s after the tap"));
    world.RunFor(0.5);
    EXPECT_EQ(static_cast<int>(Ledger().size()), exchangesBefore) << "the caller credited it already";
    EXPECT_EQ(Movie::Data::PlayerData::Instance().Cash().Value(), 150);
}

}  // namespace
