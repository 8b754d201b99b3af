#pragma once

#include <cstdint>
#include <string>

#include "engine/reactive/ReactiveProperty.hpp"
#include "game/OrlinFramework/CSharpSingleton.hpp"

namespace Movie::Server {
struct UserInfo;
}

namespace Movie::Data {

// The player's account state in memory, as reactive values that pages bind to. Filled
// from the server's user record at login and updated by the calls that return balances.
class PlayerData : public OrlinFramework::CSharpSingleton<PlayerData> {
public:
    PlayerData() = default;

    Engine::ReactiveProperty<int32_t>& Cash() { return m_Cash; }  // fen
    Engine::ReactiveProperty<int32_t>& Coin() { return m_Coin; }
    Engine::ReactiveProperty<std::string>& Name() { return m_Name; }  // the uid sent with analytics
    Engine::ReactiveProperty<std::string>& NickName() { return m_NickName; }
    Engine::ReactiveProperty<std::string>& InviteCode() { return m_InviteCode; }
    Engine::ReactiveProperty<bool>& HadInputInviteCode() { return m_HadInputInviteCode; }
    Engine::ReactiveProperty<std::string>& Avarta() { return m_Avarta; }            // "0": no avatar
    Engine::ReactiveProperty<int32_t>& GameStartTime() { return m_GameStartTime; }  // Unix seconds
    Engine::ReactiveProperty<int32_t>& StopPassReward() { return m_StopPassReward; }

    // Copies the server's user record; each reactive value notifies only if it changes.
    // Name becomes the record's uid (when it has one); InviteCode, HadInputInviteCode and
    // StopPassReward are left as they are.
    void InitServerData(const Server::UserInfo& info);

    bool SingleMode() const { return m_singleMode; }  // offline: the user record is not fetched
    void SetSingleMode(bool singleMode) { m_singleMode = singleMode; }
    int32_t ChallengeReward() const { return m_challengeReward; }
    void SetChallengeReward(int32_t multiplier) { m_challengeReward = multiplier; }

    int32_t AccountType = 0;  // the server's account type (WeChat binding state)

private:
    Engine::ReactiveProperty<int32_t> m_Cash{0};
    Engine::ReactiveProperty<int32_t> m_Coin{0};
    Engine::ReactiveProperty<std::string> m_Name{std::string()};
    Engine::ReactiveProperty<std::string> m_NickName{std::string()};
    Engine::ReactiveProperty<std::string> m_InviteCode{std::string()};
    Engine::ReactiveProperty<bool> m_HadInputInviteCode{false};
    Engine::ReactiveProperty<std::string> m_Avarta{std::string()};
    Engine::ReactiveProperty<int32_t> m_GameStartTime{0};
    Engine::ReactiveProperty<int32_t> m_StopPassReward{0};
    bool m_singleMode = false;
    int32_t m_challengeReward = 1;
};

}  // namespace Movie::Data
