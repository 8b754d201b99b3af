#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace Engine {
class Canvas;
class ComponentRegistry;
class RectTransform;
}  // namespace Engine

namespace Pellam {

// Keeps the SDK's floating "interactive" ad ("ad_interactive", id "1") over this
// component's own rectangle on the main screen while no popup or top-layer page is open:
// it goes in the frame one appears and comes back when the last one closes (the check
// runs late in the frame, after the pages that finished opening in it). Without the SDK
// channel it does nothing.
class FloatAdController final : public Engine::Behaviour {
public:
    static constexpr const char* kPlacement = "ad_interactive";
    static constexpr const char* kId = "1";
    // The ad's size in screen pixels.
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 70;

    bool IsShowAd() const { return isShowAd; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool MayShow();
    void Show();
    void Remove();

    Engine::Ref<Engine::Canvas> popupCanvas;
    Engine::Ref<Engine::Canvas> topCanvas;
    bool isShowAd = false;
    Engine::Ref<Engine::RectTransform> floadAd;
};

void RegisterFloatAdController(Engine::ComponentRegistry& registry);

}  // namespace Pellam
