#include "server/src/economy/scratch/ScratchPeriod.hpp"

#include <stdexcept>

namespace QuizServer {
namespace {

constexpr int64_t kNoon = 12 * 3600;
constexpr int64_t kEvening = 18 * 3600;

}  // namespace

ScratchPeriod ScratchPeriodAt(const std::string& localDate, int64_t secondsOfDay) {
    if (secondsOfDay < 0 || secondsOfDay >= kSecondsPerDay) {
        throw std::invalid_argument("a time of day lies within one day");
    }
    const int index = secondsOfDay < kNoon ? 0 : (secondsOfDay < kEvening ? 1 : 2);
    return {localDate, index};
}

int64_t ScratchPeriodEnd(int index) {
    switch (index) {
        case 0:
            return kNoon;
        case 1:
            return kEvening;
        case 2:
            return kSecondsPerDay;
        default:
            throw std::invalid_argument("a day has three scratch periods");
    }
}

}  // namespace QuizServer
