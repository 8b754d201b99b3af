/*
 * Runs the prefab-shot program as a separate process and judges it by its exit status and the PNG
 * it writes. RunTool builds the shell command, the fixture supplies an output path and deletes the
 * file afterwards, and the tests load the image and sample pixels, with y counted down from the
 * top.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kTool = fs::path(MQ_BINARY_DIR) / "app" / "prefab-shot";

// The arguments are pasted into a shell command as they are, so one string can carry several. A
// tool that did not exit normally, for example one killed by a signal, gives -1, which no test
// expects.
int RunTool(const std::string& args) {
    const std::string command = kTool.string() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PreviewToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
        // is reported once and clearly.
        ASSERT_TRUE(fs::exists(kTool)) << kTool << " is not built (build the prefab-shot target)";
        // The process id keeps test processes running at the same time from writing to the same
        // file.
        out = fs::temp_directory_path() / ("mq_preview_" + std::to_string(::getpid()) + ".png");
    }
    void TearDown() override { fs::remove(out); }
    fs::path out;
};

// The high limit leaves out glyph edges that are blended with the panel.
bool IsWhite(const Engine::Pixel& p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}

TEST_F(PreviewToolTest, TheSampleTemplateRendersItsShapesAndChineseText) {
    ASSERT_EQ(RunTool("Samples/PreviewSample.prefab " + out.string() + " --assets " MQ_TEST_ONLY_ASSETS_DIR),
              0);
    auto shot = Engine::LoadImageFile(out.string());
    // The size checks are fatal because the samples below rely on these bounds.
    ASSERT_EQ(shot->width(), 720);
    ASSERT_EQ(shot->height(), 1280);
    auto at = [&](int x, int y) { return shot->GetPixel(x, y); };
    // Gradient panel: orange near the top, lighter and yellower near the bottom.
    const Engine::Pixel top = at(120, 300);
    const Engine::Pixel bottom = at(120, 1000);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.g, 140);
    EXPECT_GT(bottom.g, top.g + 40);
    // Rounded corner cut away, the coin's yellow disc, the red button.
    EXPECT_EQ(at(62, 252), (Engine::Pixel{0, 0, 0, 255}));
    const Engine::Pixel coin = at(268, 520);  // between the coin's rim and its ring
    EXPECT_GT(coin.r, 240);
    EXPECT_GT(coin.g, 190);
    EXPECT_LT(coin.b, 120);
    const Engine::Pixel button = at(200, 918);
    EXPECT_GT(button.r, 190);
    EXPECT_LT(button.g, 80);
    // The title drew white glyphs in its box and none just above it.
    int ink = 0;
    // Ink is counted in rows 300 to 359, and above in the 60 rows over them, 240 to 299, across
    // the same columns.
    int above = 0;
    for (int y = 300; y < 360; ++y) {
        for (int x = 140; x < 580; ++x) {
            ink += IsWhite(at(x, y)) ? 1 : 0;
            above += IsWhite(at(x, y - 60)) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 2000);
    EXPECT_EQ(above, 0);
}

TEST_F(PreviewToolTest, AMissingTemplateOrBadArgumentsFailWithTheirOwnStatus) {
    // Status 1 is for a template that cannot be found, and no image may be left behind. Status 2
    // is for bad arguments: below, a missing output path and a size of zero.
    EXPECT_EQ(RunTool("Samples/NoSuchPage.prefab " + out.string() + " --assets " MQ_TEST_ONLY_ASSETS_DIR), 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(RunTool("Samples/PreviewSample.prefab"), 2);
    EXPECT_EQ(RunTool("Samples/PreviewSample.prefab " + out.string() + " --size 0x0"), 2);
}

TEST_F(PreviewToolTest, AScenePreviewDrawsTheSceneCamerasBackground) {
    ASSERT_EQ(
        RunTool("- " + out.string() +
                " --scene SceneGraphSample --size 360x640 --frames 2 --assets " MQ_TEST_ONLY_ASSETS_DIR),
        0);
    auto shot = Engine::LoadImageFile(out.string());
    EXPECT_EQ(shot->width(), 360);
    EXPECT_EQ(shot->GetPixel(10, 10), (Engine::Pixel{0x20, 0x20, 0x30, 255}));
}

}  // namespace
