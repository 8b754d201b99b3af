/*
 * Opens the reward popups and creates the red-packet bubble. The public popup calls start a
 * coroutine and return at once; they all go through OpenAndWaitClose, which reports whether a page
 * opened and, if so, finishes after it has closed. The ordinary reward popup adds two things to
 * that: its callback is still called when nothing opens, and some sources send an analytics event
 * after the close. The bubble is loaded separately, and its parent is checked again after the
 * load.
 */
#include "game/Movie/Redeem/RedeemController.hpp"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Args.hpp"
#include "engine/core/Log.hpp"
#include "game/Movie/Redeem/CanvasSize.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::Redeem {
namespace {

using OrlinFramework::UI::UIManager;
using Util::EventAnalysisUtil;
using Util::EventKeys;

// The bubble starts this far below the canvas's lower edge.
constexpr float kBelowScreen = 75.0f;

// The event a reward popup of this source sends when it is done; none for the others.
const char* PopupEventFor(int source) {
    switch (source) {
        case RewardSource::ScratchCard:
            return EventKeys::CUS_AD_RV_DOUBLECARDREWARD_SHOW;
        case RewardSource::LevelPass:
            return EventKeys::CUS_AD_RV_DOUBLEHONGBAO_SHOW;
        default:
            return nullptr;
    }
}

}  // namespace

void RedeemController::OpenUIRewardPopup(RewardType type, int rewardNum, std::function<void(bool)> PopupClose,
                                         int source, std::string adPlacement, DoubleType doubleType) {
    // These arguments take copies of the callback and the placement, so the moves in the next
    // statement do not empty them. The coroutine needs its own callback for the case where no
    // popup opens to call it.
    Engine::Args args{type, rewardNum, PopupClose, source, adPlacement, doubleType};
    OpenRewardPopup(std::move(args), std::move(PopupClose), source, std::move(adPlacement)).Forget();
}

void RedeemController::OpenUILotteryRewardPopup(int spinCount, RewardType type, int rewardNum, int source,
                                                std::string adPlacement) {
    OpenAndWaitClose<UILotteryRewardPopup>(kLotteryRewardPopupPath,
                                           {spinCount, type, rewardNum, source, std::move(adPlacement)})
        .Forget();
}

void RedeemController::OpenUIRewardFreePopup(int rewardNum) {
    // The result is dropped: this popup has no callback to fall back on, so a failed opening just
    // leaves its error line.
    OpenAndWaitClose<UIRewardFreePopup>(kRewardFreePopupPath, {rewardNum}).Forget();
}

Engine::Task<> RedeemController::OpenRewardPopup(Engine::Args args, std::function<void(bool)> PopupClose,
                                                 int source, std::string adPlacement) {
    Engine::Task<bool> open = OpenAndWaitClose<UIRewardPopup>(kRewardPopupPath, std::move(args));
    if (!co_await open) {
        // Nothing was collected: the caller goes on as after a close without the video (a
        // finished scratch card still pays its prize), instead of waiting for a popup
        // that will never close.
        if (PopupClose) {
            PopupClose(false);
        }
        co_return;
    }
    // Reached after the popup has closed, so a popup that never opened sends no event. Other
    // sources get a null name and are skipped.
    if (const char* event = PopupEventFor(source)) {
        EventAnalysisUtil::TraceVEvent(event, Util::CommonAdArgs(adPlacement),
                                       SDKBridge::Event::EventPlatform::All);
    }
}

// A page that cannot open is an error line naming it.
template <class Page>
Engine::Task<bool> RedeemController::OpenAndWaitClose(std::string path, Engine::Args args) {
    UIManager* manager = UIManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Error("RedeemController: no page manager to open " + path);
        co_return false;
    }
    // Declared outside the try block so that the wait for the close stays out of it: an exception
    // from that wait reaches the caller instead of being logged as a failed opening.
    Engine::Ref<Page> page;
    try {
        Engine::Task<Engine::Ref<Page>> open = manager->OpenUIAsync<Page>(path, nullptr, std::move(args));
        page = co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Error("RedeemController: the page " + path + " did not open: " + e.what());
        co_return false;
    }
    if (!page) {
        Engine::Log::Error("RedeemController: the template " + path + " carries no page");
        co_return false;
    }
    Engine::Task<> closed = page->WaitForClose();
    co_await closed;
    co_return true;
}

Engine::Task<Engine::Ref<Engine::SceneObject>> RedeemController::CreateRedPocketItem(
    Engine::Transform* parent) {
    // A Ref notices when the parent is destroyed during the load, where the raw pointer would
    // dangle.
    Engine::Ref<Engine::Transform> parentRef(parent);
    Engine::Task<std::shared_ptr<Engine::Template>> load =
        OrlinFramework::Res::AddressResTools::LoadPrefab(kRedPocketPath);
    std::shared_ptr<Engine::Template> prefab = co_await load;
    if (!prefab) {
        throw std::runtime_error(std::string("The red packet template '") + kRedPocketPath +
                                 "' could not be loaded");
    }
    // A vanished parent gives an empty Ref, while a template that fails to load throws; callers
    // have to handle both.
    if (!parentRef || parentRef->sceneObject()->IsBeingDestroyed()) {
        Engine::Log::Warning("RedeemController: the red packet's parent went away while its template loaded");
        co_return Engine::Ref<Engine::SceneObject>();
    }
    Engine::SceneObject* bubble = prefab->Instantiate(parentRef.Get(), false);
    const float height = MainCanvasSize(parentRef.Get()).y;
    Engine::Transform* transform = bubble->transform();
    transform->SetAsLastSibling();
    // For a canvas 1920 high, y is -960 - 75 = -1035. When no canvas is found the height is zero
    // and the bubble starts at -75.
    transform->SetLocalPosition({0.0f, -height / 2.0f - kBelowScreen, 0.0f});
    transform->SetLocalScale(Engine::Vector3::One());
    co_return Engine::Ref<Engine::SceneObject>(bubble);
}

}  // namespace Movie::Redeem
