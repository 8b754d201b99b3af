#pragma once

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace OrlinFramework::Event {

// What EventManager hands to its callbacks: the published parameters, or none.
struct EventArgs {
    std::optional<std::vector<std::any>> args;

    // The parameter at `argIndex` as a T: T's default when there are no parameters,
    // the index is out of range or the parameter is empty; std::invalid_argument when
    // the parameter holds another type.
    template <class T>
    T Argument(int argIndex) const {
        if (!args || argIndex < 0 || static_cast<size_t>(argIndex) >= args->size()) {
            return T{};
        }
        const std::any& value = (*args)[static_cast<size_t>(argIndex)];
        if (!value.has_value()) {
            return T{};
        }
        if (const T* typed = std::any_cast<T>(&value)) {
            return *typed;
        }
        throw std::invalid_argument("Event argument " + std::to_string(argIndex) + " holds another type");
    }
};

}  // namespace OrlinFramework::Event
