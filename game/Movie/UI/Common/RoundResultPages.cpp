/*
 * Gathers the registration of the four round result pages in one call, so that start-up code needs
 * to know a single function; a new page is added here.
 */
#include "game/Movie/UI/Common/RoundResultPages.hpp"

#include "game/Movie/UI/Common/UIComboItem.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"

namespace Movie::UI::Common {

void RegisterRoundResultPages(Engine::ComponentRegistry& registry) {
    RegisterUIGameSuccessPopup(registry);
    RegisterUIGameFailPopup(registry);
    RegisterUIComboItem(registry);
    RegisterUIRVToastPopup(registry);
}

}  // namespace Movie::UI::Common
