/*
 * Plays one feature's pictures in turn on a page that closes itself. Show passes the type as the
 * only page argument, OnCreate maps it to a list through ListOf, and Play runs as a detached
 * coroutine that animates each picture and waits for it before the next. With no list to show,
 * Play gets an empty one and goes straight to Close.
 */
#include "game/Movie/UI/Common/UIGuideToastPopup.hpp"

#include <exception>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/tween/Sequence.hpp"
#include "game/Movie/Game/Guide/GuideTweens.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::Common {

namespace {
constexpr float kHold = 2.0f;
constexpr float kShrink = 0.3f;
}  // namespace

Engine::Task<> UIGuideToastPopup::Show(int guideType) {
    Engine::Args args;
    // Stored as an int because OnCreate reads argument 0 back as an int.
    args.emplace_back(guideType);
    return OrlinFramework::UI::RequireUIManager().OpenUIAsync(kPath, std::move(args));
}

// Returns a pointer into this page, valid only as long as the page, or null for a number outside
// the enum. A new type needs a case here, a list and a registered field.
const std::vector<Engine::Ref<Engine::Image>>* UIGuideToastPopup::ListOf(int type) const {
    switch (static_cast<GuideToastType>(type)) {
        case GuideToastType::DIVIDEND:
            return &dividendList;
        case GuideToastType::LEVEL_CHALLENGE:
            return &levelChallengeList;
        case GuideToastType::LEADERBOARD_CHALLENGE:
            return &leaderboardChallengeList;
        case GuideToastType::TASK:
            return &taskList;
        case GuideToastType::LUCK_WHEEL:
            return &luckWheelList;
    }
    return nullptr;
}

void UIGuideToastPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    const int* type = Engine::TryArgAt<int>(objects, 0);
    const std::vector<Engine::Ref<Engine::Image>>* list = type != nullptr ? ListOf(*type) : nullptr;
    // Only an unknown type, such as 7, is logged; a missing argument is accepted silently.
    if (type != nullptr && list == nullptr) {
        Engine::Log::Warning("UIGuideToastPopup: no pictures for type " + std::to_string(*type));
    }
    // Play takes its own copy of the list and a Ref to the page, so the detached coroutine does
    // not depend on the page's members staying alive.
    Play(Engine::Ref<UIGuideToastPopup>(this),
         list != nullptr ? *list : std::vector<Engine::Ref<Engine::Image>>{})
        .Forget();
}

Engine::Task<> UIGuideToastPopup::Play(Engine::Ref<UIGuideToastPopup> self,
                                       std::vector<Engine::Ref<Engine::Image>> images) {
    for (const Engine::Ref<Engine::Image>& ref : images) {
        Engine::Image* image = ref.Get();
        UIGuideToastPopup* page = self.Get();
        // Tested for each picture, since the page may have been closed or destroyed while the last
        // one was playing.
        if (page == nullptr || page->IsClosed()) {
            co_return;
        }
        if (image == nullptr) {
            continue;
        }
        Engine::Transform* t = image->transform();
        const float from = page->startScale;
        // The start scale is set before the picture is activated, so it does not appear at full
        // size for a moment.
        t->SetLocalScale({from, from, from});
        image->sceneObject()->SetActive(true);
        // One picture takes animDuration plus the hold and the shrink: with the default of 1 that
        // is 1 + 2 + 0.3 = 3.3 s. The link to the page ends the sequence with it, which reaches
        // the catch below.
        Engine::Sequence seq =
            Engine::Sequence::Create()
                .Append(Movie::Game::Guide::TweenScale(t, {page->endScale, page->endScale, page->endScale},
                                                       page->animDuration)
                            .SetEase(Engine::Ease::OutBack))
                .AppendInterval(kHold)
                .Append(Movie::Game::Guide::TweenScale(t, {from, from, from}, kShrink)
                            .SetEase(Engine::Ease::InBack))
                .SetLink(page);
        try {
            Engine::Task<> done = seq.WaitForCompletion();
            co_await done;
        } catch (const Engine::OperationCanceledException&) {
            co_return;  // the page or the picture went
        }
        // Looked up again because the picture may have gone during the wait. Hiding it leaves the
        // screen free for the next one.
        if (Engine::Image* still = ref.Get()) {
            still->sceneObject()->SetActive(false);
        }
    }
    // Reached after the last picture and also for an empty list.
    if (UIGuideToastPopup* page = self.Get()) {
        page->Close();
    }
}

// Registers the lists together with the scales and the duration, so the template can set the
// timing and size of the pop without a code change.
void RegisterUIGuideToastPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIGuideToastPopup>("Movie.UI.Common.UIGuideToastPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("dividendList", &UIGuideToastPopup::dividendList)
        .Field("levelChallengeList", &UIGuideToastPopup::levelChallengeList)
        .Field("leaderboardChallengeList", &UIGuideToastPopup::leaderboardChallengeList)
        .Field("taskList", &UIGuideToastPopup::taskList)
        .Field("luckWheelList", &UIGuideToastPopup::luckWheelList)
        .Field("startScale", &UIGuideToastPopup::startScale)
        .Field("endScale", &UIGuideToastPopup::endScale)
        .Field("animDuration", &UIGuideToastPopup::animDuration);
}

}  // namespace Movie::UI::Common
