/*
 * Filters lines by a global level, then passes them to one replaceable sink, or to stderr when
 * none is set. The level is atomic, so dropped lines never take the mutex.
 */
#include "server/src/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace QuizServer {

namespace {

std::atomic<int> g_level{static_cast<int>(LogLevel::Info)};
std::mutex g_sinkMutex;
LogSink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            break;
    }
    return "";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < g_level.load(std::memory_order_relaxed) || level == LogLevel::Off) {
        return;
    }
    // The mutex stays held while the sink runs, so lines arrive one at a time. A sink must not
    // call Log or SetLogSink itself, or it could deadlock.
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null byte, so the length is passed as the precision.
    std::fprintf(stderr, "[quiz-server %s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void SetLogLevel(LogLevel level) {
    g_level.store(static_cast<int>(level));
}

void SetLogSink(LogSink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

}  // namespace QuizServer
