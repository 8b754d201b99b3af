#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Server/RankRecords.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Leaderboard {

// One row of today's ranking. The first three places of other players show a medal and
// their own row background; every other row, and the player's own row always, shows
// its place as a number ("未上榜" when off the board).
class UIRankItem final : public Engine::Behaviour {
public:
    static constexpr const char* kNotRanked = "未上榜";

    Engine::Ref<Engine::Image> bgImg;
    Engine::Ref<Engine::Image> rankingImg;
    Engine::Ref<Engine::Image> avatarImg;
    Engine::Ref<Engine::Text> rankingText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::Text> rewardText;
    std::shared_ptr<Engine::Sprite> top1Sprite;
    std::shared_ptr<Engine::Sprite> top2Sprite;
    std::shared_ptr<Engine::Sprite> top3Sprite;
    std::shared_ptr<Engine::Sprite> top1bgSprite;
    std::shared_ptr<Engine::Sprite> top2bgSprite;
    std::shared_ptr<Engine::Sprite> top3bgSprite;

    // Fills the row (started, not awaited).
    void Init(Server::RankInfo info, int32_t ranking, bool isMe);
    // The same as a task that ends once the avatar is in place; it never fails.
    Engine::Task<> InitAsync(Server::RankInfo info, int32_t ranking, bool isMe);

protected:
    void Awake() override;

private:
    // The template's own row background, for the rows without a medal.
    void TakePlainBg();
    static Engine::Task<> LoadAvatar(Engine::Ref<UIRankItem> self, std::string url, uint64_t fill);

    std::shared_ptr<Engine::Sprite> m_PlainBg;
    bool m_PlainBgTaken = false;
    uint64_t m_Fill = 0;  // the latest Init: an older avatar that arrives late is dropped
};

void RegisterUIRankItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Leaderboard
