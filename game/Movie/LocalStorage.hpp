#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.hpp"
#include "engine/core/TimeSpan.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/StoredValue.hpp"

namespace Movie {

// Every key the game keeps on the device. The plain entries read and write the store
// on each call (`LocalStorage::PassLevelCount()`, `LocalStorage::PassLevelCount.Set(n)`);
// the reactive ones live in memory for the whole process, created together on first
// use, and write through on change.
class LocalStorage {
    using StoredBool = OrlinFramework::LocalReactiveProperty::StoredBool;
    using StoredInt = OrlinFramework::LocalReactiveProperty::StoredInt;
    using StoredString = OrlinFramework::LocalReactiveProperty::StoredString;
    using StoredDateTime = OrlinFramework::LocalReactiveProperty::StoredDateTime;
    using LocalBoolProperty = OrlinFramework::LocalReactiveProperty::LocalBoolProperty;
    using LocalIntProperty = OrlinFramework::LocalReactiveProperty::LocalIntProperty;
    using LocalStringProperty = OrlinFramework::LocalReactiveProperty::LocalStringProperty;

public:
    static constexpr StoredInt PassLevelCount{"PassLevelCount", 0};
    static constexpr StoredBool PassLevelRv{"PassLevelRv", false};
    static constexpr StoredBool UserGuideShow{"UserGuideShow", false};
    static constexpr StoredBool UserGuideCard{"UserGuideCard", false};
    static constexpr StoredBool UserGuideWithDraw{"UserGuideWithDraw", false};
    static constexpr StoredInt TotalLoginDay{"totalLoginDay", 0};
    static constexpr StoredDateTime FirstLoginTime{"firstLoginTime", Engine::DateTime()};
    static constexpr StoredDateTime ThisLoginTime{"thisLoginTime", Engine::DateTime()};
    static constexpr StoredBool IsSecondDayLogin{"isSecondDayLogin", false};
    static constexpr StoredInt AnswerComboCount{"AnswerComboCount", 0};
    static constexpr StoredBool IsFirstAnswerCombo{"IsFirstAnswerCombo", true};
    static constexpr StoredInt TotalPlayDay{"TotalPlayDay", 0};
    static constexpr StoredInt WithDrawlStartTime{"WithDrawlStartTime", 0};  // Unix seconds; 0 = none
    static constexpr StoredBool IsFirstOpenDraw{"IsFirstOpenDraw", true};
    static constexpr StoredInt CardCompleteCount{"CardCompleteCount", 0};
    static constexpr StoredBool IsShowedLottery{"isShowedLottery", true};
    static constexpr StoredBool IsShowingLottery{"isShowingLottery", false};
    static constexpr StoredBool IsClockInCompleteShowedToday{"IsClockInCompleteShowedToday", false};
    static constexpr StoredBool IsClockInFingerShowedToday{"IsClockInFingerShowedToday", false};

    // Keys the game defines but no screen reads or writes; kept so that stored data
    // keeps its meaning.
    static constexpr StoredString ABLevelPassState{"ABLevelPassState", "0"};
    static constexpr StoredString ABRankState{"ABRankState", "0"};
    static constexpr StoredBool IsFirstSetup{"firstSetup", true};
    static constexpr StoredBool UserGuideChallenge{"UserGuideChallenge", false};
    static constexpr StoredString AccessToken{"accessToken", ""};
    static constexpr StoredDateTime LastAdShowTime{"lastAdShowTime", Engine::DateTime()};
    static constexpr StoredDateTime LastInterShowTime{"lastInterShowTime", Engine::DateTime()};
    static constexpr StoredBool RateDontShow{"RateDontShow", false};
    static constexpr StoredString RateStarValue{"RateStarValue", ""};
    static constexpr StoredString RateLastShowDate{"RateLastShowDate", ""};
    static constexpr StoredInt SolitaireUndoNumber{"SolitaireUndoNumber", 0};
    static constexpr StoredDateTime LotteryStartTime{"lotteryStartTime", Engine::DateTime()};

    static LocalBoolProperty& IsPrivacyAgree();
    static LocalIntProperty& ScbQuestionId();
    static LocalIntProperty& ScbCorrectNum();
    static LocalIntProperty& ScbWithdrawalProgress();
    static LocalIntProperty& ScbHasWheelReward();
    static LocalIntProperty& ScbNextWheelRewardNeedCount();
    static LocalBoolProperty& ScbChallengeFinger();
    static LocalStringProperty& LoginWeChatId();
    static LocalBoolProperty& IsChallengeMode();
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1();
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1Return();
    static LocalBoolProperty& IsFirstInWithDrawAtLevel1ReturnWin();

    // Date-times and spans on any key, as tick counts in decimal text; absent reads as
    // the minimum date / the empty span. Text that is not a tick count throws
    // std::invalid_argument, a count out of range std::out_of_range. The kind (UTC or
    // local) is not stored: a date-time reads back unspecified.
    static Engine::DateTime GetDateTime(const std::string& key);
    static void SetDateTime(const std::string& key, const Engine::DateTime& dateTime);
    static Engine::TimeSpan GetTimeSpan(const std::string& key);
    static void SetTimeSpan(const std::string& key, const Engine::TimeSpan& timeSpan);
    static int64_t GetTicks(const std::string& key);
    static void SetTicks(const std::string& key, int64_t ticks);

    // The bool encoding on any key.
    static bool GetBool(const std::string& key, bool defalutValue);
    static void SetBool(const std::string& key, bool value);

    // Brings the reactive values up to date with the store after it was reopened on
    // another data directory; subscribers hear of the values that differ.
    static void ReloadProperties();

private:
    struct Properties;
    static Properties& Reactive();
};

}  // namespace Movie
