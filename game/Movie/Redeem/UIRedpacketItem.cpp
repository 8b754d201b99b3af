/*
 * Moves a reward bubble around its canvas and turns a touch into an offer of cash. Start measures
 * the canvas and arms the motion; Update then shifts the local position by moveStep on both axes
 * and flips runLeft and runUp at the edges. A touch draws an amount from the config and opens the
 * reward popup through RedeemController. The popup's answer comes back to OnReward, which destroys
 * the bubble only if the reward was collected.
 */
#include "game/Movie/Redeem/UIRedpacketItem.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/CanvasSize.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"

namespace Movie::Redeem {
namespace {

// Half the bubble's size, in whole units, as far as it keeps from each edge.
constexpr float kHalfWidth = static_cast<float>(UIRedpacketItem::cirlceWidth / 2);
// The division is done on ints before the cast: 138 / 2 gives 69, while the width's 133 / 2 drops
// the half and gives 66.
constexpr float kHalfHeight = static_cast<float>(UIRedpacketItem::cirlceHeigh / 2);

}  // namespace

void UIRedpacketItem::Start() {
    // Measured once, so the edges used by Update do not follow a later change of the canvas size.
    const Engine::Vector2 size = MainCanvasSize(transform());
    lcScreenWidth = size.x;
    lcScreenHeigh = size.y;
    m_IsPlay = true;
}

void UIRedpacketItem::Update() {
    if (!m_IsPlay) {
        return;
    }
    const Engine::Vector3 p = transform()->localPosition();
    xx = p.x;
    yy = p.y;
    const float halfW = lcScreenWidth / 2.0f;
    const float halfH = lcScreenHeigh / 2.0f;
    // With a canvas 1080 wide the left limit is -540 + 66 = -474. At x = -473 the next step would
    // reach -474.5, so runLeft turns false and the same frame already steps right to -471.5. If
    // neither side has room, x stays and the direction returns to left.
    if (runLeft && p.x - moveStep > -halfW + kHalfWidth) {
        xx = p.x - moveStep;
    } else {
        runLeft = false;
        if (p.x + moveStep < halfW - kHalfWidth) {
            xx = p.x + moveStep;
        } else {
            runLeft = true;
        }
    }
    // Only the edge ahead is tested, so a bubble placed below the canvas can rise into it instead
    // of being stopped at the bottom limit.
    if (runUp && p.y + moveStep < halfH - kHalfHeight) {
        yy = p.y + moveStep;
    } else {
        runUp = false;
        if (p.y - moveStep > -halfH + kHalfHeight) {
            yy = p.y - moveStep;
        } else {
            runUp = true;
        }
    }
    transform()->SetLocalPosition({xx, yy, 0.0f});
    const Engine::Vector3 now = transform()->localPosition();
    xx = now.x;
    yy = now.y;
}

void UIRedpacketItem::OnPointerDown(Engine::PointerEventData&) {
    RedeemController* redeem = RedeemController::Instance();
    if (redeem == nullptr) {
        return;
    }
    try {
        reward = ConfigManager::Instance().GetLevelPassReward();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UIRedpacketItem: no reward to offer: ") + e.what());
        return;
    }
    // The popup can outlive the bubble, so the callback holds a Ref and tests it instead of
    // keeping a raw this.
    Engine::Ref<UIRedpacketItem> self(this);
    redeem->OpenUIRewardPopup(
        RewardType::Cash, reward,
        [self](bool isReward) {
            if (self) {
                self->OnReward(isReward);
            }
        },
        RewardSource::RedPacket, kPlacement, DoubleType::Double);
    Data::PlayerData& player = Data::PlayerData::Instance();
    Util::EventAnalysisUtil::TraceVEvent(
        Util::EventKeys::CUS_HONGBAODROP_BUTTON_CLICK,
        Util::Uid_Cash_LevelArgs(player.Name().Value(), player.Cash().Value(),
                                 LocalStorage::ScbQuestionId().Value()),
        SDKBridge::Event::EventPlatform::All);
}

void UIRedpacketItem::OnReward(bool isReward) {
    if (!isReward) {
        return;  // closed without collecting: the bubble stays and keeps moving
    }
    // The creator is told first, while the bubble still exists; the callback is optional.
    if (DestoryAction) {
        DestoryAction();
    }
    Engine::Destroy(sceneObject());
}

void RegisterUIRedpacketItem(Engine::ComponentRegistry& registry) {
    registry.Register<UIRedpacketItem>("Movie.Redeem.UIRedpacketItem");
}

}  // namespace Movie::Redeem
