#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/FrameLoop.hpp"

namespace Engine {
struct LogMessage;
}

namespace OrlinFramework::Log {

// Mirrors the engine log into three text files of the data directory, one per severity.
// Messages queue in memory and are appended once per frame, so logging never waits for
// the disk. Each run starts with empty files.
// FIXME: make it the scene-object singleton of the start scene (surviving scene loads,
// OnEnable/OnDisable driven by the component) once MonoSingleton exists; until then
// its owner creates it with the data directory and keeps it for the run.
class LogWriteManager {
public:
    // Most entries one waiting list keeps while its file cannot be written; the oldest
    // go first, and the file later gets one line saying how many were lost.
    static constexpr size_t kMaxPendingEntries = 5000;

    explicit LogWriteManager(const std::filesystem::path& dataDirectory);
    ~LogWriteManager();
    LogWriteManager(const LogWriteManager&) = delete;
    LogWriteManager& operator=(const LogWriteManager&) = delete;

    // Listening follows the enabled state; a new manager is enabled.
    void OnEnable();
    void OnDisable();

    const std::filesystem::path& outPathLog() const { return m_log.path; }
    const std::filesystem::path& outPathError() const { return m_error.path; }
    const std::filesystem::path& outPathWarning() const { return m_warning.path; }

private:
    struct PendingFile {
        std::filesystem::path path;
        std::deque<std::string> entries;  // lines in arrival order
        size_t dropped = 0;               // lines lost to the bound since the last write
    };

    void OnLogMessage(const Engine::LogMessage& message);
    static void Append(PendingFile& file, const std::string& first, const std::string& second);
    // Writes what waits, in the order log, error, warning; stops at the first failure.
    void WriteAll();
    // False when the file could not be opened or written; the unwritten lines stay queued.
    static bool Write(PendingFile& file, std::string& failure);

    PendingFile m_log;      // m_WriteLogTxt
    PendingFile m_error;    // m_WriteErrorTxt
    PendingFile m_warning;  // m_WriteWarningTxt
    Engine::ScopedConnection m_listener;
    bool m_enabled = false;
    Engine::FrameLoop::HookId m_writeHook = 0;
};

}  // namespace OrlinFramework::Log
