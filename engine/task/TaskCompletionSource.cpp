/*
 * Completes a source without a value by hand. The TrySet methods claim the shared core and call
 * Finish only if the claim succeeds, so one completion wins; the Set methods turn a refusal into
 * an exception. GetTask starts a new coroutine per call, so many awaiters can share a core
 * although a task takes one.
 */
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {
namespace {
using Outcome = detail::CompletionCore::Outcome;

// Holds the core but not the guard, so a waiting task does not delay the cancellation that follows
// the last source copy.
Task<> AwaitCore(std::shared_ptr<detail::CompletionCore> core, CancellationToken token) {
    co_await core->Await(std::move(token));
    core->ThrowIfFailed();
}
}  // namespace

TaskCompletionSource<void>::TaskCompletionSource()
    : m_state(std::make_shared<detail::CompletionCore>()),
      m_guard(std::make_shared<detail::CompletionGuard>(m_state)) {}

void TaskCompletionSource<void>::SetResult() {
    if (!TrySetResult()) {
        detail::ThrowAlreadyCompleted();
    }
}
bool TaskCompletionSource<void>::TrySetResult() {
    if (!m_state->TryClaim()) {
        return false;
    }
    detail::CompletionCore::Finish(m_state, Outcome::Value, nullptr);
    return true;
}
void TaskCompletionSource<void>::SetException(std::exception_ptr error) {
    // Checked first because TrySetException also returns false for null, which would be reported
    // as already completed.
    detail::RequireError(error);
    if (!TrySetException(std::move(error))) {
        detail::ThrowAlreadyCompleted();
    }
}
bool TaskCompletionSource<void>::TrySetException(std::exception_ptr error) {
    // Null is tested before the claim, so it does not use up the completion.
    if (!error || !m_state->TryClaim()) {
        return false;
    }
    detail::CompletionCore::Finish(m_state, Outcome::Error, std::move(error));
    return true;
}
void TaskCompletionSource<void>::SetCanceled() {
    if (!TrySetCanceled()) {
        detail::ThrowAlreadyCompleted();
    }
}
bool TaskCompletionSource<void>::TrySetCanceled() {
    if (!m_state->TryClaim()) {
        return false;
    }
    detail::CompletionCore::Finish(m_state, Outcome::Canceled, nullptr);
    return true;
}
Task<> TaskCompletionSource<void>::GetTask(CancellationToken token) const {
    return AwaitCore(m_state, std::move(token));
}

}  // namespace Engine
