/*
 * Implements an on/off control and the group that keeps its toggles exclusive. A click goes
 * through SetIsOn to Set, which checks the group's rule, stores the state, has the group turn the
 * others off, updates the graphic and then raises the event. Toggles join the group's list when
 * enabled and leave it when disabled, so the group acts on registered toggles, not on all that
 * refer to it.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) {
        g->RegisterToggle(this);
        m_registeredWith = g;
        // A toggle that is enabled while on wins over the others, and they go off without
        // callbacks. This comes before EnsureValidState, which may turn on the first registered
        // toggle if none is on.
        if (m_isOn) {
            g->NotifyToggleOn(this, false);
        }
        g->EnsureValidState();
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    // The raw pointer is used just while the group reference still yields the same object.
    if (m_registeredWith != nullptr && m_group.Get() == m_registeredWith) {
        m_registeredWith->UnregisterToggle(this);
    }
    m_registeredWith = nullptr;
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) {
        old->UnregisterToggle(this);
    }
    m_group = group;
    m_registeredWith = nullptr;
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        m_registeredWith = group;
        if (m_isOn) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) {
        return;
    }
    ToggleGroup* g = m_group.Get();
    if (!on && g != nullptr && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        // The last toggle on in a group without switch-off stays on.
        bool another = false;
        for (Toggle* t : g->ActiveToggles()) {
            another = another || t != this;
        }
        if (!another) {
            return;
        }
    }
    // The state is stored before the group and listeners are told, so a callback that reads isOn()
    // sees the new value. The others raise their "off" events before this toggle raises its "on".
    m_isOn = on;
    if (on && g != nullptr && g->isActiveAndEnabled()) {
        g->NotifyToggleOn(this, notify);
    }
    ShowGraphic();
    if (notify) {
        onValueChanged.Emit(m_isOn);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, 0, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == 0 && IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

ToggleGroup::ToggleGroup() {
    SetReceivesFrameCallbacks(false);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (auto& t : m_toggles) {
        if (t.Get() == toggle) {
            return;
        }
    }
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Dead references are swept out along with the given toggle.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy because a callback may register or unregister toggles, which would
    // invalidate iterators into m_toggles.
    for (auto& ref : std::vector<Ref<Toggle>>(m_toggles)) {
        Toggle* t = ref.Get();
        if (t == nullptr || t == toggle || !t->m_isOn) {
            continue;
        }
        // Written directly instead of through Set, whose rule about the last toggle on must not
        // apply during a switch-over.
        t->m_isOn = false;
        t->ShowGraphic();
        if (sendCallback) {
            t->onValueChanged.Emit(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : m_toggles) {
        if (Toggle* t = ref.Get(); t != nullptr && t->m_isOn) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (auto& ref : std::vector<Ref<Toggle>>(m_toggles)) {
        if (Toggle* t = ref.Get()) {
            t->Set(false, sendCallback);
        }
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) {
        return;
    }
    for (auto& ref : m_toggles) {
        if (Toggle* t = ref.Get()) {
            t->SetIsOn(true);
            // Returning at once also means the loop does not touch m_toggles again after callbacks
            // may have changed it.
            return;
        }
    }
}

void ToggleGroup::OnDestroy() {
    for (auto& ref : m_toggles) {
        if (Toggle* t = ref.Get()) {
            // Clears the toggles' raw back pointers so that none outlives the group.
            t->m_registeredWith = nullptr;
        }
    }
    m_toggles.clear();
}

}  // namespace Engine
