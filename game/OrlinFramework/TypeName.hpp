#pragma once

#include <string>
#include <typeinfo>

namespace OrlinFramework {

// The full name of a type with its namespaces joined by dots, as the game names types
// in object names and logs ("OrlinFramework.UI.UIManager").
std::string FullTypeNameOf(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeNameOf(typeid(T));
}

}  // namespace OrlinFramework
