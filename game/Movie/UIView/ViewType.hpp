#pragma once

#include <cstdint>

namespace Movie::UIView {

// The four tabs of the main screen.
enum class ViewType : int32_t { MovieType = 0, DrawType = 1, TaskType = 2, MeType = 3 };

}  // namespace Movie::UIView
