#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/TaskCompletionSource.hpp"

namespace Engine {

namespace detail {
template <class... Rest>
std::vector<Task<>> Collect(Task<> first, Rest... rest) {
    std::vector<Task<>> tasks;
    tasks.reserve(1 + sizeof...(Rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return tasks;
}
// Cancels the source when the scope ends, however it ends.
struct CancelOnExit {
    CancellationTokenSource& source;
    ~CancelOnExit() { source.Cancel(); }
};
}  // namespace detail

// Ends when every task has ended. If any failed, the error of the first failing task
// in argument order is rethrown (after all have ended); the others count as observed.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr firstError;
    for (Task<T>& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
    co_return results;
}
Task<> WhenAll(std::vector<Task<>> tasks);
template <class... Rest>
requires(std::same_as<Rest, Task<>>&&...) Task<> WhenAll(Task<> first, Rest... rest) {
    return WhenAll(detail::Collect(std::move(first), std::move(rest)...));
}

template <class T>
struct WhenAnyResult {
    size_t index;
    T value;
};

namespace detail {
template <class T>
Task<> WatchForWhenAny(Task<T> task, size_t index, TaskCompletionSource<WhenAnyResult<T>> winner) {
    try {
        T value = co_await task;
        winner.TrySetResult(WhenAnyResult<T>{index, std::move(value)});
    } catch (const OperationCanceledException&) {
        winner.TrySetException(std::current_exception());
    } catch (...) {
        if (!winner.TrySetException(std::current_exception())) {
            throw;  // a loser's failure nobody awaits: the unobserved-error log reports it
        }
    }
}
}  // namespace detail

// Ends as soon as one task ends, with its index (and value); its error is rethrown. The
// other tasks run on; to stop them, use the overload that passes them a token.
template <class T>
Task<WhenAnyResult<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    TaskCompletionSource<WhenAnyResult<T>> winner;
    for (size_t i = 0; i < tasks.size(); ++i) {
        detail::WatchForWhenAny(std::move(tasks[i]), i, winner).Forget();
    }
    co_return co_await winner.GetTask();
}
Task<size_t> WhenAny(std::vector<Task<>> tasks);
template <class... Rest>
requires(std::same_as<Rest, Task<>>&&...) Task<size_t> WhenAny(Task<> first, Rest... rest) {
    return WhenAny(detail::Collect(std::move(first), std::move(rest)...));
}

// Starts each operation with one shared token and cancels that token as soon as the
// first operation ends, so the losers' waits end (with OperationCanceledException,
// which is not reported). `token` cancels them all.
template <class T>
Task<WhenAnyResult<T>> WhenAny(std::vector<std::function<Task<T>(CancellationToken)>> operations,
                               CancellationToken token = {}) {
    CancellationTokenSource losers = CancellationTokenSource::CreateLinked({token});
    detail::CancelOnExit cancelOnExit{losers};
    std::vector<Task<T>> tasks;
    tasks.reserve(operations.size());
    for (auto& operation : operations) {
        tasks.push_back(operation(losers.Token()));
    }
    co_return co_await WhenAny(std::move(tasks));
}
Task<size_t> WhenAny(std::vector<std::function<Task<>(CancellationToken)>> operations,
                     CancellationToken token = {});

}  // namespace Engine
