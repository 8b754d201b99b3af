/*
 * Keeps one process-wide list of layer names and turns a name into its index, which serves as the
 * sort value. Unknown names fall back to index 0 and are remembered, so the warning is not
 * repeated on each lookup.
 */
#include "engine/ui/SortingLayers.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace Engine {

namespace {
struct LayerState {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
};
LayerState& State() {
    static LayerState state;
    return state;
}
}  // namespace

void SortingLayers::SetLayers(std::vector<std::string> names) {
    if (names.empty()) {
        throw std::invalid_argument("the sorting layer list cannot be empty");
    }
    State().names = std::move(names);
    // A name reported under the old list may be reported again if the new list lacks it too.
    State().warned.clear();
}

const std::vector<std::string>& SortingLayers::Layers() {
    return State().names;
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& names = State().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

int SortingLayers::ValueOf(std::string_view name) {
    auto& state = State();
    const auto it = std::find(state.names.begin(), state.names.end(), name);
    if (it != state.names.end()) {
        // With the list {"Default", "HUD"}, "HUD" gives 1. A name listed twice gives its first
        // position.
        return static_cast<int>(it - state.names.begin());
    }
    if (state.warned.insert(std::string(name)).second) {
        Log::Warning("sorting layer '" + std::string(name) + "' is not defined; it sorts as '" +
                     state.names.front() + "'");
    }
    return 0;
}

}  // namespace Engine
