#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

class ToggleGroup;

// An on/off control. Clicking flips it; its graphic (the check mark) shows while on.
// In a group, turning one on turns the others off, and unless the group allows
// switching off, the last one on stays on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return m_isOn; }
    // Changes the state and raises onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    Event<bool> onValueChanged;
    void OnPointerClick(PointerEventData& eventData) override;

    bool m_isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> m_group;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    ToggleGroup* m_registeredWith = nullptr;
};

class ToggleGroup final : public Behaviour {
public:
    ToggleGroup();

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, one toggle must be on: the first registered is turned on
    // when none is.
    void EnsureValidState();

protected:
    void OnEnable() override { EnsureValidState(); }
    void OnDestroy() override;

private:
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace Engine
