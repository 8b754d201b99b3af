/*
 * Runs a coroutine route through the game and saves the pages it asks for as picture files. The
 * first BeforeFrame starts the route, whose steps then wait on the frame loop and act through
 * simulated input. A picture passes through m_pending: Picture or StepPlayer puts a page name
 * there, PicturesThisFrame notes before the frame that one is due, and AfterFrame saves it and
 * clears the name, which lets the waiting side go on. While Play waits, BeforeFrame steps the
 * scripted player, held back as long as a watched page still needs its picture. Failures thrown by
 * the route end up in m_failure, which counts once m_finished is set.
 */
#include "app/shell/Tour.hpp"

#include <system_error>

#include "app/shell/AnswerScreen.hpp"
#include "app/shell/ScriptedPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "game/Movie/UIView/MovieView.hpp"

namespace MovieQuiz {
namespace {

// Shown, at full size (grown in), taking clicks if it is a button, and the topmost thing
// under its middle.
bool ReadyToTap(const Engine::SceneObject* object) {
    if (object == nullptr || !object->activeInHierarchy() || object->rectTransform() == nullptr) {
        return false;
    }
    if (const auto* button = object->GetComponent<Engine::Button>();
        button != nullptr && (!button->isActiveAndEnabled() || !button->interactable())) {
        return false;
    }
    if (!AtFullSize(object)) {
        return false;
    }
    // The front hit may be a label or icon inside the object, so it is tested for lying under the
    // object rather than for being it. With no hit at all the object counts as not ready.
    const auto hits =
        Engine::EventSystem::current().RaycastAll(Engine::Input::ScreenCenterOf(object->rectTransform()));
    return !hits.empty() && hits.front().gameObject && hits.front().gameObject->IsChildOf(object);
}

// The rect's own x and y are the starting corner, so the pivot is already accounted for: with x =
// -100 and width 200, a fraction of 0.25 gives local x = -50. The camera stays null when there is
// no canvas or the canvas has no event camera.
Engine::Vector2 ScreenPointOf(const Engine::RectTransform* rect, Engine::Vector2 fraction) {
    const Engine::Rect& r = rect->rect();
    const Engine::Vector2 local{r.x + r.width * fraction.x, r.y + r.height * fraction.y};
    const Engine::Canvas* canvas = rect->GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera,
                                                            rect->TransformPoint(Engine::Vector3(local)));
}

int32_t RightAnswerNumber();

// The quiz screen as the tour's player sees it: only the answer it means to give.
class ChosenAnswer final : public AnswerScreen {
public:
    explicit ChosenAnswer(std::function<bool(int32_t)> right)
        : m_screen(MakeQuizAnswerScreen()), m_right(std::move(right)) {}
    std::vector<Engine::Button*> OfferedAnswerButtons() const override;
    int32_t ShownQuestionNumber() const override { return m_screen->ShownQuestionNumber(); }
    int32_t AnswerButtonNumber(const Engine::Button* button) const override {
        return m_screen->AnswerButtonNumber(button);
    }

private:
    std::unique_ptr<AnswerScreen> m_screen;
    std::function<bool(int32_t)> m_right;
};

// Narrows the offered buttons to one, so the scripted player has no other choice. With right
// answer 2 and a wrong answer wanted, button 1 gives false == false and is returned; with the
// right one wanted, button 1 is passed over and button 2 is returned. When nothing fits, the list
// is empty.
std::vector<Engine::Button*> ChosenAnswer::OfferedAnswerButtons() const {
    const std::vector<Engine::Button*> offered = m_screen->OfferedAnswerButtons();
    if (offered.empty()) {
        return offered;
    }
    const int32_t rightNumber = RightAnswerNumber();
    const bool wantRight = m_right(ShownQuestionNumber());
    for (Engine::Button* button : offered) {
        if ((AnswerButtonNumber(button) == rightNumber) == wantRight) {
            return {button};
        }
    }
    return {};
}

// Positions count from 0 and button numbers from 1, so position 2 becomes number 3. A result of 0
// means no view is accepting an answer at the moment.
int32_t RightAnswerNumber() {
    for (const Movie::UIView::MovieView* view : Engine::FindObjectsOfType<Movie::UIView::MovieView>()) {
        if (view->AcceptsAnswer()) {
            return view->RightAnswerPos + 1;
        }
    }
    return 0;
}

}  // namespace

// The climb stops before the object that carries the canvas, so that object's scale is not tested.
// Scales above 1 pass, and a null object counts as full size, so callers test for null themselves.
bool AtFullSize(const Engine::SceneObject* object) {
    for (const Engine::Transform* t = object != nullptr ? object->transform() : nullptr;
         t != nullptr && t->sceneObject()->GetComponent<Engine::Canvas>() == nullptr; t = t->parent()) {
        if (t->localScale().x < 0.99f || t->localScale().y < 0.99f) {
            return false;
        }
    }
    return true;
}

// m_album reads m_options, which works because m_options is declared before it in the class. A
// folder that already exists is no error; one that cannot be made stops the tour before it starts.
Tour::Tour(TourOptions options, std::ostream& console)
    : m_options(std::move(options)),
      m_console(console),
      m_album(m_options.dir, "movie-quiz tour, " + m_options.screen) {
    std::error_code ec;
    std::filesystem::create_directories(m_options.dir, ec);
    if (ec) {
        throw std::runtime_error("--tour: cannot make " + m_options.dir.string() + ": " + ec.message());
    }
}

Tour::~Tour() {
    m_stop.Cancel();  // a route still under way ends at its await instead of resuming into a gone tour
}

void Tour::BeforeFrame() {
    if (!m_started) {
        m_started = true;
        m_route.emplace(Run());
    }
    if (m_player && !m_finished) {
        StepPlayer();
    }
}

void Tour::AfterFrame(const Engine::Renderer& renderer) {
    // Both tests are needed: the route can ask for a picture during a frame that was not chosen
    // for drawing, and that request has to stay pending until the next frame.
    if (m_picturesThisFrame && m_pending) {
        Save(renderer);
    }
}

void Tour::Save(const Engine::Renderer& renderer) {
    const std::string page = *m_pending;
    // Cleared before the screenshot is tried, so whoever waits on m_pending goes on even when
    // saving fails.
    m_pending.reset();
    const std::filesystem::path file = m_album.FileOf(page);
    try {
        renderer.Screenshot(file.string());
        m_album.Added(page);
        m_console << "tour: " << page << " -> " << file.filename().string() << std::endl;
    } catch (const std::exception& e) {
        // Kept rather than thrown, because this runs in the frame hook, outside the route. Picture
        // and Play throw it later from within the route.
        m_saveError = "the picture of " + page + " was not saved: " + e.what();
    }
    // Set only for a watched page. It is marked as pictured even after a failed save, so the
    // player is not held on it again.
    if (m_holding) {
        m_watched[*m_holding].pictured = true;
        m_holding.reset();
    }
}

Engine::Task<> Tour::Run() {
    try {
        Engine::Task<> walk = WalkEveryPage(*this);
        co_await walk;
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // the tour went with the run: nothing of it may be touched
    } catch (const std::exception& e) {
        m_failure = e.what();
    }
    m_player.reset();
    try {
        // The index is written after a failed route too, with the reason in it. An error here
        // becomes the failure only if there is none yet, so the first cause is the one reported.
        m_album.WriteIndex(m_failure);
    } catch (const std::exception& e) {
        if (m_failure.empty()) {
            m_failure = e.what();
        }
    }
    if (m_failure.empty()) {
        m_console << "tour: " << m_album.Pages().size() << " pages in "
                  << (m_options.dir / "index.html").string() << std::endl;
    } else {
        m_console << "tour: " << m_failure << std::endl;
        Engine::Log::Error("tour: " + m_failure);
    }
    // Set last, so a caller that sees the tour finished also finds the index step done and
    // m_failure settled.
    m_finished = true;
}

Engine::Task<> Tour::Picture(std::string page) {
    m_pending = page;
    Engine::Task<> saved = Engine::WaitUntil([this] { return !m_pending.has_value(); }, m_stop.Token());
    co_await saved;
    if (!m_saveError.empty()) {
        throw std::runtime_error(m_saveError);
    }
}

Engine::Task<> Tour::Until(std::string page, std::function<bool()> ready, double seconds) {
    const double deadline = Engine::Time::realtimeSinceStartup() + seconds;
    bool timedOut = false;
    // The lambda refers to this coroutine's own parameters and locals, which stay alive while it
    // is suspended here.
    Engine::Task<> wait = Engine::WaitUntil(
        [&] {
            // Readiness is tested before the clock, so a page that comes up on the very check that
            // passes the deadline still counts.
            if (ready()) {
                return true;
            }
            timedOut = Engine::Time::realtimeSinceStartup() > deadline;
            return timedOut;
        },
        m_stop.Token());
    co_await wait;
    if (timedOut) {
        throw TourFailure(page,
                          "it did not come up within " + std::to_string(static_cast<int>(seconds)) + " s");
    }
}

Engine::Task<> Tour::Settle(double seconds) {
    Engine::Task<> wait = Engine::Delay(seconds, m_stop.Token());
    co_await wait;
}

Engine::Task<> Tour::Tap(std::string page, std::string path) {
    // The object is looked up by its path on every check, so one that is created during the wait
    // is found as well.
    Engine::Task<> ready = Until(page + " (" + path + " to tap)",
                                 [&path] { return ReadyToTap(Engine::SceneObject::FindByName(path)); });
    co_await ready;
    Engine::Input::TapCenterOf(Engine::SceneObject::FindByName(path)->rectTransform());
    Engine::Log::Info("tour: tapped " + path);
    Engine::Task<> landed =
        Engine::DelayFrame(3, m_stop.Token());  // press and release go through the event system
    co_await landed;
}

Engine::Task<> Tour::Tap(std::string page, const Engine::SceneObject* object) {
    if (object == nullptr) {
        throw TourFailure(page, "the control to tap is missing");
    }
    // The object is turned into its path before the wait, so the pointer is not held across frames
    // in which the object could go.
    Engine::Task<> tap = Tap(std::move(page), object->PathFrom(nullptr));
    co_await tap;
}

Engine::Task<> Tour::Drag(const Engine::RectTransform* rect, Engine::Vector2 from, Engine::Vector2 to,
                          int frames) {
    if (rect == nullptr) {
        throw std::runtime_error("nothing to drag across");
    }
    // Both ends are worked out once, before the press; the drag does not follow a rect that moves
    // meanwhile.
    const Engine::Vector2 a = ScreenPointOf(rect, from);
    const Engine::Vector2 b = ScreenPointOf(rect, to);
    Engine::Input::SimulatePointerDown(a);
    for (int i = 1; i <= frames; ++i) {
        Engine::Task<> next = Engine::NextFrame(m_stop.Token());
        co_await next;
        // Starting at i = 1 puts the last move exactly on the end point: with 12 frames from x =
        // 100 to x = 220 the moves go 110, 120, up to 220. With 0 frames the loop is skipped, so
        // nothing is divided by zero.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Engine::Input::SimulatePointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    Engine::Task<> next = Engine::NextFrame(m_stop.Token());
    co_await next;
    Engine::Input::SimulatePointerUp(b);
    Engine::Task<> landed = Engine::DelayFrame(2, m_stop.Token());
    co_await landed;
}

// Does not step the player itself: setting m_player makes BeforeFrame step it, while this
// coroutine only watches its report. The fixed seed gives the player the same seed in every run.
Engine::Task<> Tour::Play(int32_t questions, std::function<bool(int32_t)> right) {
    AutoplayOptions options;
    options.questions = questions;
    options.seed = 7;
    options.overlay = m_options.overlay;
    options.screen = std::make_shared<ChosenAnswer>(std::move(right));
    m_player = std::make_unique<ScriptedPlayer>(std::move(options), m_playerLog);
    // The player gives up by itself when it finds nothing to tap, but not while the tour
    // holds it (a page that never settles): no question in that long ends the tour too.
    int32_t questionsSoFar = 0;
    double lastQuestion = Engine::Time::realtimeSinceStartup();
    bool stalled = false;
    Engine::Task<> played = Engine::WaitUntil(
        [&] {
            const double now = Engine::Time::realtimeSinceStartup();
            if (m_player->Report().Played() != questionsSoFar) {
                questionsSoFar = m_player->Report().Played();
                lastQuestion = now;
            }
            stalled = now - lastQuestion > kQuestionSeconds;
            return m_player->Finished() || stalled;
        },
        m_stop.Token());
    co_await played;
    if (stalled) {
        m_player.reset();
        throw TourFailure("the quiz", "no question was played for " +
                                          std::to_string(static_cast<int>(kQuestionSeconds)) + " s");
    }
    // The result and the reason are copied out first, since the player that holds them is
    // destroyed next.
    const bool ok = m_player->Succeeded();
    const std::string failure = m_player->Failure();
    m_player.reset();
    if (!ok) {
        throw TourFailure("the quiz", "the scripted player got stuck: " + failure);
    }
    // Watched pages are pictured without a Picture call waiting for them, so an error in saving
    // one surfaces here.
    if (!m_saveError.empty()) {
        throw std::runtime_error(m_saveError);
    }
}

void Tour::StepPlayer() {
    if (m_pending) {
        return;  // a picture of a watched page is being taken: the player waits
    }
    const double now = Engine::Time::time();
    // Pages are tried in the order they were registered, and the first one showing without a
    // picture holds the player. Others showing at the same time get their turn on later frames.
    for (size_t i = 0; i < m_watched.size(); ++i) {
        Watched& w = m_watched[i];
        if (w.pictured) {
            continue;
        }
        const Engine::SceneObject* page = w.shown();
        if (page == nullptr) {
            // A page that goes away before it has settled starts its time from zero when it comes
            // back.
            w.since.reset();
            continue;
        }
        if (!w.since) {
            w.since = now;
        }
        // With a settle of 0.6, a page first seen at game time 12.0 is due on the first look at
        // 12.6 or later.
        if (now - *w.since >= w.settle) {
            const auto hash = w.key.find('#');
            // An index stays valid if a later Watch call makes the vector reallocate, where a
            // pointer would not.
            m_holding = i;
            m_pending = page->PathFrom(nullptr) + (hash == std::string::npos ? "" : w.key.substr(hash));
        }
        return;  // it shows: the player waits until it is pictured
    }
    // Asked after the watched pages, so those are still pictured while the screen is busy.
    if (m_playerBusy && m_playerBusy()) {
        return;  // the screen is not ready to be looked at: the player waits
    }
    m_player->BeforeFrame();
}

void Tour::Watch(std::string key, std::function<const Engine::SceneObject*()> shown, double settle) {
    m_watched.push_back(Watched{std::move(key), std::move(shown), settle, std::nullopt, false});
}

// A key that was never registered counts as not pictured, so RequirePictured fails on a misspelled
// one too. If a key was registered twice, the first entry decides.
bool Tour::Pictured(const std::string& key) const {
    for (const Watched& w : m_watched) {
        if (w.key == key) {
            return w.pictured;
        }
    }
    return false;
}

void Tour::RequirePictured(const std::string& key, const std::string& why) const {
    if (!Pictured(key)) {
        throw TourFailure("the " + key, why);
    }
}

}  // namespace MovieQuiz
