#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// An argument list handed to pages and flows that take "any values" (a page's
// creation arguments, say). Each element may hold a value of any type, or nothing.
using Args = std::vector<std::any>;

namespace detail {
// The element at `index`, or nullptr past the end. Out of line: inlined into callers
// with constant indices, GCC's optimiser warns about the branch it has ruled out.
const std::any* ElementAt(const Args& args, size_t index);
}  // namespace detail

// The element at `index` when it holds a T; nullptr when the index is out of range,
// the element is empty or it holds another type. Text may be passed as std::string
// or as a string literal; ask for it as std::string with ArgAt.
template <class T>
const T* TryArgAt(const Args& args, size_t index) {
    const std::any* element = detail::ElementAt(args, index);
    return element ? std::any_cast<T>(element) : nullptr;
}

// The element at `index` as a T, or T's default when TryArgAt finds none.
template <class T>
T ArgAt(const Args& args, size_t index) {
    if (const T* value = TryArgAt<T>(args, index)) {
        return *value;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (const char* const* literal = TryArgAt<const char*>(args, index); literal && *literal) {
            return std::string(*literal);
        }
    }
    return T{};
}

}  // namespace Engine
