#include <gtest/gtest.h>

#include "engine/render/Blend.hpp"

namespace {

using namespace Engine;
using namespace Engine::Graphics;

// The four-pixel blend must round exactly like the single-pixel one it replaces in the
// shaders' inner loops, for every alpha and across the channel range.
TEST(BlendTest, FourPixelBlendOverOpaqueMatchesTheSinglePixelBlendExactly) {
    const uint32_t sources[] = {0x00000000u, 0x00FFFFFFu, 0x80123456u, 0x7F80FF01u, 0xFFFEDCBAu};
    const uint32_t dests[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF0180FEu, 0xFF7F7F7Fu, 0xFF204060u};
    for (unsigned a = 0; a < 256; ++a) {
        for (const uint32_t s : sources) {
            Pixel d[4];
            uint32_t s4[4];
            unsigned a4[4];
            for (int k = 0; k < 4; ++k) {
                Store(d[k], dests[(static_cast<unsigned>(k) + a) % 5]);
                s4[k] = k == 2 ? s ^ 0x00FF00FFu : s;
                a4[k] = (a + static_cast<unsigned>(k) * 85) % 256;  // different alphas side by side
            }
            uint32_t expected[4];
            for (int k = 0; k < 4; ++k) {
                expected[k] = OverOpaque(s4[k], Load(d[k]), a4[k]);
            }
            OverOpaque4(d, s4, a4);
            for (int k = 0; k < 4; ++k) {
                ASSERT_EQ(Load(d[k]), expected[k]) << "alpha " << a4[k] << " source " << s4[k];
            }
        }
    }
}

TEST(BlendTest, QuadsTellTransparentAndOpaqueRunsFromMixedOnes) {
    Pixel p[4] = {};
    EXPECT_TRUE(Quad(p).Transparent());
    p[3].a = 1;
    EXPECT_FALSE(Quad(p).Transparent());
    for (Pixel& q : p) {
        q.a = 255;
    }
    EXPECT_TRUE(Quad(p).Opaque());
    p[1].a = 254;
    EXPECT_FALSE(Quad(p).Opaque());
    EXPECT_FALSE(Quad(p).Transparent());
}

}  // namespace
