#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/FrameLoop.hpp"
#include "game/OrlinFramework/MonoSingleton.hpp"

namespace Engine {
struct LogMessage;
}

namespace OrlinFramework::Log {

// Mirrors the engine log into three text files of the persistent data directory, one per
// severity. Messages queue in memory and are appended once per frame, so logging never
// waits for the disk. The start scene carries it; as a scene-object singleton it
// survives the scene loads, and each run starts with empty files. It listens while it
// is enabled.
class LogWriteManager final : public MonoSingleton<LogWriteManager> {
public:
    // Most entries one waiting list keeps while its file cannot be written; the oldest
    // go first, and the file later gets one line saying how many were lost.
    static constexpr size_t kMaxPendingEntries = 5000;

    const std::filesystem::path& outPathLog() const { return m_log.path; }
    const std::filesystem::path& outPathError() const { return m_error.path; }
    const std::filesystem::path& outPathWarning() const { return m_warning.path; }

protected:
    // Sets the paths under Application::persistentDataPath(), empties the files of the
    // last run and starts writing once per frame.
    void OnSingletonAwake() override;
    void OnSingletonDestory() override;
    void OnEnable() override;
    void OnDisable() override;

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
