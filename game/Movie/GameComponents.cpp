#include "game/Movie/GameComponents.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/EmptyScene.hpp"
#include "game/Movie/GameStarter.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UIBlock.hpp"
#include "game/OrlinFramework/UI/FrameworkComponents.hpp"

namespace Movie {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    OrlinFramework::UI::RegisterFrameworkComponents(registry);
    registry.Register<GameStarter>("Movie.GameStarter");
    registry.Register<EmptyScene>("Movie.EmptyScene");
    RegisterUIBlock(registry);
    UI::Common::RegisterUIToastPopup(registry);
}

}  // namespace Movie
