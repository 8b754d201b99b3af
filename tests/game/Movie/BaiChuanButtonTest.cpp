/*
 * Taps a portal button built on the default canvas and checks which page the device is asked to
 * open. UseSettings installs the portal address and app key before each tap, the button turns them
 * into a showH5Ad request, and PortalCalls picks those requests out of what the device host
 * received. Usable settings give one request and one opened address; unusable ones give no request
 * and an error in the log that names the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/Movie/BaiChuanButton.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"

namespace {

using AdsPolicyTesting::AdsPolicyTest;
using AdsPolicyTesting::Json;
using Movie::Server::ServerManager;

// The portal button on a device whose SDK opens the portal's page (the device host
// hands it to the browser), with the portal settings of each case.
class BaiChuanButtonTest : public AdsPolicyTest {
protected:
    // The device has to be started before the canvas is asked for. The object gets a rect of 200
    // by 200 and an Image so that a simulated tap has something to hit, and one frame runs before
    // a test taps it.
    void SetUp() override {
        StartDevice(Json::object(), 0.002, false);
        Engine::Canvas* canvas = TestSupport::Require(OrlinFramework::UI::UIManager::Instance())
                                     .GetCanvas(OrlinFramework::UI::E_UILayer::Default);
        Engine::SceneObject* object =
            Engine::SceneObject::Create("Portal", canvas->transform(), Engine::TransformKind::Rect);
        object->rectTransform()->SetSizeDelta({200, 200});
        object->AddComponent<Engine::Image>();
        object->AddComponent<Movie::BaiChuanButton>();
        world.RunFrames(1);
    }
    // Only the portal address and the app key vary between cases. The other fields are fixed
    // filler, the same in every call, so a difference in outcome comes from the two arguments.
    void UseSettings(const std::string& portal, const std::string& key) {
        Movie::Server::ServerSettings settings;
        settings.server_base_url = "http://127.0.0.1:9/prod";
        settings.envelope_signing_salt = std::string(32, 'e');
        settings.payload_key = std::string(32, 'p');
        settings.form_signing_salt = std::string(32, 'f');
        settings.h5_portal_url = portal;
        settings.h5_app_key = key;
        ServerManager::SetSettings(settings);
    }
    // Keeps only requests whose first element is "showH5Ad", so other ad traffic of the device
    // cannot upset the comparisons.
    std::vector<Json> PortalCalls() const {
        std::vector<Json> calls;
        for (const Json& request : AdRequests()) {
            if (request[0] == "showH5Ad") {
                calls.push_back(request);
            }
        }
        return calls;
    }
};

TEST_F(BaiChuanButtonTest, ATapOpensThePortalsShowPageWithTheAppKey) {
    UseSettings("https://h5.portal.example.com/game", "0123456789abcdef");
    ASSERT_TRUE(world.Tap("Canvas_Default/Portal"));
    // The configured address has no slash at its end, and the expected one shows that a slash is
    // put in before show.htm.
    const std::string url = "https://h5.portal.example.com/game/show.htm?app_key=0123456789abcdef";
    // Comparing the whole list also proves that one tap makes exactly one request.
    EXPECT_EQ(Json(PortalCalls()), Json::array({Json::array({"showH5Ad", {url}})}));
    EXPECT_EQ(Engine::Application::OpenedUrls(), std::vector<std::string>{url}) << "the device opened it";
}

TEST_F(BaiChuanButtonTest, WithoutAUsableSettingTheTapOpensNothingAndSaysWhy) {
    struct Case {
        const char* portal;
        const char* key;
        const char* why;
    };
    // The rows cover a missing address, an address that already has a query, to which "?app_key="
    // could not be appended, and three bad keys: empty, upper case, and 16 good digits followed by
    // extra text. The last one shows that the whole key is checked, not just its first 16
    // characters.
    const Case cases[] = {
        {"", "0123456789abcdef", "h5_portal_url is not set"},
        {"https://h5.portal.example.com/?x=1", "0123456789abcdef", "may not carry a query"},
        {"https://h5.portal.example.com/", "", "h5_app_key must be 16 lowercase hexadecimal digits"},
        {"https://h5.portal.example.com/", "0123456789ABCDEF", "h5_app_key must be 16"},
        {"https://h5.portal.example.com/", "0123456789abcdef&x=1", "h5_app_key must be 16"},
    };
    for (const Case& c : cases) {
        UseSettings(c.portal, c.key);
        ASSERT_TRUE(world.Tap("Canvas_Default/Portal"));
        // The request list is not reset between rows, so this also confirms that no earlier row
        // sent a request late.
        EXPECT_TRUE(PortalCalls().empty()) << c.portal << " " << c.key;
        EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, c.why)) << c.why;
        world.RunFrames(60);  // the next tap is a new click
    }
}

}  // namespace
