/*
 * Declares core types so headers can use pointers or references to them without including full
 * definitions.
 */
#pragma once

#include <cstdint>

namespace Engine {

class Clock;
class RealClock;
class ManualClock;
class Time;
class FrameLoop;
// The underlying type must match the one in the definition.
enum class FramePhase : uint8_t;
class MainThread;
class Log;
struct LogMessage;
class Connection;
class ScopedConnection;
template <class... Args>
class Event;
class TimeSpan;
class DateTime;
enum class DateTimeKind : uint8_t;
enum class DayOfWeek : uint8_t;
class FormatArg;
struct Vector2;
struct Vector3;
struct Color;

}  // namespace Engine
