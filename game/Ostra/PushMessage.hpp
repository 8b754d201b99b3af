#pragma once

#include <string>

namespace Ostra {

// A push notification the native side received.
struct PushMessage {
    std::string title;
    std::string content;
};

}  // namespace Ostra
