/*
 * Drives the privacy consent popup with taps in a simulated world and checks what refusing,
 * agreeing and the two legal links leave behind. The fixture installs server settings, opens the
 * popup through UIManager and runs past its opening animation, so a test body starts with a popup
 * that takes taps. Results are read from outside the popup: the toast, the stored consent flag,
 * the analytics file in the world's data directory and the list of opened URLs. Time passes only
 * when a test runs the world, so waits are written as conditions with a limit.
 */
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::LocalStorage;
using Movie::Server::ServerManager;
using Movie::UI::Common::UIPrivacyPopup;
using Movie::UI::Common::UIToastPopup;
using TestSupport::TestWorld;

constexpr const char* kPopup = "UIRoot/Canvas_Popup/UIPrivacyPopup";
constexpr const char* kAgree = "UIRoot/Canvas_Popup/UIPrivacyPopup/Content/AgreeBtn";
constexpr const char* kDisagree = "UIRoot/Canvas_Popup/UIPrivacyPopup/Content/DisagreeBtn";
constexpr const char* kTerms = "UIRoot/Canvas_Popup/UIPrivacyPopup/Content/Links/TermBtn";
constexpr const char* kPrivacy = "UIRoot/Canvas_Popup/UIPrivacyPopup/Content/Links/PrivacyBtn";
constexpr const char* kAgreementUrl = "https://legal.example.com/prod/static/user-agreement.html";
constexpr const char* kPolicyUrl = "https://legal.example.com/prod/static/privacy-policy.html";

// Settings with the two legal pages as given ("" leaves one unset).
Movie::Server::ServerSettings Settings(const std::string& agreement, const std::string& policy) {
    // The settings are built as JSON text and put through the real parser, so a blank legal page
    // also has to get past parsing before a test can use it.
    const nlohmann::json file = {{"server_base_url", "https://quiz.example.com/prod"},
                                 {"envelope_signing_salt", std::string(32, 'A')},
                                 {"payload_key", std::string(32, 'B')},
                                 {"form_signing_salt", std::string(32, 'C')},
                                 {"user_agreement_url", agreement},
                                 {"privacy_policy_url", policy}};
    return Movie::Server::ParseServerSettings(file.dump(), "test settings");
}

class UIPrivacyPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServerManager::SetSettings(Settings(kAgreementUrl, kPolicyUrl));
        // As the loading page opens it: no arguments, not awaited.
        OrlinFramework::UI::UIManager::Instance()->OpenUIAsyncForget(UIPrivacyPopup::kPath, {});
        // A fatal failure in SetUp makes the test framework skip the test body, so no test taps at
        // a popup that never opened.
        ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIPrivacyPopup>() != nullptr; }, 1.0,
                                   "the consent popup"));
        world.RunFor(0.4);  // past the opening animation
    }

    // The player data lives for the whole test process.
    void TearDown() override { Movie::Data::PlayerData::Instance().Name().SetValue(""); }

    // A missing toast or an unset label gives a readable marker, so a failed comparison prints
    // that instead of dereferencing null.
    static std::string ToastMessage() {
        UIToastPopup* toast = TestWorld::FindPage<UIToastPopup>();
        return toast != nullptr && toast->MessageLbl ? toast->MessageLbl->text() : "<no toast>";
    }

    // The events the device host recorded, by name.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        // The file is read afresh on each call, which lets a test poll this method until an event
        // arrives. A file that does not exist yet fails to open, the loop body never runs and the
        // result is empty.
        std::ifstream in(world.DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                nlohmann::json event = nlohmann::json::parse(line);
                // An event without a name compares as the empty string instead of throwing.
                if (event.value("name", "") == name) {
                    found.push_back(std::move(event));
                }
            }
        }
        return found;
    }

    // The test framework builds a new fixture for each test, so each test has its own world. It
    // exists before SetUp runs and is destroyed after TearDown.
    TestWorld world;
};

TEST_F(UIPrivacyPopupTest, DisagreeingAgainAndAgainKeepsThePopupAndToastsEachTime) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("refusal " + std::to_string(i + 1));
        ASSERT_TRUE(world.Tap(kDisagree));
        ASSERT_TRUE(
            world.RunUntil([] { return TestWorld::FindPage<UIToastPopup>() != nullptr; }, 1.0, "the toast"));
        EXPECT_EQ(ToastMessage(), "您需要同意授权，才能继续使用本APP");
        // The old toast has to be gone before the next round, or that round's wait for a toast
        // would be met at once by this one.
        ASSERT_TRUE(world.RunUntil([] { return TestWorld::FindPage<UIToastPopup>() == nullptr; }, 3.0,
                                   "the toast to go"));
        EXPECT_NE(TestWorld::FindPage<UIPrivacyPopup>(), nullptr);
        EXPECT_FALSE(LocalStorage::IsPrivacyAgree().Value());
    }
    // Checked after all three refusals, so a consent event from any of them would show.
    EXPECT_TRUE(Events("cus_loading_agree").empty());
}

TEST_F(UIPrivacyPopupTest, AgreeClosesStoresTheConsentAndReportsItWithThePlayersId) {
    // Set before the tap, because the event is expected to carry this value as its Uid.
    Movie::Data::PlayerData::Instance().Name().SetValue("player-7781");
    std::vector<bool> heard;
    // Subscribing delivers the current value at once, which is why the expected list starts with
    // false before the tap adds true.
    auto watch = LocalStorage::IsPrivacyAgree().Subscribe([&](bool agreed) { heard.push_back(agreed); });

    ASSERT_TRUE(world.Tap(kAgree));
    ASSERT_TRUE(world.RunUntil([] { return TestWorld::Find(kPopup) == nullptr; }, 1.0, "the popup to close"));
    EXPECT_TRUE(LocalStorage::IsPrivacyAgree().Value());
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "the loading page hears of the consent";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("isPrivacyAgree", 0), 1) << "kept on the device";

    // The event may reach the file some frames after the popup has closed, so it is polled for.
    ASSERT_TRUE(world.RunUntil([&] { return !Events("cus_loading_agree").empty(); }, 2.0, "the event"));
    const std::vector<nlohmann::json> sent = Events("cus_loading_agree");
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "logEvent");
    EXPECT_EQ(sent[0]["parameters"], nlohmann::json::parse(R"([{"Uid": "player-7781"}])")) << sent[0].dump();
}

TEST_F(UIPrivacyPopupTest, TheLegalLinksOpenTheSettingsPagesAndThePopupStays) {
    ASSERT_TRUE(world.Tap(kTerms));
    world.RunFor(0.6);  // past the click throttle of each button
    ASSERT_TRUE(world.Tap(kPrivacy));
    world.RunFrames(2);
    // The order matters: the terms tap records the agreement page first, then the privacy tap adds
    // the policy page.
    EXPECT_EQ(Engine::Application::OpenedUrls(), (std::vector<std::string>{kAgreementUrl, kPolicyUrl}));
    EXPECT_NE(TestWorld::FindPage<UIPrivacyPopup>(), nullptr);
}

TEST_F(UIPrivacyPopupTest, ALegalPageThatIsNotSetOpensNothingAndSaysWhichSetting) {
    struct Case {
        const char* button;
        std::string agreement, policy;
        const char* key;
    };
    // Just one page is blank in each case, so a button that read the other page's setting would
    // open a URL and fail the check below.
    for (const Case& c : {Case{kTerms, "", kPolicyUrl, "user_agreement_url"},
                          Case{kPrivacy, kAgreementUrl, "", "privacy_policy_url"}}) {
        SCOPED_TRACE(c.key);
        // The settings change while the popup is already open, so the button has to look its page
        // up when tapped, not when the popup was created.
        ServerManager::SetSettings(Settings(c.agreement, c.policy));
        ASSERT_TRUE(world.Tap(c.button));
        world.RunFor(0.6);
        EXPECT_TRUE(Engine::Application::OpenedUrls().empty());
        EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, c.key));
    }
}

}  // namespace
