/*
 * Follows text from layout to pixels: LayoutText breaks lines and places glyphs, Rasterize draws
 * them into a texture, and Render serves finished images from a cache. The expected sizes rest on
 * a font size of 30 and on Chinese characters about as wide as the font size, so the tests need a
 * font that has those glyphs. The rasterizer and the font library are shared instances, so the
 * cache tests clear the cache and its counters first, and the font test puts the original path
 * back.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

// Builds white text at size 30. The default box of 400 x 100 is wide enough to keep the short
// samples on one line; tests about wrapping or overflow pass their own box.
TextSettings Settings(std::string text, float width = 400, float height = 100) {
    TextSettings s;
    s.text = std::move(text);
    s.fontSize = 30;
    s.width = width;
    s.height = height;
    s.color = {255, 255, 255, 255};
    return s;
}

// Counts pixels that are more than half opaque, so the faint edges of glyphs do not pass for ink.
int InkPixels(const Texture2D& t) {
    int n = 0;
    for (const Pixel& p : t.GetPixels32()) {
        n += p.a > 128 ? 1 : 0;
    }
    return n;
}

TEST(Text, ChineseTextDrawsGlyphsWithInk) {
    const TextImage image = TextRasterizer::Rasterize(Settings("恭喜获得现金红包"));
    ASSERT_NE(image.texture, nullptr);
    EXPECT_EQ(image.layout.glyphs.size(), 8u);
    EXPECT_GT(InkPixels(*image.texture), 8 * 40);
    // Every glyph advanced the pen: no glyph was missing from the font.
    for (size_t i = 1; i < image.layout.glyphs.size(); ++i) {
        // This also needs all eight glyphs on one line, which holds as 8 * 30 = 240 fits the width
        // of 400.
        EXPECT_GT(image.layout.glyphs[i].x, image.layout.glyphs[i - 1].x);
    }
}

TEST(Text, RichTextColoursTheGlyphsOfItsRun) {
    TextSettings s = Settings("<color=#FF0000>红</color><color=#0000FF>蓝</color>");
    const TextImage image = TextRasterizer::Rasterize(s);
    ASSERT_NE(image.texture, nullptr);
    int red = 0;
    int blue = 0;
    for (const Pixel& p : image.texture->GetPixels32()) {
        // Only nearly opaque pixels are looked at, and their colour must be purely that of one
        // run, so a glyph tinted with its neighbour's colour would not count.
        if (p.a > 200) {
            red += (p.r == 255 && p.b == 0) ? 1 : 0;
            blue += (p.b == 255 && p.r == 0) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(blue, 30);
}

TEST(Text, WrapsBetweenChineseCharactersAndAtSpaces) {
    // About three characters of width 30 fit into 100, so ten of them need around four lines.
    const auto cjk = LayoutText(Settings("一二三四五六七八九十", 100, 400));
    EXPECT_GT(cjk.lineCount, 2);
    EXPECT_LE(cjk.width, 100.0f);
    const auto words = LayoutText(Settings("alpha beta gamma", 120, 400));
    // The five letters of "alpha" are glyphs 0 to 4. Finding the b at index 5 shows that the space
    // at the break leaves no glyph behind.
    ASSERT_GE(words.lineCount, 2);
    // "alpha" starts line one and "beta" starts the next line at the left edge.
    EXPECT_EQ(words.glyphs[5].codepoint, U'b');
    EXPECT_EQ(words.glyphs[5].x, 0);
}

TEST(Text, TruncatesLinesBelowTheBoxButKeepsTheFirst) {
    // A height of 40 has room for one line of size 30 but not for a second.
    TextSettings s = Settings("一\n二\n三", 200, 40);
    const auto result = LayoutText(s);
    EXPECT_EQ(result.lineCount, 1);
    EXPECT_TRUE(result.truncated);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(s).lineCount, 3);
    s.height = 5;  // far too small: the first line still shows
    s.verticalOverflow = VerticalWrapMode::Truncate;
    EXPECT_EQ(LayoutText(s).lineCount, 1);
}

TEST(Text, AlignmentPlacesLinesInTheBox) {
    TextSettings s = Settings("中", 200, 100);
    s.alignment = TextAnchor::UpperLeft;
    const int left = LayoutText(s).glyphs[0].x;
    s.alignment = TextAnchor::MiddleCenter;
    const auto centred = LayoutText(s);
    s.alignment = TextAnchor::LowerRight;
    const auto right = LayoutText(s);
    EXPECT_EQ(left, 0);
    // The character is about 30 wide, so it starts near 85 when centred in 200 and near 170 when
    // right-aligned. Its y grows downwards.
    EXPECT_NEAR(centred.glyphs[0].x, 100 - 15, 2);
    EXPECT_NEAR(right.glyphs[0].x, 200 - 30, 2);
    EXPECT_GT(right.glyphs[0].y, centred.glyphs[0].y);
    EXPECT_GT(centred.glyphs[0].y, 0);
}

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
    // At size 60 only three characters fit into 200, which makes four lines and far exceeds the
    // height of 60. At size 20 all ten already fit on one line, so the lower limit of 15 leaves
    // some slack.
    TextSettings s = Settings("一二三四五六七八九十", 200, 60);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 60;
    const auto result = LayoutText(s);
    EXPECT_FALSE(result.truncated);
    EXPECT_LE(result.height, 60.0f);
    EXPECT_LT(result.fontSize, 60);
    EXPECT_GE(result.fontSize, 15);
}

TEST(Text, MeasuredWidthIsTheUnwrappedLineAndScalesWithPixelsPerUnit) {
    // The box is narrower than one character, so a measurement that wrapped would come out near 30
    // instead of 120.
    TextSettings s = Settings("一二三四", 10, 10);
    const TextExtent e = MeasureText(s);
    EXPECT_NEAR(e.width, 4 * 30, 4);
    s.pixelsPerUnit = 2;
    EXPECT_NEAR(MeasureText(s).width, e.width, 2);  // in layout units: same size
}

TEST(Text, UnchangedTextIsServedFromTheCache) {
    auto& cache = TextRasterizer::Instance();
    cache.Clear();
    cache.ResetStats();
    const TextSettings s = Settings("缓存测试");
    auto first = cache.Render(s);
    const auto glyphsAfterFirst = cache.Stats().glyphsRasterized;
    for (int i = 0; i < 10; ++i) {
        // Comparing addresses shows that the same image is handed out, not an equal one drawn
        // again.
        EXPECT_EQ(cache.Render(s).get(), first.get());
    }
    TextSettings changed = s;
    // These are the first two characters of the earlier text, so drawing them needs no glyph that
    // is not already there.
    changed.text = "缓存";
    EXPECT_NE(cache.Render(changed).get(), first.get());
    const TextCacheStats stats = cache.Stats();
    // The ten hits come from the loop; the two misses are the first render and the changed text.
    EXPECT_EQ(stats.hits, 10u);
    EXPECT_EQ(stats.misses, 2u);
    // The changed text reused the glyphs already rasterised.
    EXPECT_EQ(stats.glyphsRasterized, glyphsAfterFirst);
}

TEST(Text, TextsThatFramesStopDrawingLeaveTheCache) {
    auto& cache = TextRasterizer::Instance();
    cache.Clear();
    cache.ResetStats();
    const TextSettings title = Settings("标题");
    const auto titleImage = cache.Render(title);
    // A caption counting up beside a title that stays.
    for (int frame = 0; frame < 100; ++frame) {
        // Rendering the title in each frame is what keeps it cached, while each caption is asked
        // for once and then ages.
        EXPECT_EQ(cache.Render(title).get(), titleImage.get());
        cache.Render(Settings("正在加载中 " + std::to_string(frame) + "%"));
        cache.EndFrame();
    }
    EXPECT_LT(cache.Stats().entries, 40u);
    EXPECT_GT(cache.Stats().entries, 2u);  // recent captions stay a while
    for (int frame = 0; frame < 40; ++frame) {
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Stats().entries, 0u);
    // titleImage still holds the first image, so a new one cannot land at the same address and the
    // comparison is meaningful.
    EXPECT_NE(cache.Render(title).get(), titleImage.get());  // rasterised again
}

TEST(Text, AMissingFontIsAnErrorNamingTheFile) {
    auto& fonts = FontLibrary::Instance();
    const std::string original = fonts.FontPath();
    fonts.SetFontPath("/nonexistent/font.ttc");
    try {
        // Setting a path that does not exist raises nothing by itself; the error comes when a font
        // is requested.
        fonts.Get(77, false, false);
        FAIL() << "opening a missing font succeeded";
    } catch (const FontNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttc"), std::string::npos);
    }
    // Later users of the shared library depend on this path, and the request after it shows that
    // the earlier failure left the library usable.
    fonts.SetFontPath(original);
    EXPECT_NO_THROW(fonts.Get(30, false, false));
}

}  // namespace
}  // namespace Engine
