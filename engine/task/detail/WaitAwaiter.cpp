/*
 * Suspends a coroutine on a shared wait node and turns the node's final state into a return or an
 * exception.
 */
#include "engine/task/detail/WaitAwaiter.hpp"

namespace Engine::detail {

bool WaitAwaiter::await_ready() const {
    // With a token cancelled beforehand nothing is submitted, and await_resume throws because the
    // node is still Pending.
    return m_token.IsCancellationRequested() || m_node->state != WaitNode::State::Pending;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> coroutine) {
    m_node->handle = coroutine;
    m_submit(*this);  // first: a cancellation must find the node already queued
    if (m_token.CanBeCanceled()) {
        // A weak reference, so the token's callback does not keep a finished wait alive.
        std::weak_ptr<WaitNode> weak = m_node;
        m_registration = m_token.Register([weak] {
            if (auto node = weak.lock()) {
                CancelWait(node);
            }
        });
    }
}

void WaitAwaiter::await_resume() {
    m_registration.Unregister();
    if (m_node->state == WaitNode::State::Done) {
        if (m_node->error) {
            std::rethrow_exception(m_node->error);
        }
        return;
    }
    throw OperationCanceledException();
}

}  // namespace Engine::detail
