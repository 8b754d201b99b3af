/*
 * Puts one floating ad on screen and takes it off by comparing, late in each frame, whether it may
 * show with whether it does. LateUpdate refreshes the popup and top canvases, asks MayShow, and
 * calls Show or Remove only when the answer differs from isShowAd. Show and Remove use Ads()
 * without a null check of their own, so LateUpdate and OnDestroy check it before calling them.
 */
#include "game/Pellam/FloatAdController.hpp"

#include <cstdint>

#include "engine/platform/Screen.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Pellam {
namespace {

using OrlinFramework::UI::E_UILayer;
using OrlinFramework::UI::UIManager;

const Ostra::AdsController* Ads() {
    const Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    return sdk != nullptr ? sdk->ads.get() : nullptr;
}

// A null canvas counts as having no page open, so it does not keep the ad away.
bool HasChild(const Engine::Ref<Engine::Canvas>& canvas) {
    const Engine::Canvas* c = canvas.Get();
    return c != nullptr && c->transform()->childCount() > 0;
}

}  // namespace

void FloatAdController::Awake() {
    floadAd = sceneObject()->rectTransform();
}

void FloatAdController::LateUpdate() {
    if (Ads() == nullptr) {
        return;
    }
    if (UIManager* manager = UIManager::Existing()) {
        popupCanvas = manager->GetCanvas(E_UILayer::Popup);
        topCanvas = manager->GetCanvas(E_UILayer::Top);
    }
    const bool mayShow = MayShow();
    if (!isShowAd && mayShow) {
        Show();
    } else if (isShowAd && !mayShow) {
        Remove();
    }
}

void FloatAdController::OnDestroy() {
    // The main screen is going (a re-login): its floating ad must not stay over the next.
    if (isShowAd && Ads() != nullptr) {
        Remove();
    }
}

bool FloatAdController::MayShow() {
    // Only over the quiz tab; without a main screen its initial state (the quiz tab) holds.
    const Movie::UI::CommonUIController* mainScreen = Movie::UI::CommonUIController::Existing();
    const bool quizTab = mainScreen == nullptr || mainScreen->IsFloatAdShowing();
    return quizTab && !HasChild(popupCanvas) && !HasChild(topCanvas);
}

void FloatAdController::Show() {
    const Engine::RectTransform* rect = floadAd.Get();
    // isShowAd stays false on this path, so LateUpdate tries again in the next frame.
    if (rect == nullptr) {
        return;
    }
    // Reference units (720 x 1280) to screen pixels; the truncations and integer
    // divisions are the SDK side's contract.
    const float x = rect->anchoredPosition().x;
    const float y = rect->anchoredPosition().y;
    const float w = rect->rect().width;
    const float h = rect->rect().height;
    // Multiplying before dividing keeps the precision. With a 1080 x 1920 screen, x = 110, y =
    // -500, w = 200 and h = 70, left is 1080 * 10 / 720 = 15 and right 215; bottom is 1920 * 465 /
    // 1280 = 697 and top 767.
    const int32_t left = Engine::Screen::width() * static_cast<int32_t>(x - w / 2) / 720;
    const int32_t right = left + kWidth;
    const int32_t bottom = Engine::Screen::height() * static_cast<int32_t>(-h / 2 - y) / 1280;
    const int32_t top = bottom + kHeight;
    Ads()->showFloatAd(kPlacement, kId, left, right, top, bottom);
    isShowAd = true;
}

void FloatAdController::Remove() {
    Ads()->removeFloatAd(kPlacement, kId);
    isShowAd = false;
}

void RegisterFloatAdController(Engine::ComponentRegistry& registry) {
    registry.Register<FloatAdController>("Pellam.FloatAdController");
}

}  // namespace Pellam
