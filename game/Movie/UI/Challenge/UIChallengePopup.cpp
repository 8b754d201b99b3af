/*
 * Shows the answer challenge and keeps its milestone rows in step with the server's list. OnCreate
 * finds the progress widgets and starts a refresh with no list, which asks the server; a claimed
 * row calls InitUI with the list from its reply instead. Both ways run through Refresh, which
 * updates the progress, stores the list in itemsList and lets ApplyStatuses copy the statuses to
 * the rows. If there is no list to show, the popup closes itself.
 */
#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"

#include <string>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Movie/Game/Guide/GuideTweens.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Challenge/ChallengeProgress.hpp"
#include "game/Movie/UI/Challenge/UIChallengeItem.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI {

namespace {
constexpr float kClickSkip = 0.5f;
constexpr float kGrowSeconds = 0.25f;

// A missing root, a missing child and a child without the component all end in one logged error
// and an empty Ref, so callers test the Ref before use.
template <class T>
Engine::Ref<T> FindUnder(const Engine::Ref<Engine::Transform>& root, const char* path) {
    Engine::Transform* parent = root.Get();
    Engine::Transform* found = parent != nullptr ? parent->Find(path) : nullptr;
    T* component = found != nullptr ? found->sceneObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Engine::Log::Error(std::string("UIChallengePopup: the progress frame has no ") + path);
    }
    return Engine::Ref<T>(component);
}
}  // namespace

void UIChallengePopup::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* close = CloseBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            close, [this] { Close(); }, this, kClickSkip);
    } else {
        Engine::Log::Error("UIChallengePopup: the template has no CloseBtn");
    }
}

void UIChallengePopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // Both widgets have to be found before InitUI, since the refresh begins by writing the
    // progress into them.
    lvInfo = FindUnder<Engine::Text>(ProgressFrame, "lvinfo");
    progressBar = FindUnder<Engine::Image>(ProgressFrame, "bar");
    InitUI(std::nullopt);
    if (Engine::Transform* content = Content.Get()) {
        // The content stays at scale zero until a server reply lets Refresh grow it to full size.
        content->SetLocalScale({0, 0, 0});
    }
}

void UIChallengePopup::InitUI(std::optional<std::vector<Server::ChallengeItemInfo>> list) {
    Refresh(Engine::Ref<UIChallengePopup>(this), std::move(list)).Forget();
}

Engine::Task<> UIChallengePopup::InitUIAsync(std::optional<std::vector<Server::ChallengeItemInfo>> list) {
    return Refresh(Engine::Ref<UIChallengePopup>(this), std::move(list));
}

// Static with a Ref for the same reason as the row's claim: the popup may be gone when the reply
// arrives. It has to be alive at the start, where it is used unchecked.
Engine::Task<> UIChallengePopup::Refresh(Engine::Ref<UIChallengePopup> self,
                                         std::optional<std::vector<Server::ChallengeItemInfo>> list) {
    self->InitProgress();
    // A list passed in replaces the stored one directly, without a request, and leaves the loading
    // object and the content's scale alone.
    if (list) {
        self->itemsList = std::move(list);
    } else {
        Engine::Task<std::optional<Server::ChallengeListResponce>> call =
            Server::ServerManager::ChallengeListInfo();
        const std::optional<Server::ChallengeListResponce> response = co_await call;
        UIChallengePopup* page = self.Get();
        // The object can still exist after the page was closed, so both cases are tested before
        // the page is touched.
        if (page == nullptr || page->IsClosed()) {
            co_return;
        }
        // An empty response leaves itemsList as it was. Rows from an earlier list are then applied
        // again, and only a popup that never had a list closes below.
        if (response) {
            page->itemsList = response->items;
            if (Engine::SceneObject* loading = page->laodingAnim.Get()) {
                loading->SetActive(false);
            }
            if (Engine::Transform* content = page->Content.Get()) {
                Movie::Game::Guide::TweenScale(content, {1, 1, 1}, kGrowSeconds)
                    .SetEase(Engine::Ease::Linear);
            }
        }
    }
    UIChallengePopup* page = self.Get();
    if (page == nullptr) {
        co_return;
    }
    if (!page->itemsList) {
        Engine::Log::Warning("UIChallengePopup: no challenge list; the popup closes");
        page->Close();
        co_return;
    }
    page->ApplyStatuses();
}

// Needs itemsList to be set, which Refresh checks just before the call.
void UIChallengePopup::ApplyStatuses() {
    const std::vector<Server::ChallengeItemInfo>& items = *itemsList;
    if (items.size() > challengeItems.size()) {
        Engine::Log::Warning("UIChallengePopup: the server lists " + std::to_string(items.size()) +
                             " milestones, the popup has rows for " + std::to_string(challengeItems.size()));
    }
    // Rows and items are paired by position, not by Id, so challengeItems must keep the server's
    // order. With 6 items and 5 rows the first 5 are applied and the sixth is dropped after the
    // warning; with fewer items the remaining rows keep their state.
    for (size_t i = 0; i < items.size() && i < challengeItems.size(); ++i) {
        if (UIChallengeItem* row = challengeItems[i].Get()) {
            row->Status = items[i].status;
            row->UpdateStatus();
        }
    }
}

void UIChallengePopup::InitProgress() {
    const int32_t correct = LocalStorage::ScbCorrectNum().Value();
    if (Engine::Text* text = lvInfo.Get()) {
        text->SetText(Engine::Format(kProgressText, correct));
    }
    if (Engine::Image* bar = progressBar.Get()) {
        // The present fill is passed in so that a count above 200 leaves the bar where it is.
        bar->SetFillAmount(ChallengeBarFill(correct, bar->fillAmount()));
    }
}

void UIChallengePopup::Close() {
    // A repeated call stops here, so the flag is written and the base close run only for a page
    // still open.
    if (IsClosed()) {
        return;
    }
    LocalStorage::UserGuideWithDraw.Set(true);
    UIBasePage::Close();
}

void RegisterUIChallengePopup(Engine::ComponentRegistry& registry) {
    // Only the fields set on the template are registered. lvInfo and progressBar are found in
    // OnCreate, and itemsList is filled by Refresh.
    registry.Register<UIChallengePopup>("Movie.UI.UIChallengePopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("Content", &UIChallengePopup::Content)
        .Field("ProgressFrame", &UIChallengePopup::ProgressFrame)
        .Field("ItemList", &UIChallengePopup::ItemList)
        .Field("CloseBtn", &UIChallengePopup::CloseBtn)
        .Field("laodingAnim", &UIChallengePopup::laodingAnim)
        .Field("challengeItems", &UIChallengePopup::challengeItems);
}

}  // namespace Movie::UI
