/*
 * Turns opening a page through the page manager into a task whose failures end as a logged warning
 * and an empty Ref, so callers may forget it or await it and test only the result.
 */
#include "game/Movie/UIView/MovieViewPages.hpp"

#include <exception>
#include <utility>

#include "engine/core/Log.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UIView {

Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> OpenQuizPage(std::string path, Engine::Args args) {
    OrlinFramework::UI::UIManager* manager = OrlinFramework::UI::UIManager::Instance();
    if (manager == nullptr) {
        Engine::Log::Warning("MovieView: no page manager to open " + path);
        co_return Engine::Ref<OrlinFramework::UI::UIBasePage>();
    }
    try {
        Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> open =
            manager->OpenUIAsync<OrlinFramework::UI::UIBasePage>(path, nullptr, std::move(args));
        // Awaited inside the try so that a failed creation reaches the catch, which still needs
        // path for its warning.
        co_return co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Warning("MovieView: the page " + path + " did not open: " + e.what());
    }
    co_return Engine::Ref<OrlinFramework::UI::UIBasePage>();
}

}  // namespace Movie::UIView
