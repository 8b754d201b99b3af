#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The ordered list of sorting layer names canvases refer to; a later layer draws over
// an earlier one. The list is project data (the game sets its own at start);
// "Default" exists until then. A name that is not in the list sorts as the first
// layer, with a warning once per name.
class SortingLayers {
public:
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& Layers();
    // The position of the layer in the list (its sort value).
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace Engine
