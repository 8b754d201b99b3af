#pragma once

#include <string>

namespace Tavi::Sdk {

// Levels of the log capture, in rising order (TaviLog::LogLevel).
enum class TaviLogLevel : int { LOG = 0, WARNING = 1, ASSERT = 2, ERROR = 3, MAX = 4 };

// One captured log message: its text, stack trace and level.
struct LogData {
    std::string Log;
    std::string Track;
    TaviLogLevel Level = TaviLogLevel::LOG;
};

// Where captured messages go. Log is called from any thread.
class ILogOutput {
public:
    virtual ~ILogOutput() = default;
    virtual void Log(const LogData& data) = 0;
    virtual void Close() = 0;
};

}  // namespace Tavi::Sdk
