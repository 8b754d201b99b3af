/*
 * Checks that stored preferences keep their value, type and absence across a close and a reopen,
 * and that misuse is reported as an error. PlayerPrefs is state shared by the whole process, so
 * the fixture opens it before each of its tests and closes it afterwards. The lifecycle tests go
 * without the fixture, because they need a closed store, a directory of their own or
 * PlayerPrefsStore objects built directly. One table of samples drives both writing and reading:
 * Store and ExpectStored choose the typed call from the alternative that the variant holds.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "engine/platform/PlayerPrefsStore.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace Engine {
namespace {

using PlayerPrefsTest::TempDir;
using Value = std::variant<int32_t, float, std::string>;

class PlayerPrefsTestCase : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(m_dir.path()); }
    void TearDown() override { PlayerPrefs::Close(); }
    // Tests call this between writing and checking, so that what they read has been through a full
    // close and open on the same directory.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(m_dir.path());
    }
    TempDir m_dir;
};

void Store(const std::string& key, const Value& value) {
    if (auto i = std::get_if<int32_t>(&value)) {
        PlayerPrefs::SetInt(key, *i);
    } else if (auto f = std::get_if<float>(&value)) {
        PlayerPrefs::SetFloat(key, *f);
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

// The defaults passed here, -7 and "default", occur in no sample, so a value that was lost or
// stored under another type cannot pass by accident.
void ExpectStored(const std::string& key, const Value& value) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(PlayerPrefs::HasKey(key));
    if (auto i = std::get_if<int32_t>(&value)) {
        EXPECT_EQ(PlayerPrefs::GetInt(key, -7), *i);
    } else if (auto f = std::get_if<float>(&value)) {
        float got = PlayerPrefs::GetFloat(key, -7.0f);
        // Comparison alone would let 0.0f pass for -0.0f, so the sign is checked separately.
        EXPECT_EQ(std::signbit(got), std::signbit(*f));
        EXPECT_EQ(got, *f);
    } else {
        EXPECT_EQ(PlayerPrefs::GetString(key, "default"), std::get<std::string>(value));
    }
}

// Holds the edge cases of each type: both integer limits, the smallest denormal, infinity, an
// empty key and text outside ASCII. The string with an embedded NUL is given its length of 3, as
// it would otherwise end after the "a". Keys must be distinct, because a repeated key would
// replace the earlier sample before it is read.
const std::vector<std::pair<std::string, Value>>& Samples() {
    static const std::vector<std::pair<std::string, Value>> samples = {
        {"PassLevelCount", int32_t{3}},
        {"min int", std::numeric_limits<int32_t>::min()},
        {"max int", std::numeric_limits<int32_t>::max()},
        {"volume", 0.35f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"token", std::string("eyJhbGciOi.J9-_")},
        {"empty string", std::string()},
        {"chinese", std::string("广告正在加载，请稍后尝试")},
        {"embedded nul", std::string("a\0b", 3)},
        {"", int32_t{42}},
        {"键", std::string("值")},
    };
    return samples;
}

TEST_F(PlayerPrefsTestCase, ValuesOfEveryTypeSurviveClosingAndReopening) {
    for (const auto& [key, value] : Samples()) {
        Store(key, value);
    }
    Reopen();
    for (const auto& [key, value] : Samples()) {
        ExpectStored(key, value);
    }
}

TEST_F(PlayerPrefsTestCase, MissingKeysReadAsTheirDefaults) {
    // HasKey is the way to tell a missing key from a stored 0 or empty string, which the getters
    // without a default also return.
    EXPECT_FALSE(PlayerPrefs::HasKey("ScbQuestionId"));
    EXPECT_EQ(PlayerPrefs::GetInt("ScbQuestionId", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ScbQuestionId"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("token", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("token"), "");
}

TEST_F(PlayerPrefsTestCase, AKeyHasOneTypeAndReadingAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    // Reading never converts: an int 5 is not 5.0f, and further down the string "5" is not the int
    // 5.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");

    PlayerPrefs::SetString("k", "5");  // replaces the value and its type
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "5");
}

TEST_F(PlayerPrefsTestCase, DeletedKeysStayDeletedAfterReopening) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.0f);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and must not raise an error.
    PlayerPrefs::DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTestCase, WritingTheStoredValueAgainCommitsNothing) {
    PlayerPrefs::SetInt("ScbCorrectNum", 4);
    PlayerPrefs::SetFloat("f", 0.0f);
    PlayerPrefs::SetString("s", "x");
    // Taken after the first writes, so the comparison covers only what follows: equal values, an
    // absent key and Save with nothing to do must all leave it alone.
    uint64_t before = PlayerPrefs::CommitCount();

    PlayerPrefs::SetInt("ScbCorrectNum", 4);
    PlayerPrefs::SetFloat("f", 0.0f);
    PlayerPrefs::SetString("s", "x");
    PlayerPrefs::DeleteKey("absent");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::CommitCount(), before);

    PlayerPrefs::SetInt("ScbCorrectNum", 5);
    PlayerPrefs::SetFloat("f", -0.0f);  // a different value, though equal in comparison
    PlayerPrefs::SetInt("s", 1);        // same key, another type
    // Each real change commits by itself, without waiting for Save: a count of 3 before would have
    // to be 6 now.
    EXPECT_EQ(PlayerPrefs::CommitCount(), before + 3);
}

TEST_F(PlayerPrefsTestCase, NaNIsRefusedAndTheStoredValueStays) {
    PlayerPrefs::SetFloat("f", 2.0f);
    EXPECT_THROW(PlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    // The reopen shows that the refused write left the file alone too, not just the value in
    // memory.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
}

TEST(PlayerPrefsLifecycle, UseBeforeOpenIsAClearError) {
    // Other tests in this process may have used the store, so it is closed here to start from a
    // known state.
    PlayerPrefs::Close();
    try {
        PlayerPrefs::SetInt("k", 1);
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it. A try block is used because the kind and text of the error are checked, not just its
        // type.
        FAIL() << "a closed store accepted a write";
    } catch (const PlayerPrefsError& e) {
        EXPECT_EQ(e.GetKind(), PlayerPrefsError::Kind::Unavailable);
        EXPECT_NE(std::string(e.what()).find("PlayerPrefs::Open"), std::string::npos) << e.what();
    }
    EXPECT_THROW(PlayerPrefs::GetInt("k"), PlayerPrefsError);
    EXPECT_THROW(PlayerPrefs::Save(), PlayerPrefsError);
}

TEST(PlayerPrefsLifecycle, AStoreInUseCannotBeOpenedASecondTime) {
    TempDir dir;
    PlayerPrefsStore first(dir.path());
    first.Set("k", int32_t{1});
    try {
        // The constructor itself has to throw, even though both owners live in the same process.
        PlayerPrefsStore second(dir.path());
        FAIL() << "two owners of one file";
    } catch (const PlayerPrefsError& e) {
        EXPECT_EQ(e.GetKind(), PlayerPrefsError::Kind::Unavailable);
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    // The refused second open must not have disturbed the first store's data or its hold on the
    // file.
    ASSERT_NE(first.Find("k"), nullptr);
    first.Set("k", int32_t{2});  // the owner carries on
}

TEST(PlayerPrefsLifecycle, OpeningCreatesTheDataDirectory) {
    TempDir dir;
    // Neither level exists yet, so both have to be created.
    std::filesystem::path nested = dir.path() / "a" / "b";
    PlayerPrefs::Open(nested);
    PlayerPrefs::SetString("k", "v");
    EXPECT_EQ(PlayerPrefs::FilePath(), nested / "prefs.db");
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db"));
    PlayerPrefs::Close();
}

// The file holds the session token.
TEST(PlayerPrefsLifecycle, TheFileIsOwnerOnlyWhetherNewOrLeftOpenByAnOlderVersion) {
    namespace fs = std::filesystem;
    // The mask leaves the nine read, write and execute bits, so that the comparisons see nothing
    // else.
    const auto mode = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; };
    TempDir dir;
    {
        PlayerPrefsStore store(dir.path());
        store.Set("token", std::string("secret"));
    }
    EXPECT_EQ(mode(dir.path() / "prefs.db"), fs::perms::owner_read | fs::perms::owner_write);

    // Lets group and others read an existing file. The next open has to narrow it again, so
    // setting the mode only at creation would not be enough.
    fs::permissions(dir.path() / "prefs.db", static_cast<fs::perms>(0644));
    {
        PlayerPrefsStore store(dir.path());
        ASSERT_NE(store.Find("token"), nullptr) << "the value survives";
    }
    EXPECT_EQ(mode(dir.path() / "prefs.db"), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace Engine
