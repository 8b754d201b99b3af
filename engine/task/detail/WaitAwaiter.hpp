#pragma once

// Internal to engine/task: the awaiter behind Delay, DelayFrame, WaitUntil and the
// completion source's tasks.

#include <coroutine>
#include <memory>

#include "engine/task/Cancellation.hpp"
#include "engine/task/detail/Waits.hpp"

namespace Engine::detail {

// Suspends once; `submit` hands the node to whoever will finish it. The token's
// registration cancels the node and lives exactly as long as the await.
class WaitAwaiter {
public:
    using Submit = void (*)(WaitAwaiter&);

    WaitAwaiter(CancellationToken token, Submit submit)
        : m_token(std::move(token)), m_submit(submit), m_node(std::make_shared<WaitNode>()) {}

    WaitNode& Node() { return *m_node; }
    const std::shared_ptr<WaitNode>& NodePtr() const { return m_node; }

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> coroutine);
    void await_resume();

    // Set by submitters that keep data beside the node.
    double due = 0.0;
    WaitQueue queue = WaitQueue::Scaled;
    void* context = nullptr;

private:
    CancellationToken m_token;
    Submit m_submit;
    std::shared_ptr<WaitNode> m_node;
    CancellationRegistration m_registration;
};

}  // namespace Engine::detail
