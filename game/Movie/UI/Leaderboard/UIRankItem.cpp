/*
 * Fills one ranking row in two steps: texts, medal and background at once, the avatar when its
 * sprite arrives. InitAsync does the immediate part as a plain function and returns the LoadAvatar
 * coroutine for the rest; Init starts the same work and lets it run. A row can be filled
 * repeatedly, so each fill raises m_Fill, and LoadAvatar applies its sprite only while its number
 * is still the latest.
 */
#include "game/Movie/UI/Leaderboard/UIRankItem.hpp"

#include <string>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/UI/GameUIUtils.hpp"

namespace Movie::UI::Leaderboard {
namespace {

void SetActive(Engine::Component* part, bool active) {
    if (part != nullptr) {
        part->sceneObject()->SetActive(active);
    }
}

}  // namespace

void UIRankItem::Awake() {
    TakePlainBg();
}

// Called from Awake and again from each fill, so the order of the two does not matter. The flag
// lets only the first capture count, because after a fill the image may hold a medal background.
// While bgImg is unset the flag stays false and the next call tries again.
void UIRankItem::TakePlainBg() {
    if (m_PlainBgTaken) {
        return;
    }
    if (const Engine::Image* bg = bgImg.Get()) {
        m_PlainBg = bg->sprite();
        m_PlainBgTaken = true;
    }
}

void UIRankItem::Init(Server::RankInfo info, int32_t ranking, bool isMe) {
    InitAsync(std::move(info), ranking, isMe).Forget();
}

Engine::Task<> UIRankItem::InitAsync(Server::RankInfo info, int32_t ranking, bool isMe) {
    const uint64_t fill = ++m_Fill;
    TakePlainBg();
    std::shared_ptr<Engine::Sprite> medal;
    std::shared_ptr<Engine::Sprite> background = m_PlainBg;
    // Another player's place 2 gives top2Sprite and top2bgSprite. Place 0, places from 4 on and
    // the own row keep a null medal and the plain background, which also clears what an earlier
    // fill left.
    if (!isMe && ranking >= 1 && ranking <= 3) {
        medal = ranking == 1 ? top1Sprite : ranking == 2 ? top2Sprite : top3Sprite;
        background = ranking == 1 ? top1bgSprite : ranking == 2 ? top2bgSprite : top3bgSprite;
    }
    if (Engine::Image* bg = bgImg.Get()) {
        bg->SetSprite(background);
    }
    if (Engine::Image* medalImg = rankingImg.Get()) {
        medalImg->SetSprite(medal);
    }
    // The medal and the number exclude each other. The test is on the sprite, so a top-three row
    // whose medal sprite is unset shows its number instead.
    SetActive(rankingImg.Get(), medal != nullptr);
    SetActive(rankingText.Get(), medal == nullptr);

    if (Engine::Text* count = countText.Get()) {
        count->SetText(Engine::Format("{0}", info.continuous_right_count));
    }
    if (Engine::Text* reward = rewardText.Get()) {
        // The amount arrives in hundredths of the unit shown: 500 gives 5元.
        reward->SetText(Engine::Format("{0}元", info.reward_cash / 100));
    }
    if (Engine::Text* place = rankingText.Get()) {
        place->SetText(ranking == 0 ? std::string(kNotRanked) : Engine::Format("{0}", ranking));
    }
    if (Engine::Text* name = nameText.Get()) {
        name->SetText(info.nick_name);
    }
    // A row without a picture shows the default avatar, not the one a player before it had.
    return LoadAvatar(Engine::Ref<UIRankItem>(this), std::move(info.avatar), fill);
}

Engine::Task<> UIRankItem::LoadAvatar(Engine::Ref<UIRankItem> self, std::string url, uint64_t fill) {
    Engine::Task<std::shared_ptr<Engine::Sprite>> load = GameUIUtils::GetAvatarSprite(std::move(url));
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    UIRankItem* row = self.Get();
    // If the row was filled again while this picture loaded, say fill 1 returning when m_Fill is
    // 2, the sprite belongs to the previous player and is dropped.
    if (row == nullptr || row->m_Fill != fill || sprite == nullptr) {
        co_return;
    }
    if (Engine::Image* avatar = row->avatarImg.Get()) {
        avatar->SetSprite(std::move(sprite));
    }
}

void RegisterUIRankItem(Engine::ComponentRegistry& registry) {
    registry.Register<UIRankItem>("Movie.UI.Leaderboard.UIRankItem")
        .Field("bgImg", &UIRankItem::bgImg)
        .Field("rankingImg", &UIRankItem::rankingImg)
        .Field("avatarImg", &UIRankItem::avatarImg)
        .Field("rankingText", &UIRankItem::rankingText)
        .Field("nameText", &UIRankItem::nameText)
        .Field("countText", &UIRankItem::countText)
        .Field("rewardText", &UIRankItem::rewardText)
        .Field("top1Sprite", &UIRankItem::top1Sprite)
        .Field("top2Sprite", &UIRankItem::top2Sprite)
        .Field("top3Sprite", &UIRankItem::top3Sprite)
        .Field("top1bgSprite", &UIRankItem::top1bgSprite)
        .Field("top2bgSprite", &UIRankItem::top2bgSprite)
        .Field("top3bgSprite", &UIRankItem::top3bgSprite);
}

}  // namespace Movie::UI::Leaderboard
