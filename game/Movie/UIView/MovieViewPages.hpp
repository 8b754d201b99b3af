#pragma once

#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Movie::UIView {

// Opens a page the quiz screen shows by its address and gives it once created; an
// empty Ref, with a warning naming the page and the reason, when it did not open (no
// page manager, a template that is not there, a creation that failed). Never fails.
Engine::Task<Engine::Ref<OrlinFramework::UI::UIBasePage>> OpenQuizPage(std::string path, Engine::Args args);

}  // namespace Movie::UIView
