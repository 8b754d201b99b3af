// A writer process is killed with SIGKILL at random points while it changes values;
// every write it acknowledged (reported through a pipe after the call returned) must
// be in the file at the next open, and the file must pass SQLite's integrity check.
// The writer is this test program itself, started again with a filter that runs only
// the disabled child test below.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <variant>

#include "engine/platform/PlayerPrefs.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace Engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
// 7 and 24 share no factor, so any 24 operations in a row touch every key once: operations 0 to 4
// go to keys 0, 7, 14, 21 and 4. Because 24 is a multiple of 3, the three value types get eight
// keys each.
constexpr int kKeys = 24;
// Ends a child that nobody kills. The limit also keeps the values of OpAt in range: run 30 reaches
// at most 30,000,000 + 1,999,999, well inside int32_t.
constexpr uint32_t kMaxOps = 2'000'000;
// The child writes to this descriptor by number alone, so the spawn actions in Writer have to put
// the pipe exactly here.
constexpr int kAckFd = 3;
// Must match the suite and test name of the child test below letter for letter. After a rename on
// one side only, the filter selects nothing and the child exits without an acknowledgement.
constexpr const char* kChildTest = "PlayerPrefsKillChild.DISABLED_WritesChangingValuesUntilKilled";

struct Op {
    std::string key;
    std::optional<Value> value;  // none: delete the key
};

// The i-th change of run `run`: the parent recomputes what the child wrote.
Op OpAt(int run, uint32_t i) {
    int k = static_cast<int>((i * 7) % kKeys);
    Op op{"key" + std::to_string(k), std::nullopt};
    // One operation in eleven is a delete: operation 10 gives 70 % 24 = 22 and removes key22. As
    // 11 and 24 share no factor either, the deletes reach every key in time.
    if (i % 11 == 10) {
        return op;
    }
    switch (k % 3) {
        case 0:
            // Run 2, operation 3 picks key21 and stores 2,000,003. Run and operation both enter
            // the value, so a stale value shows up as a difference.
            op.value = static_cast<int32_t>(run * 1'000'000 + static_cast<int32_t>(i));
            break;
        case 1:
            // The remainder keeps the sum at 3,099,999 or less for 30 runs. That is below 2^24, so
            // a float holds each value exactly and the comparison in the parent can be strict.
            op.value = static_cast<float>(run * 100'000 + static_cast<int32_t>(i % 100'000));
            break;
        default:
            // The dots vary the length from 0 to 40, so rewriting a key also changes the size of
            // its record. Run 2, operation 2 stores "r2i2" followed by 20 dots in key14.
            op.value = "r" + std::to_string(run) + "i" + std::to_string(i) + std::string((i % 5) * 10, '.');
            break;
    }
    return op;
}

void Apply(const Op& op) {
    if (!op.value) {
        PlayerPrefs::DeleteKey(op.key);
    } else if (auto i = std::get_if<int32_t>(&*op.value)) {
        PlayerPrefs::SetInt(op.key, *i);
    } else if (auto f = std::get_if<float>(&*op.value)) {
        PlayerPrefs::SetFloat(op.key, *f);
    } else {
        PlayerPrefs::SetString(op.key, std::get<std::string>(*op.value));
    }
}

// Each key keeps one type (see OpAt), so the reader knows which getter to use.
std::optional<Value> Stored(int k) {
    std::string key = "key" + std::to_string(k);
    // Asked first because a getter answers a missing key with its default, which would make a
    // deleted key look like a stored 0 or empty string.
    if (!PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    switch (k % 3) {
        case 0:
            return PlayerPrefs::GetInt(key);
        case 1:
            return PlayerPrefs::GetFloat(key);
        default:
            return PlayerPrefs::GetString(key);
    }
}

std::string Describe(const std::optional<Value>& v) {
    if (!v) {
        return "(absent)";
    }
    return std::visit(
        [](const auto& x) {
            // The choice has to be made at compile time: std::to_string has no overload for a
            // string, so a plain if would not compile for that alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
                return "\"" + x + "\"";
            } else {
                return std::to_string(x);
            }
        },
        *v);
}

// Returns "ok" or a description of what is wrong. It runs before PlayerPrefs::Open, so if the
// killed writer left a journal behind, SQLite's own recovery takes place through this plain
// connection.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails; it carries the message and
        // still has to be closed.
        std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "cannot open: " + error;
    }
    std::string verdict;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        // A sound file gives the single row "ok", a damaged one a row per problem, joined here. If
        // stepping fails before any row, the verdict stays empty, which the caller also rejects.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            verdict += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    } else {
        verdict = sqlite3_errmsg(db);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

// One writer process and the acknowledgements it sends.
class Writer {
public:
    // The destructor does not run when a constructor throws, so the spawn failure path closes the
    // read end itself. The reader thread starts last, once the child exists and every member it
    // uses has been constructed.
    Writer(const std::filesystem::path& dir, int run) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
        int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);  // never fd 3 itself
        close(fds[1]);
        m_readFd = fds[0];

        // The env and argv arrays hold bare pointers into these local strings, which therefore
        // have to live until posix_spawn returns.
        std::string dirVar = "MQ_PREFS_KILL_DIR=" + dir.string();
        std::string runVar = "MQ_PREFS_KILL_RUN=" + std::to_string(run);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) {
            env.push_back(*e);
        }
        env.push_back(dirVar.data());
        env.push_back(runVar.data());
        env.push_back(nullptr);
        std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = std::string("--gtest_filter=") + kChildTest;
        std::string disabled = "--gtest_also_run_disabled_tests";
        std::vector<char*> argv{exe.data(), filter.data(), disabled.data(), nullptr};
        m_log = (dir / "writer.log").string();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd, kAckFd);
        // Order matters: descriptor 1 is pointed at the log first and then copied to 2. The other
        // way round, error output would go to the parent's old standard output.
        posix_spawn_file_actions_addopen(&actions, 1, m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int error = posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its own write end, or the pipe would never report end of file and
        // joining the reader would hang.
        close(writeEnd);
        if (error != 0) {
            close(m_readFd);
            throw std::runtime_error("posix_spawn failed");
        }
        m_reader = std::thread([this] { ReadAcks(); });
    }
    // Serves the early exits, such as a failed ASSERT while the child still runs. Killing the
    // child closes the last write end, which ends the reader, and only then is the descriptor
    // closed. After KillAndCollect just the close remains.
    ~Writer() {
        // Reap sets m_pid to -1, and kill with -1 would signal every process this user may signal,
        // so the guard is essential.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Reap();
        }
        if (m_reader.joinable()) {
            m_reader.join();
        }
        close(m_readFd);
    }

    bool WaitForFirstAck(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        // End of file also wakes the wait, so a child that dies during start-up fails the test at
        // once rather than after the full timeout.
        return m_changed.wait_for(lock, timeout, [&] { return !m_acks.empty() || m_eof; }) && !m_acks.empty();
    }

    // Kills the writer and returns the acknowledged operation numbers.
    std::vector<uint32_t> KillAndCollect(int& status) {
        kill(m_pid, SIGKILL);
        status = Reap();
        // Bytes still in the pipe outlive the writer. The reader drains them up to end of file, so
        // after the join m_acks is complete and can be read without the lock.
        m_reader.join();
        return m_acks;
    }
    const std::string& LogPath() const { return m_log; }

private:
    int Reap() {
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }
    // A read may end inside a number, so the leftover bytes move to the front of the buffer. If 10
    // bytes arrive, two numbers are stored, carry becomes 2 and the next read continues at offset
    // 2. As carry is at most 3, a read is never asked for zero bytes, which would look like end of
    // file.
    void ReadAcks() {
        uint32_t buffer[256];
        size_t carry = 0;
        for (;;) {
            ssize_t n = read(m_readFd, reinterpret_cast<char*>(buffer) + carry, sizeof buffer - carry);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            size_t bytes = carry + static_cast<size_t>(n);
            std::lock_guard lock(m_mutex);
            m_acks.insert(m_acks.end(), buffer, buffer + bytes / 4);
            carry = bytes % 4;
            std::memmove(buffer, reinterpret_cast<char*>(buffer) + bytes - carry, carry);
            m_changed.notify_all();
        }
        std::lock_guard lock(m_mutex);
        m_eof = true;
        m_changed.notify_all();
    }

    pid_t m_pid = -1;
    int m_readFd = -1;
    std::string m_log;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<uint32_t> m_acks;
    bool m_eof = false;
};

TEST(PlayerPrefsKill, AProcessKilledWhileWritingLosesNoAcknowledgedWrite) {
    PlayerPrefsTest::TempDir dir;
    std::map<std::string, std::optional<Value>> expected;  // across runs: every run continues the file
    // A fixed seed repeats the same delays on every execution, though where the kill lands still
    // depends on scheduling.
    std::mt19937 random(20261229);
    constexpr int kRuns = 30;
    uint64_t acknowledged = 0;

    for (int run = 1; run <= kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::vector<uint32_t> acks;
        int status = 0;
        std::string log;
        {
            Writer writer(dir.path(), run);
            log = writer.LogPath();
            // Six of the 30 runs are killed 0 to 59 ms after the spawn and may have no
            // acknowledgement at all. The others wait for the first one and then up to 20 ms more.
            if (run % 5 == 0) {
                // Kill at a random point of start-up, possibly while the file is being opened.
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
            } else {
                ASSERT_TRUE(writer.WaitForFirstAck(std::chrono::seconds(30)))
                    << "the writer never acknowledged a write:\n"
                    << PlayerPrefsTest::ReadFile(log);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            }
            acks = writer.KillAndCollect(status);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << "):\n"
            << PlayerPrefsTest::ReadFile(log);
        // Numbers without gaps make acks.size() the number of the next operation, which the
        // in-flight check below relies on.
        for (size_t n = 0; n < acks.size(); ++n) {
            ASSERT_EQ(acks[n], n) << "acknowledgements out of order";
        }
        acknowledged += acks.size();

        for (uint32_t i = 0; i < acks.size(); ++i) {
            Op op = OpAt(run, i);
            expected[op.key] = op.value;
        }
        // The write in flight at the kill may or may not have landed.
        Op inFlight = OpAt(run, static_cast<uint32_t>(acks.size()));

        ASSERT_EQ(IntegrityCheck(dir.path() / "prefs.db"), "ok");
        PlayerPrefs::Open(dir.path());
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "key" + std::to_string(k);
            std::optional<Value> actual = Stored(k);
            std::optional<Value> want = expected.count(key) ? expected[key] : std::nullopt;
            // At most one operation can be finished but unacknowledged. After 25 acknowledgements
            // in run 1, operation 25 is in flight, so key7 may hold 100001 from operation 1 or
            // 100025; other keys get no such freedom.
            if (key == inFlight.key && actual == inFlight.value) {
                // A write that landed becomes the expected value, since the next run may be killed
                // before it touches this key again.
                expected[key] = inFlight.value;
                continue;
            }
            EXPECT_EQ(actual, want) << key << " holds " << Describe(actual) << ", acknowledged "
                                    << Describe(want) << " after " << acks.size() << " writes";
        }
        // The next child opens the same file, and a store in use cannot be opened a second time.
        PlayerPrefs::Close();
    }
    // Guards against a test that passes because nothing was ever written.
    EXPECT_GT(acknowledged, 0u);
    RecordProperty("acknowledged_writes", std::to_string(acknowledged));
}

// The writer side, run only in the child process started above.
TEST(PlayerPrefsKillChild, DISABLED_WritesChangingValuesUntilKilled) {
    const char* dir = std::getenv("MQ_PREFS_KILL_DIR");
    const char* run = std::getenv("MQ_PREFS_KILL_RUN");
    if (!dir || !run) {
        GTEST_SKIP() << "started by PlayerPrefsKill only";
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test that drives us
    PlayerPrefs::Open(dir);
    int runNumber = std::atoi(run);
    for (uint32_t i = 0; i < kMaxOps; ++i) {
        Apply(OpAt(runNumber, i));
        // Four bytes to a pipe arrive whole or not at all.
        ASSERT_EQ(write(kAckFd, &i, sizeof i), static_cast<ssize_t>(sizeof i));
    }
}

}  // namespace
}  // namespace Engine
