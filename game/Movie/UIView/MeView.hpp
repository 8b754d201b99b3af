#pragma once

#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"

namespace Engine {
class ComponentRegistry;
}
namespace Movie::Redeem {
class UIWithDrawPage;
}

namespace Movie::UIView {

// The "me" tab: the withdraw page lives in its content for the whole run and is
// refreshed each time the tab is shown.
class MeView final : public UIBaseView {
public:
    Engine::Ref<Redeem::UIWithDrawPage> page;

    void InitUI() override;
    // Base show, then the page's OnPageShow (once it has loaded, if the tab is still shown).
    void Show() override;
    // Whether the page template is still loading.
    bool IsLoading() const { return m_loading; }

private:
    static Engine::Task<> LoadPage(Engine::Ref<MeView> self);

    bool m_loading = false;
};

void RegisterMeView(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
