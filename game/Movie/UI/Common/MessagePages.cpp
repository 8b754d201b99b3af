/*
 * Puts a message page's first argument into its label; if the template has no label, the page
 * stays without a message and a warning names it.
 */
#include "game/Movie/UI/Common/MessagePages.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"

namespace Movie::UI::Common {

void ShowMessageArgument(Engine::Text* label, const Engine::Args& objects, const char* page) {
    if (label == nullptr) {
        Engine::Log::Warning(std::string(page) +
                             ": the template has no MessageLbl; the message is not shown");
        return;
    }
    label->SetText(Engine::ArgAt<std::string>(objects, 0));
}

}  // namespace Movie::UI::Common
