#include "device/JsonLinesFile.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace DeviceHost {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : m_path(std::move(path)) {
    m_file = std::fopen(m_path.c_str(), "ae");
    if (!m_file) {
        throw std::runtime_error("device host: cannot open " + m_path.string() + ": " + std::strerror(errno));
    }
}

JsonLinesFile::~JsonLinesFile() {
    if (m_file) {
        std::fclose(m_file);
    }
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // Invalid UTF-8 from the game is written replaced, not refused: the record matters more.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    std::lock_guard lock(m_mutex);
    bool ok = std::fwrite(line.data(), 1, line.size(), m_file) == line.size() && std::fflush(m_file) == 0;
    if (!ok && !m_failing) {
        Engine::Log::Error("device host: cannot write " + m_path.string() + ": " + std::strerror(errno));
    }
    m_failing = !ok;  // one error per failing stretch, not one per line
    return ok;
}

std::string JsonLinesFile::UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char result[48];
    std::snprintf(result, sizeof result, "%s.%03dZ", text, static_cast<int>(millis));
    return result;
}

}  // namespace DeviceHost
