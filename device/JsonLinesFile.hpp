#pragma once

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace DeviceHost {

// An append-only file of one JSON object per line (analytics.jsonl, api_errors.jsonl).
// Thread-safe; each line is written and flushed whole before Append returns, so a
// reader (or a crash) never sees half a record from us.
class JsonLinesFile {
public:
    // Opens for appending, creating the file; throws std::runtime_error naming it.
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Returns false (and logs) when the line could not be written.
    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& Path() const { return m_path; }

    // The current time as "2026-12-29T23:08:11.123Z", the records' "time".
    static std::string UtcNow();

private:
    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    bool m_failing = false;
};

}  // namespace DeviceHost
