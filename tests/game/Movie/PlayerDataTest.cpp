/*
 * Checks the starting values of PlayerData, what a server record overwrites in it, and which of
 * its observable values notify their subscribers when a second record arrives.
 */
#include "game/Movie/Data/PlayerData.hpp"

#include <gtest/gtest.h>

#include "game/Movie/Server/UserInfo.hpp"

namespace {

using Movie::Data::PlayerData;

// Cash and coin are the parameters because the tests vary them; the other fields stay fixed and
// non-default, so a copied value can be told from an untouched one.
Movie::Server::UserInfo Record(int32_t cash, int32_t coin) {
    Movie::Server::UserInfo info;
    info.account_type = 1;
    info.nick_name = "影迷";
    info.avatar = "0";
    info.cash = cash;
    info.coin = coin;
    info.first_login = 1767225600;
    return info;
}

TEST(PlayerDataTest, StartsEmptyWithOneAsChallengeReward) {
    PlayerData data;
    EXPECT_EQ(data.Cash().Value(), 0);
    EXPECT_EQ(data.NickName().Value(), "");
    EXPECT_FALSE(data.SingleMode());
    EXPECT_EQ(data.ChallengeReward(), 1);
    EXPECT_EQ(data.AccountType, 0);
}

TEST(PlayerDataTest, InitServerDataCopiesTheRecordAndLeavesTheOtherValues) {
    PlayerData data;
    // These values differ from the defaults on purpose: the name and the reward must survive the
    // record, while single mode must be switched back off.
    data.Name().SetValue("uid-9");
    data.StopPassReward().SetValue(1);
    data.SetSingleMode(true);
    data.InitServerData(Record(1234, 50));
    EXPECT_EQ(data.AccountType, 1);
    EXPECT_EQ(data.NickName().Value(), "影迷");
    EXPECT_EQ(data.Avarta().Value(), "0");
    EXPECT_EQ(data.Cash().Value(), 1234);
    EXPECT_EQ(data.Coin().Value(), 50);
    EXPECT_EQ(data.GameStartTime().Value(), 1767225600);
    EXPECT_FALSE(data.SingleMode());
    EXPECT_EQ(data.Name().Value(), "uid-9");
    EXPECT_EQ(data.StopPassReward().Value(), 1);
}

TEST(PlayerDataTest, ALoginWithTheSameCashRaisesNoChangeOnCash) {
    PlayerData data;
    data.InitServerData(Record(1234, 50));
    std::vector<int32_t> cash;
    std::vector<int32_t> coin;
    Engine::Subscription cashWatch = data.Cash().Subscribe([&](const int32_t& v) { cash.push_back(v); });
    Engine::Subscription coinWatch = data.Coin().Subscribe([&](const int32_t& v) { coin.push_back(v); });
    // Cash repeats 1234 and stays silent; coin goes from 50 to 80 and delivers a second value.
    data.InitServerData(Record(1234, 80));
    EXPECT_EQ(cash, (std::vector<int32_t>{1234}));  // only the value delivered on subscribing
    EXPECT_EQ(coin, (std::vector<int32_t>{50, 80}));
}

}  // namespace
