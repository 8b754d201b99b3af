#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace GameTesting {

// Collects the engine log's messages from every thread while it lives (the console
// stays quiet), so that a test can check what was logged and what was not.
class LogCapture {
public:
    LogCapture()
        : m_connection(Engine::Log::AddThreadedListener([this](const Engine::LogMessage& m) {
              std::lock_guard lock(m_mutex);
              m_messages.push_back(m);
          })) {
        Engine::Log::SetConsoleEnabled(false);
    }
    ~LogCapture() { Engine::Log::SetConsoleEnabled(true); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(Engine::LogType type) const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& m : m_messages) {
            if (m.type == type) {
                out.push_back(m.message);
            }
        }
        return out;
    }
    std::vector<std::string> Errors() const { return Of(Engine::LogType::Error); }
    // Every message of every type, one per line.
    std::string All() const {
        std::lock_guard lock(m_mutex);
        std::string text;
        for (const auto& m : m_messages) {
            text += m.message + "\n";
        }
        return text;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_messages.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Engine::LogMessage> m_messages;
    Engine::ScopedConnection m_connection;
};

}  // namespace GameTesting
