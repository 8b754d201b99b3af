#include <gtest/gtest.h>

#include "engine/render/Shapes.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

uint8_t AlphaAt(const Texture2D& t, int x, int y) {
    return t.GetPixel(x, y).a;
}

TEST(Shapes, RoundedRectangleCutsItsCornersWithSoftEdges) {
    auto t = RasterizeShape(ShapeKind::RoundedRectangle, 100, 60, 20, 0);
    EXPECT_EQ(AlphaAt(*t, 50, 30), 255);
    EXPECT_EQ(AlphaAt(*t, 0, 0), 0);     // corner cut away
    EXPECT_EQ(AlphaAt(*t, 50, 0), 255);  // straight edge reaches the border
    EXPECT_EQ(AlphaAt(*t, 0, 30), 255);
    // Somewhere along the corner arc the coverage is partial (anti-aliased).
    bool partial = false;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const uint8_t a = AlphaAt(*t, x, y);
            partial = partial || (a > 0 && a < 255);
        }
    }
    EXPECT_TRUE(partial);
}

TEST(Shapes, CircleIsADiscInASquare) {
    auto t = RasterizeShape(ShapeKind::Circle, 40, 40, 0, 0);
    EXPECT_EQ(AlphaAt(*t, 20, 20), 255);
    EXPECT_EQ(AlphaAt(*t, 20, 1), 255);
    EXPECT_EQ(AlphaAt(*t, 2, 2), 0);
    EXPECT_EQ(AlphaAt(*t, 39, 39), 0);
}

TEST(Shapes, OutlineDrawsOnlyTheBand) {
    auto t = RasterizeShape(ShapeKind::RoundedRectangle, 50, 50, 8, 4);
    EXPECT_EQ(AlphaAt(*t, 25, 25), 0);   // inside the band: empty
    EXPECT_EQ(AlphaAt(*t, 25, 1), 255);  // on the band
    EXPECT_EQ(AlphaAt(*t, 25, 6), 0);
}

TEST(Shapes, CacheRasterisesEachShapeOnce) {
    ClearShapeCache();
    auto a = ShapeTexture(ShapeKind::Circle, 30, 30, 0, 0);
    auto b = ShapeTexture(ShapeKind::Circle, 30, 30, 0, 0);
    auto c = ShapeTexture(ShapeKind::Circle, 31, 30, 0, 0);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(GetShapeCacheStats().hits, 1u);
    EXPECT_EQ(GetShapeCacheStats().misses, 2u);
}

TEST(Shapes, CacheReleasesMasksThatFramesStopDrawing) {
    ClearShapeCache();
    // A bar growing by a pixel a frame beside a shape that stays.
    const auto kept = ShapeTexture(ShapeKind::Circle, 40, 40, 0, 0);
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(ShapeTexture(ShapeKind::Circle, 40, 40, 0, 0).get(), kept.get());
        ShapeTexture(ShapeKind::RoundedRectangle, 100 + frame, 20, 10, 0);
        EndShapeCacheFrame();
    }
    const ShapeCacheStats stats = GetShapeCacheStats();
    EXPECT_EQ(stats.misses, 101u);
    // The shape that stays and the bar's recent sizes; not a mask for every size it had.
    EXPECT_GT(stats.pixels, 40u * 40u + 20u * 199u);
    EXPECT_LT(stats.pixels, 40u * 40u + 20u * 200u * 40u);
    for (int frame = 0; frame < 40; ++frame) {
        EndShapeCacheFrame();
    }
    EXPECT_EQ(GetShapeCacheStats().pixels, 0u);
    EXPECT_NE(ShapeTexture(ShapeKind::Circle, 40, 40, 0, 0).get(), kept.get());  // made again
}

}  // namespace
}  // namespace Engine
