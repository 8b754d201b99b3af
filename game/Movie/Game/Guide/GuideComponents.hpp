#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Game::Guide {

// The guides' components: the spotlight mask and its hole shapes, the step-list guide,
// the spotlight guide page, the one-time guide popups and the feature toast.
void RegisterGuideComponents(Engine::ComponentRegistry& registry);

}  // namespace Movie::Game::Guide
