/*
 * Hands the registry to the track segment, the day item, the page and the completion popup in
 * turn, so one call covers the whole clock-in feature.
 */
#include "game/Movie/UI/ClockIn/ClockInComponents.hpp"

#include "game/Movie/UI/ClockIn/PathItem.hpp"
#include "game/Movie/UI/ClockIn/SignInItem.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"

namespace Movie::UI::ClockIn {

void RegisterClockInComponents(Engine::ComponentRegistry& registry) {
    RegisterPathItem(registry);
    RegisterSignInItem(registry);
    RegisterUIClockIn(registry);
    RegisterUIClockInCompletePopup(registry);
}

}  // namespace Movie::UI::ClockIn
