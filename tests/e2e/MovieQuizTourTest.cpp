/*
 * Drives the program's --tour mode and checks what it leaves on disk: a PNG for each name in
 * kPages, an index.html that refers to them, and the data of the fresh install. One test walks the
 * whole tour, one breaks it by taking away a prefab, and one offers a data folder already in use.
 * The three outcomes are told apart by exit code: 0 for a full tour, 5 for a page that never came
 * up, 2 for a refused start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/e2e/ProgramSandbox.hpp"

// The tour walks a fresh install of the real game through every page, headless, against
// the embedded server, and leaves one picture per page with a contact sheet.
namespace E2E {
namespace {

// Every page the tour reaches, by its picture's file.
const std::vector<std::string> kPages = {
    "UIRoot.Canvas_Popup.UIPrivacyPopup",
    "UIRoot.Canvas_Popup.UIPrivacyPopup--user-agreement",
    "UIRoot.Canvas_Popup.UIPrivacyPopup--privacy-policy",
    "UIRoot.Canvas_Popup.networkPopup",
    "UIRoot.Canvas_Default.UILoading",
    "UIRoot.Canvas_Popup.UIGuidePopup",
    "Canvas.MainScreen.Views.MovieView",
    "UIRoot.Canvas_Popup.UIGameSuccessPopup",
    "UIRoot.Canvas_Popup.UIGameFailPopup",
    "UIRoot.Canvas_Top.ComboItem",
    "UIRoot.Canvas_Popup.UIRVToastPopup",
    "UIRoot.Canvas_Top.UIGameGuide--challenge",
    "UIRoot.Canvas_Top.UIGameGuide--sign",
    "UIRoot.Canvas_Top.UIGameGuide--rank",
    "UIRoot.Canvas_Top.UIGameGuide--rankSelf",
    "UIRoot.Canvas_Top.UIGameGuide--movie",
    "UIRoot.Canvas_Popup.UIChallengePopup",
    "UIRoot.Canvas_Popup.UIGuideCardPopup",
    "UIRoot.Canvas_Window.UIClockIn",
    "UIRoot.Canvas_Popup.UIClockInCompletePopup",
    "Canvas.MainScreen.Views.MovieView.Content.qipao--over-the-quiz",
    "UIRoot.Canvas_Popup.UIRewardPopup",
    "UIRoot.Canvas_Popup.UISettingPopup",
    "UIRoot.Canvas_Popup.UIRewardFreePopup",
    "Canvas.MainScreen.Views.DrawView",
    "Canvas.MainScreen.Views.DrawView.Content.ScratchPage--before",
    "Canvas.MainScreen.Views.DrawView.Content.ScratchPage--half",
    "Canvas.MainScreen.Views.DrawView.Content.ScratchPage--after",
    "UIRoot.Canvas_Popup.UIRewardPopup--scratch-card",
    "Canvas.MainScreen.Views.TaskView",
    "Canvas.MainScreen.Views.MeView.Content.UIWithDrawPage",
    "UIRoot.Canvas_Popup.ExchangeWindow",
    "UIRoot.Canvas_Popup.Lottery",
    "UIRoot.Canvas_Popup.Lottery--spinning",
    "UIRoot.Canvas_Popup.UILotteryRewardPopup",
    "UIRoot.Canvas_Popup.LinkWeChatWindow",
    "Canvas.MainScreen.Views.MeView.Content.UIWithDrawPage--cash-chance",
    "UIRoot.Canvas_Popup.UIRankPopup",
    "UIRoot.Canvas_Popup.UIRankPopup--give-up",
};

// A file that cannot be opened reads as an empty string, so a missing contact sheet shows up as
// failed searches and not as an exception.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A picture of a page, not an empty frame: the screen's size, and more than a few
// colours over a good part of it.
void ExpectAPicture(const std::filesystem::path& file) {
    // The fatal checks leave only this helper, not the calling test, so the loop there goes on to
    // the next page.
    const std::shared_ptr<Engine::Texture2D> picture = Engine::LoadImageFile(file.string());
    ASSERT_EQ(picture->width(), 720) << file;
    ASSERT_EQ(picture->height(), 1280) << file;
    const std::vector<Engine::Pixel> pixels = picture->GetPixels32();
    std::set<uint32_t> colours;
    size_t unlikeTheCorner = 0;
    // Looks at every seventh pixel: 131658 samples of the 921600 in a 720 by 1280 picture. As 720
    // is not a multiple of 7, the sampled columns shift from row to row and do not form fixed
    // stripes.
    for (size_t i = 0; i < pixels.size(); i += 7) {
        const Engine::Pixel& p = pixels[i];
        // Packs red, green and blue into one number so the set can count distinct colours; alpha
        // is left out.
        colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        // The top left pixel stands for the background.
        unlikeTheCorner += p == pixels.front() ? 0 : 1;
    }
    EXPECT_GT(colours.size(), 200u) << file << " is nearly one colour";
    // Multiplying by 7 scales the samples back to an estimate for the whole picture. A fifth of
    // 921600 is 184320, so at least 26332 samples must differ from the corner.
    EXPECT_GT(unlikeTheCorner * 7, pixels.size() / 5) << file << " is mostly its background";
}

TEST(MovieQuizTour, PicturesEveryPageOfAFreshInstallWithAContactSheet) {
    ProgramSandbox sandbox;
    const std::filesystem::path dir = sandbox.Root() / "tour";
    // The time scale shortens the tour, while the 240 s limit is real time, measured by the
    // sandbox.
    const ProgramResult r = sandbox.Run({"--headless", "--tour", dir.string(), "--time-scale", "20"}, 240);
    ASSERT_EQ(r.exitCode, 0) << r.All();

    const std::string sheet = Read(dir / "index.html");
    for (const std::string& page : kPages) {
        // Adds the page's name to the failures reported inside ExpectAPicture.
        SCOPED_TRACE(page);
        const std::filesystem::path file = dir / (page + ".png");
        // Fatal, since ExpectAPicture goes on to load this file.
        ASSERT_TRUE(std::filesystem::exists(file)) << r.out;
        ExpectAPicture(file);
        EXPECT_NE(sheet.find("src=\"" + page + ".png\""), std::string::npos);
    }
    // The reported number has to equal the length of kPages, so a page added to the tour must be
    // added to the list too.
    EXPECT_NE(r.out.find("tour: " + std::to_string(kPages.size()) + " pages in"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "prefs.db"))
        << "the fresh install lives beside the pictures";
}

TEST(MovieQuizTour, APageThatNeverComesUpEndsTheTourWithItsNameAndTheSheetSoFar) {
    ProgramSandbox sandbox;
    // The game's assets without the network popup's template: the failed login has no popup.
    const std::filesystem::path assets = sandbox.Root() / "assets";
    // Works on a full copy, so the removal below does not touch the assets that other tests run
    // on.
    std::filesystem::copy(MQ_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // remove() returns false when there was nothing to delete, so a renamed or moved prefab fails
    // here instead of leaving the tour unbroken.
    ASSERT_TRUE(
        std::filesystem::remove(assets / "Assets/AddressablesAssets/Game/Prefab/networkPopup.prefab"));
    const std::filesystem::path dir = sandbox.Root() / "tour";
    const ProgramResult r = sandbox.Run(
        {"--headless", "--tour", dir.string(), "--assets", assets.string(), "--time-scale", "20"}, 120);
    EXPECT_EQ(r.exitCode, 5) << r.All();
    EXPECT_NE(r.out.find("tour: cannot reach the network popup: it did not come up within"),
              std::string::npos)
        << r.out;
    const std::string sheet = Read(dir / "index.html");
    EXPECT_NE(sheet.find("cannot reach the network popup"), std::string::npos);
    // The consent page is pictured before the login that needs the network popup, so it must be in
    // the sheet although the tour stopped.
    EXPECT_NE(sheet.find("UIRoot.Canvas_Popup.UIPrivacyPopup.png"), std::string::npos);
}

TEST(MovieQuizTour, RefusesADataFolderThatIsNotAFreshInstall) {
    ProgramSandbox sandbox;
    const std::filesystem::path data = sandbox.Root() / "used";
    std::filesystem::create_directories(data);
    // The content is no real store; a prefs.db in the folder is enough for the tour to refuse it.
    std::ofstream(data / "prefs.db") << "x";
    const ProgramResult r = sandbox.Run(
        {"--headless", "--tour", (sandbox.Root() / "tour").string(), "--data-dir", data.string()}, 60);
    EXPECT_EQ(r.exitCode, 2) << r.All();
    EXPECT_NE(r.err.find("fresh install"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace E2E
