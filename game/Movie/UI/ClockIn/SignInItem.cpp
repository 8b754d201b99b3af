/*
 * Presents one day of the track in one of three states and answers taps on the day and on its
 * bonus badge. The owner page first gives the item its number, its owner and its segment, then
 * picks LightOn, ShowTip or LightOff. Each state sets the button, the tip and the badge; LightOn
 * also changes the picture and lights the segment. A tap on the day goes to the owner page, while
 * a tap on the badge is handled here with a toast and a shake.
 */
#include "game/Movie/UI/ClockIn/SignInItem.hpp"

#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::ClockIn {
namespace {

using OrlinFramework::UI::UIExtensionReactive;

constexpr float kClickSkip = 0.5f;

}  // namespace

void SignInItem::Awake() {
    if (Engine::Button* b = button.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            b, [this] { OnSignItemBtnClick(); }, this, kClickSkip);
    }
    // The badge button is found by child name, not through RedpackGo, so renaming the child in the
    // template leaves the badge without a handler and logs the error below.
    Engine::Transform* redpack = transform()->Find("Redpack");
    Engine::Button* redpackButton =
        redpack != nullptr ? redpack->sceneObject()->GetComponent<Engine::Button>() : nullptr;
    if (redpackButton != nullptr) {
        UIExtensionReactive::AddButtonClickListenner(
            redpackButton, [this] { OnRedPacketItemBtnClick(); }, this, kClickSkip);
    } else {
        Engine::Log::Error("SignInItem " + sceneObject()->name() + ": no button \"Redpack\"");
    }
}

// The click handler captures this, so it is taken off before the item goes. DisconnectAll also
// drops listeners that other code added to the same button.
void SignInItem::OnDestroy() {
    if (Engine::Button* b = button.Get()) {
        b->onClick.DisconnectAll();
    }
}

void SignInItem::SetDay(int32_t day) {
    _day = day;
    if (Engine::Text* text = dayText.Get()) {
        text->SetText(Engine::Format("{0}", day));
    }
}

void SignInItem::LightOn() {
    SetButtonInteractable(false);
    if (Engine::Image* img = image.Get()) {
        img->SetSprite(SignedSprite);
    }
    // The segment must be assigned before this call; UIClockIn::OnCreate does so before it starts
    // the load. An item without a segment still lights up on its own.
    if (PathItem* segment = path.Get()) {
        segment->SetIsClockIned(true);
    }
    SetActive(TipGo, false);
    SetActive(RedpackGo, false);
}

void SignInItem::ShowTip() {
    SetButtonInteractable(false);
    SetActive(TipGo, true);
    SetActive(RedpackGo, true);
}

void SignInItem::LightOff() {
    SetButtonInteractable(false);
    SetActive(TipGo, false);
    SetActive(RedpackGo, true);
}

void SignInItem::OnSignItemBtnClick() {
    if (::Movie::UI::ClockIn::UIClockIn* owner = UIClockIn.Get()) {
        owner->ToWithDrawPage();
    }
}

// Builds the toast from the day number and the badge's own label: day 7 with the label X reads
// 连续7日登录获得X!. A missing label leaves that part empty, but a missing badge ends the call without a
// toast.
void SignInItem::OnRedPacketItemBtnClick() {
    Engine::Transform* redpack = transform()->Find("Redpack");
    if (redpack == nullptr) {
        return;
    }
    const Engine::Transform* label = redpack->Find("Text");
    const Engine::Text* text =
        label != nullptr ? label->sceneObject()->GetComponent<Engine::Text>() : nullptr;
    Common::UIToastPopup::Show(
        Engine::Format("连续{0}日登录获得{1}!", _day, text != nullptr ? text->text() : std::string()));
    // A tap during a shake ends that one first, so the badge never drifts from its size.
    Engine::Tween::Kill(redpack, true);
    // The id is what the Kill above searches for on the next tap. Both lambdas hold the raw badge
    // pointer, so the link to its destroy token is needed to end the tween when the badge goes.
    Engine::Tween::Shake([redpack] { return redpack->localScale(); },
                         [redpack](Engine::Vector3 scale) { redpack->SetLocalScale(scale); }, kShakeSeconds,
                         0.2f, 10, 1.0f, true)
        .SetLink(redpack->DestroyToken())
        .SetId(redpack);
}

void SignInItem::SetButtonInteractable(bool interactable) {
    if (Engine::Button* b = button.Get()) {
        b->SetInteractable(interactable);
    }
}

void SignInItem::SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

// For items listed in the page's SignItems, UIClockIn::OnCreate overwrites path and UIClockIn, so
// template values for these two do not last there.
void RegisterSignInItem(Engine::ComponentRegistry& registry) {
    registry.Register<SignInItem>("Movie.UI.ClockIn.SignInItem")
        .Field("dayText", &SignInItem::dayText)
        .Field("image", &SignInItem::image)
        .Field("button", &SignInItem::button)
        .Field("SignedSprite", &SignInItem::SignedSprite)
        .Field("TipGo", &SignInItem::TipGo)
        .Field("RedpackGo", &SignInItem::RedpackGo)
        .Field("path", &SignInItem::path)
        .Field("UIClockIn", &SignInItem::UIClockIn);
}

}  // namespace Movie::UI::ClockIn
