/*
 * Runs an action and sends whatever it throws through a chain of handlers: first the configured
 * default, then the caller's own, and the log when neither takes it. Excute does this
 * synchronously; AsyncExcute awaits each stage and adds a final step that runs after success and
 * failure alike.
 */
#include "game/Corla/Server/GameExceptionConfig.hpp"

namespace Corla::Server {

void GameExceptionConfig::Excute(
    const std::function<void()>& normalAction,
    const std::function<void(const std::exception_ptr&)>& uncatchExceptionHandle) {
    if (!normalAction) {
        return;
    }
    std::exception_ptr failure;
    try {
        normalAction();
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A default handler that returns true ends the matter; false passes the failure on.
    if (m_defaultExceptionHandle && m_defaultExceptionHandle(failure)) {
        return;
    }
    if (uncatchExceptionHandle) {
        uncatchExceptionHandle(failure);
    } else {
        Engine::Log::Exception(failure);
    }
}

Engine::Task<> GameExceptionConfig::AsyncExcute(
    std::function<Engine::Task<>()> normalAction,
    std::function<Engine::Task<>(const std::exception_ptr&)> uncatchExceptionHandle,
    std::function<Engine::Task<>()> finallyHandle) {
    // Kept outside the try because co_await is not allowed inside a catch block, and the handlers
    // below have to be awaited.
    std::exception_ptr failure;
    try {
        Engine::Task<> run = StartAction(normalAction);
        co_await run;
    } catch (...) {
        failure = std::current_exception();
    }
    // Holds an exception thrown by a handler until the final step has run, then it is rethrown. If
    // the final step throws too, its exception reaches the caller instead.
    std::exception_ptr raised;
    if (failure) {
        try {
            Engine::Task<bool> asked = IsHandledByDefault(failure);
            const bool handled = co_await asked;
            if (!handled && uncatchExceptionHandle) {
                Engine::Task<> handler = uncatchExceptionHandle(failure);
                co_await handler;
            } else if (!handled) {
                Engine::Log::Exception(failure);
            }
        } catch (...) {
            raised = std::current_exception();
        }
    }
    Engine::Task<> finally = RunFinally(std::move(finallyHandle));
    co_await finally;
    if (raised) {
        std::rethrow_exception(raised);
    }
}

Engine::Task<bool> GameExceptionConfig::IsHandledByDefault(std::exception_ptr failure) const {
    // Without a default handler the failure counts as unhandled and goes to the caller's handler.
    if (!m_asyncDefaultExceptionHandle) {
        co_return false;
    }
    // A copy: the handler may be replaced while its verdict is awaited.
    AsyncExceptionHandle handle = m_asyncDefaultExceptionHandle;
    Engine::Task<bool> verdict = handle(failure);
    co_return co_await verdict;
}

Engine::Task<> GameExceptionConfig::RunFinally(std::function<Engine::Task<>()> finallyHandle) {
    if (finallyHandle) {
        Engine::Task<> finally = finallyHandle();
        co_await finally;
    }
}

}  // namespace Corla::Server
