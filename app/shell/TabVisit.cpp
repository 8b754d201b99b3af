/*
 * Plays one round through the other tabs as a state machine: the draw tab and a free scratch card,
 * the clock-in page, the me tab, the wheel, then a withdrawal. Step looks first at a running
 * scratch stroke, then at the overall time limit, then at popups, and only then at the current
 * stage, which moves on through Enter. Observe has to run every frame as well, because it counts
 * the frames that TimedOut needs. A stage with nothing to do leaves a note and is passed over,
 * while one that gets stuck ends the round with a failure text.
 */
#include "app/shell/TabVisit.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Input.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Movie/Draw/CardScratcher.hpp"
#include "game/Movie/Draw/ScratchPage.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"

namespace MovieQuiz {
namespace {

constexpr const char* kDrawTabButton = "Canvas/MainScreen/DownBar/DrawViewBtn";
constexpr const char* kMeTabButton = "Canvas/MainScreen/DownBar/MeViewBtn";
constexpr const char* kClockInButton = "Canvas/MainScreen/TopBar/HLayout/Sign";
constexpr const char* kDrawContent = "Canvas/MainScreen/Views/DrawView/Content";
constexpr const char* kCardList = "Canvas/MainScreen/Views/DrawView/Content/CardList/Viewport/Content";
constexpr const char* kNoCards = "Canvas/MainScreen/Views/DrawView/Content/expectImg";
constexpr const char* kWheelEntry =
    "Canvas/MainScreen/Views/MeView/Content/UIWithDrawPage/Scroll/Content/WithdrawChance/DrawBtn";
// Frames one scratch stroke takes from press to release (a move in each).
constexpr int kStrokeFrames = 8;
// Game seconds after a pass for the page to measure what is left covered.
constexpr double kMeasureSeconds = 1.0;
// Passes over the card in one visit. After the last one the Scratch stage only waits for the page
// to finish or for the time limit.
constexpr int kMaxPasses = 3;

// Gives the first page of type T that is still in use, or null. Closed pages and those being
// destroyed are skipped, or a stage that waits for a page to go would keep waiting on its remains.
template <class T>
T* OpenPage() {
    for (T* page : Engine::FindObjectsOfType<T>()) {
        if (!page->IsClosed() && !page->IsBeingDestroyed()) {
            return page;
        }
    }
    return nullptr;
}

bool Shown(const char* path) {
    const Engine::SceneObject* object = Engine::SceneObject::FindByName(path);
    return object != nullptr && object->activeInHierarchy();
}

// Shown, at full size and taking clicks.
bool Usable(const Engine::Button* button) {
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable()) {
        return false;
    }
    // The ancestors count as well as the button, since a parent at scale 0.5 shrinks a button
    // whose own scale is 1. Comparing with 0.99 instead of 1 tolerates float rounding.
    for (const Engine::Transform* t = button->transform(); t != nullptr; t = t->parent()) {
        if (t->localScale().x < 0.99f) {
            return false;
        }
    }
    return true;
}

// At full size (grown in): points on it are where they will stay.
bool FullSize(const Engine::SceneObject* object) {
    for (const Engine::Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        if (t->localScale().x < 0.99f) {
            return false;
        }
    }
    return true;
}

Engine::Button* ButtonAt(const char* path) {
    Engine::SceneObject* object = Engine::SceneObject::FindByName(path);
    return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
}

// A point of a rectangle on screen, by fractions of its width and height from its
// bottom-left corner.
Engine::Vector2 ScreenPointOf(const Engine::RectTransform* rect, float fx, float fy) {
    const Engine::Rect r = rect->rect();
    // The fractions are added to the rectangle's own minimum, which need not be 0: with xMin -100
    // and width 200, fx 0.03 gives a local x of -94.
    const Engine::Vector3 local(r.xMin() + r.width * fx, r.yMin() + r.height * fy, 0.0f);
    const Engine::Canvas* canvas = rect->GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, rect->TransformPoint(local));
}

Movie::Draw::ScratchPage* OpenScratchPage() {
    for (Movie::Draw::ScratchPage* page : Engine::FindObjectsOfType<Movie::Draw::ScratchPage>()) {
        if (page->sceneObject()->activeInHierarchy()) {
            return page;
        }
    }
    return nullptr;
}

}  // namespace

TabVisit::TabVisit(TapFn tap) : m_tap(std::move(tap)) {
    Enter(Stage::OpenDrawTab);
}

// Every change of stage goes through here, because the clock, the frame count and both flags
// belong to one stage. A flag left standing would make the next stage skip its tap or believe its
// page had been seen. m_askedToBind and m_passes are left alone, as they hold for the whole visit.
void TabVisit::Enter(Stage stage) {
    m_stage = stage;
    m_stageSince = Engine::Time::time();
    m_stageFrames = 0;
    m_tapped = false;
    m_sawPage = false;
}

void TabVisit::Note(std::string outcome) {
    m_outcomes.push_back(std::move(outcome));
}

bool TabVisit::TimedOut(double factor) const {
    // Both limits must be passed. At a high time scale the game seconds run out within a few
    // frames, and at a high frame rate the frames run out early. `factor` stretches both alike.
    return Engine::Time::time() - m_stageSince > kStepSeconds * factor &&
           m_stageFrames > static_cast<int>(kStepFrames * factor);
}

bool TabVisit::TapPath(const char* path) {
    // False when the button is absent, not yet usable or the tap is declined. Callers treat these
    // alike and try again on the next frame.
    Engine::Button* button = ButtonAt(path);
    return Usable(button) && m_tap(button);
}

// The pages a visit opens that the player's own checks do not know: the wheel's prize
// popup (its prize is taken) and the binding window (closed: the player binds nothing).
bool TabVisit::HandlePopups() {
    using Movie::Redeem::UILotteryRewardPopup;
    // A popup that is open claims the frame: the result is true even when none of its buttons
    // could be tapped yet, so the stage underneath waits until it is gone.
    if (UILotteryRewardPopup* prize = OpenPage<UILotteryRewardPopup>()) {
        // A withdraw-chance prize wants a bound account: once asked, the popup is closed.
        Engine::Button* take = prize->AdsButton ? prize->AdsButton->Button() : nullptr;
        if (!Usable(take)) {
            take = prize->DrawButton.Get();
        }
        if (m_askedToBind) {
            take = prize->closeButton.Get();
        }
        if (Usable(take)) {
            m_tap(take);
        }
        return true;
    }
    if (LinkWeChatWindow* link = OpenPage<LinkWeChatWindow>()) {
        m_askedToBind = true;
        // Limited to this stage because m_sawPage means something else elsewhere. In SpinWheel it
        // says that the wheel's entry was tapped, and setting it there would leave the stage
        // waiting for a wheel that was not asked for.
        if (m_stage == Stage::AwaitWithdrawal) {
            m_sawPage = true;
        }
        if (Usable(link->closeButton.Get())) {
            m_tap(link->closeButton.Get());
        }
        return true;
    }
    return false;
}

// Lays out one pass: five rows over the grid and two over the prize field, in alternating
// directions, so that each row starts on the side where the one before it ended. A stroke takes
// nine calls of StepStroke (frames 0 to 8), so a full pass takes 63. The frame starts at -1
// because StepStroke increments it before use.
void TabVisit::QueueScratchStrokes() {
    m_strokes.clear();
    m_stroke = 0;
    m_strokeFrame = -1;
    ++m_passes;
    // Rows close enough for the brushes (a fifth of the grid's height, half of the prize
    // field's) to leave little between them.
    bool leftToRight = true;
    for (const float height : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        m_strokes.push_back(Stroke{false, height, leftToRight});
        leftToRight = !leftToRight;
    }
    for (const float height : {0.25f, 0.75f}) {
        m_strokes.push_back(Stroke{true, height, leftToRight});
        leftToRight = !leftToRight;
    }
}

// Moves the pointer one frame along the current stroke; false once every stroke is done.
// Points are taken from the area where it is now, as a finger follows what it sees.
bool TabVisit::StepStroke() {
    if (m_stroke >= m_strokes.size()) {
        return false;
    }
    const Movie::Draw::ScratchPage* page = OpenScratchPage();
    const Stroke& s = m_strokes[m_stroke];
    const Movie::Draw::CardScratcher* area =
        page == nullptr ? nullptr : (s.prizeField ? page->loseScratcher.Get() : page->normalScratcher.Get());
    const Engine::RectTransform* mask = area != nullptr ? area->mask.Get() : nullptr;
    if (mask == nullptr) {
        m_strokes.clear();
        return false;
    }
    ++m_strokeFrame;
    const float t = static_cast<float>(m_strokeFrame) / kStrokeFrames;
    // Keeps 3% away from either edge. From left to right this gives 0.03 at frame 0, 0.5 at frame
    // 4 and 0.97 at frame 8; the other direction runs the same values backwards.
    const float along = 0.03f + 0.94f * (s.leftToRight ? t : 1.0f - t);
    const Engine::Vector2 at = ScreenPointOf(mask, along, s.height);
    if (m_strokeFrame == 0) {
        Engine::Input::SimulatePointerDown(at);
    } else {
        Engine::Input::SimulatePointerMove(at);
    }
    // The last frame both moves and releases at the same point. The time noted here starts the
    // wait for the page's measurement, which the Scratch stage lets pass before it queues another
    // pass.
    if (m_strokeFrame >= kStrokeFrames) {
        Engine::Input::SimulatePointerUp(at);
        ++m_stroke;
        m_strokeFrame = -1;
        m_lastStrokeAt = Engine::Time::time();
    }
    return true;
}

void TabVisit::Observe() {
    ++m_stageFrames;
    // The page can be closed again before Step gets to look, so the sighting is recorded here too.
    // Without it AwaitClockIn would wait for a page that had already come and gone, and time out.
    if (m_stage == Stage::AwaitClockIn && OpenPage<Movie::UI::ClockIn::UIClockIn>() != nullptr) {
        m_sawPage = true;
    }
}

TabVisit::Status TabVisit::Step() {
    // Comes before the time limit and the popups, so that a press is followed by its moves and its
    // release with no other tap in between. Once the pass is over StepStroke gives false, and the
    // stage is judged in the same call.
    if (m_stage == Stage::Scratch && StepStroke()) {
        return Status::Going;  // a finger on the card: nothing else this frame
    }
    const auto fail = [this](const std::string& why) {
        m_failure = why;
        return Status::Failed;
    };
    // A step whose popups keep coming back (each one handled) must still end.
    if (TimedOut(2.0)) {
        return fail("a step took more than " + std::to_string(static_cast<int>(2 * kStepSeconds)) +
                    " s of game time");
    }
    if (HandlePopups()) {
        return Status::Going;
    }
    switch (m_stage) {
        case Stage::OpenDrawTab:
            if (Shown(kDrawContent)) {
                Enter(Stage::PickCard);
            } else if (!m_tapped) {
                // An accepted tap is not repeated. The stage's own limit is looked at only after
                // that; while the button takes no tap, the doubled limit above is the one that
                // ends the wait.
                m_tapped = TapPath(kDrawTabButton);
            } else if (TimedOut()) {
                return fail("the draw tab did not show");
            }
            break;
        case Stage::PickCard: {
            if (Shown(kNoCards)) {
                Note("scratch card: none this period");
                Enter(Stage::OpenClockIn);
                break;
            }
            const Engine::SceneObject* list = Engine::SceneObject::FindByName(kCardList);
            CardItem* free = nullptr;
            bool listed = false;
            // Cards outside the list or hidden within it do not count. `listed` tells a filled
            // list without a free card, which is a normal outcome, from a list that is still empty
            // and may yet fill.
            for (CardItem* card : Engine::FindObjectsOfType<CardItem>()) {
                if (list != nullptr && card->sceneObject()->IsChildOf(list) &&
                    card->sceneObject()->activeInHierarchy()) {
                    listed = true;
                    if (card->IsFree() && free == nullptr) {
                        free = card;
                    }
                }
            }
            if (free != nullptr) {
                // The stage changes only when the tap was accepted. After a declined one the cards
                // are searched afresh on the next frame.
                if (m_tap(free->sceneObject()->GetComponent<Engine::Button>())) {
                    Enter(Stage::Scratch);
                }
            } else if (listed) {
                Note("scratch card: no free card");
                Enter(Stage::OpenClockIn);
            } else if (TimedOut()) {
                return fail("the draw tab listed no cards");
            }
            break;
        }
        case Stage::Scratch: {
            Movie::Draw::ScratchPage* page = OpenScratchPage();
            // Tested before the time limit, so a card that came off late still counts. Otherwise a
            // pass is queued once the page is at full size, as points taken while it grows would
            // not stay where they were, and its strokes begin with the next Step.
            if (page != nullptr && page->IsFinished()) {
                Note("scratch card: scratched");
                Enter(Stage::AwaitCardEnd);
            } else if (TimedOut()) {
                return fail(page == nullptr ? "the free scratch card did not open"
                                            : "the scratch card did not come off");
            } else if (page != nullptr && FullSize(page->sceneObject()) &&
                       Engine::Time::time() - m_lastStrokeAt > kMeasureSeconds && m_passes < kMaxPasses) {
                // (again when a pass left too much covered: the page measures after each)
                QueueScratchStrokes();
            }
            break;
        }
        case Stage::AwaitCardEnd:
            // The reward popup comes and is closed by the player; the card page then goes.
            if (OpenScratchPage() == nullptr) {
                Enter(Stage::OpenClockIn);
            } else if (TimedOut()) {
                return fail("the scratched card stayed open");
            }
            break;
        case Stage::OpenClockIn:
            // A hidden button is an outcome and not a failure, so it is noted at once without
            // waiting for the time limit.
            if (!Shown(kClockInButton)) {
                Note("clock-in: no button (all days done)");
                Enter(Stage::OpenMeTab);
            } else if (TapPath(kClockInButton)) {
                Enter(Stage::AwaitClockIn);
            } else if (TimedOut()) {
                return fail("the clock-in button took no tap");
            }
            break;
        case Stage::AwaitClockIn:
            // The player's own checks close the page once it is up (Observe saw it).
            if (OpenPage<Movie::UI::ClockIn::UIClockIn>() != nullptr) {
                m_sawPage = true;
            } else if (m_sawPage) {
                Note("clock-in: opened");
                Enter(Stage::OpenMeTab);
            } else if (TimedOut()) {
                return fail("the clock-in page did not open");
            }
            break;
        case Stage::OpenMeTab:
            if (TapPath(kMeTabButton)) {
                Enter(Stage::AwaitWithdrawPage);
            } else if (TimedOut()) {
                return fail("the me tab took no tap");
            }
            break;
        case Stage::AwaitWithdrawPage: {
            const Movie::Redeem::UIWithDrawPage* page = Movie::Redeem::UIWithDrawPage::Find();
            // Let the page's show refresh settle (the wheel entry follows the server).
            if (page != nullptr && Usable(page->withdrawBtn.Get()) &&
                Engine::Time::time() - m_stageSince > 1.0) {
                // The second of waiting matters to the next stage: SpinWheel takes an entry that
                // is not shown for "no chance" on its first look and does not come back to it.
                Enter(Stage::SpinWheel);
            } else if (TimedOut()) {
                return fail("the withdraw page did not show");
            }
            break;
        }
        case Stage::SpinWheel:
            // The order is to tap the entry, wait for the wheel, then tap its spin button. Here
            // m_sawPage records that the entry took its tap; a declined tap leaves it false and is
            // tried again, while an entry not shown before any tap means there is nothing to spin.
            if (Movie::Lottery* wheel = OpenPage<Movie::Lottery>()) {
                if (!m_tapped && Usable(wheel->SpinBtn.Get())) {
                    m_tapped = m_tap(wheel->SpinBtn.Get());
                    if (m_tapped) {
                        Enter(Stage::AwaitWheelPrize);
                    }
                }
            } else if (!m_sawPage && Shown(kWheelEntry)) {
                m_sawPage = TapPath(kWheelEntry);
            } else if (!m_sawPage) {
                Note("wheel: no chance");
                Enter(Stage::Withdraw);
            }
            if (m_stage == Stage::SpinWheel && TimedOut()) {
                return fail("the wheel did not open");
            }
            break;
        case Stage::AwaitWheelPrize:
            // The wheel runs, shows its prize popup (taken above) and closes itself.
            if (OpenPage<Movie::Lottery>() == nullptr &&
                OpenPage<Movie::Redeem::UILotteryRewardPopup>() == nullptr) {
                // This stage is entered in the very call that taps the spin button, with the wheel
                // still open, so finding neither wheel nor prize popup means that the spin is
                // over.
                Note("wheel: spun");
                Enter(Stage::Withdraw);
            } else if (TimedOut()) {
                return fail("the wheel did not end");
            }
            break;
        case Stage::Withdraw: {
            const Movie::Redeem::UIWithDrawPage* page = Movie::Redeem::UIWithDrawPage::Find();
            // The tap is the last condition, so it is made only on a usable button, and the stage
            // changes only if it was accepted. The three seconds of AwaitWithdrawal therefore
            // count from a tap that landed.
            if (page != nullptr && Usable(page->withdrawBtn.Get()) && m_tap(page->withdrawBtn.Get())) {
                Enter(Stage::AwaitWithdrawal);
            } else if (TimedOut()) {
                return fail("the withdraw button took no tap");
            }
            break;
        }
        case Stage::AwaitWithdrawal:
            // Unbound: the binding window (closed above); bound: the server's toast.
            if (m_sawPage && OpenPage<LinkWeChatWindow>() == nullptr) {
                // HandlePopups set m_sawPage and keeps Step from getting this far while the window
                // is open, so this is reached once the window has closed.
                Note("withdrawal: asked to bind an account");
                Enter(Stage::Finished);
            } else if (!m_sawPage && Engine::Time::time() - m_stageSince > 3.0) {
                // No binding window within three game seconds is taken to mean that the server
                // answered. The stage ends here at the latest, so it has no failure of its own.
                Note("withdrawal: answered by the server");
                Enter(Stage::Finished);
            }
            break;
        case Stage::Finished:
            return Status::Done;
    }
    // A stage that has just entered Finished reports Done in the same call; the case above answers
    // a Step made after that.
    return m_stage == Stage::Finished ? Status::Done : Status::Going;
}

}  // namespace MovieQuiz
