#pragma once

#include <array>
#include <string_view>

namespace OrlinFramework::UI {

// The five screen layers of the page manager, bottom to top. Each has its own canvas
// named "Canvas_<layer>" on the sorting layer of the same name.
enum class E_UILayer : int {
    Default = 0,  // ordinary full-screen pages
    Window = 1,   // windows above the default pages
    Popup = 2,    // every popup, whatever layer its template names
    Top = 3,      // topmost pages
    Hidden = 4,   // parking place of closed cached pages; its canvas is inactive
};

inline constexpr std::array<E_UILayer, 5> kAllUILayers = {
    E_UILayer::Default, E_UILayer::Window, E_UILayer::Popup, E_UILayer::Top, E_UILayer::Hidden};

// The enumeration name ("Popup").
std::string_view UILayerName(E_UILayer layer);

}  // namespace OrlinFramework::UI
