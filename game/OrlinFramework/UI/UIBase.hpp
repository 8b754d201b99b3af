#pragma once

#include <optional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"

namespace OrlinFramework::UI {

// Base of every UI element that can be closed and awaited.
class UIBase : public Engine::Behaviour {
public:
    // Set when the element is closed or destroyed.
    bool IsClosed() const { return m_IsClosed; }
    // Raised with the element itself when it is destroyed.
    Engine::Event<UIBase*> onDestroyEvent;

    // Destroys the element's object (pages close through the page manager instead).
    virtual void Close();
    // Ends in the first frame update in which the element is closed (or gone).
    Engine::Task<> WaitForClose();

    // The page manager's openers, without a parent. The typed one is defined in
    // UIManager.hpp: include it to call OpenUIAsync<T>.
    template <class T>
    static Engine::Task<Engine::Ref<T>> OpenUIAsync(std::string key, Engine::Args objects);
    static Engine::Task<> OpenUIAsync(std::string key, Engine::Args objects);
    static void OpenUIAsyncForget(std::string key, Engine::Args objects);

protected:
    void OnDestroy() override;
    // Stops a running frame routine of this element (started with a token of `routine`)
    // and clears the caller's handle to it.
    static void StopRoutine(std::optional<Engine::CancellationTokenSource>& routine);

    bool m_IsClosed = false;
};

}  // namespace OrlinFramework::UI
