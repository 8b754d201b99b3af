#pragma once

#include <cstdint>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The combo badge ("Combo/ComboItem") shown for two seconds before the success popup
// after consecutive right answers: one picture per run length (2 to 9, then one for 10
// and more) that slides in from the left, bounces up and fades in, with a brighter
// flourish from 5 and from 8 in a row. It takes no touches.
class UIComboItem final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Combo/ComboItem";
    static constexpr double kShowSeconds = 2.0;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kCloseWaitSeconds = 0.5;
    static constexpr int32_t kLastPicture = 8;

    // Children: the pictures, index 0 for a combo of 2 up to kLastPicture for 10 and more.
    Engine::Ref<Engine::Transform> icons;
    Engine::Ref<Engine::Text> numText;
    int32_t comboNum = 0;

    // Shows the badge for a run of `comboNum` right answers (started, not awaited);
    // nothing below 2.
    static void Show(int32_t comboNum);
    // The same flow, awaitable: ends when the badge has gone.
    static Engine::Task<> ShowAsync(int32_t comboNum);
    // The index of the picture for a run: comboNum − 2, at most kLastPicture.
    static int32_t PictureIndex(int32_t comboNum);

    // [int combo]
    void OnCreate(const Engine::Args& objects) override;
    // Fades everything out, waits a moment, then closes.
    Engine::Task<> CloseAsync() override;

private:
    void SetAlphaOfAll(float alpha);
    void FadeAllTo(float alpha, double seconds);
};

void RegisterUIComboItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
