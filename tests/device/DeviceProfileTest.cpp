#include "device/DeviceProfile.hpp"

#include <gtest/gtest.h>

#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

using DeviceHost::DeviceProfile;
using DeviceHost::DeviceProfileError;

TEST(DeviceProfileFile, AMissingProfileIsWrittenWithFreshIdsThatStayTheSame) {
    TempDir dir;
    DeviceProfile first = DeviceProfile::Load(dir.path(), true);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "device.json"));
    EXPECT_EQ(first.androidId.size(), 16u);
    EXPECT_EQ(first.deviceId.size(), 32u);
    EXPECT_EQ(first.wechat.openid.size(), 28u);
    DeviceProfile again = DeviceProfile::Load(dir.path(), true);
    EXPECT_EQ(again.androidId, first.androidId);
    EXPECT_EQ(again.deviceId, first.deviceId);
    EXPECT_EQ(again.wechat.openid, first.wechat.openid);
    EXPECT_EQ(again.ToJson(), first.ToJson());
    EXPECT_NE(DeviceProfile::Defaults().androidId, first.androidId);
}

TEST(DeviceProfileFile, KeysOverrideTheDefaultsAndPlacementsOverrideTheirKind) {
    DeviceProfile p = DeviceProfile::Parse(R"({
        "android_id": "abc", "channel": "xiaomi",
        "ads": {"kinds": {"rewarded_video": {"duration": 30, "reward": "after_close"}},
                "placements": {"ad_card": {"fill_rate": 0.25}}}
    })",
                                           "device.json");
    EXPECT_EQ(p.androidId, "abc");
    EXPECT_EQ(p.channel, "xiaomi");
    EXPECT_EQ(p.countryCode, "CN");
    auto card = p.ads.For(DeviceHost::AdKind::RewardedVideo, "ad_card");
    EXPECT_EQ(card.duration, 30);
    EXPECT_EQ(card.reward, DeviceHost::RewardTiming::AfterClose);
    EXPECT_EQ(card.fillRate, 0.25);
    EXPECT_EQ(p.ads.For(DeviceHost::AdKind::RewardedVideo, "ad_common").fillRate, 1.0);
    EXPECT_EQ(p.ads.For(DeviceHost::AdKind::Interstitial, "ad_int").duration, 5);
}

TEST(DeviceProfileFile, ABadProfileIsAnErrorNamingTheFileAndTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"channel\": ", "device.json: not valid JSON"},
        {R"({"ads": {"init_delay": 1e309}})", "device.json: not valid JSON"},
        {"[]", "device.json: the profile must be an object"},
        {R"({"chanel": "x"})", "device.json: chanel is not a key of the device profile"},
        {R"({"channel": 7})", "device.json: channel must be a string"},
        {R"({"ads": {"kinds": {"rewarded_video": {"fil_rate": 1}}}})",
         "device.json: ads.kinds.rewarded_video.fil_rate is not a key"},
        {R"({"ads": {"placements": {"ad_int": {"fill_rate": 2}}}})",
         "device.json: ads.placements.ad_int.fill_rate must be a number from 0 to 1"},
        {R"({"ads": {"kinds": {"rewarded_video": {"reward": "sometimes"}}}})",
         "ads.kinds.rewarded_video.reward must be one of"},
        {R"({"auth": {"wechat": {"openid": "o-1"}}})", "auth.wechat.openid must be 1 to 64 letters"},
        {R"({"push_messages": [{"title": 1}]})", "push_messages[0].title must be a string"},
        {R"({"installed_apps": {"wechat": "yes"}})", "installed_apps.wechat must be true or false"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            DeviceProfile::Parse(text, "device.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DeviceProfileError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(DeviceProfileFile, InstallRefusesABadProfileAndInstallsNothing) {
    TempDir dir;
    WriteText(dir.path() / "device.json", R"({"ads": {"init_delay": -1}})");
    try {
        DeviceHost::Install(dir.path());
        FAIL() << "installed with a bad profile";
    } catch (const DeviceProfileError& e) {
        EXPECT_NE(std::string(e.what()).find((dir.path() / "device.json").string()), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(DeviceHost::Current(), nullptr);
    EXPECT_THROW(Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper"), Engine::JavaException);
}

}  // namespace
}  // namespace DeviceTest
