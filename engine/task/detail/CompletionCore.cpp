/*
 * Settles one outcome and wakes the coroutines awaiting it. A completer on any thread wins
 * TryClaim, then Finish brings the outcome to the main thread, where Publish stores it and queues
 * the waiters. Only m_phase is atomic; outcome, error and waiter list belong to the main thread.
 */
#include "engine/task/detail/CompletionCore.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/MainThread.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace Engine::detail {

bool CompletionCore::TryClaim() noexcept {
    uint8_t expected = 0;
    // Only the change from 0 to 1 succeeds, so a second completer finds 1 or 2 and gets false.
    return m_phase.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
}

void CompletionCore::Finish(const std::shared_ptr<CompletionCore>& core, Outcome outcome,
                            std::exception_ptr error) {
    if (MainThread::IsMainThread()) {
        core->Publish(outcome, std::move(error));
    } else {
        // The lambda shares ownership of the core, which keeps it alive until the post runs even
        // if the last source copy is gone.
        MainThread::Post([core, outcome, error] { core->Publish(outcome, error); });
    }
}

void CompletionCore::Publish(Outcome outcome, std::exception_ptr error) {
    m_outcome = outcome;
    m_error = std::move(error);
    m_phase.store(2, std::memory_order_release);
    std::vector<std::shared_ptr<WaitNode>> waiters;
    waiters.swap(m_waiters);
    for (const auto& node : waiters) {
        // A cancelled node's handle was already queued by CancelWait; queueing it here too would
        // resume the coroutine twice.
        if (node->state == WaitNode::State::Pending) {
            node->state = WaitNode::State::Done;
            TaskScheduler::Enqueue(std::exchange(node->handle, {}));
        }
    }
}

void CompletionCore::SubmitWaiter(WaitAwaiter& awaiter) {
    auto* core = static_cast<CompletionCore*>(awaiter.context);
    // Awaits that were cancelled leave their nodes behind; drop them before growing.
    std::erase_if(core->m_waiters,
                  [](const std::shared_ptr<WaitNode>& n) { return n->state != WaitNode::State::Pending; });
    core->m_waiters.push_back(awaiter.NodePtr());
}

WaitAwaiter CompletionCore::Await(CancellationToken token) {
    WaitAwaiter awaiter(std::move(token), &SubmitWaiter);
    awaiter.context = this;
    // Marking the node Done makes await_ready return true, so the coroutine does not suspend. A
    // core that is claimed but not yet published still counts as pending and does suspend.
    if (m_outcome != Outcome::Pending) {
        awaiter.Node().state = WaitNode::State::Done;
    }
    return awaiter;
}

void CompletionCore::ThrowIfFailed() const {
    switch (m_outcome) {
        case Outcome::Value:
            return;
        case Outcome::Error:
        case Outcome::Canceled:
            if (m_error) {
                std::rethrow_exception(m_error);
            }
            throw OperationCanceledException();
        case Outcome::Pending:
            break;
    }
    throw std::logic_error("the completion source has not completed");
}

CompletionGuard::~CompletionGuard() {
    // After a normal completion the claim fails and nothing happens here.
    if (m_core->TryClaim()) {
        CompletionCore::Finish(m_core, CompletionCore::Outcome::Canceled,
                               std::make_exception_ptr(OperationCanceledException(
                                   "The completion source was destroyed before it completed.")));
    }
}

void RequireError(const std::exception_ptr& error) {
    if (!error) {
        throw std::invalid_argument("SetException needs an error");
    }
}

void ThrowAlreadyCompleted() {
    throw std::logic_error("the completion source has already completed");
}

}  // namespace Engine::detail
