#include "game/Movie/UI/ChangeBGToggle.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture2D.hpp"
#include "engine/scene/SceneObject.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

TEST(ChangeBGToggleTest, TheImageShowsTheSpriteOfTheTogglesStateFromTheStartAndOnEveryChange) {
    TestSupport::TestWorld world;
    const auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    const auto on = Engine::Sprite::Create(texture, "on");
    const auto off = Engine::Sprite::Create(texture, "off");

    Engine::SceneObject* object = Engine::SceneObject::Create("Tab", nullptr, Engine::TransformKind::Rect);
    object->SetActive(false);  // the fields are set before it wakes, as a template would
    Engine::Image* image = object->AddComponent<Engine::Image>();
    Engine::Toggle* toggle = object->AddComponent<Engine::Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    auto* swap = object->AddComponent<Movie::UI::ChangeBGToggle>();
    swap->OnSprite = on;
    swap->OffSprite = off;
    object->SetActive(true);
    EXPECT_EQ(image->sprite(), on) << "the current state at once";

    toggle->SetIsOn(false);
    EXPECT_EQ(image->sprite(), off);
    toggle->SetIsOn(true);
    EXPECT_EQ(image->sprite(), on);
}

}  // namespace
