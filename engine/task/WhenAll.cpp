/*
 * Joins or races tasks that return no value. WhenAll awaits them one after another, while WhenAny
 * starts a detached watcher per task and awaits a shared completion source that the first watcher
 * to finish settles.
 */
#include "engine/task/WhenAll.hpp"

namespace Engine {
namespace {
// The parameters are taken by value so that they live in the watcher's own frame after Forget
// detaches it.
Task<> WatchForWhenAny(Task<> task, size_t index, TaskCompletionSource<size_t> winner) {
    try {
        co_await task;
        winner.TrySetResult(index);
    } catch (const OperationCanceledException&) {
        winner.TrySetException(std::current_exception());
    } catch (...) {
        if (!winner.TrySetException(std::current_exception())) {
            throw;  // a loser's failure nobody awaits: the unobserved-error log reports it
        }
    }
}
}  // namespace

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr firstError;
    // Errors are kept by argument order, not by time: if tasks 0 and 2 fail, the error of task 0
    // is rethrown even when task 2 failed earlier.
    for (Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

Task<size_t> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    TaskCompletionSource<size_t> winner;
    for (size_t i = 0; i < tasks.size(); ++i) {
        WatchForWhenAny(std::move(tasks[i]), i, winner).Forget();
    }
    co_return co_await winner.GetTask();
}

Task<size_t> WhenAny(std::vector<std::function<Task<>(CancellationToken)>> operations,
                     CancellationToken token) {
    CancellationTokenSource losers = CancellationTokenSource::CreateLinked({token});
    // Declared after losers, so it is destroyed first and cancels a source that still exists, also
    // when starting an operation throws.
    detail::CancelOnExit cancelOnExit{losers};
    std::vector<Task<>> tasks;
    tasks.reserve(operations.size());
    for (auto& operation : operations) {
        tasks.push_back(operation(losers.Token()));
    }
    co_return co_await WhenAny(std::move(tasks));
}

}  // namespace Engine
