/*
 * Runs a page's life around its animation clips: creating and resuming start a clip without
 * waiting, while the asynchronous close waits for its clip and then closes. Closing goes through
 * the page manager when there is one. The coroutines hold a Ref to the page and check it after
 * each wait, because the page may be destroyed meanwhile.
 */
#include "game/OrlinFramework/UI/UIBasePage.hpp"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/WhenAll.hpp"
#include "game/OrlinFramework/TypeName.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace OrlinFramework::UI {
namespace {

// The class name without its namespaces ("UIToastPopup").
std::string ClassName(const std::type_info& type) {
    const std::string full = FullTypeNameOf(type);
    const size_t dot = full.rfind('.');
    // "OrlinFramework.UI.UIToastPopup" gives "UIToastPopup"; a name without a dot is returned
    // whole.
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace

// The popup flag wins over the configured layer: a popup set to Window still reports Popup.
E_UILayer UIBasePage::UILayer() const {
    return m_IsPopup ? E_UILayer::Popup : m_UILayer;
}

// Finds or adds the animation component on first use. With m_UseAnimation off it only returns what
// was assigned, which may be null.
Engine::Animation* UIBasePage::PageAnimation() {
    if (m_UseAnimation && !m_PageAnimation) {
        Engine::Animation* animation = GetComponent<Engine::Animation>();
        if (animation == nullptr) {
            animation = sceneObject()->AddComponent<Engine::Animation>();
            // Clips start only through PlayPageAnimationClip.
            animation->playAutomatically = false;
        }
        m_PageAnimation = animation;
    }
    return m_PageAnimation.Get();
}

void UIBasePage::OnCreate(const Engine::Args& /*objects*/) {
    // Clears the flag of an earlier close; otherwise Close would return at once and waits on the
    // page would end immediately.
    m_IsClosed = false;
    PlayPageAnimationClip(m_CreateAni).Forget();
}

void UIBasePage::OnResume() {
    PlayPageAnimationClip(m_ResumeAni).Forget();
}

void UIBasePage::Close() {
    Engine::Log::Info(Engine::Format("{0},{1}", sceneObject()->name(), m_IsClosed));
    if (m_IsClosed) {
        return;
    }
    if (UIManager* manager = UIManager::Instance()) {
        // The flag is not set on this path; that is left to the manager.
        manager->CloseUI(this);
    } else {
        // The page manager is gone (the process is ending): the page just goes.
        m_IsClosed = true;
        Engine::Destroy(sceneObject());
    }
}

Engine::Task<> UIBasePage::CloseAsync() {
    Engine::Ref<UIBasePage> self(this);
    // Without a close clip this ends at once and the page closes without delay.
    Engine::Task<> clip = PlayPageAnimationClip(m_CloseAni);
    co_await clip;
    if (self) {
        self->Close();
    }
}

void UIBasePage::CloseAsyncForget() {
    CloseAsync().Forget();
}

// Waits in game time but gives up when the page closes, and then throws so that the caller's
// remaining steps do not run on a closed page. Delay(2) on a page closed after one second throws
// at about one second.
Engine::Task<> UIBasePage::Delay(float seconds) {
    Engine::Ref<UIBasePage> self(this);
    // Captures the Ref by value, so the test still works once the page is gone.
    auto closed = [self] { return !self || self->IsClosed(); };
    std::vector<std::function<Engine::Task<>(Engine::CancellationToken)>> waits;
    waits.emplace_back([seconds](Engine::CancellationToken token) {
        return Engine::Delay(seconds, Engine::TimeKind::Scaled, token);
    });
    waits.emplace_back(
        [closed](Engine::CancellationToken token) { return Engine::WaitUntil(closed, token); });
    // The loser's wait is cancelled as soon as the first one ends.
    Engine::Task<size_t> first = Engine::WhenAny(std::move(waits));
    co_await first;
    if (closed()) {
        throw std::runtime_error("Page Close Exception");
    }
}

void UIBasePage::OnDestroy() {
    // The base runs first, so the page is marked closed and its event raised before the manager
    // drops it.
    UIBase::OnDestroy();
    if (UIManager* manager = UIManager::Existing()) {
        manager->Forget(this);
    }
}

// Plays the clip and ends when it stops, or when the page closes or its animation goes. Failures
// to play are logged and not passed on, so CloseAsync still closes the page.
Engine::Task<> UIBasePage::PlayPageAnimationClip(std::shared_ptr<Engine::AnimationClip> clip) {
    // Taken before the wait, since the handler below may log after the page is destroyed.
    const std::string className = ClassName(typeid(*this));
    Engine::Ref<UIBasePage> self(this);
    try {
        Engine::Ref<Engine::Animation> animation = PageAnimation();
        if (!animation || !clip) {
            co_return;
        }
        // Unnamed clips share the name "PageClip", as Play and IsPlaying find a clip by name.
        const std::string clipName = clip->name.empty() ? std::string("PageClip") : clip->name;
        animation->AddClip(clip, clipName);
        if (!animation->Play(clipName)) {
            throw std::runtime_error("the clip '" + clipName + "' could not be played");
        }
        // Named condition and task: GCC 12 destroys some temporaries of an await expression
        // twice, so no await here holds one.
        std::function<bool()> finished = [self, animation, clipName] {
            return !self || self->IsClosed() || !animation || !animation->IsPlaying(clipName);
        };
        Engine::Task<> wait = Engine::WaitUntil(finished);
        co_await wait;
    } catch (const Engine::OperationCanceledException&) {
        // The frame loop's waits were reset: the page is being torn down.
    } catch (const std::exception& e) {
        Engine::Log::Warning(
            Engine::Format("Page {0} Create Animation Play Failed, Exception = {1}", className, e.what()));
    }
}

}  // namespace OrlinFramework::UI
