#include "game/Movie/UI/Common/GuidePopups.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/Common/UIGuideToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::LocalStorage;
using Movie::UI::CommonUIController;
using Movie::UI::Common::UIGuideCardPopup;
using Movie::UI::Common::UIGuidePopup;
using Movie::UI::Common::UIGuideToastPopup;
using Movie::UI::Common::UIGuideWithDrawPopup;
using TestSupport::Require;
using TestSupport::TestWorld;

// The one-time guide popups over the main screen (no login).
class GuidePopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrlinFramework::UI::UIManager::Instance();
        ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
        world.RunFrames(2);
    }
    template <class Page>
    Page& Open(const char* path, Engine::Args args = {}) {
        Engine::Task<Engine::Ref<Page>> open =
            OrlinFramework::UI::RequireUIManager().OpenUIAsync<Page>(path, nullptr, std::move(args));
        EXPECT_TRUE(world.Await(open));
        return Require(open.Result().Get(), path);
    }
    TestWorld world;
};

TEST_F(GuidePopupsTest, TheFirstGuideComesInWithItsClipAndItsStartButtonSetsItsFlag) {
    LocalStorage::UserGuideShow.Set(false);
    auto& popup = Open<UIGuidePopup>(UIGuidePopup::kPath);
    EXPECT_LT(Require(popup.Content.Get()).localScale().x, 0.2f) << "it starts hidden";
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Require(popup.Content.Get()).localScale().x, 1.0f) << "the create clip brings it in";
    Require(popup.StartBtn.Get()).Press();
    EXPECT_TRUE(popup.IsClosed());
    EXPECT_TRUE(LocalStorage::UserGuideShow());
}

TEST_F(GuidePopupsTest, TheTabGuidesLeadToTheirTabAndEveryCloseSetsTheirFlag) {
    struct Case {
        const char* path;
        const char* tab;
        bool mainButton;
        const OrlinFramework::LocalReactiveProperty::StoredBool* flag;
    };
    const std::vector<Case> cases{
        {UIGuideCardPopup::kPath, CommonUIController::kDrawView, true, &LocalStorage::UserGuideCard},
        {UIGuideCardPopup::kPath, CommonUIController::kMovieView, false, &LocalStorage::UserGuideCard},
        {UIGuideWithDrawPopup::kPath, CommonUIController::kMeView, true, &LocalStorage::UserGuideWithDraw},
        {UIGuideWithDrawPopup::kPath, CommonUIController::kMovieView, false,
         &LocalStorage::UserGuideWithDraw},
    };
    CommonUIController& screen = Require(CommonUIController::Existing());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << (c.mainButton ? " main button" : " close button"));
        c.flag->Set(false);
        screen.OnToogleClick(CommonUIController::kMovieView);
        auto& popup = Open<Movie::UI::Common::UIGuideTabPopup>(c.path);
        Engine::Button& close = Require(popup.CloseDrawBtn.Get());
        world.RunFor(2.9);
        EXPECT_FLOAT_EQ(close.transform()->localScale().x, 0.0f) << "the close button waits 3 s";
        world.RunFor(0.4);
        EXPECT_FLOAT_EQ(close.transform()->localScale().x, 1.0f);
        Require(c.mainButton ? popup.WithDrawBtn.Get() : &close).Press();
        EXPECT_TRUE(popup.IsClosed());
        EXPECT_TRUE((*c.flag)());
        EXPECT_EQ(screen.curToggleName, c.tab);
        world.RunFrames(2);
    }
}

TEST_F(GuidePopupsTest, TheWithdrawGuideShowsThePlayersCashInYuan) {
    Movie::Data::PlayerData::Instance().Cash().SetValue(1250);
    auto& popup = Open<UIGuideWithDrawPopup>(UIGuideWithDrawPopup::kPath);
    EXPECT_EQ(Require(popup.CashInfo.Get()).text(), "<color=yellow>12.5</color>元");
    Movie::Data::PlayerData::Instance().Cash().SetValue(0);
}

TEST_F(GuidePopupsTest, TheFeatureToastPopsItsPicturesInAndClosesAfterTheLast) {
    auto& toast = Open<UIGuideToastPopup>(UIGuideToastPopup::kPath, Engine::Args{1});
    ASSERT_EQ(toast.levelChallengeList.size(), 1u);
    Engine::Image& banner = Require(toast.levelChallengeList[0].Get());
    world.RunFrames(1);
    EXPECT_TRUE(banner.sceneObject()->activeSelf());
    EXPECT_FALSE(Require(toast.dividendList[0].Get()).sceneObject()->activeSelf()) << "only the chosen list";
    world.RunFor(toast.animDuration + 1.0);
    EXPECT_FLOAT_EQ(banner.transform()->localScale().x, toast.endScale);
    const Engine::Ref<UIGuideToastPopup> page(&toast);
    world.RunFor(1.5);
    EXPECT_TRUE(!page || page->IsClosed()) << "closed after its last picture";

    Engine::Task<Engine::Ref<UIGuideToastPopup>> empty =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIGuideToastPopup>(UIGuideToastPopup::kPath,
                                                                              nullptr, {});
    ASSERT_TRUE(world.Await(empty));
    world.RunFrames(2);
    EXPECT_EQ(TestWorld::FindPage<UIGuideToastPopup>(), nullptr) << "no type: nothing to show";
}

}  // namespace
