#include "engine/platform/Screen.hpp"

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
// Both sides in one word, so a reader never sees the width of one size with the
// height of another.
std::atomic<uint64_t>& Size() {
    static std::atomic<uint64_t> size{(uint64_t{720} << 32) | 1280};
    return size;
}
}  // namespace

int Screen::width() {
    return static_cast<int>(Size().load() >> 32);
}
int Screen::height() {
    return static_cast<int>(Size().load() & 0xffffffffu);
}
void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + "x" +
                                    std::to_string(height) + " is not a screen size");
    }
    Size().store((static_cast<uint64_t>(width) << 32) | static_cast<uint64_t>(height));
}

}  // namespace Engine
