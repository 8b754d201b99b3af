#pragma once

#include <cstdint>

// One result of the lottery wheel as the wheel page carries it from the spin to the prize:
// the spin number, the level (unused, 0), the server's reward type and its amount.
struct TurntableLevel {
    int32_t id = 0;
    int32_t level = 0;
    int32_t rewardtype = 0;
    float rewardnum = 0;
};
