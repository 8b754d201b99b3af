/*
 * Keeps one input-blocking page open while blocking requests run. Request events lead to OpenBlock
 * and response events to CloseBlock, which raise and lower m_showCount on the page held in
 * s_instance. OnCreate publishes the page there and OnClose withdraws it.
 */
#include "game/Movie/UIBlock.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie {

void UIBlock::OnRequest(bool withBlock) {
    if (withBlock) {
        OpenBlock();
    }
}

void UIBlock::OnResponse(bool withBlock) {
    if (withBlock) {
        CloseBlock();
    }
}

void UIBlock::ConnectTo(Engine::Event<bool>& onRequest, Engine::Event<bool>& onResponse) {
    static Engine::ScopedConnection request;
    static Engine::ScopedConnection response;
    request = onRequest.Connect(&UIBlock::OnRequest);
    response = onResponse.Connect(&UIBlock::OnResponse);
}

void UIBlock::OpenBlock() {
    if (Instance() == nullptr) {
        if (auto* manager = OrlinFramework::UI::UIManager::Instance()) {
            manager->OpenResourcesUI(kTemplatePath, nullptr, {});
        }
    }
    // Looked up again because OnCreate sets s_instance during the open. It also zeroes the count,
    // so the request is counted only afterwards: the first one gives 1.
    if (UIBlock* block = Instance()) {
        ++block->m_showCount;
    } else {
        Engine::Log::Error("The blocking overlay could not be opened; the request runs without it");
    }
}

void UIBlock::CloseBlock() {
    if (UIBlock* block = Instance()) {
        // With two requests open, the first response takes the count from 2 to 1 and the page
        // stays; the second reaches 0 and closes it.
        if (--block->m_showCount <= 0) {
            block->Close();
        }
    }
}

void UIBlock::ForceClose() {
    if (UIBlock* block = Instance()) {
        block->Close();
    }
}

void UIBlock::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    m_showCount = 0;
    s_instance = this;
}

void UIBlock::OnClose() {
    UIBasePage::OnClose();
    // Only the registered page clears the reference, so another overlay closing late cannot
    // unregister the current one.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

void RegisterUIBlock(Engine::ComponentRegistry& registry) {
    registry.Register<UIBlock>("Movie.UIBlock").Base<OrlinFramework::UI::UIBasePage>();
}

}  // namespace Movie
