#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/CSharpSingleton.hpp"

namespace Corla::Server {

// Runs an operation under a game-wide error policy: when the operation fails, a default
// handler (set once for the whole game) may declare the error handled; otherwise the
// caller's own handler gets it. An error that neither handles (no handler given) goes
// to the log, so it never vanishes. The game's server calls keep their retries and
// messages in their own wrappers and do not run through here.
class GameExceptionConfig final : public OrlinFramework::CSharpSingleton<GameExceptionConfig> {
public:
    using ExceptionHandle = std::function<bool(const std::exception_ptr&)>;
    using AsyncExceptionHandle = std::function<Engine::Task<bool>(const std::exception_ptr&)>;

    // Whether an error of the synchronous form counts as handled; unset by default.
    ExceptionHandle m_defaultExceptionHandle;
    // The same for the awaitable forms; unset by default (then nothing counts as handled).
    AsyncExceptionHandle m_asyncDefaultExceptionHandle;

    // Runs `normalAction` (nothing when it is absent). If it throws, the default handler
    // is asked; when it does not declare the error handled, `uncatchExceptionHandle` is
    // called with it. An error thrown by a handler propagates.
    void Excute(const std::function<void()>& normalAction,
                const std::function<void(const std::exception_ptr&)>& uncatchExceptionHandle);

    // Awaits `normalAction()`. If it fails, awaits the asynchronous default handler and,
    // when it does not declare the error handled, `uncatchExceptionHandle(error)`. Then,
    // in every case, awaits `finallyHandle` when given. An error thrown by a handler
    // propagates after `finallyHandle` has run. An absent `normalAction` fails like an
    // action that throws std::invalid_argument.
    Engine::Task<> AsyncExcute(
        std::function<Engine::Task<>()> normalAction,
        std::function<Engine::Task<>(const std::exception_ptr&)> uncatchExceptionHandle,
        std::function<Engine::Task<>()> finallyHandle);

    // The same for an action with a value: the action's value, or, when it failed, the
    // value of `uncatchExceptionHandle`; a default T when the default handler took the
    // error or there was no handler to give one.
    template <class T>
    Engine::Task<T> AsyncExcute(
        std::function<Engine::Task<T>()> normalAction,
        std::function<Engine::Task<T>(const std::exception_ptr&)> uncatchExceptionHandle,
        std::function<Engine::Task<>()> finallyHandle) {
        static_assert(std::is_default_constructible_v<T>,
                      "AsyncExcute<T> gives a default T for handled errors");
        T result{};
        std::exception_ptr failure;
        try {
            Engine::Task<T> run = StartAction(normalAction);
            result = co_await run;
        } catch (...) {
            failure = std::current_exception();
        }
        std::exception_ptr raised;
        if (failure) {
            try {
                Engine::Task<bool> asked = IsHandledByDefault(failure);
                const bool handled = co_await asked;
                if (!handled && uncatchExceptionHandle) {
                    Engine::Task<T> handler = uncatchExceptionHandle(failure);
                    result = co_await handler;
                } else if (!handled) {
                    Engine::Log::Exception(failure);
                }
            } catch (...) {
                raised = std::current_exception();
            }
        }
        Engine::Task<> finally = RunFinally(finallyHandle);
        co_await finally;
        if (raised) {
            std::rethrow_exception(raised);
        }
        co_return result;
    }

private:
    friend class OrlinFramework::CSharpSingleton<GameExceptionConfig>;
    GameExceptionConfig() = default;

    template <class T>
    static Engine::Task<T> StartAction(const std::function<Engine::Task<T>()>& normalAction) {
        if (!normalAction) {
            throw std::invalid_argument("AsyncExcute was given no action to run");
        }
        return normalAction();
    }
    // The asynchronous default handler's verdict; false when it is unset.
    Engine::Task<bool> IsHandledByDefault(std::exception_ptr failure) const;
    static Engine::Task<> RunFinally(std::function<Engine::Task<>()> finallyHandle);
};

}  // namespace Corla::Server
