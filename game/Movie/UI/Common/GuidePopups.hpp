#pragma once

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The one-time guide popups. Each starts with its Content at scale zero; the template's
// create clip brings it in.

// The first guide of a new player ("Game/Prefab/UIGuidePopup"): one start button.
class UIGuidePopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Game/Prefab/UIGuidePopup";

    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Button> StartBtn;

    void OnCreate(const Engine::Args& objects) override;

protected:
    void Awake() override;
};

// Shared by the two popups that lead to a tab: a main button, and a close button that
// grows in after a few seconds. Every close sets the popup's first-time flag.
class UIGuideTabPopup : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr float kCloseButtonDelay = 3.0f;

    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Button> WithDrawBtn;
    Engine::Ref<Engine::Button> CloseDrawBtn;

    void OnCreate(const Engine::Args& objects) override;
    void Close() override;

protected:
    void Awake() override;
    // The tab the main button selects, and the flag every close sets.
    virtual const char* TabName() const = 0;
    virtual void SetShownFlag() const = 0;

private:
    static Engine::Task<> ShowCloseButtonLater(Engine::Ref<UIGuideTabPopup> self);
    void OnMainButton();
};

// "Game/Prefab/UIGuideCardPopup": leads to the scratch-card tab.
class UIGuideCardPopup final : public UIGuideTabPopup {
public:
    static constexpr const char* kPath = "Game/Prefab/UIGuideCardPopup";

protected:
    const char* TabName() const override;
    void SetShownFlag() const override;
};

// "Game/Prefab/UIGuideWithDrawPopup": shows the cash and leads to the withdraw tab.
class UIGuideWithDrawPopup final : public UIGuideTabPopup {
public:
    static constexpr const char* kPath = "Game/Prefab/UIGuideWithDrawPopup";

    Engine::Ref<Engine::Text> CashInfo;

    void OnCreate(const Engine::Args& objects) override;

protected:
    const char* TabName() const override;
    void SetShownFlag() const override;
};

void RegisterGuidePopups(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
