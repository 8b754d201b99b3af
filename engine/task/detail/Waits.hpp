#pragma once

// Internal to engine/task: how awaiters hand a waiting coroutine to the scheduler.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine::detail {

// One suspended await. Shared between the awaiter (in the coroutine frame), the
// scheduler's queues and a cancellation callback, so whichever comes last sees the
// state the others left and nothing dangles.
struct WaitNode {
    enum class State : uint8_t { Pending, Done, Canceled };
    std::coroutine_handle<> handle;
    std::function<bool()> condition;  // WaitUntil / WaitWhile only
    bool resumeWhen = true;           // the condition value that ends the wait
    State state = State::Pending;
    bool scheduled = false;    // held by the scheduler's queues (counted in PendingCount)
    std::exception_ptr error;  // a condition that threw
};

enum class WaitQueue : uint8_t { Scaled, Unscaled, Realtime, Frame };

// `due` is a time in the queue's own clock, or a frame number for WaitQueue::Frame.
void AddTimedWait(WaitQueue queue, double due, std::shared_ptr<WaitNode> node);
void AddConditionWait(std::shared_ptr<WaitNode> node);
void AddEndOfFrameWait(std::shared_ptr<WaitNode> node);
// Ends a pending wait with OperationCanceledException: the coroutine resumes in the
// next frame-update pass and the node's queue entry is dropped. Any thread.
void CancelWait(const std::shared_ptr<WaitNode>& node);
// The clock a timed queue counts in, read now.
double QueueNow(WaitQueue queue);

}  // namespace Engine::detail
