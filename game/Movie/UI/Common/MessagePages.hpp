#pragma once

#include <string>
#include <utility>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Engine {
class Text;
}

namespace Movie::UI::Common {

// What the message pages (reminder, binding notice) share: they open with [message]
// and show their first argument as the message.

// Opens the page at `path` with [message], without a parent.
template <class Page>
Engine::Task<Engine::Ref<Page>> OpenMessagePage(const char* path, std::string message) {
    Engine::Args args;
    args.emplace_back(std::move(message));
    return OrlinFramework::UI::RequireUIManager().OpenUIAsync<Page>(path, nullptr, std::move(args));
}

// Shows the first argument in `label` when it is text, else an empty message. Without
// a label the page says so in the log.
void ShowMessageArgument(Engine::Text* label, const Engine::Args& objects, const char* page);

}  // namespace Movie::UI::Common
