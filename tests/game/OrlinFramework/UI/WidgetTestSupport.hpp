#pragma once

#include <memory>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Config/UIParticleMove.hpp"
#include "game/OrlinFramework/UI/WidgetComponents.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace WidgetTests {

using namespace Engine;

// The UI fixture (manual clock, small software frame, canvas helpers) with the game's
// widgets registered and the repository's assets as the asset root.
class WidgetTest : public UiTests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        OrlinFramework::UI::RegisterWidgetComponents(ComponentRegistry::Instance());
        RegisterCurrencyFlyComponents(ComponentRegistry::Instance());
        AddressLoader::ResetForTests();
        m_previousRoot = AssetPaths::Root();
        AssetPaths::SetRoot(MQ_ASSETS_DIR);
        AssetPaths::AddFallbackRoot(MQ_TEST_ONLY_ASSETS_DIR);
        Tween::ResetForTests();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Tween::ResetForTests();
        UiTest::TearDown();
        AddressLoader::ResetForTests();
        TaskScheduler::ResetForTests();
        AssetPaths::SetRoot(m_previousRoot);
    }

    // Runs frames of `dt` until `seconds` have passed.
    static void RunFor(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            FrameLoop::Instance().Step(dt);
        }
    }

    // A sprite over a whole small white texture.
    static std::shared_ptr<Sprite> WhiteSprite(int width = 4, int height = 4, float pixelsPerUnit = 100.0f) {
        auto texture = std::make_shared<Texture2D>(width, height);
        std::vector<Pixel> white(static_cast<size_t>(width) * static_cast<size_t>(height),
                                 Pixel{255, 255, 255, 255});
        texture->SetPixels32(white);
        texture->Apply(false);
        return Sprite::Create(texture,
                              SpriteRect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                              {0.5f, 0.5f}, pixelsPerUnit);
    }

    // An object made inactive, so that components added to it can be set up before
    // their Awake; activate it to bring them to life.
    static SceneObject* MakeInactive(const std::string& name, Transform* parent, Vector2 size) {
        RectTransform* rt = MakeRect(name, parent, {0, 0}, size);
        rt->sceneObject()->SetActive(false);
        return rt->sceneObject();
    }

private:
    std::filesystem::path m_previousRoot;
};

}  // namespace WidgetTests
