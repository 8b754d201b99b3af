/*
 * Checks that the game's saved values keep their keys, defaults and text formats in the preference
 * store. Plain entries read the store when called, while reactive ones hold a value in memory that
 * ReloadProperties brings up to date, so a test that writes the store directly must reload before
 * reading those. Reactive values are shared by the whole process, which is why the fixture opens
 * an empty store and reloads before each test. The later tests fix the order of a change: the
 * store first, then the value in memory, then the subscribers.
 */
#include "game/Movie/LocalStorage.hpp"

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace {

using Engine::PlayerPrefs;
using Movie::LocalStorage;

// A fresh install: an empty store, and the process-wide reactive values brought up to date with it.
class LocalStorageTest : public ::testing::Test {
protected:
    // The store has to be open before the reload, which takes its values from it. Without the
    // reload, a value set by an earlier test would still be in memory.
    void SetUp() override {
        PlayerPrefs::Open(dir.path());
        LocalStorage::ReloadProperties();
    }
    // Runs before the fixture's members are destroyed, so the store is closed while its directory
    // object still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    PlayerPrefsTest::TempDir dir;
};

TEST_F(LocalStorageTest, AFreshInstallReadsTheDefaultsOfEveryKey) {
    // Pairs of the value read and the default expected. Several defaults are true, so an entry
    // that merely fell back to false would be caught; a failure is reported by its index in this
    // table.
    const std::pair<bool, bool> bools[] = {
        {LocalStorage::PassLevelRv(), false},
        {LocalStorage::UserGuideShow(), false},
        {LocalStorage::IsFirstAnswerCombo(), true},
        {LocalStorage::IsFirstOpenDraw(), true},
        {LocalStorage::IsShowedLottery(), true},
        {LocalStorage::IsShowingLottery(), false},
        {LocalStorage::IsFirstSetup(), true},
        {LocalStorage::IsPrivacyAgree().Value(), false},
        {LocalStorage::ScbChallengeFinger().Value(), false},
        {LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin().Value(), true},
    };
    for (size_t i = 0; i < std::size(bools); ++i) {
        EXPECT_EQ(bools[i].first, bools[i].second) << "bool entry " << i;
    }
    EXPECT_EQ(LocalStorage::ScbQuestionId().Value(), 1);
    EXPECT_EQ(LocalStorage::ScbNextWheelRewardNeedCount().Value(), 15);
    EXPECT_EQ(LocalStorage::ScbCorrectNum().Value(), 0);
    EXPECT_EQ(LocalStorage::PassLevelCount(), 0);
    EXPECT_EQ(LocalStorage::ABLevelPassState(), "0");
    EXPECT_EQ(LocalStorage::LoginWeChatId().Value(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("ScbQuestionId"));  // reading a default writes nothing
}

TEST_F(LocalStorageTest, EveryEntryUsesItsStoredKey) {
    struct IntCase {
        const char* key;
        // A plain function pointer is enough because the lambdas capture nothing. It lets direct
        // entries and reactive ones, read through Value(), share one table.
        int32_t (*read)();
    };
    const IntCase ints[] = {
        {"PassLevelCount", [] { return LocalStorage::PassLevelCount(); }},
        {"totalLoginDay", [] { return LocalStorage::TotalLoginDay(); }},
        {"AnswerComboCount", [] { return LocalStorage::AnswerComboCount(); }},
        {"TotalPlayDay", [] { return LocalStorage::TotalPlayDay(); }},
        {"WithDrawlStartTime", [] { return LocalStorage::WithDrawlStartTime(); }},
        {"CardCompleteCount", [] { return LocalStorage::CardCompleteCount(); }},
        {"next_wheel_reward_need_count", [] { return LocalStorage::ScbNextWheelRewardNeedCount().Value(); }},
        {"ScbHasWheelReward", [] { return LocalStorage::ScbHasWheelReward().Value(); }},
        {"ScbWithdrawalProgress", [] { return LocalStorage::ScbWithdrawalProgress().Value(); }},
    };
    for (const IntCase& c : ints) {
        // 37 differs from the integer defaults checked above (0, 1 and 15), so an entry that reads
        // some other key cannot pass by returning its default.
        PlayerPrefs::SetInt(c.key, 37);
    }
    // The writes above went past the reactive values, which would still hold what they had in
    // memory.
    LocalStorage::ReloadProperties();
    for (const IntCase& c : ints) {
        EXPECT_EQ(c.read(), 37) << c.key;
    }
    PlayerPrefs::SetInt("isSecondDayLogin", 1);
    PlayerPrefs::SetInt("isPrivacyAgree", 1);
    PlayerPrefs::SetString("weChatId", "wx-1");
    LocalStorage::ReloadProperties();
    EXPECT_TRUE(LocalStorage::IsSecondDayLogin());
    EXPECT_TRUE(LocalStorage::IsPrivacyAgree().Value());
    EXPECT_EQ(LocalStorage::LoginWeChatId().Value(), "wx-1");
}

TEST_F(LocalStorageTest, ABoolIsTrueOnlyForAStoredOne) {
    // Just 1 counts as true. 2 and -1 would be true under C++ conversion but read as false here.
    const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        PlayerPrefs::SetInt("IsFirstOpenDraw", stored);
        EXPECT_EQ(LocalStorage::IsFirstOpenDraw(), expected) << stored;
        PlayerPrefs::SetInt("any key", stored);
        // The fallback is true, so a false result proves that the stored number was used and not
        // the default.
        EXPECT_EQ(LocalStorage::GetBool("any key", true), expected) << stored;
    }
    LocalStorage::UserGuideCard.Set(true);
    // The fallback of -1 is neither of the two stored forms, so it would reveal a key that was not
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("UserGuideCard", -1), 1);
    LocalStorage::SetBool("any key", false);
    EXPECT_EQ(PlayerPrefs::GetInt("any key", -1), 0);
}

TEST_F(LocalStorageTest, TimesAreTickCountsAsDecimalTextAndAnAbsentOneIsTheMinimum) {
    EXPECT_EQ(LocalStorage::GetTicks("firstLoginTime"), 0);  // the minimum date on a fresh install
    // This count is far beyond 32 bits, which is why times are kept as text and not as an integer
    // preference.
    LocalStorage::SetTicks("thisLoginTime", 639028512000000000);
    EXPECT_EQ(PlayerPrefs::GetString("thisLoginTime"), "639028512000000000");
    EXPECT_EQ(LocalStorage::GetTicks("thisLoginTime"), 639028512000000000);

    // The whole text must be a number: trailing letters and even a leading space are refused.
    // Twenty nines are a proper number but larger than a signed 64-bit value can hold, so that
    // case has its own exception type.
    const std::pair<const char*, bool> broken[] = {
        {"", false}, {"12ab", false}, {" 5", false}, {"99999999999999999999", true}};
    for (auto [text, outOfRange] : broken) {
        PlayerPrefs::SetString("lotteryStartTime", text);
        if (outOfRange) {
            EXPECT_THROW(LocalStorage::GetTicks("lotteryStartTime"), std::out_of_range) << text;
        } else {
            EXPECT_THROW(LocalStorage::GetTicks("lotteryStartTime"), std::invalid_argument) << text;
        }
    }
}

TEST_F(LocalStorageTest, DateTimeEntriesReadTheMinimumDateWhenAbsentAndRoundTripTheirTicks) {
    using Entry = OrlinFramework::LocalReactiveProperty::StoredDateTime;
    const Entry* entries[] = {&LocalStorage::FirstLoginTime, &LocalStorage::ThisLoginTime,
                              &LocalStorage::LastAdShowTime, &LocalStorage::LastInterShowTime,
                              &LocalStorage::LotteryStartTime};
    const char* keys[] = {"firstLoginTime", "thisLoginTime", "lastAdShowTime", "lastInterShowTime",
                          "lotteryStartTime"};
    // The two lists run in parallel: entry i must use key i. Reading an absent time gives the
    // minimum date and must not create the key.
    for (size_t i = 0; i < std::size(entries); ++i) {
        EXPECT_STREQ(entries[i]->Key(), keys[i]);
        EXPECT_EQ((*entries[i])(), Engine::DateTime::MinValue()) << keys[i];
        EXPECT_FALSE(PlayerPrefs::HasKey(keys[i]));
    }

    // Stored as the bare tick count: no time-zone conversion, so the kind is not kept.
    const Engine::DateTime login(2024, 5, 1, 12, 30, 15, 250, Engine::DateTimeKind::Utc);
    LocalStorage::FirstLoginTime.Set(login);
    EXPECT_EQ(PlayerPrefs::GetString("firstLoginTime"), std::to_string(login.Ticks()));
    EXPECT_EQ(LocalStorage::FirstLoginTime().Ticks(), login.Ticks());
    // The two dates compare equal although one was Utc and the other comes back Unspecified, so
    // equality looks at the ticks and not the kind.
    EXPECT_EQ(LocalStorage::GetDateTime("firstLoginTime"), login);
    EXPECT_EQ(LocalStorage::GetDateTime("firstLoginTime").Kind(), Engine::DateTimeKind::Unspecified);

    // The largest date must survive the trip through text without losing a tick.
    LocalStorage::SetDateTime("any time", Engine::DateTime::MaxValue());
    EXPECT_EQ(LocalStorage::GetDateTime("any time"), Engine::DateTime::MaxValue());
    EXPECT_EQ(LocalStorage::GetDateTime("never written"), Engine::DateTime::MinValue());
}

TEST_F(LocalStorageTest, TimeSpansRoundTripEitherSignAndAnAbsentOneIsEmpty) {
    EXPECT_EQ(LocalStorage::GetTimeSpan("cool-down"), Engine::TimeSpan::Zero());
    // The spans cover a value with every part set, a negative one and a single tick. The single
    // tick would vanish if the value were stored in a coarser unit.
    for (const Engine::TimeSpan span : {Engine::TimeSpan(1, 2, 3, 4, 5), -Engine::TimeSpan::FromSeconds(90),
                                        Engine::TimeSpan::FromTicks(1)}) {
        LocalStorage::SetTimeSpan("cool-down", span);
        EXPECT_EQ(PlayerPrefs::GetString("cool-down"), std::to_string(span.Ticks()));
        EXPECT_EQ(LocalStorage::GetTimeSpan("cool-down"), span);
    }
}

TEST_F(LocalStorageTest, AStoredTimeOutsideTheCalendarOrNotANumberIsAnError) {
    // The same stored text is valid or not depending on the reader: -5 ticks is a legal span but
    // no legal date.
    PlayerPrefs::SetString("thisLoginTime", "-5");  // a fine span, but before 0001-01-01
    EXPECT_THROW(LocalStorage::ThisLoginTime(), std::out_of_range);
    EXPECT_THROW(LocalStorage::GetDateTime("thisLoginTime"), std::out_of_range);
    EXPECT_EQ(LocalStorage::GetTimeSpan("thisLoginTime"), Engine::TimeSpan::FromTicks(-5));
    // One tick past the largest date, the nearest value that has to be refused at the upper end.
    PlayerPrefs::SetString("thisLoginTime", std::to_string(Engine::DateTime::MaxTicks + 1));
    EXPECT_THROW(LocalStorage::GetDateTime("thisLoginTime"), std::out_of_range);
    PlayerPrefs::SetString("thisLoginTime", "yesterday");
    EXPECT_THROW(LocalStorage::ThisLoginTime(), std::invalid_argument);
    EXPECT_THROW(LocalStorage::GetTimeSpan("thisLoginTime"), std::invalid_argument);
}

TEST_F(LocalStorageTest, AChangedReactiveValueIsStoredBeforeSubscribersHearOfIt) {
    auto& correct = LocalStorage::ScbCorrectNum();
    std::vector<std::pair<int32_t, int32_t>> heard;  // (value, what the store held at that moment)
    Engine::Subscription subscription = correct.Subscribe(
        [&](const int32_t& v) { heard.emplace_back(v, PlayerPrefs::GetInt("ScbCorrectNum", -1)); });
    correct.SetValue(4);
    // Subscribing delivers the current 0 at once, when the key is still absent and the store
    // answers with the fallback -1. The change then arrives as (4, 4): the store already held 4
    // when the subscriber was called.
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}, {4, 4}}));

    // Reopening the same directory shows that the value reached the disk. It is read from the
    // store, because the reactive value in memory would still say 4 anyway.
    PlayerPrefs::Close();  // a restart of the process
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("ScbCorrectNum", -1), 4);
}

TEST_F(LocalStorageTest, AssigningTheCurrentValueNeitherNotifiesNorWrites) {
    auto& correct = LocalStorage::ScbCorrectNum();
    correct.SetValue(7);
    int notified = 0;
    Engine::Subscription subscription = correct.Subscribe([&](const int32_t&) { ++notified; });
    // Taken after the first write of 7, so the comparison below covers the repeated assignment
    // alone.
    const uint64_t commits = PlayerPrefs::CommitCount();
    correct.SetValue(7);
    EXPECT_EQ(notified, 1);  // only the current value delivered on subscribing
    EXPECT_EQ(PlayerPrefs::CommitCount(), commits);
}

TEST_F(LocalStorageTest, AWriteTheStoreRefusesChangesNothing) {
    auto& questionId = LocalStorage::ScbQuestionId();
    int notified = 0;
    Engine::Subscription subscription = questionId.Subscribe([&](const int32_t&) { ++notified; });
    // A closed store makes the next write fail. SetValue must throw before it touches memory: the
    // value stays at its default 1, and the single notification is the one from subscribing.
    PlayerPrefs::Close();
    EXPECT_THROW(questionId.SetValue(9), Engine::PlayerPrefsError);
    EXPECT_EQ(questionId.Value(), 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(LocalStorageTest, APropertyWithoutKeyKeepsItsValueInMemoryOnly) {
    OrlinFramework::LocalReactiveProperty::LocalFloatProperty volume(0.5f);
    volume.SetValue(0.25f);
    // 0.5 and 0.25 are exact in binary, so a plain equality check is sound here.
    EXPECT_EQ(volume.Value(), 0.25f);
    EXPECT_FALSE(volume.m_Key.has_value());
    EXPECT_EQ(PlayerPrefs::CommitCount(), 0u);
}

}  // namespace
