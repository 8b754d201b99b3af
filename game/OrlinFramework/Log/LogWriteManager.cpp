#include "game/OrlinFramework/Log/LogWriteManager.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"

namespace OrlinFramework::Log {
namespace {

// Late in the end-of-frame phase, so that everything logged during a frame is on disk
// when the frame ends.
constexpr int kWriteOrder = 1000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText() {
    return std::strerror(errno);
}

void DeleteOldLog(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        Engine::Log::Warning("Could not empty the log file " + path.string() + ": " + error.message());
    }
}

}  // namespace

void LogWriteManager::OnSingletonAwake() {
    const std::filesystem::path dataDirectory = Engine::Application::persistentDataPath();
    m_log.path = dataDirectory / "outLog.txt";
    m_error.path = dataDirectory / "outLogError.txt";
    m_warning.path = dataDirectory / "outLogWarining.txt";
    for (const PendingFile* file : {&m_log, &m_error, &m_warning}) {
        DeleteOldLog(file->path);
    }
    // A handle, not `this`: a hook removed during a frame may still run once in that frame.
    Engine::Ref<LogWriteManager> self(this);
    m_writeHook = Engine::FrameLoop::Instance().AddHook(Engine::FramePhase::EndOfFrame, kWriteOrder, [self] {
        if (LogWriteManager* manager = self.Get()) {
            manager->WriteAll();
        }
    });
}

void LogWriteManager::OnSingletonDestory() {
    Engine::FrameLoop::Instance().RemoveHook(m_writeHook);
    m_writeHook = 0;
}

void LogWriteManager::OnEnable() {
    if (!m_enabled) {
        m_listener = Engine::Log::AddListener([this](const Engine::LogMessage& m) { OnLogMessage(m); });
        m_enabled = true;
    }
}

void LogWriteManager::OnDisable() {
    m_listener.Disconnect();
    m_enabled = false;
}

void LogWriteManager::OnLogMessage(const Engine::LogMessage& message) {
    switch (message.type) {
        case Engine::LogType::Error:
        case Engine::LogType::Exception:
            Append(m_error, message.message, message.stackTrace);
            break;
        case Engine::LogType::Warning:
            Append(m_warning, message.message, message.stackTrace);
            break;
        case Engine::LogType::Log:
            // An ordinary message is followed by an empty line instead of its stack trace.
            Append(m_log, message.message, std::string());
            break;
        case Engine::LogType::Assert:
            break;
    }
}

void LogWriteManager::Append(PendingFile& file, const std::string& first, const std::string& second) {
    file.entries.push_back(first);
    file.entries.push_back(second);
    // Entries come in pairs and the bound is even, so a message is never cut in half.
    static_assert(kMaxPendingEntries % 2 == 0);
    while (file.entries.size() > kMaxPendingEntries) {
        file.entries.pop_front();
        ++file.dropped;
    }
}

void LogWriteManager::WriteAll() {
    std::string failure;
    for (PendingFile* file : {&m_log, &m_error, &m_warning}) {
        if (!Write(*file, failure)) {
            // Logged after the walk: the message itself queues into the error list.
            Engine::Log::Error(failure);
            return;
        }
    }
}

bool LogWriteManager::Write(PendingFile& file, std::string& failure) {
    if (file.entries.empty() && file.dropped == 0) {
        return true;
    }
    auto fail = [&](const char* what) {
        failure =
            std::string("Could not ") + what + " the log file " + file.path.string() + ": " + ErrnoText();
        return false;
    };
    FileHandle out(std::fopen(file.path.c_str(), "a"));
    if (!out) {
        return fail("open");
    }
    // Flushed line by line: a line leaves the queue only once the system has it.
    auto writeLine = [&](const std::string& line) {
        return std::fwrite(line.data(), 1, line.size(), out.get()) == line.size() &&
               std::fputc('\n', out.get()) != EOF && std::fflush(out.get()) == 0;
    };
    if (file.dropped > 0) {
        if (!writeLine("[Error] LogWriteManager dropped " + std::to_string(file.dropped) +
                       " lines here while this file could not be written")) {
            return fail("write");
        }
        file.dropped = 0;
    }
    while (!file.entries.empty()) {
        if (!writeLine(file.entries.front())) {
            return fail("write");
        }
        file.entries.pop_front();
    }
    return true;
}

}  // namespace OrlinFramework::Log
