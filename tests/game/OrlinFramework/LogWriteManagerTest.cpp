/*
 * Checks how log messages end up in three text files for ordinary logs, warnings and errors. The
 * manager collects entries as they are logged and writes them when a frame runs, so tests log,
 * step a frame and then read the files back. Entries that cannot be written wait in memory up to a
 * bound. The manager has to be created before the first message, because it hears only what is
 * logged while it is listening.
 */
#include "game/OrlinFramework/Log/LogWriteManager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using OrlinFramework::Log::LogWriteManager;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    // Empty lines are kept as empty strings, while the line break at the end of the file adds
    // none. A file that does not exist gives an empty list.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The manager as the game has it: the singleton component, writing into the world's
// data directory.
class LogWriteManagerTest : public ::testing::Test {
protected:
    void Step() { world.RunFrames(1); }
    std::filesystem::path Dir() const { return world.DataDir(); }
    // The first call in a test creates the manager, which also clears files left in the data
    // directory.
    static LogWriteManager& Manager() { return *LogWriteManager::Instance(); }

    TestSupport::TestWorld world;
};

TEST_F(LogWriteManagerTest, AnOrdinaryLogAppendsTheMessageAndAnEmptyLineInTheNextFrame) {
    LogWriteManager& manager = Manager();
    Engine::Log::Info("question 3 loaded");
    EXPECT_FALSE(std::filesystem::exists(manager.outPathLog()));
    Step();
    // An ordinary message takes two lines, the second one empty where errors and warnings have
    // their stack trace.
    EXPECT_EQ(ReadLines(manager.outPathLog()), (std::vector<std::string>{"question 3 loaded", ""}));
    Engine::Log::Info("question 4 loaded");
    Step();
    EXPECT_EQ(ReadLines(manager.outPathLog()),
              (std::vector<std::string>{"question 3 loaded", "", "question 4 loaded", ""}));
}

TEST_F(LogWriteManagerTest, ErrorsAndWarningsGoToTheirOwnFilesWithTheirStackTraces) {
    LogWriteManager& manager = Manager();
    Engine::Log::Write(Engine::LogType::Error, "login failed", "at Login");
    Engine::Log::Write(Engine::LogType::Warning, "slow clip", "at Play");
    // Exceptions share the file of the errors, in the order logged; an assert is written to none
    // of the three files.
    Engine::Log::Write(Engine::LogType::Exception, "bad envelope", "at Decode");
    Engine::Log::Write(Engine::LogType::Assert, "never recorded", "at Assert");
    Step();
    EXPECT_EQ(manager.outPathError().filename(), "outLogError.txt");
    EXPECT_EQ(manager.outPathWarning().filename(), "outLogWarining.txt");
    EXPECT_EQ(ReadLines(manager.outPathError()),
              (std::vector<std::string>{"login failed", "at Login", "bad envelope", "at Decode"}));
    EXPECT_EQ(ReadLines(manager.outPathWarning()), (std::vector<std::string>{"slow clip", "at Play"}));
    // A file is created only when there is something to put into it.
    EXPECT_FALSE(std::filesystem::exists(manager.outPathLog()));
}

TEST_F(LogWriteManagerTest, EveryRunStartsWithEmptyFiles) {
    // Leftovers are written before the manager exists, as its start is what has to remove them.
    for (const char* name : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"}) {
        std::ofstream(Dir() / name) << "from the last run\n";
    }
    LogWriteManager& manager = Manager();
    Engine::Log::Info("fresh");
    Step();
    EXPECT_EQ(ReadLines(manager.outPathLog()), (std::vector<std::string>{"fresh", ""}));
    EXPECT_FALSE(std::filesystem::exists(manager.outPathError()));
    EXPECT_FALSE(std::filesystem::exists(manager.outPathWarning()));
}

TEST_F(LogWriteManagerTest, ADisabledManagerRecordsNothing) {
    LogWriteManager& manager = Manager();
    manager.SetEnabled(false);
    Engine::Log::Info("unheard");
    // Runs a frame while disabled, so that an entry recorded by mistake would reach the file and
    // be seen below.
    Step();
    manager.SetEnabled(true);
    manager.SetEnabled(true);  // a second enable must not listen twice
    Engine::Log::Info("heard");
    Step();
    EXPECT_EQ(ReadLines(manager.outPathLog()), (std::vector<std::string>{"heard", ""}));
}

TEST_F(LogWriteManagerTest, EntriesWaitWhileTheFileCannotBeWrittenAndTheFailureIsLoggedAsAnError) {
    LogWriteManager& manager = Manager();
    // A directory under the file's name makes opening fail in a way that the test can undo later.
    std::filesystem::create_directory(manager.outPathLog());  // cannot be opened as a file
    Engine::Log::Info("kept for later");
    Engine::Log::Warning("also waits");
    // Two frames mean two failed attempts; each logs an error, which has to wait as well.
    Step();
    Step();
    EXPECT_FALSE(std::filesystem::exists(manager.outPathWarning()));  // writing stopped at the log file

    std::filesystem::remove(manager.outPathLog());
    // With the directory gone, one frame writes what has been waiting for all three files.
    Step();
    EXPECT_EQ(ReadLines(manager.outPathLog()), (std::vector<std::string>{"kept for later", ""}));
    EXPECT_EQ(ReadLines(manager.outPathWarning()), (std::vector<std::string>{"also waits", ""}));
    const auto errors = ReadLines(manager.outPathError());
    // Two failures of two lines each: the message and its empty stack trace.
    ASSERT_EQ(errors.size(), 4u);  // one failure per frame, each with its (empty) stack trace
    EXPECT_NE(errors[0].find("Could not open the log file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("outLog.txt"), std::string::npos) << errors[0];
}

TEST_F(LogWriteManagerTest, AWaitingListKeepsTheNewestEntriesAndSaysOnceHowManyWereDropped) {
    LogWriteManager& manager = Manager();
    std::filesystem::create_directory(manager.outPathLog());
    const int messages = 3000;  // 6000 lines, a thousand over the bound
    for (int i = 0; i < messages; ++i) {
        Engine::Log::Info("message " + std::to_string(i));
    }
    // This attempt fails, so the list stays in memory, cut down to its bound.
    Step();
    std::filesystem::remove(manager.outPathLog());
    Step();
    const auto lines = ReadLines(manager.outPathLog());
    // The bound counts lines and not messages: 5000 of the 6000 lines are kept, and the notice
    // adds one.
    ASSERT_EQ(lines.size(), LogWriteManager::kMaxPendingEntries + 1);
    EXPECT_EQ(lines[0],
              "[Error] LogWriteManager dropped 1000 lines here while this file could not be written");
    // The 1000 dropped lines are the 500 oldest messages, 0 to 499, each with its empty line.
    EXPECT_EQ(lines[1], "message 500");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2], "message 2999");
    Engine::Log::Info("after recovery");
    Step();
    // The 5000 kept lines, one notice and the two lines of the new message make the bound plus 3.
    EXPECT_EQ(ReadLines(manager.outPathLog()).size(),
              LogWriteManager::kMaxPendingEntries + 3);  // no second notice
}

}  // namespace
