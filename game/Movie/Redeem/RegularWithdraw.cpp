/*
 * Fetches the withdraw amounts from the server, builds one row object for each under listContent
 * and hands the chosen amount on to the withdraw page. A rebuild drops the old rows, takes a new
 * number and starts a coroutine that holds the component through a Ref. After each wait the
 * coroutine checks that the component still exists and that its number is the latest, so
 * overlapping rebuilds cannot mix their rows. Each row gets a pointer back to this component,
 * whose submitWithdrawInfo stores a selection and forwards it.
 */
#include "game/Movie/Redeem/RegularWithdraw.hpp"

#include <exception>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/Movie/Redeem/UIWithDrawItem.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"

namespace Movie::Redeem {

void RegularWithdraw::refreshList() {
    RefreshListAsync().Forget();
}

// Not a coroutine itself: the rows are cleared, the ready flag dropped and the number raised
// before the caller gets the task. With two calls in a row the fetches carry 1 and 2; when fetch 1
// resumes it finds m_rebuild at 2 and ends without adding rows.
Engine::Task<> RegularWithdraw::RefreshListAsync() {
    ClearRows();
    m_ready = false;
    return FetchList(Engine::Ref<RegularWithdraw>(this), ++m_rebuild);
}

void RegularWithdraw::ClearRows() {
    for (const Engine::Ref<UIWithDrawItem>& row : uIWithDrawItems) {
        if (UIWithDrawItem* item = row.Get()) {
            // Out of the layout at once: the destroy itself waits for the end of the frame.
            item->sceneObject()->SetActive(false);
            Engine::Destroy(item->sceneObject());
        }
    }
    // Emptied here so that front() in FetchList is the first row of the new list and not one that
    // is being destroyed.
    uIWithDrawItems.clear();
}

// Static, with the component passed as a Ref, because the component may be destroyed while the
// coroutine is suspended; a plain this would then dangle.
Engine::Task<> RegularWithdraw::FetchList(Engine::Ref<RegularWithdraw> self, uint64_t rebuild) {
    std::optional<Server::WithdrawListResponse> list;
    std::exception_ptr failure;
    try {
        Engine::Task<std::optional<Server::WithdrawListResponse>> call =
            Server::ServerManager::GetWithdrawList();
        list = co_await call;
    } catch (const std::exception&) {
        // Kept for later, so that the check below comes first: an outdated fetch that fails shows
        // no toast and logs nothing.
        failure = std::current_exception();
    }
    RegularWithdraw* owner = self.Get();
    if (owner == nullptr || owner->m_rebuild != rebuild) {
        co_return;  // gone, or a later rebuild took over
    }
    if (list) {
        Engine::Transform* content = owner->listContent.Get();
        // A missing reference ends in an error line, but the flow still goes on to the layout step
        // and the list still counts as ready.
        if (owner->itemPrefab == nullptr || content == nullptr) {
            Engine::Log::Error(
                "RegularWithdraw: the template has no itemPrefab or listContent; no amounts shown");
        } else {
            for (const Server::WithDrawItemInfo& info : list->items) {
                Engine::SceneObject* object = owner->itemPrefab->Instantiate(content);
                object->SetActive(true);
                UIWithDrawItem* row = object->GetComponent<UIWithDrawItem>();
                if (row == nullptr) {
                    Engine::Log::Error("RegularWithdraw: the row template carries no UIWithDrawItem");
                    Engine::Destroy(object);
                    // The rows all come from the same template, so the remaining ones would lack
                    // the component too.
                    break;
                }
                if (Engine::Toggle* toggle = row->toggle()) {
                    // The rows of one list exclude each other.
                    toggle->SetGroup(content->sceneObject()->GetComponent<Engine::ToggleGroup>());
                }
                row->init(info.sku_id, info.type, info.price, info.price_text, info.describe);
                // Set before any row is switched on below, so that the row can already reach this
                // component when its toggle changes.
                row->regularWithdraw = owner;
                owner->uIWithDrawItems.emplace_back(row);
            }
            // The server may offer no amounts, and front() on an empty vector is undefined.
            if (!owner->uIWithDrawItems.empty()) {
                if (Engine::Toggle* first = owner->uIWithDrawItems.front()->toggle()) {
                    first->SetIsOn(true);
                }
            }
        }
    } else {
        // The player sees the same toast for an exception and for an empty answer; the log lines
        // tell the two apart.
        Server::ServerToast::Show(kFetchFailedToast);
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("RegularWithdraw: the amounts did not arrive: ") + e.what());
            }
        } else {
            Engine::Log::Error("RegularWithdraw: the server refused the amounts");
        }
    }

    // One frame lets the destroyed rows disappear before the layout is computed. A failed fetch
    // passes through here as well, so it also ends with the list ready.
    Engine::Task<> frame = Engine::DelayFrame(1);
    co_await frame;
    // The frame was another suspension, so the pointer from before it may be stale. A rebuild
    // started meanwhile must not be marked ready by this older one.
    owner = self.Get();
    if (owner == nullptr || owner->m_rebuild != rebuild) {
        co_return;
    }
    if (Engine::Transform* content = owner->listContent.Get()) {
        // The layout is rebuilt from the parent of the content, not from the content itself; a
        // parent that is no RectTransform is skipped.
        if (Engine::Transform* parent = content->parent()) {
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(parent)) {
                Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
                Engine::Log::Info("=======重绘！！！！！！");
            }
        }
    }
    owner->m_ready = true;
}

void RegularWithdraw::submitWithdrawInfo(int32_t sku_id, const std::string& describe, int32_t price) {
    _withdrawId = sku_id;
    _describe = describe;
    _price = price;
    Engine::Log::Info("RegularWithdraw: selected sku_id " + std::to_string(sku_id) + ", price " +
                      std::to_string(price) + ", describe " + describe);
    // The page above this component in the hierarchy is preferred, and a page found globally is
    // the fallback. With neither, the selection is still kept in the three fields.
    if (UIWithDrawPage* page = GetComponentInParent<UIWithDrawPage>(true)) {
        page->submitWithdrawInfo(sku_id, describe, price);
    } else if (UIWithDrawPage* open = UIWithDrawPage::Find()) {
        open->submitWithdrawInfo(sku_id, describe, price);
    }
}

void RegisterRegularWithdraw(Engine::ComponentRegistry& registry) {
    registry.Register<RegularWithdraw>("Movie.Redeem.RegularWithdraw")
        .Field("itemPrefab", &RegularWithdraw::itemPrefab)
        .Field("listContent", &RegularWithdraw::listContent);
}

}  // namespace Movie::Redeem
