/*
 * Checks how ABTestManager turns three remote settings into on/off switches. InitData asks for a
 * string per setting, passing a default along, and ABTest later judges the stored string: the
 * tests see the rank on at "2", the ad type on at "1" and the pass ad type on at "2". InitData has
 * to run first, because until then no switch is on. The values come from a reader installed by the
 * test or, in the last test, from the native side through the channel.
 */
#include "game/Movie/ABTest/ABTestManager.hpp"

#include <gtest/gtest.h>

#include <map>

#include "tests/game/Ostra/ChannelTestHost.hpp"

namespace {

using Movie::ABTest::ABTestManager;

TEST(ABTestManagerTest, EverySwitchIsFalseBeforeInitData) {
    const ABTestManager manager;
    for (const char* type : {ABTestManager::RANK_SHOW, ABTestManager::AD_TYPE, ABTestManager::PASS_AD_TYPE}) {
        EXPECT_FALSE(manager.ABTest(type)) << type;
    }
    EXPECT_FALSE(manager.rankShow.has_value());
}

TEST(ABTestManagerTest, WithoutRemoteConfigurationTheDefaultsShowTheRankAndUseRewardedVideosByQuestion) {
    ABTestManager manager;
    manager.InitData();
    // The members are optionals, and an empty optional never equals a value, so these comparisons
    // also prove that InitData stored something.
    EXPECT_EQ(manager.rankShow, "2");
    EXPECT_EQ(manager.adType, "1");
    EXPECT_EQ(manager.passAdType, "1");
    EXPECT_TRUE(manager.ABTest(ABTestManager::RANK_SHOW));
    EXPECT_TRUE(manager.ABTest(ABTestManager::AD_TYPE));
    // Off by default because this switch turns on at "2", while its default is "1".
    EXPECT_FALSE(manager.ABTest(ABTestManager::PASS_AD_TYPE));
    EXPECT_FALSE(manager.ABTest("rank_show"));  // switch names are exact and case-sensitive
    EXPECT_FALSE(manager.ABTest(""));
}

TEST(ABTestManagerTest, RemoteValuesDecideTheSwitchesByExactComparison) {
    struct Case {
        std::map<std::string, std::string> remote;
        bool rank, ad, pass;
    };
    // In the second row a trailing space ("2 ") and a leading zero ("01") are enough to keep a
    // switch off, so values are neither trimmed nor parsed as numbers. The third row leaves out
    // two keys, which then take their defaults "2" and "1": rank on, pass ad off.
    const Case cases[] = {
        {{{"rank_show", "1"}, {"ad_type", "2"}, {"compulsive_ad", "2"}}, false, false, true},
        {{{"rank_show", "2 "}, {"ad_type", "01"}, {"compulsive_ad", "2"}}, false, false, true},
        {{{"ad_type", "1"}}, true, true, false},
    };
    for (const Case& c : cases) {
        ABTestManager manager;
        std::map<std::string, std::string> asked;
        // Stands in for the remote side: it notes the default passed with each key and hands that
        // default back when the row has no entry.
        manager.SetRemoteConfigReader([&](const std::string& key, const std::string& defValue) {
            asked[key] = defValue;
            auto it = c.remote.find(key);
            return it == c.remote.end() ? defValue : it->second;
        });
        manager.InitData();
        EXPECT_EQ(asked, (std::map<std::string, std::string>{
                             {"rank_show", "2"}, {"ad_type", "1"}, {"compulsive_ad", "1"}}));
        EXPECT_EQ(manager.ABTest(ABTestManager::RANK_SHOW), c.rank);
        EXPECT_EQ(manager.ABTest(ABTestManager::AD_TYPE), c.ad);
        EXPECT_EQ(manager.ABTest(ABTestManager::PASS_AD_TYPE), c.pass);
    }
}

TEST(ABTestManagerTest, TheSingletonIsOneInstanceForTheProcess) {
    EXPECT_EQ(&ABTestManager::Instance(), &ABTestManager::Instance());
}

using ChannelTesting::ChannelTest;

TEST_F(ChannelTest, ABTestReadsTheSwitchesFromTheNativeRemoteConfiguration) {
    CreateSdk();
    // One answer serves all three requests, so "2" turns the rank and pass ad switches on and the
    // ad type off, which needs "1".
    helper->Answer("getRemoteConfig", "2");
    ABTestManager manager;
    manager.InitData();
    EXPECT_EQ(
        helper->RequestsOf("getRemoteConfig"),
        (std::vector<std::string>{
            R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig","method_params0":"rank_show","method_params1":"2"}})",
            R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig","method_params0":"ad_type","method_params1":"1"}})",
            R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig","method_params0":"compulsive_ad","method_params1":"1"}})",
        }));
    EXPECT_TRUE(manager.ABTest(ABTestManager::RANK_SHOW));
    EXPECT_FALSE(manager.ABTest(ABTestManager::AD_TYPE));
    EXPECT_TRUE(manager.ABTest(ABTestManager::PASS_AD_TYPE));
}

}  // namespace
