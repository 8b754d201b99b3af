#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI {

class UIChallengePopup;

// One milestone row of the challenge popup. Its milestone (Id, NeedCount, RewardType,
// Cash) is set on the template and matches the server's list; Status follows the server.
// A claimable video row (RewardType 1) plays a rewarded video and then claims its cash
// red packet; any other claimable row leads to the withdraw tab.
class UIChallengeItem final : public Engine::Behaviour {
public:
    static constexpr int32_t kVideoReward = 1;
    enum : int32_t { kLocked = 0, kClaimable = 1, kClaimed = 2 };

    // The owner popup (template field "UIChallengePopup").
    Engine::Ref<UIChallengePopup> challengePopup;
    int32_t Id = 0;
    int32_t NeedCount = 0;
    int32_t RewardType = kVideoReward;
    int32_t Cash = 0;  // fen, shown by the reward popup
    int32_t Status = kLocked;
    Engine::Ref<Engine::SceneObject> UnGet;
    Engine::Ref<Engine::SceneObject> Get;
    Engine::Ref<Engine::SceneObject> Geted;
    Engine::Ref<Movie::SDK::Ads::AdsButton> adsButton;

    // Shows the state object of Status (none for an unknown value).
    void UpdateStatus();

    // The claim after the video, as a task (the ad button starts it and does not wait).
    Engine::Task<> ClaimAsync();

protected:
    void Awake() override;

private:
    static Engine::Task<> Claim(Engine::Ref<UIChallengeItem> self);
    void GoToWithdraw();
};

void RegisterUIChallengeItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI
