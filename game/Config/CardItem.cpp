/*
 * Fills one scratch card's view from its table row and leads its button to the scratch page. Init
 * stores the row and both flags, sets the button's ad rule and reward handler, and then dresses
 * the texts, labels and picture. When the button reports its reward, OnAdReward looks up the
 * enclosing draw view and hands it the stored row, so Init has to run before the button is used.
 */
#include "game/Config/CardItem.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/UIView/DrawView.hpp"

namespace {

// Switches the whole scene object of the part, and skips a part that is not set.
void SetShown(Engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->sceneObject()->SetActive(shown);
    }
}

}  // namespace

void CardItem::Init(const CardConfig& cardCfg, std::shared_ptr<Engine::Sprite> ImgSprite, bool isFirst,
                    bool isFreeRv) {
    _cardCfg = cardCfg;
    _isFirst = isFirst;
    _isFree = isFreeRv;
    if (Movie::SDK::Ads::AdsButton* button = adsButton.Get()) {
        button->ShouldShowAd = [isFreeRv] { return !isFreeRv; };
        // The handler outlives this call, so it holds a Ref and checks it on each run instead of
        // keeping a bare pointer to the card.
        Engine::Ref<CardItem> self(this);
        button->OnAdRewarded = [self] {
            if (CardItem* item = self.Get()) {
                item->OnAdReward();
            }
        };
    }
    // A Rewardtype other than 1 or 2 hides both prize texts and leaves the label's sprite alone.
    const bool coins = cardCfg.Rewardtype == 1;
    const bool cash = cardCfg.Rewardtype == 2;
    SetShown(coinText.Get(), coins);
    SetShown(cashText.Get(), cash);
    if (coins) {
        if (Engine::Text* text = coinText.Get()) {
            text->SetText(Engine::Format("x{0}", cardCfg.RewardNum));
        }
        if (Engine::Image* image = label.Get()) {
            image->SetSprite(coinlabel);
        }
    } else if (cash) {
        if (Engine::Text* text = cashText.Get()) {
            // RewardNum is already whole yuan here, so 5 shows as "¥5" with no conversion from
            // fen.
            text->SetText(Engine::Format("¥{0}", cardCfg.RewardNum));
        }
        if (Engine::Image* icon = coinIcon.Get()) {
            icon->SetSprite(cashlconSprite);
        }
        if (Engine::Image* image = label.Get()) {
            image->SetSprite(cashlabel);
        }
    }
    SetShown(playIcon.Get(), !isFreeRv);
    if (Engine::Image* image = cardImg.Get()) {
        image->SetSprite(std::move(ImgSprite));
        // Has to follow SetSprite, since the native size is that of the sprite just set.
        image->SetNativeSize();
    }
}

void CardItem::OnAdReward() {
    auto* view = GetComponentInParent<Movie::UIView::DrawView>(true);
    if (view == nullptr) {
        Engine::Log::Error("CardItem: the card " + std::to_string(_cardCfg.NO) + " is not in a draw view");
        return;
    }
    view->OpenScratchPage(_cardCfg, _isFirst);
}

void RegisterCardItem(Engine::ComponentRegistry& registry) {
    // The row and the two flags are not registered; they come from Init alone.
    registry.Register<CardItem>("CardItem")
        .Field("cashText", &CardItem::cashText)
        .Field("coinText", &CardItem::coinText)
        .Field("coinIcon", &CardItem::coinIcon)
        .Field("playIcon", &CardItem::playIcon)
        .Field("cardImg", &CardItem::cardImg)
        .Field("label", &CardItem::label)
        .Field("adsButton", &CardItem::adsButton)
        .Field("coinlabel", &CardItem::coinlabel)
        .Field("cashlabel", &CardItem::cashlabel)
        .Field("cashlconSprite", &CardItem::cashlconSprite);
}
