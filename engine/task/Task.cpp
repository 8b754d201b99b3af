/*
 * Ends a task and settles who frees its coroutine frame and who hears of its error. A frame whose
 * handle is dropped early is destroyed in OnFinalSuspend, or by its awaiter if it has one;
 * otherwise Detach destroys the finished frame. The error stays in the promise, and m_observed
 * keeps it from being logged once someone has received it.
 */
#include "engine/task/Task.hpp"

#include "engine/core/Log.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace Engine::detail {

std::coroutine_handle<> TaskPromiseBase::OnFinalSuspend(std::coroutine_handle<> self) noexcept {
    if (m_detached && !m_continuation) {
        ReportIfUnobserved();
        self.destroy();  // nobody holds the handle any more; `this` is gone after this line
        return std::noop_coroutine();
    }
    // Set before control passes on, because the awaiter reads it in await_resume to decide whether
    // to destroy this frame.
    m_ownedByAwaiter = m_detached;
    if (!m_continuation) {
        return std::noop_coroutine();
    }
    std::coroutine_handle<> continuation = std::exchange(m_continuation, {});
    if (TaskScheduler::CanResumeInline()) {
        return continuation;
    }
    TaskScheduler::Enqueue(continuation);
    return std::noop_coroutine();
}

void TaskPromiseBase::SetContinuation(std::coroutine_handle<> continuation) {
    if (m_continuation) {
        // Replacing the handle would leave the first awaiter suspended for good.
        throw std::logic_error("a task can be awaited by one coroutine only");
    }
    m_continuation = continuation;
}

void TaskPromiseBase::Detach(std::coroutine_handle<> self) noexcept {
    if (self.done()) {
        ReportIfUnobserved();
        self.destroy();
    } else {
        m_detached = true;
    }
}

bool TaskPromiseBase::IsCanceled() const noexcept {
    if (!m_error) {
        return false;
    }
    try {
        // An exception_ptr shows its type only through a rethrow; classes derived from
        // OperationCanceledException count as cancelled too.
        std::rethrow_exception(m_error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void TaskPromiseBase::RethrowIfFaulted() {
    if (m_error) {
        m_observed = true;
        std::rethrow_exception(m_error);
    }
}

std::exception_ptr TaskPromiseBase::TakeError() noexcept {
    m_observed = true;
    return m_error;
}

void TaskPromiseBase::ReportIfUnobserved() noexcept {
    if (!m_error || m_observed || IsCanceled()) {
        return;
    }
    m_observed = true;
    try {
        std::rethrow_exception(m_error);
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("Unobserved task exception: ") + e.what());
    } catch (...) {
        Log::Write(LogType::Exception, "Unobserved task exception of an unknown type");
    }
}

}  // namespace Engine::detail
