#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

namespace Engine {

// The built-in resources under Assets/Resources, loaded synchronously by path without
// extension ("Common/UIBlock" finds Common/UIBlock.prefab when a Template is asked
// for). An asset still in use is handed out again rather than read twice. A missing
// path gives nullptr and a warning naming it.
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    static std::shared_ptr<void> Load(std::string_view path, std::type_index type);
};

}  // namespace Engine
