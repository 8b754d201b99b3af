#pragma once

#include <memory>
#include <utility>

#include "engine/core/Math.hpp"

namespace OrlinFramework::UI {

// Setters for the settings of graphics that tell whether anything changed, so that a
// property marks its graphic for rebuilding only on a real change.
class SetPropertyUtilityExt {
public:
    // False, and nothing changes, when all four components are equal.
    static bool SetColor(Engine::Color& currentValue, Engine::Color newValue) {
        if (currentValue == newValue) {
            return false;
        }
        currentValue = newValue;
        return true;
    }

    // Value types compare by value.
    template <class T>
    static bool SetStruct(T& currentValue, T newValue) {
        if (currentValue == newValue) {
            return false;
        }
        currentValue = std::move(newValue);
        return true;
    }

    // Shared things (sprites, materials, textures) compare by identity: two handles of
    // one object are equal, as are two empty handles.
    template <class T>
    static bool SetClass(std::shared_ptr<T>& currentValue, std::shared_ptr<T> newValue) {
        if (currentValue == newValue) {
            return false;
        }
        currentValue = std::move(newValue);
        return true;
    }
};

}  // namespace OrlinFramework::UI
