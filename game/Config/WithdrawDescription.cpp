/*
 * Writes the given text into the withdraw page's description label and registers the component;
 * without a label the update is dropped.
 */
#include "game/Config/WithdrawDescription.hpp"

#include "engine/scene/ComponentRegistry.hpp"

void WithdrawDescription::updateDescribe(const std::string& updateText) {
    if (Engine::Text* text = describe.Get()) {
        text->SetText(updateText);
    }
}

void RegisterWithdrawDescription(Engine::ComponentRegistry& registry) {
    registry.Register<WithdrawDescription>("WithdrawDescription")
        .Field("describe", &WithdrawDescription::describe);
}
