#pragma once

#include <functional>
#include <memory>

namespace Movie::Draw {

// Where the scratch page draws its outcome from: a uniform value in [0, 1] (both ends
// included) and a whole number in [min, max). The game uses a seeded engine of the
// standard library; tests put their own draws in to fix an outcome.
class CardRandom {
public:
    virtual ~CardRandom() = default;
    virtual float Value() = 0;
    virtual int Range(int minInclusive, int maxExclusive) = 0;

    // The source every scratch page uses.
    static CardRandom& Current();
    // For tests: `source` replaces the standard one; nullptr restores it.
    static void Set(std::shared_ptr<CardRandom> source);
};

}  // namespace Movie::Draw
