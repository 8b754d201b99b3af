#pragma once

#include "engine/core/Args.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// The input-blocking overlay shown while server calls that ask for it run. It counts
// the outstanding blocking requests: the first opens the overlay (synchronously, from
// the built-in template "Common/UIBlock"), the last response closes it.
class UIBlock final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kTemplatePath = "Common/UIBlock";

    // The open overlay, or nullptr.
    static UIBlock* Instance() { return s_instance.Get(); }
    static bool IsShowing() { return Instance() != nullptr; }

    // The transport's request and response events (the argument: whether the call
    // wants the overlay).
    static void OnRequest(bool withBlock);
    static void OnResponse(bool withBlock);
    // Connects OnRequest/OnResponse to a transport's events, replacing the connection
    // made by an earlier call, so that reloading the start scene never doubles them.
    static void ConnectTo(Engine::Event<bool>& onRequest, Engine::Event<bool>& onResponse);

    // Opens the overlay if none is open and counts one more blocking request. When the
    // template cannot be opened the fault is logged and nothing is counted.
    static void OpenBlock();
    // Counts one request less and closes the overlay at zero; without an overlay, nothing.
    static void CloseBlock();
    // Closes the overlay whatever the count.
    static void ForceClose();

    int showCount() const { return m_showCount; }

    void OnCreate(const Engine::Args& objects) override;
    void OnClose() override;

private:
    static inline Engine::Ref<UIBlock> s_instance;
    int m_showCount = 0;
};

void RegisterUIBlock(Engine::ComponentRegistry& registry);

}  // namespace Movie
