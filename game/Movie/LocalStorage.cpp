/*
 * Gives the game its access to values kept on the device. The twelve reactive ones sit in a single
 * Properties object that Reactive() builds on first use; the accessors hand out references to its
 * members, so callers share the same values and subscribers. The getters and setters that take a
 * key bypass that object and work on the store directly. ReloadProperties refreshes the shared
 * object after the store has changed underneath it.
 */
#include "game/Movie/LocalStorage.hpp"

#include "game/OrlinFramework/LocalReactiveProperty/PrefsValue.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/TickText.hpp"

namespace Movie {

using OrlinFramework::LocalReactiveProperty::LocalBoolProperty;
using OrlinFramework::LocalReactiveProperty::LocalIntProperty;
using OrlinFramework::LocalReactiveProperty::LocalStringProperty;
using OrlinFramework::LocalReactiveProperty::PrefsValue;

// Declaration order is creation order: LoginWeChatId first, then the game's values.
struct LocalStorage::Properties {
    // The first argument is the key in the store, the second the value used when nothing is
    // stored. Saved data is found by the exact key, so changing its spelling would lose what
    // players already have.
    LocalStringProperty loginWeChatId{"weChatId", ""};
    LocalBoolProperty isPrivacyAgree{"isPrivacyAgree", false};
    LocalIntProperty scbQuestionId{"ScbQuestionId", 1};
    LocalIntProperty scbCorrectNum{"ScbCorrectNum", 0};
    LocalIntProperty scbWithdrawalProgress{"ScbWithdrawalProgress", 0};
    LocalIntProperty scbHasWheelReward{"ScbHasWheelReward", 0};
    // This key does not follow the member's name as its neighbours do; keep it as it is.
    LocalIntProperty scbNextWheelRewardNeedCount{"next_wheel_reward_need_count", 15};
    LocalBoolProperty scbChallengeFinger{"ScbChallengeFinger", false};
    LocalBoolProperty isChallengeMode{"IsChallengeMode", false};
    // The three first-time flags start out true, so an empty store reads as "not done yet".
    LocalBoolProperty isFirstInWithDrawAtLevel1{"isFirstInWithDrawAtLevel1", true};
    LocalBoolProperty isFirstInWithDrawAtLevel1Return{"isFirstInWithDrawAtLevel1Return", true};
    LocalBoolProperty isFirstInWithDrawAtLevel1ReturnWin{"isFirstInWithDrawAtLevel1ReturnWin", true};
};

// The first call creates all twelve values together, whichever accessor made it. Initialisation of
// a function's static runs once, even with several threads calling.
LocalStorage::Properties& LocalStorage::Reactive() {
    // Lives for the whole process; never destroyed, so late readers never see a dead value.
    static Properties* properties = new Properties();
    return *properties;
}

LocalBoolProperty& LocalStorage::IsPrivacyAgree() {
    return Reactive().isPrivacyAgree;
}
LocalIntProperty& LocalStorage::ScbQuestionId() {
    return Reactive().scbQuestionId;
}
LocalIntProperty& LocalStorage::ScbCorrectNum() {
    return Reactive().scbCorrectNum;
}
LocalIntProperty& LocalStorage::ScbWithdrawalProgress() {
    return Reactive().scbWithdrawalProgress;
}
LocalIntProperty& LocalStorage::ScbHasWheelReward() {
    return Reactive().scbHasWheelReward;
}
LocalIntProperty& LocalStorage::ScbNextWheelRewardNeedCount() {
    return Reactive().scbNextWheelRewardNeedCount;
}
LocalBoolProperty& LocalStorage::ScbChallengeFinger() {
    return Reactive().scbChallengeFinger;
}
LocalStringProperty& LocalStorage::LoginWeChatId() {
    return Reactive().loginWeChatId;
}
LocalBoolProperty& LocalStorage::IsChallengeMode() {
    return Reactive().isChallengeMode;
}
LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1() {
    return Reactive().isFirstInWithDrawAtLevel1;
}
LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1Return() {
    return Reactive().isFirstInWithDrawAtLevel1Return;
}
LocalBoolProperty& LocalStorage::IsFirstInWithDrawAtLevel1ReturnWin() {
    return Reactive().isFirstInWithDrawAtLevel1ReturnWin;
}

// Uses the property class's own encoding, so a bool written here and one written by a reactive
// property are stored alike. It works on the key alone and does not go through the shared object
// above.
bool LocalStorage::GetBool(const std::string& key, bool defalutValue) {
    return LocalBoolProperty::GetBool(key, defalutValue);
}
void LocalStorage::SetBool(const std::string& key, bool value) {
    LocalBoolProperty::SetBool(key, value);
}

// An absent key and a stored minimum date read the same; a caller that must tell them apart needs
// another key.
Engine::DateTime LocalStorage::GetDateTime(const std::string& key) {
    return PrefsValue<Engine::DateTime>::Read(key, Engine::DateTime::MinValue());
}
void LocalStorage::SetDateTime(const std::string& key, const Engine::DateTime& dateTime) {
    PrefsValue<Engine::DateTime>::Write(key, dateTime);
}
Engine::TimeSpan LocalStorage::GetTimeSpan(const std::string& key) {
    return PrefsValue<Engine::TimeSpan>::Read(key, Engine::TimeSpan::Zero());
}
void LocalStorage::SetTimeSpan(const std::string& key, const Engine::TimeSpan& timeSpan) {
    PrefsValue<Engine::TimeSpan>::Write(key, timeSpan);
}

int64_t LocalStorage::GetTicks(const std::string& key) {
    return OrlinFramework::LocalReactiveProperty::ReadTicks(key);
}
void LocalStorage::SetTicks(const std::string& key, int64_t ticks) {
    OrlinFramework::LocalReactiveProperty::WriteTicks(key, ticks);
}

// The members are listed by hand: one string, six bools and five ints. A new reactive value must
// be added to the matching list, or it would keep its old content after the store is reopened.
void LocalStorage::ReloadProperties() {
    Properties& p = Reactive();
    // The values reload one after another, so code that reacts to an early one can still read old
    // content from a later one.
    p.loginWeChatId.Reload();
    for (LocalBoolProperty* b :
         {&p.isPrivacyAgree, &p.scbChallengeFinger, &p.isChallengeMode, &p.isFirstInWithDrawAtLevel1,
          &p.isFirstInWithDrawAtLevel1Return, &p.isFirstInWithDrawAtLevel1ReturnWin}) {
        b->Reload();
    }
    for (LocalIntProperty* i : {&p.scbQuestionId, &p.scbCorrectNum, &p.scbWithdrawalProgress,
                                &p.scbHasWheelReward, &p.scbNextWheelRewardNeedCount}) {
        i->Reload();
    }
}

}  // namespace Movie
