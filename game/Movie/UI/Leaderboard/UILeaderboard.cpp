/*
 * Fetches today's ranking and spreads it over a fixed set of row components plus the player's own
 * row. Init and InitAsync both start the static Load coroutine, which hides the rows, shows the
 * loading art, awaits the server and then fills the rows through UIRankItem::Init. Each start
 * raises m_Load, and a reply whose number is no longer the current one is dropped, so overlapping
 * loads cannot mix their results.
 */
#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Leaderboard {
namespace {

void SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void UILeaderboard::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* back = backBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            back, [this] { OnBackBtnClicked(); }, this, 0.5f);
    }
}

void UILeaderboard::Init() {
    InitAsync().Forget();
}

Engine::Task<> UILeaderboard::InitAsync() {
    // The number is raised before it is passed on: with m_Load at 4 the new load carries 5, and
    // one still waiting with 4 fails the check after its await.
    return Load(Engine::Ref<UILeaderboard>(this), ++m_Load);
}

Engine::Task<> UILeaderboard::Load(Engine::Ref<UILeaderboard> self, uint64_t load) {
    for (const Engine::Ref<UIRankItem>& row : self->rankItems) {
        if (UIRankItem* item = row.Get()) {
            SetActive(item->sceneObject(), false);
        }
    }
    SetActive(self->loadingAnim.Get(), true);
    SetActive(self->emptyTip.Get(), false);
    std::optional<Server::RankTodayInfoResponse> reply;
    // A throw leaves reply empty, so it ends in the same branch as a call that returned nothing.
    try {
        Engine::Task<std::optional<Server::RankTodayInfoResponse>> call =
            Server::ServerManager::RankTodayInfo();
        reply = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("UILeaderboard: today's ranking did not load: ") + e.what());
    }
    // The board may be destroyed or started again during the await, so the Ref is resolved anew
    // here.
    UILeaderboard* board = self.Get();
    if (board == nullptr || board->m_Load != load) {
        co_return;
    }
    // Tested only after the number check, so an outdated failure cannot close a board that a newer
    // load is filling.
    if (!reply) {
        board->Close();
        Common::UIToastPopup::Show(kLoadFailedToast);
        co_return;
    }
    board->_data = *reply;
    SetActive(board->scrollArea.Get(), true);
    SetActive(board->loadingAnim.Get(), false);
    const std::vector<Server::RankInfo>& list = reply->rank_list;
    SetActive(board->emptyTip.Get(), list.empty());
    // Rows are bound by position: with 3 entries and 10 rows, rows 0 to 2 get places 1 to 3 and
    // the other 7 are hidden. Entries beyond the last row are not shown.
    for (size_t i = 0; i < board->rankItems.size(); ++i) {
        UIRankItem* row = board->rankItems[i].Get();
        if (row == nullptr) {
            continue;
        }
        if (i < list.size()) {
            SetActive(row->sceneObject(), true);
            row->Init(list[i], static_cast<int32_t>(i) + 1, false);
        } else {
            SetActive(row->sceneObject(), false);
        }
    }
    if (UIRankItem* me = board->myRankItem.Get()) {
        // The own row takes its place from the reply, not from a list position, and isMe = true
        // keeps it free of a medal.
        const Server::RankMeInfo& self_info = reply->self_info;
        me->Init(Server::RankInfo{self_info.nick_name, self_info.avatar, self_info.continuous_right_count,
                                  self_info.reward_cash},
                 self_info.ranking, true);
    }
}

void UILeaderboard::OnBackBtnClicked() {
    Close();
}

void UILeaderboard::Close() {
    SetActive(sceneObject(), false);
}

void RegisterUILeaderboard(Engine::ComponentRegistry& registry) {
    registry.Register<UILeaderboard>("Movie.UI.Leaderboard.UILeaderboard")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("backBtn", &UILeaderboard::backBtn)
        .Field("rankItems", &UILeaderboard::rankItems)
        .Field("myRankItem", &UILeaderboard::myRankItem)
        .Field("loadingAnim", &UILeaderboard::loadingAnim)
        .Field("scrollArea", &UILeaderboard::scrollArea)
        .Field("emptyTip", &UILeaderboard::emptyTip);
}

}  // namespace Movie::UI::Leaderboard
