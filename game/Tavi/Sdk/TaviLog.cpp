/*
 * Routes engine log messages to a replaceable list of outputs. Awake builds a shared capture state
 * and connects the handlers to it; each handler runs on the logging thread, filters by level and
 * passes the message on. The handlers hold the capture themselves, so it outlives the component
 * while one of them still runs. Whoever takes outputs out of the list, on quitting, replacing or
 * destroying, also closes them.
 */
#include "game/Tavi/Sdk/TaviLog.hpp"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/platform/Application.hpp"
#include "game/Tavi/Sdk/FileLogOutput.hpp"
#include "game/Tavi/Sdk/NativeCrossLogOutput.hpp"

namespace Tavi::Sdk {

struct TaviLog::Capture {
    std::atomic<LogLevel> fileLogLevel{LogLevel::MAX};
    std::thread::id mainThread;
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogOutput>> outputs;

    void Handle(const Engine::LogMessage& message) {
        const LogData data{message.message, message.stackTrace, LevelOf(message.type)};
        if (data.Level < fileLogLevel.load()) {
            return;
        }
        // Copied under the lock and called outside it: an output that logs something itself comes
        // back into this method and would otherwise block on the mutex it already holds.
        std::vector<std::shared_ptr<ILogOutput>> targets;
        {
            std::lock_guard lock(mutex);
            targets = outputs;
        }
        for (const auto& output : targets) {
            output->Log(data);
        }
    }
};

TaviLog::LogLevel TaviLog::LevelOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Log:
            return LogLevel::LOG;
        case Engine::LogType::Warning:
            return LogLevel::WARNING;
        case Engine::LogType::Assert:
            return LogLevel::ASSERT;
        case Engine::LogType::Error:
        case Engine::LogType::Exception:
            return LogLevel::ERROR;
    }
    return LogLevel::LOG;
}

TaviLog::LogLevel TaviLog::fileLogLevel() const {
    return m_capture ? m_capture->fileLogLevel.load() : LogLevel::MAX;
}

void TaviLog::Awake() {
    m_capture = std::make_shared<Capture>();
    // Level, thread id and outputs are set before the first listener is connected, so no handler
    // sees a half-filled capture.
    m_capture->fileLogLevel = LogLevel::ERROR;
    m_capture->mainThread = std::this_thread::get_id();
    m_capture->outputs = {std::make_shared<FileLogOutput>(), std::make_shared<NativeCrossLogOutput>()};
    // Both handlers run on the thread that logs: one for the main thread's messages, one
    // for every other thread's, so that each message is handled once and at once.
    std::shared_ptr<Capture> capture = m_capture;
    m_connections.emplace_back(Engine::Log::AddThreadedListener([capture](const Engine::LogMessage& m) {
        if (std::this_thread::get_id() == capture->mainThread) {
            capture->Handle(m);
        }
    }));
    m_connections.emplace_back(Engine::Log::AddThreadedListener([capture](const Engine::LogMessage& m) {
        if (std::this_thread::get_id() != capture->mainThread) {
            capture->Handle(m);
        }
    }));
    m_connections.emplace_back(Engine::Application::OnQuitting([capture] {
        std::vector<std::shared_ptr<ILogOutput>> outputs;
        {
            std::lock_guard lock(capture->mutex);
            // The swap leaves the list empty, so when OnDestroy runs after quitting it finds
            // nothing to close a second time.
            outputs.swap(capture->outputs);
        }
        for (const auto& output : outputs) {
            output->Close();
        }
    }));
}

void TaviLog::SetOutputs(std::vector<std::shared_ptr<ILogOutput>> outputs) {
    // Without Awake there is no capture, and the outputs passed in are dropped without being
    // closed.
    if (!m_capture) {
        return;
    }
    std::vector<std::shared_ptr<ILogOutput>> old;
    {
        std::lock_guard lock(m_capture->mutex);
        old = std::exchange(m_capture->outputs, std::move(outputs));
    }
    for (const auto& output : old) {
        output->Close();
    }
}

void TaviLog::OnDestroy() {
    // Disconnecting comes first, so that new messages stop arriving before the outputs are closed.
    m_connections.clear();
    CloseOutputs();
}

void TaviLog::CloseOutputs() {
    SetOutputs({});
}

}  // namespace Tavi::Sdk
