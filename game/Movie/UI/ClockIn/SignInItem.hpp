#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/UI/ClockIn/PathItem.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::ClockIn {

class UIClockIn;

// One day of the clock-in track. Its child "Redpack" is the day's bonus badge (a button
// and the label "Redpack/Text"); tapping it only announces the bonus.
class SignInItem final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> dayText;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    // The picture of a clocked-in day.
    std::shared_ptr<Engine::Sprite> SignedSprite;
    // The "today" mark.
    Engine::Ref<Engine::SceneObject> TipGo;
    // The bonus badge, shown until the day is clocked in.
    Engine::Ref<Engine::SceneObject> RedpackGo;
    Engine::Ref<PathItem> path;
    // The owner page.
    Engine::Ref<::Movie::UI::ClockIn::UIClockIn> UIClockIn;

    int32_t Day() const { return _day; }
    // Also writes the number into dayText.
    void SetDay(int32_t day);

    // A day clocked in.
    void LightOn();
    // Today, still to clock in.
    void ShowTip();
    // A later day.
    void LightOff();

    // The owner page's way to the withdraw tab.
    void OnSignItemBtnClick();
    // Toasts the day's bonus and shakes the badge; nothing is credited.
    void OnRedPacketItemBtnClick();

    static constexpr double kShakeSeconds = 0.35;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetButtonInteractable(bool interactable);
    static void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active);

    int32_t _day = 0;
};

void RegisterSignInItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::ClockIn
