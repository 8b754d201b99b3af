#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/Tavi/Sdk/ILogOutput.hpp"

namespace Tavi::Sdk {

// Writes captured messages to <data directory>/Log/TaviLog.txt on a thread of its own:
// producers only append to a waiting queue under the lock; the writer swaps it with its
// writing queue and writes outside the lock, flushing each entry. The file is started
// afresh at every start; one that has grown past 50 KB is deleted first.
class FileLogOutput final : public ILogOutput {
public:
    static constexpr uintmax_t kMaxKeptBytes = 51199;
    static constexpr size_t kRuleLength = 117;

    // The file under the engine's persistent data directory.
    FileLogOutput();
    // The file under `dataDirectory` (tests).
    explicit FileLogOutput(const std::string& dataDirectory);
    ~FileLogOutput() override;

    // "{dataDirectory}/Log/TaviLog.txt".
    static std::string PathIn(const std::string& dataDirectory);
    const std::string& Path() const { return m_path; }

    void Log(const LogData& data) override;
    // Writes what is still waiting, ends the writer and closes the file. Idempotent.
    void Close() override;

private:
    void Run();
    void Write(const LogData& data);

    std::string m_path;
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<LogData> m_waiting;
    bool m_running = false;
    std::thread m_writer;
};

}  // namespace Tavi::Sdk
