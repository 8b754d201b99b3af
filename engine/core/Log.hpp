#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/core/Event.hpp"

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;
};

// The engine log: console output plus listeners. Main-thread listeners get messages
// logged on the main thread at once and messages from other threads in the next
// frame-update phase; threaded listeners are called on the logging thread, under no
// engine lock (they must be thread-safe themselves).
// Never log a secret: no session token, key, salt or decrypted payload.
class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);
    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});

    using Listener = std::function<void(const LogMessage&)>;
    static Connection AddListener(Listener listener);
    static Connection AddThreadedListener(Listener listener);

    // Console output on or off (on by default; MQ_LOG_QUIET=1 turns it off).
    static void SetConsoleEnabled(bool enabled);
    static const char* TypeName(LogType type);
};

}  // namespace Engine
