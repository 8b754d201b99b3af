/*
 * Runs a guide page that darkens the screen, opens a hole over one target and explains it with a
 * character and a typed speech bubble. Show packs its parameters into an argument list, OnCreate
 * unpacks them and resolves the template's parts, and Start launches TypingSequence, which plays
 * the entry in timed steps. A touch on the target or, with autoClose, the end of the reading time
 * leads to Close, whose CloseSequence plays the exit, closes the page and then runs the completion
 * action. Both sequences are coroutines that hold a reference to the page, since it can vanish
 * while they wait.
 */
#include "game/Movie/UI/Common/UIGameGuide.hpp"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Movie/Game/Guide/GuideTweens.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::Common {

namespace {

using Movie::Game::Guide::GuideDirection;
using Movie::Game::Guide::GuideObjectType;
namespace Guide = Movie::Game::Guide;

constexpr float kStep = 0.25f;
constexpr float kTypingDelay = 1.0f;
constexpr float kAfterTyping = 1.5f;
constexpr float kHoleScale = 4.0f;
constexpr float kHoleScaleTime = 0.5f;
constexpr float kHoleMoveTime = 1.0f;
// Bubble positions for guides that close by themselves, applied in OnCreate in place of the
// template's own.
constexpr Engine::Vector2 kAutoCloseBubbleRight{-400, 330};
constexpr Engine::Vector2 kAutoCloseBubbleLeft{330, 330};

// A number argument as float, whether it came as float, double or int.
float NumberArg(const Engine::Args& args, size_t index, float fallback) {
    if (const float* f = Engine::TryArgAt<float>(args, index)) {
        return *f;
    }
    if (const double* d = Engine::TryArgAt<double>(args, index)) {
        return static_cast<float>(*d);
    }
    if (const int* i = Engine::TryArgAt<int>(args, index)) {
        return static_cast<float>(*i);
    }
    return fallback;
}

// Accepts the enum itself or a plain int, so callers that only have a number can open the guide
// too. The int is cast as it is, without a range check.
template <class Enum>
Enum EnumArg(const Engine::Args& args, size_t index, Enum fallback) {
    if (const Enum* e = Engine::TryArgAt<Enum>(args, index)) {
        return *e;
    }
    if (const int* i = Engine::TryArgAt<int>(args, index)) {
        return static_cast<Enum>(*i);
    }
    return fallback;
}

Engine::RectTransform* RectOf(Engine::SceneObject* o) {
    return o != nullptr ? o->rectTransform() : nullptr;
}

// A closed page is told from a real failure by the exact exception text. If that text changes
// where it is thrown, ordinary closes will be logged as warnings.
bool IsPageCloseError(const std::exception& e) {
    return std::string_view(e.what()) == "Page Close Exception";
}

}  // namespace

// These strings are the names of the placeholder children under steps, so they must match the
// template letter for letter.
const char* UIGameGuide::TargetName(GuideObjectType type) {
    switch (type) {
        case GuideObjectType::Challenge:
            return "challenge";
        case GuideObjectType::Sign:
            return "sign";
        case GuideObjectType::Rank:
            return "rank";
        case GuideObjectType::RankSelf:
            return "rankSelf";
        case GuideObjectType::Movie:
            return "movie";
    }
    return "";
}

Engine::Task<Engine::Ref<UIGameGuide>> UIGameGuide::Show(GuideObjectType type, GuideDirection side,
                                                         std::string info, float time, bool autoClose,
                                                         std::function<void()> closeAction) {
    // The order is a contract with OnCreate, which reads type, side, text, time, autoClose and
    // action at indices 0 to 5.
    Engine::Args args;
    args.emplace_back(type);
    args.emplace_back(side);
    args.emplace_back(std::move(info));
    args.emplace_back(time);
    args.emplace_back(autoClose);
    args.emplace_back(std::move(closeAction));
    return OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIGameGuide>(kPath, nullptr, std::move(args));
}

// Prepares everything the sequences use later. Missing parts without which no tip can be shown
// throw; a missing placeholder, mask or finger only costs that part of the guide.
void UIGameGuide::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // The mask, the canvas whose coordinates the hole is measured in, and the fade-in.
    Engine::Transform* controllerObject = transform()->Find("GuideController");
    Guide::GuideController* controller =
        controllerObject != nullptr ? controllerObject->sceneObject()->GetComponent<Guide::GuideController>()
                                    : nullptr;
    if (controller == nullptr) {
        throw std::runtime_error("UIGameGuide: the template has no GuideController");
    }
    if (!controller->InitError().empty()) {
        throw std::runtime_error(controller->InitError());
    }
    guideController = Engine::Ref<Guide::GuideController>(controller);
    if (Engine::Canvas* parent = GetComponentInParent<Engine::Canvas>(true)) {
        // The root canvas is taken rather than the nearest one, so nested canvases do not change
        // which coordinates the hole is measured in.
        canvas = Engine::Ref<Engine::Canvas>(parent->rootCanvas());
    }
    controller->TouchTargetAction = [this] { OnTouchTarget(); };
    if (Engine::Image* mask = controller->mask.Get()) {
        Guide::TweenAlpha(mask, kMaskAlpha, 0.5f).SetEase(Engine::Ease::Linear);
    }

    const auto type = EnumArg(objects, 0, GuideObjectType::Challenge);
    guideDrc = EnumArg(objects, 1, GuideDirection::Left);
    // An empty text keeps the infoText the page already has; doTextTime below likewise stays as it
    // is when no number is passed.
    if (const std::string info = Engine::ArgAt<std::string>(objects, 2); !info.empty()) {
        infoText = info;
    }
    doTextTime = NumberArg(objects, 3, doTextTime);
    autoClose = Engine::ArgAt<bool>(objects, 4);
    if (const auto* action = Engine::TryArgAt<std::function<void()>>(objects, 5)) {
        completeAction = *action;
    }
    Engine::Transform* placeholders = steps.Get();
    Engine::Transform* placeholder = placeholders != nullptr ? placeholders->Find(TargetName(type)) : nullptr;
    // The placeholder's rectangle stands in for the real control: the hole and the finger are both
    // placed from it.
    target = Engine::Ref<Engine::RectTransform>(
        placeholder != nullptr ? placeholder->sceneObject()->rectTransform() : nullptr);
    if (!target) {
        Engine::Log::Error(std::string("UIGameGuide: no placeholder \"") + TargetName(type) +
                           "\" under steps; the guide has no hole");
    }

    // Anything other than Right uses the left tip, the same split that TypingSequence makes.
    Engine::Transform* side = guideDrc == GuideDirection::Right ? rightTip.Get() : leftTip.Get();
    if (side == nullptr) {
        throw std::runtime_error("UIGameGuide: the template has no leftTip or rightTip");
    }
    Engine::Transform* bubble = side->Find("popup");
    Engine::Transform* character = side->Find("npc");
    Engine::Transform* text = bubble != nullptr ? bubble->Find("text") : nullptr;
    if (bubble == nullptr || character == nullptr || text == nullptr) {
        throw std::runtime_error("UIGameGuide: a tip needs \"popup\" (with \"text\") and \"npc\"");
    }
    tipPopup = Engine::Ref<Engine::Transform>(bubble);
    npc = Engine::Ref<Engine::SceneObject>(character->sceneObject());
    textPopup = Engine::Ref<Engine::Text>(text->sceneObject()->GetComponent<Engine::Text>());
    // The unused side is switched off explicitly, so it does not matter which of the two the
    // template leaves active.
    if (Engine::Transform* other = guideDrc == GuideDirection::Right ? leftTip.Get() : rightTip.Get()) {
        other->sceneObject()->SetActive(false);
    }
    side->sceneObject()->SetActive(true);
    // A self-closing guide asks for no touch, so the finger is hidden and checkMask is turned off.
    if (autoClose) {
        if (Engine::Transform* f = finger.Get()) {
            f->sceneObject()->SetActive(false);
        }
        controller->checkMask = false;
        if (Engine::RectTransform* rt = bubble->sceneObject()->rectTransform()) {
            rt->SetAnchoredPosition(guideDrc == GuideDirection::Right ? kAutoCloseBubbleRight
                                                                      : kAutoCloseBubbleLeft);
        }
    }
}

void UIGameGuide::Start() {
    UIBasePage::Start();
    // Started without awaiting; the reference passed in lets the sequence notice that the page has
    // gone.
    TypingSequence(Engine::Ref<UIGameGuide>(this)).Forget();
}

// Plays the entry: a 1 s pause, 0.25 s for the character to slide in, 0.25 s for the bubble to
// grow, then hole, finger and text together at 1.5 s. A page closed during a wait ends the
// sequence through the catch below.
Engine::Task<> UIGameGuide::TypingSequence(Engine::Ref<UIGameGuide> self) {
    try {
        Engine::Task<> wait = self->Delay(kTypingDelay);
        co_await wait;
        const bool right = self->guideDrc == GuideDirection::Right;
        if (Engine::RectTransform* character = RectOf(self->npc.Get())) {
            Guide::TweenAnchorPosX(character, right ? -20.0f : 20.0f, kStep).SetEase(Engine::Ease::OutBack);
        }
        Engine::Task<> slide = self->Delay(kStep);
        co_await slide;
        if (Engine::Transform* bubble = self->tipPopup.Get()) {
            // The right-hand bubble ends at x scale -1, which mirrors it so that one picture
            // serves both sides.
            Guide::TweenScale(bubble, right ? Engine::Vector3{-1, 1, 1} : Engine::Vector3{1, 1, 1}, kStep)
                .SetEase(Engine::Ease::OutBack);
        }
        Engine::Task<> grow = self->Delay(kStep);
        co_await grow;
        UIGameGuide* page = self.Get();
        if (page == nullptr) {
            co_return;
        }
        if (Guide::GuideController* controller = page->guideController.Get()) {
            controller->Guide(page->canvas.Get(), page->target.Get(), Guide::GuideType::Rect, kHoleScale,
                              kHoleScaleTime, Guide::TranslateType::Direct, kHoleMoveTime);
        }
        Engine::Transform* f = page->finger.Get();
        if (f != nullptr && page->target) {
            // Uses the world position, because finger and placeholder need not share a parent.
            f->SetPosition(page->target->position());
            if (!page->autoClose) {
                f->sceneObject()->SetActive(true);
            }
        }
        if (Engine::Text* text = page->textPopup.Get()) {
            // Cleared first so that the template's text does not show before typing begins.
            text->SetText("");
            Guide::TweenTypeText(text, page->infoText, page->doTextTime).SetEase(Engine::Ease::Linear);
        }
        // Typing time is rounded up and 1.5 s of reading time added: 2.2 s of typing gives 3 + 1.5
        // = 4.5 s. The wait runs for guides closed by touch too, but then nothing follows it.
        Engine::Task<> read = page->Delay(std::ceil(page->doTextTime) + kAfterTyping);
        co_await read;
        page = self.Get();
        // The page is looked up again after the wait, and isClose is checked because a touch may
        // already have started the exit.
        if (page != nullptr && page->autoClose && !page->isClose) {
            if (Guide::GuideController* controller = page->guideController.Get()) {
                // Drops the callback before closing, so a touch during the exit no longer reaches
                // OnTouchTarget.
                controller->TouchTargetAction = nullptr;
            }
            page->Close();
        }
    } catch (const std::exception& e) {
        if (!IsPageCloseError(e)) {
            Engine::Log::Warning(std::string("UIGameGuide: ") + e.what());
        }
    }
}

void UIGameGuide::OnTouchTarget() {
    if (Engine::Transform* bubble = tipPopup.Get()) {
        // A touch can come while the bubble is still growing; that tween must stop before
        // CloseSequence shrinks the same transform.
        Engine::Tween::Kill(bubble);
    }
    if (Engine::SceneObject* character = npc.Get()) {
        Engine::Tween::Kill(character->transform());
    }
    Close();
}

// Replaces the immediate close of the base page with an animated one. The page stays open for
// another 0.25 s, so isClose is set at once to turn away further calls in that time; IsClosed
// covers a page already closed by other means.
void UIGameGuide::Close() {
    if (isClose || IsClosed()) {
        return;
    }
    isClose = true;
    CloseSequence(Engine::Ref<UIGameGuide>(this)).Forget();
}

// Plays the exit, then closes and reports completion. When the wait is cut short, the sequence
// ends without running completeAction, so callers cannot count on the action after an outside
// close.
Engine::Task<> UIGameGuide::CloseSequence(Engine::Ref<UIGameGuide> self) {
    const bool left = self->guideDrc == GuideDirection::Left;
    if (Guide::GuideController* controller = self->guideController.Get()) {
        if (Engine::Image* mask = controller->mask.Get()) {
            Guide::TweenAlpha(mask, 0, kStep);
        }
    }
    if (Engine::Transform* bubble = self->tipPopup.Get()) {
        Guide::TweenScale(bubble, {0, 0, 0}, kStep);
    }
    if (Engine::RectTransform* character = RectOf(self->npc.Get())) {
        // The character leaves towards its own side: to -200 on the left, to 200 on the right.
        Guide::TweenAnchorPosX(character, left ? -200.0f : 200.0f, kStep).SetEase(Engine::Ease::InBack);
    }
    try {
        Engine::Task<> wait = self->Delay(kStep);
        co_await wait;
    } catch (const std::exception&) {
        co_return;  // closed from outside meanwhile (a scene unload): nothing to finish
    }
    UIGameGuide* page = self.Get();
    if (page == nullptr) {
        co_return;
    }
    // Copied out first, because the page and its members may not outlive the close. Running it
    // after the close lets the action open another page without this one still being open.
    std::function<void()> action = page->completeAction;
    // The qualified call is essential: Close() of this class would return at once, since isClose
    // is already true, and the page would stay open.
    page->UIBasePage::Close();
    if (action) {
        action();
    }
}

// The enums are registered alongside the page; target side, autoClose and the completion action
// are not registered fields, as they come from the arguments of OnCreate.
void RegisterUIGameGuide(Engine::ComponentRegistry& registry) {
    registry.RegisterEnum<GuideObjectType>({{"Challenge", GuideObjectType::Challenge},
                                            {"Sign", GuideObjectType::Sign},
                                            {"Rank", GuideObjectType::Rank},
                                            {"RankSelf", GuideObjectType::RankSelf},
                                            {"Movie", GuideObjectType::Movie}});
    registry.RegisterEnum<GuideDirection>({{"Left", GuideDirection::Left}, {"Right", GuideDirection::Right}});
    registry.Register<UIGameGuide>("Movie.UI.Common.UIGameGuide")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("finger", &UIGameGuide::finger)
        .Field("steps", &UIGameGuide::steps)
        .Field("leftTip", &UIGameGuide::leftTip)
        .Field("rightTip", &UIGameGuide::rightTip)
        .Field("doTextTime", &UIGameGuide::doTextTime)
        .Field("infoText", &UIGameGuide::infoText);
}

}  // namespace Movie::UI::Common
