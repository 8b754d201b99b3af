#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

class UIWithDrawItem;

// The amounts of the withdraw page: one toggle row per amount the server offers, the first
// selected, rebuilt on every show of the page and after every withdrawal.
class RegularWithdraw final : public Engine::Behaviour {
public:
    static constexpr const char* kFetchFailedToast = "连接服务器失败，请检查网络后再试";

    std::vector<Engine::Ref<UIWithDrawItem>> uIWithDrawItems;
    std::shared_ptr<Engine::Template> itemPrefab;
    Engine::Ref<Engine::Transform> listContent;
    int32_t _withdrawId = 0;
    std::string _describe;
    int32_t _price = 0;

    // Started and not awaited; RefreshListAsync is the same flow as a task.
    void refreshList();
    Engine::Task<> RefreshListAsync();
    void submitWithdrawInfo(int32_t sku_id, const std::string& describe, int32_t price);

    // Whether the fetch of the latest rebuild is done and the layout rebuilt.
    bool IsListReady() const { return m_ready; }

private:
    static Engine::Task<> FetchList(Engine::Ref<RegularWithdraw> self, uint64_t rebuild);
    void ClearRows();

    uint64_t m_rebuild = 0;  // numbers the rebuilds: an older fetch that ends late adds nothing
    bool m_ready = false;
};

void RegisterRegularWithdraw(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
