/*
 * Gives UI elements a closed flag, a wait that ends on it and shortcuts to the page manager's
 * openers. Closing destroys the object here, and the destroy callback then sets the flag and
 * raises the event.
 */
#include "game/OrlinFramework/UI/UIBase.hpp"

#include <functional>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace OrlinFramework::UI {

void UIBase::Close() {
    Engine::Destroy(sceneObject());
}

Engine::Task<> UIBase::WaitForClose() {
    // A handle, not `this`: the element may be destroyed while the wait runs.
    Engine::Ref<UIBase> self(this);
    // Named condition and task: see PlayPageAnimationClip.
    std::function<bool()> closed = [self] { return !self || self->IsClosed(); };
    Engine::Task<> wait = Engine::WaitUntil(closed);
    co_await wait;
}

Engine::Task<> UIBase::OpenUIAsync(std::string key, Engine::Args objects) {
    return RequireUIManager().OpenUIAsync(std::move(key), std::move(objects));
}

void UIBase::OpenUIAsyncForget(std::string key, Engine::Args objects) {
    RequireUIManager().OpenUIAsyncForget(std::move(key), std::move(objects));
}

void UIBase::OnDestroy() {
    // Set before the event, so that handlers already see the element as closed.
    m_IsClosed = true;
    onDestroyEvent.Emit(this);
}

void UIBase::StopRoutine(std::optional<Engine::CancellationTokenSource>& routine) {
    if (routine) {
        routine->Cancel();
        // Leaves the handle empty, so stopping the same routine twice does nothing the second
        // time.
        routine.reset();
    }
}

}  // namespace OrlinFramework::UI
