#pragma once

#include <functional>
#include <string_view>

namespace QuizServer {

// The server's log. Lines name what happened (endpoint, code, player id, duration) and
// never carry tokens, keys, salts or decrypted payloads.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

// Lines below `level` are dropped. Default: Info.
void SetLogLevel(LogLevel level);
// Replaces the sink (default: one line on stderr). An empty function restores the default.
void SetLogSink(LogSink sink);

}  // namespace QuizServer
