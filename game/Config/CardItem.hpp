#pragma once

#include <memory>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "game/Config/CardConfig.hpp"

namespace Engine {
class ComponentRegistry;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Movie::SDK::Ads {
class AdsButton;
}

// One scratch card of the draw tab's list: its picture, its prize (coins or cash) and,
// unless it is free, the video mark. Its ad button opens the card: after a rewarded
// video, or at once when the card is free.
class CardItem final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> cashText;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::Image> coinIcon;
    Engine::Ref<Engine::Image> playIcon;
    Engine::Ref<Engine::Image> cardImg;
    Engine::Ref<Engine::Image> label;
    Engine::Ref<Movie::SDK::Ads::AdsButton> adsButton;
    std::shared_ptr<Engine::Sprite> coinlabel;
    std::shared_ptr<Engine::Sprite> cashlabel;
    std::shared_ptr<Engine::Sprite> cashlconSprite;

    void Init(const CardConfig& cardCfg, std::shared_ptr<Engine::Sprite> ImgSprite, bool isFirst,
              bool isFreeRv);
    void OnAdReward();

    const CardConfig& Config() const { return _cardCfg; }
    bool IsFirst() const { return _isFirst; }
    bool IsFree() const { return _isFree; }

private:
    CardConfig _cardCfg;
    bool _isFirst = false;
    bool _isFree = false;
};

void RegisterCardItem(Engine::ComponentRegistry& registry);
