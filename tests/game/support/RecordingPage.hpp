#pragma once

#include <string>
#include <vector>

#include "engine/core/Args.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace GameTests {

// A page that writes down its life cycle, for the page templates under
// assets/Assets/AddressablesAssets/Tests/Pages (component type "Tests.RecordingPage").
class RecordingPage : public OrlinFramework::UI::UIBasePage {
public:
    int created = 0;
    int paused = 0;
    int resumed = 0;
    int closed = 0;
    // The text arguments of the last OnCreate ("<none>" for a non-text one).
    std::vector<std::string> lastArgs;
    bool throwOnCreate = false;

    void OnCreate(const Engine::Args& objects) override {
        UIBasePage::OnCreate(objects);
        ++created;
        lastArgs.clear();
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string* text = Engine::TryArgAt<std::string>(objects, i);
            lastArgs.push_back(text ? *text : "<none>");
        }
        if (throwOnCreate) {
            throw std::runtime_error("the page could not build its content");
        }
    }
    void OnPause() override { ++paused; }
    void OnResume() override {
        UIBasePage::OnResume();
        ++resumed;
    }
    void OnClose() override { ++closed; }
};

inline void RegisterRecordingPage() {
    Engine::ComponentRegistry::Instance()
        .Register<RecordingPage>("Tests.RecordingPage")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("throwOnCreate", &RecordingPage::throwOnCreate);
}

}  // namespace GameTests
