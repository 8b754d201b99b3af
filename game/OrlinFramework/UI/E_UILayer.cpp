/*
 * Maps each screen layer to its fixed name.
 */
#include "game/OrlinFramework/UI/E_UILayer.hpp"

namespace OrlinFramework::UI {

std::string_view UILayerName(E_UILayer layer) {
    switch (layer) {
        case E_UILayer::Default:
            return "Default";
        case E_UILayer::Window:
            return "Window";
        case E_UILayer::Popup:
            return "Popup";
        case E_UILayer::Top:
            return "Top";
        case E_UILayer::Hidden:
            return "Hidden";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; it counts
    // as the default layer.
    return "Default";
}

}  // namespace OrlinFramework::UI
