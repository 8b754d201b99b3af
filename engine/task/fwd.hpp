/*
 * Declares the task types for headers that only name them; the default template arguments live
 * here because C++ forbids repeating them.
 */
#pragma once

#include <cstdint>

namespace Engine {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;
template <class T>
struct WhenAnyResult;

class CancellationToken;
class CancellationTokenSource;
class CancellationRegistration;
class OperationCanceledException;
class TaskScheduler;

enum class TimeKind : uint8_t;

}  // namespace Engine
