#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/detail/CompletionCore.hpp"

namespace Engine {

// A task completed by hand. Copies share one completion; any number of tasks may be
// taken from it. Completing from another thread is safe (the outcome is published on
// the main thread in the next frame), but prefer posting to the main thread first.
// The awaiters resume in the frame-update phase. When the last copy is destroyed
// without completing, the awaiters end with OperationCanceledException.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource()
        : m_state(std::make_shared<State>()), m_guard(std::make_shared<detail::CompletionGuard>(m_state)) {}

    void SetResult(T value) {
        if (!TrySetResult(std::move(value))) {
            detail::ThrowAlreadyCompleted();
        }
    }
    bool TrySetResult(T value) {
        if (!m_state->TryClaim()) {
            return false;
        }
        m_state->value.emplace(std::move(value));
        detail::CompletionCore::Finish(m_state, detail::CompletionCore::Outcome::Value, nullptr);
        return true;
    }
    void SetException(std::exception_ptr error) {
        detail::RequireError(error);
        if (!TrySetException(std::move(error))) {
            detail::ThrowAlreadyCompleted();
        }
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error || !m_state->TryClaim()) {
            return false;
        }
        detail::CompletionCore::Finish(m_state, detail::CompletionCore::Outcome::Error, std::move(error));
        return true;
    }
    void SetCanceled() {
        if (!TrySetCanceled()) {
            detail::ThrowAlreadyCompleted();
        }
    }
    bool TrySetCanceled() {
        if (!m_state->TryClaim()) {
            return false;
        }
        detail::CompletionCore::Finish(m_state, detail::CompletionCore::Outcome::Canceled, nullptr);
        return true;
    }
    // True once a completion was accepted (its awaiters may still be waiting to resume).
    bool IsCompleted() const noexcept { return m_state->IsClaimed(); }

    // A task that ends with this source's outcome, or with OperationCanceledException
    // when `token` is cancelled first (the source itself stays as it is).
    Task<T> GetTask(CancellationToken token = {}) const { return Await(m_state, std::move(token)); }

private:
    struct State : detail::CompletionCore {
        std::optional<T> value;
    };
    static Task<T> Await(std::shared_ptr<State> state, CancellationToken token) {
        co_await state->Await(std::move(token));
        state->ThrowIfFailed();
        co_return *state->value;
    }
    std::shared_ptr<State> m_state;
    std::shared_ptr<detail::CompletionGuard> m_guard;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource();

    void SetResult();
    bool TrySetResult();
    void SetException(std::exception_ptr error);
    bool TrySetException(std::exception_ptr error);
    void SetCanceled();
    bool TrySetCanceled();
    bool IsCompleted() const noexcept { return m_state->IsClaimed(); }
    Task<> GetTask(CancellationToken token = {}) const;

private:
    std::shared_ptr<detail::CompletionCore> m_state;
    std::shared_ptr<detail::CompletionGuard> m_guard;
};

}  // namespace Engine
