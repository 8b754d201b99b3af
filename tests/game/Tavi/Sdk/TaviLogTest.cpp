/*
 * Follows messages from Engine::Log through the TaviLog component to its outputs and to the event
 * trackers, and checks the log file by driving FileLogOutput directly. The filter and quitting
 * tests give the component an output that records in memory; the tracker test uses the Android
 * managers and reads what the device wrote down. Some messages come from worker threads, so the
 * recording output locks its list, and a test joins its worker before looking at results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/Tavi/Sdk/FileLogOutput.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "game/Tavi/Sdk/TaviLog.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Tavi::Sdk::FileLogOutput;
using Tavi::Sdk::LogData;
using Tavi::Sdk::TaviLogLevel;

// A file that cannot be opened gives an empty vector, which the caller's line count then reports.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Keeps what reaches it, from any thread.
class RecordingOutput final : public Tavi::Sdk::ILogOutput {
public:
    // Can run on whichever thread logged the message, hence the lock. The text is kept; stack
    // trace and level are dropped.
    void Log(const LogData& data) override {
        std::lock_guard lock(m_mutex);
        m_logged.push_back(data.Log);
    }
    void Close() override { closed = true; }
    // Returns a copy made under the lock, so a test can compare it without holding the mutex.
    std::vector<std::string> Logged() const {
        std::lock_guard lock(m_mutex);
        return m_logged;
    }
    std::atomic<bool> closed{false};

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_logged;
};

class TaviLogTest : public TaviTesting::TaviSdkTest {
protected:
    // Call this before logging, since messages written earlier do not reach the new output. The
    // test shares ownership of it and can still read it after the component has let go. The
    // manager must already have brought its TaviLog, which it does when it is added.
    std::shared_ptr<RecordingOutput> CaptureInto(Tavi::Sdk::SdkManager& sdk) {
        auto output = std::make_shared<RecordingOutput>();
        sdk.sceneObject()->GetComponent<Tavi::Sdk::TaviLog>()->SetOutputs({output});
        return output;
    }
};

TEST_F(TaviLogTest, OnlyErrorsAndExceptionsPassFromAnyThreadEachOnce) {
    auto output = CaptureInto(CreateSdkManager());
    Engine::Log::Info("main info");
    Engine::Log::Warning("main warning");
    Engine::Log::Error("main error");
    // The worker starts after the main thread has logged its error, so the order expected below is
    // certain.
    std::thread worker([] {
        Engine::Log::Warning("worker warning");
        Engine::Log::Exception(std::runtime_error("worker exception"));
    });
    worker.join();
    world.RunFrames(2);  // posted copies of the worker's messages reach main-thread listeners now
    // The worker's exception would appear twice if both the direct call and the posted copy were
    // written. The info and both warnings fall below the ERROR level the component starts with.
    EXPECT_EQ(output->Logged(), (std::vector<std::string>{"main error", "worker exception"}));
}

TEST_F(TaviLogTest, QuittingTheAppClosesTheOutputs) {
    auto output = CaptureInto(CreateSdkManager());
    Engine::Application::NotifyQuitting();
    EXPECT_TRUE(output->closed);
    // An error would pass the level filter, so an empty list shows that quitting itself stopped
    // the forwarding.
    Engine::Log::Error("after quitting");
    EXPECT_TRUE(output->Logged().empty());
}

TEST_F(TaviLogTest, TheLogFileLivesUnderTheDataDirectoryAndFramesErrors) {
    const std::string dir = world.DataDir().string();
    FileLogOutput output(dir);
    EXPECT_EQ(output.Path(), dir + "/Log/TaviLog.txt");
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "LogPath is:" + dir + "/Log/TaviLog.txt"));
    output.Log({"login failed", "at Login()", TaviLogLevel::ERROR});
    output.Log({"slow clip", "at Play()", TaviLogLevel::WARNING});
    // Closing comes before reading, so no line is still waiting in a buffer.
    output.Close();
    const auto lines = ReadLines(output.Path());
    // The error takes five lines (rule, time and message, blank, stack trace, rule) and the
    // warning takes one.
    ASSERT_EQ(lines.size(), 6u);
    const std::string rule(117, '-');
    EXPECT_EQ(lines[0], rule);
    // The time differs from run to run, so the text is compared from the tab onwards and the next
    // line checks the stamp by length alone: 19 characters of time, a tab and 12 of message make
    // 32.
    EXPECT_EQ(lines[1].substr(lines[1].find('\t')), "\tlogin failed");
    EXPECT_EQ(lines[1].size(), std::string("2026-12-30 03:00:00\tlogin failed").size()) << lines[1];
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "at Login()");
    EXPECT_EQ(lines[4], rule);
    EXPECT_EQ(lines[5].substr(lines[5].find('\t')), "\tslow clip") << "no stack trace below other levels";
}

TEST_F(TaviLogTest, AnOldLogFileIsStartedAfreshAndOneOver50KBIsDeletedFirst) {
    // A second name for the old file tells the two apart: a file deleted first keeps its
    // old bytes under that name, one started afresh in place is emptied under both.
    struct Case {
        uintmax_t size;
        bool deletedFirst;
    };
    const std::filesystem::path path = FileLogOutput::PathIn(world.DataDir().string());
    const std::filesystem::path oldName = world.DataDir() / "old-log.txt";
    // The limit is inclusive: 51200 bytes (50 × 1024) are already deleted, one byte less is
    // emptied in place.
    for (const Case c : {Case{51200, true}, Case{51199, false}}) {
        SCOPED_TRACE(c.size);
        std::filesystem::create_directories(path.parent_path());
        // The link from the previous round has to go, because create_hard_link fails when the name
        // is taken.
        std::filesystem::remove(oldName);
        PlayerPrefsTest::WriteFile(path, std::string(c.size, 'x'));
        std::filesystem::create_hard_link(path, oldName);
        {
            // Close is not called here; the end of the block destroys the output, and that alone
            // must get the line into the file.
            FileLogOutput output(world.DataDir().string());
            output.Log({"fresh", "", TaviLogLevel::LOG});
        }
        const std::string text = PlayerPrefsTest::ReadFile(path);
        EXPECT_EQ(text.find('x'), std::string::npos) << "nothing of the last run is left";
        EXPECT_NE(text.find("\tfresh\n"), std::string::npos);
        const std::string old = PlayerPrefsTest::ReadFile(oldName);
        // When the file was emptied in place, the old name reads the new run's short text, so the
        // size no longer matches and the left side is false.
        EXPECT_EQ(old.size() == c.size && old.find_first_not_of('x') == std::string::npos, c.deletedFirst);
    }
}

TEST_F(TaviLogTest, ErrorsGoToTheEventTrackersAlsoFromOtherThreads) {
    Tavi::Sdk::SdkManager& sdk = CreateAndroidSdkManager();
    (void)sdk;
    Engine::Log::Write(Engine::LogType::Error, "boom", "at Spin()");
    Engine::Log::Warning("not sent");
    std::thread worker([] { Engine::Log::Write(Engine::LogType::Exception, "late", "at Worker()"); });
    worker.join();
    // Gives anything the worker's message posted to the main thread a frame to arrive before the
    // file is read.
    world.RunFrames(1);
    std::vector<std::string> seen;
    for (const auto& line : Analytics()) {
        seen.push_back(line["method"].get<std::string>() + " " + line["name"].get<std::string>() + " " +
                       line["parameters"].dump());
    }
    // The js delimiter is needed because the text contains a parenthesis followed by a quote,
    // which would end a plain raw string early.
    const std::string boom = R"js([{"log":"boom","track":"at Spin()"}])js";
    const std::string late = R"js([{"log":"late","track":"at Worker()"}])js";
    // Each error gives three lines in a fixed order. The first tracker gets the message inside the
    // event name with the value 0.0, while the other two get the name LogError with message and
    // stack trace as JSON. The warning leaves no line.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "logGameAnalyticEvent LogError:boom [0.0]",
                        "logFireBaseEvent LogError " + boom,
                        "logAppsFlyerEvent LogError " + boom,
                        "logGameAnalyticEvent LogError:late [0.0]",
                        "logFireBaseEvent LogError " + late,
                        "logAppsFlyerEvent LogError " + late,
                    }));
}

}  // namespace
