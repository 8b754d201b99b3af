/*
 * Parks suspended coroutines and resumes them from frame hooks. Awaiters hand in wait nodes
 * through the Add functions; Tick merges the new ones, resumes those that are due or satisfied,
 * and drains the ready list, where cancelled waits and coroutines passed to Enqueue line up.
 * Everything shares one SchedulerState that has no lock, so Enqueue and CancelWait hop to the main
 * thread before touching it. Whoever moves a node out of Pending takes its handle, and later
 * finders skip that node, so a wait resumes once.
 */
#include "engine/task/TaskScheduler.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Time.hpp"
#include "engine/task/detail/Waits.hpp"

namespace Engine {
namespace {

using detail::WaitNode;
using detail::WaitQueue;
using NodePtr = std::shared_ptr<WaitNode>;

// Frame times are sums of float steps: a due time must not be missed by a rounding error.
constexpr double kTimeTolerance = 1e-6;
constexpr size_t kQueueCount = 4;
// Cancelled entries stay in a heap until they surface; rebuild once this many pile up.
constexpr size_t kCompactThreshold = 256;

struct TimedEntry {
    double due;
    uint64_t sequence;  // keeps equal due times in registration order
    NodePtr node;
};
// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest due entry there. With entries (due 2.0, sequence 7) and (due 2.0, sequence 5), sequence
// 5 surfaces first.
struct Later {
    bool operator()(const TimedEntry& a, const TimedEntry& b) const {
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
};

struct SchedulerState {
    std::array<std::vector<TimedEntry>, kQueueCount> heaps;
    // New waits collect here and in incomingConditions, so a coroutine that waits again while a
    // pass resumes it does not change the heap or list being walked.
    std::vector<std::pair<WaitQueue, TimedEntry>> incomingTimed;
    std::vector<NodePtr> conditions;
    std::vector<NodePtr> incomingConditions;
    std::vector<NodePtr> endOfFrame;
    std::vector<NodePtr> endOfFrameBatch;
    // Handles here have no node state to check any more: each one is resumed unconditionally by
    // the next RunReady.
    std::vector<std::coroutine_handle<>> ready;
    std::vector<std::coroutine_handle<>> readyBatch;
    uint64_t sequence = 0;
    // Counts scheduled nodes that are still Pending; a cancelled wait leaves this count and shows
    // up in ready instead.
    size_t pendingWaits = 0;
    size_t canceledInHeaps = 0;
    bool inEndOfFramePass = false;
};

void Tick();
void RunReadyPass();
void RunEndOfFrame();

SchedulerState& State() {
    // Never destroyed: suspended frames it refers to stay reachable until the process ends.
    static SchedulerState* state = [] {
        auto* s = new SchedulerState();
        FrameLoop& loop = FrameLoop::Instance();
        loop.AddHook(FramePhase::FrameUpdate, 0, [] { Tick(); });
        // The large order value puts this pass behind hooks with smaller ones, so completions they
        // make need not wait for the next frame.
        loop.AddHook(FramePhase::FrameUpdate, 1 << 30, [] { RunReadyPass(); });
        loop.AddHook(FramePhase::EndOfFrame, 0, [] { RunEndOfFrame(); });
        return s;
    }();
    return *state;
}

// Resumed coroutines may enqueue more, which would invalidate an iteration over ready itself,
// hence the swap into a batch. The outer loop repeats until nothing is left: if A readies B and B
// readies C, all three run in this call.
void RunReady(SchedulerState& s) {
    while (!s.ready.empty()) {
        s.readyBatch.swap(s.ready);
        for (std::coroutine_handle<> coroutine : s.readyBatch) {
            coroutine.resume();
        }
        s.readyBatch.clear();
    }
}

void RunReadyPass() {
    RunReady(State());
}

// Marks the wait finished and resumes its coroutine now.
void ResumeDone(SchedulerState& s, WaitNode& node) {
    node.state = WaitNode::State::Done;
    node.condition = nullptr;
    --s.pendingWaits;
    std::exchange(node.handle, {}).resume();
}

// Nodes cancelled before their first Tick are merged as well; the passes that meet them later drop
// them by state.
void MergeIncoming(SchedulerState& s) {
    for (auto& [queue, entry] : s.incomingTimed) {
        auto& heap = s.heaps[static_cast<size_t>(queue)];
        heap.push_back(std::move(entry));
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    s.incomingTimed.clear();
    for (auto& node : s.incomingConditions) {
        s.conditions.push_back(std::move(node));
    }
    s.incomingConditions.clear();
}

void CompactHeaps(SchedulerState& s) {
    if (s.canceledInHeaps < kCompactThreshold) {
        return;
    }
    for (auto& heap : s.heaps) {
        std::erase_if(heap, [](const TimedEntry& e) { return e.node->state != WaitNode::State::Pending; });
        // Erasing from the middle breaks the heap order, so the order is rebuilt before the next
        // pop.
        std::make_heap(heap.begin(), heap.end(), Later{});
    }
    s.canceledInHeaps = 0;
}

void RunTimedQueue(SchedulerState& s, WaitQueue queue) {
    auto& heap = s.heaps[static_cast<size_t>(queue)];
    const double limit = detail::QueueNow(queue) + (queue == WaitQueue::Frame ? 0.0 : kTimeTolerance);
    while (!heap.empty() && heap.front().due <= limit) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        // The entry leaves the heap before its coroutine runs, and this local reference keeps the
        // node alive meanwhile.
        NodePtr node = std::move(heap.back().node);
        heap.pop_back();
        if (node->state == WaitNode::State::Pending) {
            ResumeDone(s, *node);
        } else if (s.canceledInHeaps > 0) {
            --s.canceledInHeaps;
        }
    }
}

void RunConditions(SchedulerState& s) {
    const size_t count = s.conditions.size();  // resumptions only add to the incoming list
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, so the node outlives the resumption below.
        NodePtr node = s.conditions[i];
        if (node->state != WaitNode::State::Pending) {
            continue;
        }
        bool done = false;
        try {
            // One comparison serves both kinds of wait: with resumeWhen true the wait ends once
            // the condition returns true, with false it goes on while the condition returns true.
            done = node->condition() == node->resumeWhen;
        } catch (...) {
            // The error is kept for await_resume to rethrow inside the waiting coroutine, so a
            // throwing condition does not break the pass for the others.
            node->error = std::current_exception();
            done = true;
        }
        if (done) {
            ResumeDone(s, *node);
        }
    }
    // Finished nodes are removed only after the walk, which keeps the indexes above valid.
    std::erase_if(s.conditions, [](const NodePtr& n) { return n->state != WaitNode::State::Pending; });
}

void Tick() {
    SchedulerState& s = State();
    // Merging once, before anything resumes, fixes the set of waits this frame examines.
    MergeIncoming(s);
    RunReady(s);
    RunTimedQueue(s, WaitQueue::Scaled);
    RunTimedQueue(s, WaitQueue::Unscaled);
    RunTimedQueue(s, WaitQueue::Realtime);
    RunTimedQueue(s, WaitQueue::Frame);
    RunConditions(s);
    CompactHeaps(s);
    // Catches coroutines made ready by the resumptions above, such as those whose waits were
    // cancelled.
    RunReady(s);
}

void RunEndOfFrame() {
    SchedulerState& s = State();
    s.endOfFrameBatch.swap(s.endOfFrame);  // waits added during this walk wait for the next frame
    // While this is set, CanResumeInline lets a finished task continue its awaiter directly on the
    // main thread.
    s.inEndOfFramePass = true;
    for (const NodePtr& node : s.endOfFrameBatch) {
        if (node->state == WaitNode::State::Pending) {
            ResumeDone(s, *node);
        }
    }
    s.endOfFrameBatch.clear();
    s.inEndOfFramePass = false;
}

// Empties the queues but leaves node states and pendingWaits alone; ResetForTests settles those.
// The result can include nodes that were already cancelled.
std::vector<NodePtr> TakeAllWaits(SchedulerState& s) {
    std::vector<NodePtr> nodes;
    for (auto& heap : s.heaps) {
        for (auto& entry : heap) {
            nodes.push_back(std::move(entry.node));
        }
        heap.clear();
    }
    for (auto& [queue, entry] : s.incomingTimed) {
        nodes.push_back(std::move(entry.node));
    }
    s.incomingTimed.clear();
    for (auto* list : {&s.conditions, &s.incomingConditions, &s.endOfFrame}) {
        for (auto& node : *list) {
            nodes.push_back(std::move(node));
        }
        list->clear();
    }
    s.canceledInHeaps = 0;
    return nodes;
}

}  // namespace

namespace detail {

double QueueNow(WaitQueue queue) {
    switch (queue) {
        case WaitQueue::Scaled:
            return Time::time();
        case WaitQueue::Unscaled:
            return Time::unscaledTime();
        case WaitQueue::Realtime:
            return Time::realtimeSinceStartup();
        case WaitQueue::Frame:
            return static_cast<double>(Time::frameCount());
    }
    return 0.0;
}

void AddTimedWait(WaitQueue queue, double due, std::shared_ptr<WaitNode> node) {
    SchedulerState& s = State();
    ++s.pendingWaits;
    node->scheduled = true;
    // The sequence number is taken at registration, so ties keep that order whatever the merge
    // does.
    s.incomingTimed.emplace_back(queue, TimedEntry{due, s.sequence++, std::move(node)});
}

void AddConditionWait(std::shared_ptr<WaitNode> node) {
    SchedulerState& s = State();
    ++s.pendingWaits;
    node->scheduled = true;
    s.incomingConditions.push_back(std::move(node));
}

void AddEndOfFrameWait(std::shared_ptr<WaitNode> node) {
    SchedulerState& s = State();
    ++s.pendingWaits;
    node->scheduled = true;
    s.endOfFrame.push_back(std::move(node));
}

// The posted lambda holds the node by shared pointer, so it survives the hop. The state is checked
// only on the main thread: if the wait finished in the meantime, the cancellation does nothing.
void CancelWait(const std::shared_ptr<WaitNode>& node) {
    if (!MainThread::IsMainThread()) {
        MainThread::Post([node] { CancelWait(node); });
        return;
    }
    if (node->state != WaitNode::State::Pending) {
        return;
    }
    SchedulerState& s = State();
    node->state = WaitNode::State::Canceled;
    node->condition = nullptr;  // its captures may refer to what is being destroyed
    // Nodes waiting on a completion source are not scheduled and were not counted, so the counters
    // must stay untouched for them.
    if (node->scheduled) {
        --s.pendingWaits;
        ++s.canceledInHeaps;
    }
    // Queued, not resumed here, so the awaiting coroutine does not run inside the caller's Cancel.
    // The node's old queue entry is skipped later by its state.
    s.ready.push_back(std::exchange(node->handle, {}));
}

}  // namespace detail

void TaskScheduler::Enqueue(std::coroutine_handle<> coroutine) {
    if (!coroutine) {
        return;
    }
    if (!MainThread::IsMainThread()) {
        MainThread::Post([coroutine] { Enqueue(coroutine); });
        return;
    }
    State().ready.push_back(coroutine);
}

bool TaskScheduler::CanResumeInline() {
    // An end-of-frame continuation's chain finishes in that phase, as its author expects.
    return (FrameLoop::Instance().InPhase(FramePhase::FrameUpdate) || State().inEndOfFramePass) &&
           MainThread::IsMainThread();
}

// Cancelling moves a wait from the first term to the second: three delays with one cancelled give
// 2 + 1 = 3 until the ready list runs.
size_t TaskScheduler::PendingCount() {
    SchedulerState& s = State();
    return s.pendingWaits + s.ready.size();
}

// Unwinding coroutines may register new waits from their handlers, so the sweep repeats until a
// round finds nothing, at most 16 times.
void TaskScheduler::ResetForTests() {
    SchedulerState& s = State();
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<NodePtr> nodes = TakeAllWaits(s);
        if (nodes.empty() && s.ready.empty()) {
            return;
        }
        for (const NodePtr& node : nodes) {
            // A node that is no longer Pending has already given up its handle, so queueing it
            // again would add an empty one.
            if (node->state == WaitNode::State::Pending) {
                node->state = WaitNode::State::Canceled;
                node->condition = nullptr;
                --s.pendingWaits;
                s.ready.push_back(std::exchange(node->handle, {}));
            }
        }
        RunReady(s);
    }
    std::vector<NodePtr> rest = TakeAllWaits(s);
    Log::Error("TaskScheduler::ResetForTests: waits keep being registered again; dropping " +
               std::to_string(rest.size()));
    // Waits left after the last round are dropped without being resumed, so the count is set to
    // zero by hand.
    s.pendingWaits = 0;
    s.ready.clear();
}

}  // namespace Engine
