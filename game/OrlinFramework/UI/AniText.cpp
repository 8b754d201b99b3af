/*
 * Steps through a list of strings on a timer and writes the current one into the text component
 * found at start-up. Update adds up scaled frame time and hands the next index to Show, the one
 * place that writes the text.
 */
#include "game/OrlinFramework/UI/AniText.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Text.hpp"

namespace OrlinFramework::UI {

void AniText::Awake() {
    m_Text = GetComponent<Engine::Text>();
    if (!m_Text) {
        Engine::Log::Error("AniText on " + name() + " has no text to show its descriptions in");
        return;
    }
    if (!descriptions.empty()) {
        Show(0);
    }
}

void AniText::Update() {
    if (descriptions.empty()) {
        return;
    }
    m_TimePast += Engine::Time::deltaTime();
    if (m_TimePast > interval) {
        // Wraps after the last entry: three descriptions give 0, 1, 2, 0.
        nowIndex = nowIndex + 1 < static_cast<int>(descriptions.size()) ? nowIndex + 1 : 0;
        Show(nowIndex);
        m_TimePast = 0;
    }
}

// The index must be within the list; it is not checked here.
void AniText::Show(int index) {
    nowIndex = index;
    if (Engine::Text* t = m_Text.Get()) {
        t->SetText(descriptions[static_cast<size_t>(index)]);
    }
}

}  // namespace OrlinFramework::UI
