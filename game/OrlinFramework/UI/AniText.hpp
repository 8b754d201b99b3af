#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace Engine {
class ComponentRegistry;
class Text;
}  // namespace Engine

namespace OrlinFramework::UI {

// A text that cycles through its descriptions, one every `interval` seconds of game
// time ("加载中." "加载中.." "加载中...").
class AniText : public Engine::Behaviour {
public:
    std::vector<std::string> descriptions;
    float interval = 0.5f;
    // The description on show.
    int nowIndex = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    friend void RegisterWidgetComponents(Engine::ComponentRegistry& registry);
    void Show(int index);

    float m_TimePast = 0;
    // The rich text on the same object.
    Engine::Ref<Engine::Text> m_Text;
};

}  // namespace OrlinFramework::UI
