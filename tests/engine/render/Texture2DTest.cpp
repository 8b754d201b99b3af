/*
 * Checks how textures store pixels, build their smaller mip levels, copy from each other and pass
 * through the image codecs. Writing pixels changes level 0 alone; Apply then derives each smaller
 * level from the one above it, so the tests write, apply and then read a level by its index. The
 * codec tests save, load and decode pictures, and expect an error that names the source when the
 * bytes are no image.
 */
#include <gtest/gtest.h>

#include <vector>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

TEST(Texture2D, MipChainHasLevelsDownToOnePixel) {
    Texture2D t(5, 3, true);
    // Each level halves the size, rounding down but never below 1: 5 / 2 gives 2 and 3 / 2 gives
    // 1.
    EXPECT_EQ(t.mipmapCount(), 3);  // 5x3, 2x1, 1x1
    EXPECT_EQ(t.MipWidth(1), 2);
    EXPECT_EQ(t.MipHeight(1), 1);
    EXPECT_EQ(t.GetPixels32(2).size(), 1u);
    // Levels count from 0, so the count itself is already out of range.
    EXPECT_THROW(t.GetPixels32(3), std::out_of_range);
    Texture2D plain(8, 8, false);
    EXPECT_EQ(plain.mipmapCount(), 1);
}

TEST(Texture2D, LastMipLevelIsTheMeanOfTheImageAlsoForOddSizes) {
    // Alpha 255 on a third of the pixels of a 7x5 image: the 1x1 level reads 1/3 * 255.
    Texture2D t(7, 5, true);
    std::vector<Pixel> pixels(35, Pixel{0, 0, 0, 0});
    int opaque = 0;
    // Marks indices 0, 3, ... 33, which is 12 of 35 pixels, for a mean alpha of about 87. Halving
    // 7 and 5 leaves an odd column and row, and ignoring those would shift the mean.
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = Pixel{255, 255, 255, 255};
        ++opaque;
    }
    t.SetPixels32(pixels);
    t.Apply(true);
    const Pixel last = t.GetPixels32(t.mipmapCount() - 1).at(0);
    EXPECT_NEAR(last.a, 255.0 * opaque / 35.0, 2.0);
    EXPECT_NEAR(t.GetPixels(t.mipmapCount() - 1).at(0).a, opaque / 35.0, 0.01);
}

TEST(Texture2D, HalvingLevelsRoundEachBlockMeanHalfUpAsTheWeightedOnesDo) {
    // 4 x 2 -> 2 x 1 -> 1 x 1: blocks of four, then a kept row of two.
    Texture2D t(4, 2, true);
    // Two rows of four pixels. The left block is the first two of each row, so its red sum is 1 +
    // 2 + 3 + 4 = 10 and its alpha sum 10 + 10 + 10 + 11 = 41.
    const std::vector<Pixel> pixels = {{1, 0, 255, 10}, {2, 0, 255, 10}, {0, 0, 0, 200}, {0, 0, 0, 201},
                                       {3, 1, 255, 10}, {4, 0, 254, 11}, {0, 0, 0, 200}, {0, 0, 0, 200}};
    t.SetPixels32(pixels);
    t.Apply(true);
    EXPECT_EQ(t.GetPixel(0, 0, 1), (Pixel{3, 0, 255, 10})) << "10 / 4 = 2.5 rounds up, 1 / 4 down";
    EXPECT_EQ(t.GetPixel(1, 0, 1), (Pixel{0, 0, 0, 200})) << "801 / 4";
    // Built from the rounded level above, not from the image: red is 2 here, while the mean of all
    // eight original pixels, 10 / 8, would round to 1.
    EXPECT_EQ(t.GetPixel(0, 0, 2), (Pixel{2, 0, 128, 105}))
        << "(3 + 0 + 1) / 2, (255 + 0 + 1) / 2, (10 + 200 + 1) / 2";
}

TEST(Texture2D, MipLevelsAreStaleUntilApply) {
    Texture2D t(2, 2, true);
    t.SetPixels32(std::vector<Pixel>(4, Pixel{0, 0, 0, 200}));
    EXPECT_EQ(t.GetPixel(0, 0, 1).a, 0);
    const auto before = t.Version();
    t.Apply();
    EXPECT_EQ(t.GetPixel(0, 0, 1).a, 200);
    // The version grows with Apply, so code that remembers the number can tell that the content
    // changed.
    EXPECT_GT(t.Version(), before);
}

TEST(Texture2D, ReadPixelsCopiesTheOverlapOnly) {
    Texture2D src(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            src.SetPixel(x, y, Pixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
        }
    }
    Texture2D dst(3, 3);
    // The rectangle starts at x -1 and y 1, so target pixel (x, y) takes source pixel (x - 1, y +
    // 1). Column 0 has no source and keeps its old value; (2, 2) takes (1, 3).
    dst.ReadPixels(src, {-1, 1, 4, 4}, 0, 0);
    EXPECT_EQ(dst.GetPixel(0, 0).a, 0);  // came from outside the source
    EXPECT_EQ(dst.GetPixel(1, 0), (Pixel{0, 1, 0, 255}));
    EXPECT_EQ(dst.GetPixel(2, 2), (Pixel{1, 3, 0, 255}));
}

TEST(Texture2D, PngRoundTripKeepsPixels) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    // Full blue at half alpha must come back as 255, which it would not if colours were stored
    // multiplied by alpha.
    t.SetPixel(2, 1, {0, 0, 255, 128});
    const auto path = std::filesystem::temp_directory_path() / "mq_render_roundtrip.png";
    SavePng(t, path.string());
    auto loaded = LoadImageFile(path.string(), true);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->GetPixel(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(loaded->GetPixel(2, 1), (Pixel{0, 0, 255, 128}));
    // The name is the file name without folder and extension. Loading with mip levels gives two
    // here, 3 x 2 and 1 x 1.
    EXPECT_EQ(loaded->name, "mq_render_roundtrip");
    EXPECT_EQ(loaded->mipmapCount(), 2);
}

TEST(Texture2D, BrokenImageBytesAreAClearError) {
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    try {
        DecodeImage(junk, "Samples/broken.png");
        FAIL() << "decoding junk succeeded";
    } catch (const ImageCodecError& e) {
        EXPECT_NE(std::string(e.what()).find("Samples/broken.png"), std::string::npos);
    }
    // The extension decides, whatever its case; an address without one is not an image.
    EXPECT_TRUE(IsImageAddress("Game/Icons/coin.PNG"));
    EXPECT_TRUE(IsImageAddress("a/b.jpeg"));
    EXPECT_FALSE(IsImageAddress("Game/Prefab/UIGuidePopup"));
    EXPECT_TRUE(IsImageAddress("Game/Textures/Quiz/mark_true.svg"));
}

TEST(Texture2D, AnSvgSourceIsDrawnAtItsOwnSize) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
        "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF0000\"/></svg>";
    const std::vector<uint8_t> bytes(svg.begin(), svg.end());
    const auto texture = DecodeImage(bytes, "Tests/half.svg");
    ASSERT_EQ(texture->width(), 40);
    ASSERT_EQ(texture->height(), 20);
    // Pixels are stored row by row, so this is row 10, column 5 of a picture 40 wide.
    const Pixel left = texture->Data()[10 * 40 + 5];
    const Pixel right = texture->Data()[10 * 40 + 35];
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.a, 255);
    EXPECT_EQ(right.a, 0) << "outside the drawn shape the picture is clear";
}

}  // namespace
}  // namespace Engine
