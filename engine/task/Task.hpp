#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/task/fwd.hpp"

namespace Engine {
namespace detail {

// What every task promise shares: the awaiting coroutine, the error, and whether the
// Task handle was dropped (then the frame frees itself when the body ends).
class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() const noexcept { return {}; }  // tasks start eagerly

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            return self.promise().OnFinalSuspend(self);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    // Hands control to the awaiter: directly (symmetric transfer) when we already run
    // in the frame-update phase on the main thread, else through the scheduler.
    std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<> self) noexcept;
    // Throws std::logic_error if another coroutine already awaits this task.
    void SetContinuation(std::coroutine_handle<> continuation);
    // The Task handle lets go: a finished frame is freed now, a running one when it ends.
    void Detach(std::coroutine_handle<> self) noexcept;

    bool IsFaulted() const noexcept { return m_error != nullptr; }
    bool IsCanceled() const noexcept;
    // The handle was let go while a coroutine awaited the task: that awaiter frees the
    // frame once it has taken the result.
    bool OwnedByAwaiter() const noexcept { return m_ownedByAwaiter; }
    // Rethrows the error, if any, and marks it observed.
    void RethrowIfFaulted();
    std::exception_ptr TakeError() noexcept;

private:
    void ReportIfUnobserved() noexcept;

    std::coroutine_handle<> m_continuation;
    std::exception_ptr m_error;
    bool m_detached = false;
    bool m_observed = false;
    bool m_ownedByAwaiter = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& value) {
        m_value.emplace(std::forward<U>(value));
    }
    T TakeResult() {
        RethrowIfFaulted();
        if (!m_value) {
            throw std::logic_error("the task's result was already taken");
        }
        T value = std::move(*m_value);
        m_value.reset();
        return value;
    }
    const T& PeekResult() {
        RethrowIfFaulted();
        if (!m_value) {
            throw std::logic_error("the task's result was already taken");
        }
        return *m_value;
    }

private:
    std::optional<T> m_value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void TakeResult() { RethrowIfFaulted(); }
    void PeekResult() { RethrowIfFaulted(); }
};

}  // namespace detail

// An eagerly started coroutine on the main thread. `co_await task` suspends until the
// task ends and resumes the awaiter in the frame-update phase; the task's error is
// rethrown there. A task is awaited at most once. Dropping the handle (or Forget())
// lets the flow run on by itself; an error nobody awaited then goes to the log
// (cancellations excepted). The handle is move-only.
//
// A coroutine that uses `this` across an await must stop when its owner goes: pass the
// owner's destroy token to what it awaits, so the await ends with
// OperationCanceledException instead of resuming into a destroyed object.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // Lets the flow run on unobserved; its error, if any, is logged when it ends.
    void Forget() noexcept { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(m_handle); }
    bool IsCompleted() const noexcept { return m_handle && m_handle.done(); }
    bool IsFaulted() const noexcept { return IsCompleted() && m_handle.promise().IsFaulted(); }
    bool IsCanceled() const noexcept { return IsCompleted() && m_handle.promise().IsCanceled(); }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !m_handle.promise().IsFaulted(); }

    // For tests and synchronous checks: the result of a completed task (its error is
    // rethrown). Throws std::logic_error while the task still runs.
    decltype(auto) Result() const {
        RequireCompleted();
        return m_handle.promise().PeekResult();
    }
    // The error of a completed task (nullptr if none); marks it observed.
    std::exception_ptr Exception() const {
        RequireCompleted();
        return m_handle.promise().TakeError();
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) const {
            handle.promise().SetContinuation(awaiting);
        }
        T await_resume() const {
            if (!handle) {
                throw std::logic_error("awaited an empty task");
            }
            if (!handle.promise().OwnedByAwaiter()) {
                return handle.promise().TakeResult();
            }
            struct FreeFrame {
                Handle frame;
                ~FreeFrame() { frame.destroy(); }  // after the result is out, also on an error
            } freeFrame{handle};
            return handle.promise().TakeResult();
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{m_handle}; }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(Handle handle) noexcept : m_handle(handle) {}
    void RequireCompleted() const {
        if (!IsCompleted()) {
            throw std::logic_error("the task has not completed");
        }
    }
    void Release() noexcept {
        if (m_handle) {
            Handle handle = std::exchange(m_handle, {});
            handle.promise().Detach(handle);
        }
    }
    Handle m_handle;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}
}  // namespace detail

}  // namespace Engine
