/*
 * Turns delays and conditions into tasks that wait in queues. The public functions work out a due
 * value or a condition where one is needed, and a coroutine pairs a WaitAwaiter with the Submit
 * function that puts its node in the matching queue. The awaiter is a local of the coroutine
 * frame, so its node keeps its address during the suspension.
 */
#include "engine/task/Delay.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.hpp"
#include "engine/task/detail/WaitAwaiter.hpp"

namespace Engine {
namespace {

using detail::WaitAwaiter;
using detail::WaitQueue;

WaitQueue QueueOf(TimeKind kind) {
    switch (kind) {
        case TimeKind::Scaled:
            return WaitQueue::Scaled;
        case TimeKind::Unscaled:
            return WaitQueue::Unscaled;
        case TimeKind::Realtime:
            return WaitQueue::Realtime;
    }
    return WaitQueue::Scaled;
}

void SubmitTimed(WaitAwaiter& awaiter) {
    detail::AddTimedWait(awaiter.queue, awaiter.due, awaiter.NodePtr());
}
void SubmitCondition(WaitAwaiter& awaiter) {
    detail::AddConditionWait(awaiter.NodePtr());
}
void SubmitEndOfFrame(WaitAwaiter& awaiter) {
    detail::AddEndOfFrameWait(awaiter.NodePtr());
}

Task<> WaitTimed(WaitQueue queue, double due, CancellationToken token) {
    WaitAwaiter awaiter(std::move(token), &SubmitTimed);
    awaiter.queue = queue;
    awaiter.due = due;
    co_await awaiter;
}

Task<> WaitCondition(std::function<bool()> condition, bool resumeWhen, CancellationToken token) {
    if (!condition) {
        // Thrown inside the coroutine, so it is stored in the task and surfaces when that is
        // awaited, not at the call.
        throw std::invalid_argument("WaitUntil/WaitWhile needs a condition");
    }
    WaitAwaiter awaiter(std::move(token), &SubmitCondition);
    if (condition() == resumeWhen) {
        co_return;
    }
    // Moved only now, because the first check above still had to call it.
    awaiter.Node().condition = std::move(condition);
    awaiter.Node().resumeWhen = resumeWhen;
    co_await awaiter;
}

}  // namespace

Task<> Delay(double seconds, TimeKind kind, CancellationToken token) {
    const WaitQueue queue = QueueOf(kind);
    // With the clock at 10.0, 2.5 seconds give 12.5 and -1 gives 10.0; std::max in this argument
    // order also turns NaN into 0.
    return WaitTimed(queue, detail::QueueNow(queue) + std::max(0.0, seconds), std::move(token));
}

Task<> Delay(double seconds, CancellationToken token) {
    return Delay(seconds, TimeKind::Scaled, std::move(token));
}

Task<> DelayFrame(int frames, CancellationToken token) {
    // In frame 100, 3 frames give 103.0 and -5 gives 100.0.
    const double due = static_cast<double>(Time::frameCount() + std::max(0, frames));
    return WaitTimed(WaitQueue::Frame, due, std::move(token));
}

Task<> NextFrame(CancellationToken token) {
    return DelayFrame(1, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return WaitCondition(std::move(condition), true, std::move(token));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    return WaitCondition(std::move(condition), false, std::move(token));
}

Task<> WaitForEndOfFrame(CancellationToken token) {
    WaitAwaiter awaiter(std::move(token), &SubmitEndOfFrame);
    co_await awaiter;
}

}  // namespace Engine
