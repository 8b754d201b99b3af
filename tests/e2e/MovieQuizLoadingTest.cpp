#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/e2e/ProgramSandbox.hpp"

// The game's own start: a fresh install waits for the privacy consent on the loading
// page, a tap on "同意并继续" starts the login, and the bar hands over to the game scene.

namespace E2E {
namespace {

constexpr const char* kAgree = "UIRoot/Canvas_Popup/UIPrivacyPopup/Content/AgreeBtn";

bool IsWhite(Engine::Pixel p) {
    return p.r > 245 && p.g > 245 && p.b > 245;
}

// The loading page's violet background seen through the popup's dim: dark, bluish, and
// not the black of a dim that hides everything.
bool IsDimmedLoadingBackground(Engine::Pixel p) {
    return p.b > p.r && p.b > p.g && p.b >= 12 && p.r < 80 && p.g < 80 && p.b < 110;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MovieQuizLoading, AFreshInstallAgreesToTheConsentPopupOverTheLoadingPageAndReachesTheGameScene) {
    ProgramSandbox sandbox;
    const std::filesystem::path consent = sandbox.Root() / "consent.png";
    const std::filesystem::path game = sandbox.Root() / "game.png";
    const ProgramResult r = sandbox.Run(
        {"--headless", "--run-for", "8", "--tap-at", std::string("1:") + kAgree, "--screenshot-at",
         "0.8:" + consent.string(), "--screenshot-at", "7.5:" + game.string()});
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find(std::string("tapped ") + kAgree), std::string::npos) << r.out;
    const size_t start = r.out.find("scene loaded: StartScene");
    const size_t gameScene = r.out.find("scene loaded: GameScene");
    ASSERT_NE(gameScene, std::string::npos) << r.out;
    EXPECT_LT(start, gameScene);

    const auto atConsent = Engine::LoadImageFile(consent.string());
    const auto inGame = Engine::LoadImageFile(game.string());
    ASSERT_TRUE(atConsent && inGame);
    ASSERT_EQ(atConsent->width(), 720);
    ASSERT_EQ(atConsent->height(), 1280);
    ASSERT_EQ(inGame->width(), 720);
    ASSERT_EQ(inGame->height(), 1280);
    EXPECT_TRUE(IsWhite(atConsent->GetPixel(56, 640))) << "the consent card across the middle";
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{710, 1270}}) {
        const Engine::Pixel p = atConsent->GetPixel(x, y);
        EXPECT_TRUE(IsDimmedLoadingBackground(p))
            << x << "," << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b)
            << " (the loading page shows through the dim)";
    }
    EXPECT_FALSE(IsWhite(inGame->GetPixel(56, 640))) << "no consent card in the game scene";
    // A new player meets the welcome guide over the game scene: its light card.
    const Engine::Pixel welcome = inGame->GetPixel(80, 700);
    EXPECT_TRUE(welcome.r > 240 && welcome.g > 225 && welcome.b > 200)
        << int(welcome.r) << " " << int(welcome.g) << " " << int(welcome.b) << " (the welcome guide's card)";

    const std::string analytics = ReadAll(sandbox.DataDir() / "analytics.jsonl");
    const size_t agreed = analytics.find("\"cus_loading_agree\"");
    const size_t finished = analytics.find("\"cus_loading_finish\"");
    EXPECT_NE(agreed, std::string::npos) << analytics;
    EXPECT_NE(finished, std::string::npos) << analytics;
    EXPECT_LT(agreed, finished);
}

TEST(MovieQuizLoading, WithoutConsentTheRunStaysOnTheLoadingPage) {
    ProgramSandbox sandbox;
    const ProgramResult r = sandbox.Run({"--headless", "--run-for", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.All();
    EXPECT_NE(r.out.find("scene loaded: StartScene"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("scene loaded: GameScene"), std::string::npos) << "no login without consent";
}

}  // namespace
}  // namespace E2E
