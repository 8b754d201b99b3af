/*
 * Opens, closes and preloads pages through the UI manager and checks where they end up: on which
 * layer canvas, in the open list, on the popup stack or in the cache. Opening is asynchronous, so
 * the tests start a task and let the test world run until it finishes. RecordingPage counts its
 * creations, pauses, resumes and closings and keeps its last arguments, which lets a test see the
 * calls the manager made. Destruction and adoption of scene pages take effect in later frames, so
 * several tests run a frame before they look. Failure cases check both the task's error and that
 * no page stays registered.
 */
#include "game/OrlinFramework/UI/UIManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AddressLoader.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"
#include "tests/game/support/RecordingPage.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Engine::Ref;
using GameTests::RecordingPage;
using OrlinFramework::UI::E_UILayer;
using OrlinFramework::UI::UIBasePage;
using OrlinFramework::UI::UIManager;

// The page manager over the test templates in Tests/Pages.
class UIManagerTest : public ::testing::Test {
protected:
    // The page type has to be registered before a template that contains it is opened, so this
    // comes first.
    void SetUp() override {
        GameTests::RegisterRecordingPage();
        manager = UIManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Runs an open to its end and hands back the bare page. A failure is recorded with
    // ADD_FAILURE, since the ASSERT macros need a function returning void; the test then goes on
    // with null, so callers check the result before using it. The pointer does not keep the page
    // alive: a test that expects destruction holds a Ref instead.
    RecordingPage* Open(const std::string& page, Engine::Args args = {},
                        Engine::Transform* parent = nullptr) {
        auto task = manager->OpenUIAsync<RecordingPage>("Tests/Pages/" + page, parent, std::move(args));
        if (!world.Await(task) || !task.IsCompletedSuccessfully()) {
            ADD_FAILURE() << "opening " << page << " failed";
            return nullptr;
        }
        return task.Result().Get();
    }
    // The page must have a parent, as neither step checks for null.
    std::string ParentName(const UIBasePage* page) const { return page->sceneObject()->parent()->name(); }

    // Being a member, the world is constructed before SetUp asks for the manager and outlives the
    // test body.
    TestSupport::TestWorld world;
    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, StartsWithFiveLayerCanvasesUnderUIRootAndTheHiddenOneSwitchedOff) {
    Engine::SceneObject* root = manager->UIRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "UIRoot");
    const std::vector<std::string> names = {"Canvas_Default", "Canvas_Window", "Canvas_Popup", "Canvas_Top",
                                            "Canvas_Hidden"};
    ASSERT_EQ(root->childCount(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        Engine::SceneObject* canvas = root->GetChild(i);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->name(), names[i]);
        const auto* layer = canvas->GetComponent<Engine::Canvas>();
        ASSERT_NE(layer, nullptr) << names[i];
        // Skipping the 7 characters of "Canvas_" leaves the sorting layer name, so "Canvas_Popup"
        // must sort on "Popup".
        EXPECT_EQ(layer->sortingLayerName, names[i].substr(7));
        EXPECT_EQ(canvas->activeSelf(), names[i] != "Canvas_Hidden");
    }
    // Ties the enum to the child order: Popup is the third canvas, at index 2.
    EXPECT_EQ(manager->GetCanvas(E_UILayer::Popup)->sceneObject(), root->GetChild(2));
    world.LoadScene("GameScene");
    EXPECT_EQ(manager->UIRoot(), root) << "the root survives scene loads";
}

TEST_F(UIManagerTest, GetUINameIsTheLastSegmentOfThePath) {
    EXPECT_EQ(UIManager::GetUIName("Common/Prefab/UIPrivacyPopup"), "UIPrivacyPopup");
    EXPECT_EQ(UIManager::GetUIName("UIClockIn"), "UIClockIn");
    // A path ending in a slash has an empty last segment, and the empty name is returned as it is.
    EXPECT_EQ(UIManager::GetUIName("Game/"), "");
}

TEST_F(UIManagerTest, OpeningASingletonPageAgainReplacesTheOpenInstance) {
    RecordingPage* first = Open("PlainPage", {std::string("first")});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject()->name(), "PlainPage");
    EXPECT_EQ(ParentName(first), "Canvas_Default");
    EXPECT_EQ(first->lastArgs, std::vector<std::string>{"first"});
    // Taken while the first page is alive. After the second open the raw pointer may be compared
    // but not followed; the Ref turns false once the page is gone.
    Ref<RecordingPage> firstRef(first);

    RecordingPage* second = Open("PlainPage", {std::string("second")});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->OpenPages("PlainPage"), std::vector<UIBasePage*>{second});
    EXPECT_EQ(manager->FindUI("PlainPage"), second);
    EXPECT_FALSE(firstRef) << "the open instance was closed (and, not being cached, destroyed)";
}

// OpenPages lists the instances in the order they were opened, and FindUI returns the front one.
// Closing the first therefore makes the same lookup find the second.
TEST_F(UIManagerTest, ANonSingletonPageOpenedTwiceGivesTwoInstancesAndFindUIReturnsTheFirst) {
    RecordingPage* first = Open("MultiPage");
    RecordingPage* second = Open("MultiPage");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->OpenPages("MultiPage"), (std::vector<UIBasePage*>{first, second}));
    EXPECT_EQ(manager->FindUI("MultiPage"), first);
    first->Close();
    EXPECT_EQ(manager->FindUI("MultiPage"), second);
}

// Opening a popup pauses and hides the one that was on top. With a, b and c opened in turn, a is
// paused by b and b by c, so each count is 1 and a is not paused again when c arrives. Closing c
// resumes b, its direct neighbour, and leaves a hidden.
TEST_F(UIManagerTest, StackPopupsShowOnlyTheTopAndResumeThePreviousOneWhenTheTopCloses) {
    RecordingPage* a = Open("PopupA");
    RecordingPage* b = Open("PopupB");
    RecordingPage* c = Open("PopupC");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(manager->PopupStack(), (std::vector<UIBasePage*>{a, b, c}));
    EXPECT_EQ(ParentName(c), "Canvas_Popup");
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_FALSE(b->sceneObject()->activeSelf());
    EXPECT_TRUE(c->sceneObject()->activeSelf());
    EXPECT_EQ(a->paused, 1);
    EXPECT_EQ(b->paused, 1);

    c->Close();
    EXPECT_EQ(manager->PopupStack(), (std::vector<UIBasePage*>{a, b}));
    EXPECT_TRUE(b->sceneObject()->activeSelf());
    EXPECT_EQ(b->resumed, 1);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_EQ(a->resumed, 0);
}

TEST_F(UIManagerTest, ClosingAPopupFromTheMiddleOfTheStackOnlyRemovesIt) {
    RecordingPage* a = Open("PopupA");
    RecordingPage* b = Open("PopupB");
    RecordingPage* c = Open("PopupC");
    ASSERT_TRUE(a && b && c);
    // b is already paused and hidden under c, so taking it out changes nothing on screen: c stays
    // visible, and a must not be resumed while c covers it.
    b->Close();
    EXPECT_EQ(manager->PopupStack(), (std::vector<UIBasePage*>{a, c}));
    EXPECT_EQ(b->closed, 1);
    EXPECT_EQ(b->resumed, 0);
    EXPECT_EQ(a->resumed, 0);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_TRUE(c->sceneObject()->activeSelf());

    c->Close();
    EXPECT_TRUE(a->sceneObject()->activeSelf()) << "closing the top now brings back the first";
    EXPECT_EQ(a->resumed, 1);
}

TEST_F(UIManagerTest, PagesGoToTheCanvasOfTheirLayerAndPopupsAlwaysToThePopupCanvas) {
    RecordingPage* topPopup = Open("TopPopup");
    RecordingPage* topPage = Open("TopPage");
    ASSERT_TRUE(topPopup && topPage);
    // The layer reported by the page itself is Popup as well, so it agrees with the canvas the
    // page was put on.
    EXPECT_EQ(topPopup->UILayer(), E_UILayer::Popup);
    EXPECT_EQ(ParentName(topPopup), "Canvas_Popup");
    EXPECT_EQ(ParentName(topPage), "Canvas_Top");
}

// Follows one instance through closing and reopening. Closing moves it to the hidden canvas and
// from the open list to the cache, so FindUI no longer sees it; reopening does the reverse with
// the same object.
TEST_F(UIManagerTest, ACachedPageIsParkedHiddenAndReusedWithTheNewArguments) {
    RecordingPage* page = Open("CachedPage", {std::string("one")});
    ASSERT_NE(page, nullptr);
    page->Close();
    world.RunFrames(1);
    EXPECT_EQ(ParentName(page), "Canvas_Hidden");
    // activeInHierarchy also takes the parents into account, and Canvas_Hidden is switched off, so
    // a page parked there cannot show.
    EXPECT_FALSE(page->sceneObject()->activeInHierarchy());
    EXPECT_TRUE(page->IsClosed());
    EXPECT_EQ(manager->CachedPages("CachedPage"), std::vector<UIBasePage*>{page});
    EXPECT_EQ(manager->FindUI("CachedPage"), nullptr);

    RecordingPage* again = Open("CachedPage", {std::string("two"), 7});
    EXPECT_EQ(again, page);
    EXPECT_EQ(ParentName(again), "Canvas_Default");
    EXPECT_TRUE(again->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(again->IsClosed());
    // Creation runs once per opening, not once per object, so the reused page counts 2.
    EXPECT_EQ(again->created, 2);
    EXPECT_EQ(again->lastArgs, (std::vector<std::string>{"two", "<none>"}));
    EXPECT_TRUE(manager->CachedPages("CachedPage").empty());
    EXPECT_EQ(manager->FindUI("CachedPage"), page);
}

// PopupA hides the cached popup, which is then closed in that state. The object's own active flag
// is off when it enters the cache, so reopening has to switch it on again, and must put the page
// on top of PopupA.
TEST_F(UIManagerTest, ACachedPopupClosedWhilePausedComesBackVisible) {
    RecordingPage* cached = Open("CachedPopup");
    ASSERT_TRUE(cached && Open("PopupA"));
    EXPECT_FALSE(cached->sceneObject()->activeSelf());
    cached->Close();
    RecordingPage* again = Open("CachedPopup");
    EXPECT_EQ(again, cached);
    EXPECT_TRUE(again->sceneObject()->activeInHierarchy());
    EXPECT_EQ(manager->PopupStack().back(), again);
}

TEST_F(UIManagerTest, ClosingAPageTwiceClosesItOnce) {
    RecordingPage* page = Open("CachedPage");
    ASSERT_NE(page, nullptr);
    page->Close();
    page->Close();
    EXPECT_EQ(page->closed, 1);
    // A second close that was not ignored could park the same page twice; one entry shows that it
    // was.
    EXPECT_EQ(manager->CachedPages("CachedPage").size(), 1u);
}

TEST_F(UIManagerTest, APageUnderAnExplicitParentIsNotRegisteredAndSurvivesSceneUnload) {
    // The holder hangs below the window canvas and so below UIRoot, which survives scene loads.
    // That is why the child can still be there after LoadScene.
    Engine::SceneObject* holder = Engine::SceneObject::Create(
        "Holder", manager->GetCanvas(E_UILayer::Window)->transform(), Engine::TransformKind::Rect);
    RecordingPage* a = Open("PopupA");
    RecordingPage* child = Open("PopupB", {}, holder->transform());
    RecordingPage* registered = Open("PlainPage");
    ASSERT_TRUE(a && child && registered);
    EXPECT_EQ(ParentName(child), "Holder");
    EXPECT_EQ(manager->FindUI("PopupB"), nullptr);
    // PopupB is a popup by template, but the explicit parent keeps it off the stack, so a remains
    // the sole entry and stays visible.
    EXPECT_EQ(manager->PopupStack(), std::vector<UIBasePage*>{a});
    EXPECT_TRUE(a->sceneObject()->activeSelf()) << "a popup outside the stack pauses nobody";
    EXPECT_EQ(a->paused, 0);

    Ref<RecordingPage> registeredRef(registered);
    world.LoadScene("GameScene");
    EXPECT_FALSE(registeredRef) << "scene unload closes registered pages";
    EXPECT_FALSE(child->IsClosed());
    EXPECT_TRUE(child->sceneObject()->activeInHierarchy());
}

// The scene change closes the cached page too, but closing means parking for it: the same object
// is found in the cache with one close counted, while the popup's Ref turns false.
TEST_F(UIManagerTest, SceneUnloadClosesEveryPageAndKeepsTheCachedOnes) {
    RecordingPage* cached = Open("CachedPage");
    RecordingPage* popup = Open("PopupA");
    ASSERT_TRUE(cached && popup);
    Ref<RecordingPage> popupRef(popup);
    world.LoadScene("GameScene");
    EXPECT_FALSE(popupRef);
    EXPECT_TRUE(manager->PopupStack().empty());
    EXPECT_EQ(manager->CachedPages("CachedPage"), std::vector<UIBasePage*>{cached});
    EXPECT_EQ(cached->closed, 1);
}

TEST_F(UIManagerTest, ScenePagesOnTheScenesOwnRootCanvasAreAdoptedAndCreatedWithoutArguments) {
    auto load = OrlinFramework::Res::AddressResTools::LoadScene("Tests/Scenes/PageScene");
    ASSERT_TRUE(world.Await(load));
    world.RunFrames(1);  // adoption runs at the end of the loading frame
    // The cast gives null both when no page was found and when it has another class, so the one
    // assertion below covers both.
    auto* page = dynamic_cast<RecordingPage*>(manager->FindUI("ScenePage"));
    auto* popup = dynamic_cast<RecordingPage*>(manager->FindUI("ScenePopup"));
    ASSERT_TRUE(page && popup);
    EXPECT_EQ(ParentName(page), "Canvas_Default");
    EXPECT_EQ(ParentName(popup), "Canvas_Popup");
    EXPECT_EQ(page->created, 1);
    EXPECT_TRUE(page->lastArgs.empty());
    EXPECT_EQ(manager->PopupStack(), std::vector<UIBasePage*>{popup});
    EXPECT_EQ(Engine::SceneObject::FindByName("SceneCanvas")->childCount(), 1u) << "only the pages move";
    // The newly loaded scene brings its own camera, and the default canvas has to point at the
    // current main camera afterwards.
    EXPECT_EQ(manager->GetCanvas(E_UILayer::Default)->worldCamera.Get(), Engine::Camera::main());

    // Further frames would reveal an adoption that repeats, as it would create the page again and
    // raise the count.
    world.RunFrames(3);
    EXPECT_EQ(page->created, 1) << "adopted once";
}

// Separates two outcomes. A template that loads but has no page completes successfully with an
// empty result; a template that cannot be loaded faults the task, and reading its result rethrows
// the error.
TEST_F(UIManagerTest, ATemplateWithoutAPageYieldsNothingAndAMissingTemplateFailsTheOpen) {
    auto none = manager->OpenUIAsync<UIBasePage>("Tests/Pages/NoPage", nullptr, {});
    ASSERT_TRUE(world.Await(none));
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(none.Result());
    EXPECT_EQ(manager->FindUI("NoPage"), nullptr);

    auto missing = manager->OpenUIAsync<UIBasePage>("Tests/Pages/NoSuchPage", nullptr, {});
    ASSERT_TRUE(world.Await(missing));
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::runtime_error);
    EXPECT_EQ(manager->FindUI("NoSuchPage"), nullptr);

    // No task is returned here, so the log is the one place where the failure can be seen. A few
    // frames give the load time to fail and the error time to be reported; either log type is
    // accepted.
    manager->OpenUIAsyncForget("Tests/Pages/NoSuchPopup", {});
    world.RunFrames(3);
    bool reported = false;
    for (auto type : {Engine::LogType::Error, Engine::LogType::Exception}) {
        reported = reported || world.LoggedContaining(
                                   type, "The page template 'Tests/Pages/NoSuchPopup' could not be loaded");
    }
    EXPECT_TRUE(reported) << "a forgotten open reports its failure to the unobserved-error log";
}

// PlainPage holds a RecordingPage, so asking for a UIToastPopup faults with a logic_error, unlike
// the runtime_error of a failed load. Nothing may stay registered under the name.
TEST_F(UIManagerTest, AskingForAnotherPageClassFailsWithoutOpeningAnything) {
    auto wrong = manager->OpenUIAsync<Movie::UI::Common::UIToastPopup>("Tests/Pages/PlainPage", nullptr, {});
    ASSERT_TRUE(world.Await(wrong));
    ASSERT_TRUE(wrong.IsFaulted());
    EXPECT_THROW(wrong.Result(), std::logic_error);
    EXPECT_EQ(manager->FindUI("PlainPage"), nullptr);
}

TEST_F(UIManagerTest, APageWhoseCreationFailsIsClosedAndTheErrorReachesTheCaller) {
    auto task = manager->OpenUIAsync<RecordingPage>("Tests/Pages/FailingPage", nullptr, {});
    ASSERT_TRUE(world.Await(task));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_EQ(manager->FindUI("FailingPage"), nullptr);
    // The failed page leaves the open list at once, but its object needs a frame to be destroyed
    // before the search can come up empty.
    world.RunFrames(1);
    EXPECT_EQ(TestSupport::TestWorld::FindPage<RecordingPage>(), nullptr);
}

TEST_F(UIManagerTest, AParentDestroyedWhileTheTemplateLoadsFailsTheOpen) {
    Engine::SceneObject* holder = Engine::SceneObject::Create(
        "Holder", manager->GetCanvas(E_UILayer::Window)->transform(), Engine::TransformKind::Rect);
    auto task = manager->OpenUIAsync<RecordingPage>("Tests/Pages/PopupA", holder->transform(), {});
    // No frame runs between starting the open and this line, so the parent disappears while the
    // open is still under way. The manager must notice that when it resumes, rather than attach
    // the page to a dead transform.
    Engine::DestroyImmediate(holder);
    ASSERT_TRUE(world.Await(task));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(UIManagerTest, APopupDestroyedFromOutsideLeavesTheStackAndBringsBackTheOneBelow) {
    RecordingPage* a = Open("PopupA");
    RecordingPage* b = Open("PopupB");
    ASSERT_TRUE(a && b);
    // The page is destroyed without Close, so the manager has to learn of it from the destruction
    // itself. After one frame the stack, the lookup and the popup below must look as if it had
    // been closed.
    Engine::Destroy(b->sceneObject());
    world.RunFrames(1);
    EXPECT_EQ(manager->PopupStack(), std::vector<UIBasePage*>{a});
    EXPECT_TRUE(a->sceneObject()->activeSelf());
    EXPECT_EQ(a->resumed, 1);
    EXPECT_EQ(manager->FindUI("PopupB"), nullptr);
}

TEST_F(UIManagerTest, PreloadLoadsTheTemplatesSoThatOpensFindThemInMemory) {
    // The missing template stands between two good ones on purpose: it must cost a warning,
    // neither fail the whole preload nor stop PopupB from loading.
    auto preload = manager->PreloadUI({"Tests/Pages/PopupA", "Tests/Pages/NoSuchPage", "Tests/Pages/PopupB"});
    ASSERT_TRUE(world.Await(preload));
    EXPECT_TRUE(preload.IsCompletedSuccessfully());
    // The loader counts references by full asset path, so the short page path gains the folder
    // prefix and the .prefab ending. A count above 0 means the template is held in memory.
    EXPECT_GT(Engine::AddressLoader::ReferenceCount("Assets/AddressablesAssets/Tests/Pages/PopupA.prefab"),
              0);
    EXPECT_GT(Engine::AddressLoader::ReferenceCount("Assets/AddressablesAssets/Tests/Pages/PopupB.prefab"),
              0);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "Tests/Pages/NoSuchPage"));
    EXPECT_EQ(manager->FindUI("PopupA"), nullptr) << "preloading makes no page";
}

// The page comes back directly, with no task to await, and is registered and layered like the
// others. A missing resource gives null and an error in the log instead of an exception.
TEST_F(UIManagerTest, ResourcePagesOpenSynchronouslyFromTheBuiltInResources) {
    UIBasePage* block = manager->OpenResourcesUI<UIBasePage>("Common/UIBlock", nullptr, {});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->sceneObject()->name(), "UIBlock");
    EXPECT_EQ(ParentName(block), "Canvas_Top");
    EXPECT_EQ(manager->FindUI("UIBlock"), block);
    EXPECT_EQ(manager->OpenResourcesUI<UIBasePage>("Common/NoSuchPage", nullptr, {}), nullptr);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "Common/NoSuchPage"));
}

}  // namespace
