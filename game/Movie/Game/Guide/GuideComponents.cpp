/*
 * Collects the guide registrations behind one call, passing the same registry to each component's
 * own function. The hole shapes, their controller, the step and the step panel come from this
 * namespace, the game guide, popups and toast from UI::Common. A new guide component can join by
 * adding its register function here.
 */
#include "game/Movie/Game/Guide/GuideComponents.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Game/Guide/CircleGuide.hpp"
#include "game/Movie/Game/Guide/GuideController.hpp"
#include "game/Movie/Game/Guide/NoviceGuidePanel.hpp"
#include "game/Movie/Game/Guide/RectGuide.hpp"
#include "game/Movie/Game/Guide/Step.hpp"
#include "game/Movie/UI/Common/GuidePopups.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/Movie/UI/Common/UIGuideToastPopup.hpp"

namespace Movie::Game::Guide {

void RegisterGuideComponents(Engine::ComponentRegistry& registry) {
    RegisterRectGuide(registry);
    RegisterCircleGuide(registry);
    RegisterGuideController(registry);
    RegisterStep(registry);
    RegisterNoviceGuidePanel(registry);
    UI::Common::RegisterUIGameGuide(registry);
    UI::Common::RegisterGuidePopups(registry);
    UI::Common::RegisterUIGuideToastPopup(registry);
}

}  // namespace Movie::Game::Guide
