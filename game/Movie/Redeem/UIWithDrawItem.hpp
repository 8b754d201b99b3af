#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Redeem {

class RegularWithdraw;

// One amount of the withdraw list: a toggle row with the amount in yuan and the tags of
// its kind (new-user amount with a pointing finger, clock-in amount).
class UIWithDrawItem final : public Engine::Behaviour {
public:
    Engine::Ref<RegularWithdraw> regularWithdraw;
    Engine::Ref<Engine::Text> cashNumber;
    Engine::Ref<Engine::SceneObject> newUserTag;
    Engine::Ref<Engine::SceneObject> clockInTag;
    Engine::Ref<Engine::SceneObject> fingerImage;
    int32_t _sku_id = 0;
    int32_t _type = 0;
    int32_t _price = 0;
    std::string _price_text;
    std::string _describe;

    void init(int32_t sku_id, int32_t type, int32_t price, const std::string& price_text,
              const std::string& describe);
    // The row's toggle (on the same object).
    Engine::Toggle* toggle() const;

    // Every letter "n" of the server's description becomes a line break.
    static std::string DescribeLines(const std::string& describe);

protected:
    void Awake() override;

private:
    void OnToggleChanged(bool isOn);

    Engine::ScopedConnection m_toggleChanged;
};

void RegisterUIWithDrawItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
