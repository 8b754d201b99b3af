#pragma once

// Internal to engine/task: the untyped part of TaskCompletionSource.

#include <atomic>
#include <exception>
#include <memory>
#include <vector>

#include "engine/task/detail/WaitAwaiter.hpp"

namespace Engine::detail {

class CompletionCore {
public:
    enum class Outcome : uint8_t { Pending, Value, Error, Canceled };

    CompletionCore() = default;
    CompletionCore(const CompletionCore&) = delete;
    CompletionCore& operator=(const CompletionCore&) = delete;
    virtual ~CompletionCore() = default;

    // The one completer wins this (any thread); it then stores its value and calls Finish.
    bool TryClaim() noexcept;
    bool IsClaimed() const noexcept { return m_phase.load(std::memory_order_acquire) != 0; }
    // Publishes the outcome on the main thread (posting there from another thread) and
    // queues every awaiter for the next frame-update pass.
    static void Finish(const std::shared_ptr<CompletionCore>& core, Outcome outcome,
                       std::exception_ptr error);

    // Main thread: an awaiter that ends when the outcome is published or the token cancels.
    WaitAwaiter Await(CancellationToken token);
    // Main thread, after the await: rethrows the error, or OperationCanceledException.
    void ThrowIfFailed() const;

private:
    void Publish(Outcome outcome, std::exception_ptr error);
    static void SubmitWaiter(WaitAwaiter& awaiter);

    std::atomic<uint8_t> m_phase{0};  // 0 pending, 1 claimed, 2 published
    Outcome m_outcome = Outcome::Pending;
    std::exception_ptr m_error;
    std::vector<std::shared_ptr<WaitNode>> m_waiters;
};

// Shared by the copies of one completion source: when the last copy goes without
// completing, the awaiters end with OperationCanceledException instead of hanging.
class CompletionGuard {
public:
    explicit CompletionGuard(std::shared_ptr<CompletionCore> core) : m_core(std::move(core)) {}
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;
    ~CompletionGuard();

private:
    std::shared_ptr<CompletionCore> m_core;
};

[[noreturn]] void ThrowAlreadyCompleted();
// Throws std::invalid_argument for a null error.
void RequireError(const std::exception_ptr& error);

}  // namespace Engine::detail
