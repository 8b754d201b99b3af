#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/Config/CardConfig.hpp"
#include "game/Movie/Redeem/RewardType.hpp"

namespace Engine {
class ComponentRegistry;
class Image;
class Material;
class SceneObject;
class Sprite;
class Text;
}  // namespace Engine

namespace Movie::UIView {
class DrawView;
}

namespace Movie::Draw {

class CardScratcher;
using Movie::Redeem::RewardType;

// The open scratch card of the draw tab: a grid of six symbols and a prize field, each
// under its own scratch area. The outcome is drawn when the card is shown; once both
// areas are scratched more than half free the card is reported, and after a second
// the reward popup offers to double the prize with a video.
class ScratchPage final : public Engine::Behaviour {
public:
    enum class CardRewardType : int32_t { Normal = 0, Lose = 1 };

    Engine::Ref<CardScratcher> normalScratcher;
    Engine::Ref<CardScratcher> loseScratcher;
    std::vector<Engine::Ref<Engine::Image>> normalItemList;
    std::vector<std::shared_ptr<Engine::Sprite>> normalItemImgResList;
    std::shared_ptr<Engine::Material> greyMat;
    Engine::Ref<Engine::Image> titleIcon;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Image> loseIcon;
    std::shared_ptr<Engine::Sprite> coinSprite;
    std::shared_ptr<Engine::Sprite> cashSprite;
    Engine::Ref<Engine::Text> loseText;
    Engine::Ref<Engine::SceneObject> normalTip;
    Engine::Ref<Engine::SceneObject> loseTip;
    Engine::Ref<Engine::Image> targetIcon;

    // The view the page returns to once a reward popup closes (set by the view).
    Engine::Ref<UIView::DrawView> drawView;

    void Show(const CardConfig& cardCfg, bool isFirst);
    void Hide();
    void OnRewardClose(bool isOnAdReward);

    // What the current card pays: prize or consolation, its kind and amount (fen or coins).
    CardRewardType RewardOutcome() const { return _rewardType; }
    RewardType OutcomeRewardType() const;
    int32_t OutcomeAmount() const;
    bool IsFinished() const { return _isFinish; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowTitle();
    void DrawOutcome();
    void LayOutSymbols(int targets);
    void DrawConsolation();
    void SetMaskShown(const Engine::Ref<CardScratcher>& scratcher, bool shown);
    static Engine::Task<> OnScratcherComplete(Engine::Ref<ScratchPage> self);
    void OpenRewardPopup();

    CardRewardType _rewardType = CardRewardType::Normal;
    RewardType _normalRewardType = RewardType::Coin;
    RewardType _loseRewardType = RewardType::Coin;
    CardConfig _cardConfig;
    bool _isFinish = false;
    bool _isFirst = false;
    int32_t _loseRewardAmount = 0;
    float _loggedNormalProgress = -1;
    float _loggedLoseProgress = -1;
    Engine::ScopedConnection _normalStart;
    Engine::ScopedConnection _loseStart;
};

void RegisterScratchPage(Engine::ComponentRegistry& registry);

}  // namespace Movie::Draw
