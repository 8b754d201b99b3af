/*
 * Shows a short-lived badge for a run of right answers. ShowAsync opens the page with the run
 * length as its argument, OnCreate picks picture, flourish and sound from it and starts the entry
 * tweens, and after the display time CloseAsync fades the badge out and closes it. The page may be
 * destroyed during any of these waits, so the flow relies on the destroy token and checks its
 * reference again afterwards.
 */
#include "game/Movie/UI/Common/UIComboItem.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/Movie/UI/Common/PopupTweens.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::Common {
namespace {

namespace Tweens = PopupTweens;

constexpr Engine::Vector2 kStart{-450.0f, 250.0f};
constexpr double kSlideSeconds = 0.18;
constexpr double kGrowSeconds = 0.25;

// Runs of 2 to 4 get the first sound, 5 to 7 the second, 8 and more the third; OnCreate uses the
// same limits for the flourish.
const char* SoundFor(int32_t comboNum) {
    if (comboNum < 5) {
        return "Game/Audios/corret_1.mp3";
    }
    return comboNum < 8 ? "Game/Audios/corret_2.mp3" : "Game/Audios/corret_3.mp3";
}

}  // namespace

// A run of 2 gives 0, 9 gives 7, and 10 or more gives 8. The max keeps runs below 2 at 0, since a
// negative index would become huge when OnCreate casts it to size_t.
int32_t UIComboItem::PictureIndex(int32_t comboNum) {
    return comboNum < 10 ? std::max(0, comboNum - 2) : kLastPicture;
}

void UIComboItem::Show(int32_t comboNum) {
    if (comboNum < 2) {
        return;
    }
    ShowAsync(comboNum).Forget();
}

Engine::Task<> UIComboItem::ShowAsync(int32_t comboNum) {
    // Checked here as well as in Show, because this method can be awaited directly.
    if (comboNum < 2) {
        co_return;
    }
    Engine::Args args;
    args.emplace_back(comboNum);
    Engine::Task<Engine::Ref<UIComboItem>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIComboItem>(kPath, nullptr, std::move(args));
    Engine::Ref<UIComboItem> page = co_await open;
    if (!page) {
        co_return;
    }
    try {
        // The destroy token ends the wait early when the page goes, rather than leaving the caller
        // waiting for a badge that no longer exists.
        Engine::Task<> shown = Engine::Delay(kShowSeconds, Engine::TimeKind::Scaled, page->DestroyToken());
        co_await shown;
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // the badge went with its scene, or a newer one replaced it
    }
    if (page) {
        Engine::Task<> close = page->CloseAsync();
        co_await close;
    }
}

void UIComboItem::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    comboNum = Engine::ArgAt<int32_t>(objects, 0);

    Engine::Transform* picture = nullptr;
    if (Engine::Transform* pictures = icons.Get()) {
        const auto index = static_cast<size_t>(PictureIndex(comboNum));
        if (index < pictures->childCount()) {
            picture = pictures->GetChild(index);
        } else {
            Engine::Log::Warning("UIComboItem: the template has no picture " + std::to_string(index));
        }
    } else {
        Engine::Log::Warning("UIComboItem: the template has no icons; the badge shows no picture");
    }
    if (picture != nullptr) {
        // Starts at zero size because the bounce below grows it to 1 only after the slide.
        picture->SetLocalScale({0, 0, 0});
        picture->sceneObject()->SetActive(true);
    }
    // Runs before the fade-in at the end, which starts from the alpha set here.
    SetAlphaOfAll(0.0f);
    if (comboNum >= 5) {
        // Runs of 5 to 7 switch on child "2", longer ones child "3"; a template without that child
        // simply shows no flourish.
        if (Engine::Transform* flourish = transform()->Find(comboNum < 8 ? "2" : "3")) {
            flourish->sceneObject()->SetActive(true);
        }
    }
    OrlinFramework::Audio::AudioManager::Instance()->PlaySound(SoundFor(comboNum));

    Engine::RectTransform* rect = sceneObject()->rectTransform();
    transform()->SetLocalScale({1, 1, 1});
    if (rect != nullptr) {
        rect->SetAnchoredPosition(kStart);
        // Only x is animated, from -450 to 0, so the badge stays at the height given by kStart;
        // OutBack carries it slightly past 0 before it settles.
        Tweens::AnchoredMoveX(rect, 0.0f, kSlideSeconds).SetEase(Engine::Ease::OutBack);
    }
    if (picture != nullptr) {
        // The delay equals the slide time, so the picture starts to bounce at 0.18 s, as the badge
        // arrives, and ends at 0.43 s.
        Tweens::ScaleTo(picture, 1.0f, kGrowSeconds).SetDelay(kSlideSeconds).SetEase(Engine::Ease::OutBounce);
    }
    if (Engine::Text* number = numText.Get()) {
        number->SetText(std::to_string(comboNum));
    }
    FadeAllTo(1.0f, kFadeSeconds);
}

Engine::Task<> UIComboItem::CloseAsync() {
    const Engine::Ref<UIComboItem> self(this);
    FadeAllTo(0.0f, kFadeSeconds);
    // The 0.5 s wait is longer than the 0.25 s fade, so the page is not closed while still partly
    // visible.
    Engine::Task<> wait = Engine::Delay(kCloseWaitSeconds, Engine::TimeKind::Scaled, DestroyToken());
    try {
        co_await wait;
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    if (self) {
        self->Close();
    }
}

// Overwrites the whole colour with white, so any tint from the template is lost, while FadeAllTo
// changes alpha alone.
void UIComboItem::SetAlphaOfAll(float alpha) {
    for (Engine::Graphic* graphic : GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

void UIComboItem::FadeAllTo(float alpha, double seconds) {
    for (Engine::Graphic* graphic : GetComponentsInChildren<Engine::Graphic>(true)) {
        Tweens::FadeTo(graphic, alpha, seconds).SetEase(Engine::Ease::Linear);
    }
}

void RegisterUIComboItem(Engine::ComponentRegistry& registry) {
    registry.Register<UIComboItem>("Movie.UI.Common.UIComboItem")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("icons", &UIComboItem::icons)
        .Field("numText", &UIComboItem::numText)
        .Field("comboNum", &UIComboItem::comboNum);
}

}  // namespace Movie::UI::Common
