/*
 * Records the outcome of an operation and announces it both through a task and through an event.
 */
#include "engine/scene/AsyncOperation.hpp"

#include <stdexcept>

namespace Engine {

AsyncOperation::AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (!handler) {
        return;
    }
    if (m_done) {
        handler(*this);
        return;
    }
    // The connection lives as long as the event; the operation completes once.
    m_completed.Connect(std::move(handler));
}

Task<> AsyncOperation::Completion() const {
    return m_completion.GetTask();
}

void AsyncOperation::Finish(Scene scene, std::string error) {
    // The first result stands; later calls change nothing and notify nobody.
    if (m_done) {
        return;
    }
    // Scene, error and done flag are stored before anything is signalled, so handlers already see
    // the final state.
    m_scene = scene;
    m_error = std::move(error);
    m_done = true;
    if (m_error.empty()) {
        m_progress = 1.0f;
        m_completion.TrySetResult();
    } else {
        m_completion.TrySetException(std::make_exception_ptr(std::runtime_error(m_error)));
    }
    m_completed.Emit(*this);
}

}  // namespace Engine
