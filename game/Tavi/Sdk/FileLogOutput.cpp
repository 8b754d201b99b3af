/*
 * Moves log messages from any thread into a text file through one background writer. Construction
 * prepares the directory, opens the file and only then starts the thread; if the file cannot be
 * opened, the object stays idle and Log returns at once. The mutex guards the waiting list and the
 * running flag, while the file handle is the writer's alone until Close has joined it.
 */
#include "game/Tavi/Sdk/FileLogOutput.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"

namespace Tavi::Sdk {
namespace {

// Local date and time, "yyyy-MM-dd HH:mm:ss".
std::string LocalNow() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, whereas localtime would use a static one shared between
    // threads.
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

FileLogOutput::FileLogOutput() : FileLogOutput(Engine::Application::persistentDataPath()) {}

FileLogOutput::FileLogOutput(const std::string& dataDirectory) : m_path(PathIn(dataDirectory)) {
    Engine::Log::Info(Engine::Format("LogPath is:{0}", m_path));
    const std::filesystem::path path(m_path);
    // With an error code these calls report failure without throwing. The code is not examined: a
    // directory that could not be made shows up as a failed fopen below.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A file of 51199 bytes stays for fopen to truncate, one of 51200 is removed. If the size
    // cannot be read, file_size gives the largest uintmax_t, so removal is tried as well.
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > kMaxKeptBytes) {
        std::filesystem::remove(path, error);
    }
    m_file = std::fopen(m_path.c_str(), "w");
    if (m_file == nullptr) {
        // Nothing will be written; the messages still reach the other outputs.
        Engine::Log::Warning("[Tavi] the log file " + m_path +
                             " could not be opened: " + std::strerror(errno));
        return;
    }
    // Must be set before the thread starts: Run would otherwise find an empty list and a false
    // flag, and return at once.
    m_running = true;
    m_writer = std::thread([this] { Run(); });
}

FileLogOutput::~FileLogOutput() {
    Close();
}

std::string FileLogOutput::PathIn(const std::string& dataDirectory) {
    return Engine::Format("{0}/{1}/{2}.txt", dataDirectory, "Log", "TaviLog");
}

void FileLogOutput::Log(const LogData& data) {
    std::lock_guard lock(m_mutex);
    if (!m_running) {
        return;
    }
    m_waiting.push_back(data);
    m_wake.notify_one();
}

void FileLogOutput::Run() {
    std::vector<LogData> writing;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // The predicate covers spurious wake-ups and a notification sent before the wait
            // began.
            m_wake.wait(lock, [this] { return !m_waiting.empty() || !m_running; });
            // Testing the list, not the flag, lets messages still waiting at Close be written
            // before the thread ends.
            if (m_waiting.empty()) {
                return;  // closed, and everything is written
            }
            writing.swap(m_waiting);
        }
        for (const LogData& data : writing) {
            Write(data);
        }
        // Without this the next swap would hand the written messages back to m_waiting, to be
        // written again.
        writing.clear();
    }
}

void FileLogOutput::Write(const LogData& data) {
    const std::string rule(kRuleLength, '-');
    // An error gets its stack trace and a line of 117 dashes above and below; other levels take
    // one line. The time is that of writing, not of the Log call.
    if (data.Level == TaviLogLevel::ERROR) {
        std::fprintf(m_file, "%s\n%s\t%s\n\n%s\n%s\n", rule.c_str(), LocalNow().c_str(), data.Log.c_str(),
                     data.Track.c_str(), rule.c_str());
    } else {
        std::fprintf(m_file, "%s\t%s\n", LocalNow().c_str(), data.Log.c_str());
    }
    std::fflush(m_file);
}

void FileLogOutput::Close() {
    {
        // Changed under the lock, so the writer cannot miss it between testing the predicate and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_wake.notify_one();
    }
    // Joined after the lock is released, because the writer needs the mutex to finish. After an
    // earlier Close, or if no thread was started, there is nothing to join.
    if (m_writer.joinable()) {
        m_writer.join();
    }
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

}  // namespace Tavi::Sdk
