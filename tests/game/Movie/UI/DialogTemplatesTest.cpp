/*
 * Opens five popups one after another through UIManager, each in a fresh TestWorld, and checks
 * what a player would see. A popup passes when the page has the expected type, hangs under the
 * popup canvas and logged nothing about controls its template lacks. The look is then judged from
 * a saved screenshot, read back as pixels and sampled at two points: one near the corner for the
 * dimmed backdrop, one on the card.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Display.hpp"
#include "game/Movie/UI/Common/UIBindPopup.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/Movie/UI/Common/UIRemindPopup.hpp"
#include "game/Movie/UI/Common/UISettingPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

// Brightness of a screenshot pixel (0..765), y counted from the top.
int Brightness(const Engine::Texture2D& shot, int x, int y) {
    // Pixels lie row by row, so with a width of 100 the point (5, 2) is index 205. The cast comes
    // first so that the multiplication is done in size_t.
    const Engine::Pixel p = shot.GetPixels32()[static_cast<size_t>(y) * shot.width() + x];
    return p.r + p.g + p.b;
}

struct Dialog {
    const char* path;
    const std::type_info& page;
};

// Each dialog's template opens as its page with every control it wires, and draws a
// light card over a dimmed screen.
TEST(DialogTemplatesTest, EveryDialogOpensAndDrawsALightCardOverADimmedScreen) {
    const Dialog dialogs[] = {
        {Movie::UI::UINetworkPopup::kPath, typeid(Movie::UI::UINetworkPopup)},
        {Movie::UI::Common::UIPrivacyPopup::kPath, typeid(Movie::UI::Common::UIPrivacyPopup)},
        {Movie::UI::Common::UIRemindPopup::kPath, typeid(Movie::UI::Common::UIRemindPopup)},
        {Movie::UI::Common::UIBindPopup::kPath, typeid(Movie::UI::Common::UIBindPopup)},
        {Movie::UI::Common::UISettingPopup::kPath, typeid(Movie::UI::Common::UISettingPopup)},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.path);
        TestSupport::TestWorld world;  // Screenshot draws the one frame it saves
        const Engine::Color clear = Engine::Display::clearColor();
        // A mid-grey backdrop is about 382 on the 0..765 scale, so the bounds 60 and 250 below
        // tell a dimmed screen from both an undimmed one and an opaque black one.
        Engine::Display::SetClearColor({0.5f, 0.5f, 0.5f, 1});

        auto open = OrlinFramework::UI::UIManager::Instance()->OpenUIAsync(dialog.path, nullptr, {});
        ASSERT_TRUE(world.Await(open));
        OrlinFramework::UI::UIBasePage* page = open.Result().Get();
        ASSERT_NE(page, nullptr);
        // typeid of the dereferenced page gives its runtime type, and the match is exact: a class
        // derived from the expected page would fail too.
        EXPECT_EQ(typeid(*page), dialog.page);
        EXPECT_EQ(page->sceneObject()->parent()->name(), "Canvas_Popup");
        world.RunFor(0.35);  // past the opening animation
        const std::filesystem::path shot = world.DataDir() / "dialog.png";
        world.Screenshot(shot);
        const std::shared_ptr<Engine::Texture2D> pixels = Engine::LoadImageFile(shot.string());
        ASSERT_NE(pixels, nullptr);

        EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Error, "the template has no"));
        EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Warning, "the template has no"));
        EXPECT_LT(Brightness(*pixels, 20, 20), 250) << "the screen behind is dimmed";
        EXPECT_GT(Brightness(*pixels, 20, 20), 60) << "and still shows through the dim";
        EXPECT_GT(Brightness(*pixels, 80, 600), 690) << "a light card in the middle";
        Engine::Display::SetClearColor(clear);
    }
}

}  // namespace
