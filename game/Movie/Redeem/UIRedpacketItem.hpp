#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventInterfaces.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

// The red-packet bubble ("Redeem/Prefab/qipao") that drifts over the quiz screen: it
// rises from below the canvas and bounces inside it, kept half its size from every edge,
// 1.5 units a frame on each axis. A touch opens a doubled cash reward (source 5,
// "ad_airdrop"); collected, the bubble goes; closed without it, the bubble stays.
class UIRedpacketItem final : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    static constexpr int cirlceWidth = 133;
    static constexpr int cirlceHeigh = 138;
    static constexpr float moveStep = 1.5f;
    static constexpr const char* kPlacement = "ad_airdrop";

    // Set by the creator: called when the bubble's reward was collected.
    std::function<void()> DestoryAction;
    // The cash (fen) drawn at the last touch.
    int32_t reward = 0;
    float lcScreenWidth = 0.0f;
    float lcScreenHeigh = 0.0f;
    float xx = 0.0f;
    float yy = 0.0f;
    bool runLeft = true;
    bool runUp = true;

    bool IsPlay() const { return m_IsPlay; }
    void SetIsPlay(bool play) { m_IsPlay = play; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // The reward popup's answer: true = collected.
    void OnReward(bool isReward);

protected:
    void Start() override;
    void Update() override;

private:
    bool m_IsPlay = false;
};

void RegisterUIRedpacketItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
