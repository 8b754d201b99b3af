/*
 * Supplies random draws from a replaceable source: while the shared slot is empty, callers get one
 * standard engine, seeded at first use.
 */
#include "game/Movie/Draw/CardRandom.hpp"

#include <cmath>
#include <random>

namespace Movie::Draw {
namespace {

class StandardCardRandom final : public CardRandom {
public:
    float Value() override {
        // Both ends included, as the draws of the card table are read.
        return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(m_engine);
    }
    // An empty range gives its lower bound without a draw. The library's distribution includes
    // both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
    }

private:
    std::mt19937 m_engine{std::random_device{}()};
};

std::shared_ptr<CardRandom>& Slot() {
    static std::shared_ptr<CardRandom> slot;
    return slot;
}

}  // namespace

CardRandom& CardRandom::Current() {
    static StandardCardRandom standard;
    return Slot() ? *Slot() : standard;
}

void CardRandom::Set(std::shared_ptr<CardRandom> source) {
    Slot() = std::move(source);
}

}  // namespace Movie::Draw
