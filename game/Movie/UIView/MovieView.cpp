/*
 * Presents one quiz question at a time and judges the tap on an answer. InitUI finds the parts by
 * their paths, the Init methods fill them, and a tap goes through Answer to the submission or the
 * fail popup. BtnLock is the gate: Answer closes it, InitAnswer and RestartQuestion open it, and a
 * clip that opens late obeys it too. m_videoSerial numbers the clip attempts so that only the
 * newest acts on its outcome. Update adds a hint that shakes the right button when no answer comes
 * for a while.
 */
#include "game/Movie/UIView/MovieView.hpp"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/VideoPlayer.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Input.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UIView/MovieViewPages.hpp"

namespace Movie::UIView {
namespace {

using Movie::UI::Common::UIToastPopup;

constexpr double kGrowSeconds = 0.5;
constexpr const char* kHighlight = "<size=18><color=#FFD722>{0}</color></size>";

// A part missing from the layout is logged and gives an empty Ref. A null root does the same, so a
// missing panel is reported again for each part looked up below it.
template <class T>
Engine::Ref<T> ComponentAt(const Engine::Transform* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    T* component = found != nullptr ? found->sceneObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Engine::Log::Error("MovieView: the layout has no " + path);
    }
    return Engine::Ref<T>(component);
}

Engine::Ref<Engine::Transform> ChildAt(const Engine::Transform* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    if (found == nullptr) {
        Engine::Log::Error("MovieView: the layout has no " + path);
    }
    return Engine::Ref<Engine::Transform>(found);
}

void SetScale(Engine::Transform* t, float scale) {
    if (t != nullptr) {
        t->SetLocalScale({scale, scale, scale});
    }
}

// `t` must not be null. The tween keeps it as a raw pointer, so the link to the object's destroy
// token is what stops the callbacks from running on a destroyed transform.
Engine::Tween ScaleTo(Engine::Transform* t, float scale, double seconds) {
    return Engine::Tween::To([t] { return t->localScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); },
                             Engine::Vector3{scale, scale, scale}, seconds)
        .SetLink(t->sceneObject()->DestroyToken());
}

Engine::Tween ShakeScale(Engine::Transform* t, double seconds, float strength) {
    return Engine::Tween::Shake([t] { return t->localScale(); },
                                [t](Engine::Vector3 v) { t->SetLocalScale(v); }, seconds, strength, 10, 5.0f,
                                false)
        .SetLink(t->sceneObject()->DestroyToken());
}

// The search goes on behind the inserted text, because a highlighted word contains the word itself
// and would be found again without end. `what` must not be empty, which InitQuestion checks: an
// empty string matches at any position and the loop would never finish.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

Engine::VideoPlayer* MovieView::MediaPlayer() const {
    const Engine::VideoDisplay* display = m_display.Get();
    return display != nullptr ? display->player() : nullptr;
}

void MovieView::InitUI() {
    const Engine::Transform* content = Content.Get();
    MoviePanel = ChildAt(content, "MoviePanel");
    AnswerPanel = ChildAt(content, "AnswerPanel");
    const Engine::Transform* movie = MoviePanel.Get();
    ProgressFrame = ChildAt(movie, "Progress");
    TopFrame = ChildAt(movie, "TopFrame");
    QuestionFrame = ChildAt(movie, "Question");
    MoivePlayer = ChildAt(movie, "Player");
    m_display = ComponentAt<Engine::VideoDisplay>(movie, "Player");
    QuestionText = ComponentAt<Engine::Text>(QuestionFrame.Get(), "text");
    AnswerParticleSystem =
        ComponentAt<Engine::ParticleEffect>(AnswerPanel.Get(), "AnserPrefab/CorretParticle");

    // The layout names the buttons 1 to 4, so index 0 is "AnserPrefab/1". Answer reads the number
    // back from the object's name, which ties these names to the code.
    for (int i = 0; i < kAnswerCount; ++i) {
        const std::string path = "AnserPrefab/" + std::to_string(i + 1);
        AnswerButtons[i] = ComponentAt<Engine::Button>(AnswerPanel.Get(), path);
        AnswerText[i] = ComponentAt<Engine::Text>(AnswerPanel.Get(), path + "/info");
        if (Engine::Button* button = AnswerButtons[i].Get()) {
            // The button travels as a Ref: if its object is gone, null arrives and Answer ignores
            // it.
            button->onClick.Connect([this, object = Engine::Ref<Engine::SceneObject>(button->sceneObject())] {
                AnswerBtnClick(object.Get());
            });
        }
    }
    WireRedPocketButton();
    InitProgress();
    InitTopFrame(Engine::Ref<MovieView>(this)).Forget();
    BindQuestionNumber();
}

void MovieView::Show() {
    UIBaseView::Show();
    InitProgress();
    // No clip has been asked for before the first question. Passing the empty URL on would show
    // the toast for a missing clip.
    if (!PlayUrl.empty()) {
        InitVideo(PlayUrl);
    }
}

void MovieView::Hide() {
    UIBaseView::Hide();
    // Pausing reaches a clip that is already open. One still opening checks IsShown itself when it
    // is ready.
    if (Engine::VideoPlayer* player = MediaPlayer()) {
        player->Pause();
    }
    _isClickOther = true;
}

void MovieView::InitVideo(const std::string& url) {
    // Counting up makes earlier attempts stale, including one that is waiting to retry.
    PlayClip(Engine::Ref<MovieView>(this), url, ++m_videoSerial).Forget();
}

// The URL is taken by value because the caller's string may change or go during the waits. Show
// even passes PlayUrl, which this coroutine assigns.
Engine::Task<> MovieView::PlayClip(Engine::Ref<MovieView> self, std::string url, uint64_t serial) {
    MovieView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    if (Engine::Transform* player = view->MoivePlayer.Get()) {
        player->sceneObject()->SetActive(true);
    }
    Engine::VideoDisplay* display = view->m_display.Get();
    Engine::VideoPlayer* player = view->MediaPlayer();
    if (url.empty()) {
        if (display != nullptr) {
            display->autoOpen = false;
        }
        if (player != nullptr) {
            player->Close();
        }
        UIToastPopup::Show(kNoClipToast);
        co_return;
    }
    view->PlayState = false;
    // Stored before the attempt, so the next Show asks for this clip again even if it does not
    // open now.
    view->PlayUrl = url;
    if (player == nullptr) {
        Engine::Log::Error("MovieView: no clip player on the layout's Player; cannot play " + url);
        co_return;
    }
    player->SetFromRemoteSource(true);  // the question's clip URL came from the server
    Engine::Task<bool> open = player->OpenAsync(url, true);
    const bool opened = co_await open;
    view = self.Get();
    // Another clip was asked for meanwhile: this attempt's outcome no longer matters.
    if (view == nullptr || serial != view->m_videoSerial) {
        co_return;
    }
    view->PlayState = opened;
    if (opened) {
        // A clip that opens after the answer was given, or while the tab is hidden, waits
        // for the retry or the next showing instead of playing under a popup or another tab.
        if (Engine::VideoPlayer* current = view->MediaPlayer()) {
            if (view->BtnLock || !view->IsShown()) {
                current->Pause();
            } else {
                current->Play();
            }
        }
        co_return;
    }
    // A failed clip is tried again after kVideoRetrySeconds, and again after that while it keeps
    // failing. A newer request or the end of the view breaks the chain.
    UIToastPopup::Show(kClipRetryToast);
    Engine::Task<> wait = Engine::Delay(kVideoRetrySeconds, Engine::TimeKind::Scaled, view->DestroyToken());
    co_await wait;
    view = self.Get();
    if (view != nullptr && serial == view->m_videoSerial) {
        view->InitVideo(url);
    }
}

void MovieView::InitQuestion(const std::string& question, const std::string& point) {
    std::string shown = question;
    if (!point.empty()) {
        // All occurrences are wrapped: with the key word "cat", both words in "cat and cat" are
        // highlighted. A key word that is not in the question changes nothing.
        ReplaceAll(shown, point, Engine::Format(kHighlight, point));
    }
    if (Engine::Text* text = QuestionText.Get()) {
        text->SetText(shown);
    }
}

void MovieView::InitAnswer(const std::string& rightAnswer, const std::vector<std::string>& errorAnswers) {
    // Has to come before the buttons are shrunk, because it sets the hinted button back to full
    // size.
    StopAnswerTip();
    IsShowAnswerTip = false;
    TipDelayTime = 0;
    // The buttons start at zero and grow at the end of this method; AcceptsAnswer takes a smaller
    // scale as not ready.
    for (const auto& button : AnswerButtons) {
        SetScale(button ? button->transform() : nullptr, 0.0f);
    }
    HideAnswerEffect();

    // Four buttons hold at most three wrong answers; more would have no place.
    const int wrong = std::min(static_cast<int>(errorAnswers.size()), kAnswerCount - 1);
    if (static_cast<int>(errorAnswers.size()) > wrong) {
        Engine::Log::Warning("MovieView: a question with " + std::to_string(errorAnswers.size()) +
                             " wrong answers; only the first " + std::to_string(wrong) + " are offered");
    }
    std::array<std::string, kAnswerCount> texts;
    texts[0] = rightAnswer;
    for (int i = 0; i < wrong; ++i) {
        texts[i + 1] = errorAnswers[i];
    }
    // Both ends are included. With two wrong answers the draw is 0, 1 or 2; a 2 puts the right
    // answer on the third button and moves that button's wrong answer to the first. A 0 leaves
    // everything in place.
    RightAnswerPos = RandomInt(0, wrong);
    std::swap(texts[0], texts[RightAnswerPos]);

    for (int i = 0; i < kAnswerCount; ++i) {
        if (Engine::Text* text = AnswerText[i].Get()) {
            text->SetText(texts[i]);
        }
        Engine::Button* button = AnswerButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // Two buttons for one wrong answer, else four; a button without an answer stays
        // hidden rather than offering an empty choice.
        const bool shown = i <= wrong && (wrong >= 2 || i < 2);
        // With two wrong answers, buttons 1 to 3 are shown and button 4 is switched off.
        button->sceneObject()->SetActive(shown);
    }
    BtnLock = false;
    for (const auto& button : AnswerButtons) {
        if (Engine::Button* b = button.Get()) {
            ScaleTo(b->transform(), 1.0f, kGrowSeconds);
        }
    }
}

void MovieView::Update() {
    if (_inRankMeGuide) {
        // While the guide flag is set, a press or touch anywhere counts, and the first one clears
        // the flag.
        _isClickOther = Engine::Input::GetMouseButton(0) || Engine::Input::touchCount() > 0;
        if (_isClickOther) {
            _inRankMeGuide = false;
        }
    }
    // Past this question number the hint is over for good, and its timer no longer runs.
    if (LocalStorage::ScbQuestionId().Value() > kAnswerTipLastQuestion) {
        return;
    }
    TipDelayTime += Engine::Time::deltaTime();
    if (TipDelayTime > kAnswerTipDelay && !IsShowAnswerTip) {
        // Set before the lookup, so a missing button is not searched for again in each frame. A
        // true flag means that no hint is due: one is running, or Answer has silenced it.
        IsShowAnswerTip = true;
        const Engine::Transform* panel = AnswerPanel.Get();
        // RightAnswerPos counts from 0 and the names from 1, so position 2 is "AnserPrefab/3".
        Engine::Transform* button =
            panel != nullptr ? panel->Find(Engine::Format("AnserPrefab/{0}", RightAnswerPos + 1)) : nullptr;
        if (button == nullptr) {
            return;
        }
        m_tipButton = button;
        // One round is a pause of 0.75 s and a shake of 0.5 s, repeated until StopAnswerTip kills
        // it or the button is destroyed.
        AnswerTipSeq = Engine::Sequence::Create();
        AnswerTipSeq.AppendInterval(0.75)
            .Append(ShakeScale(button, 0.5, 0.1f))
            .SetLoops(-1)
            .SetLink(button->sceneObject()->DestroyToken());
    }
}

// True does not show the hint at once: it clears the flag and the timer, and Update starts the
// hint after another kAnswerTipDelay. False keeps it quiet until the flag is cleared again.
void MovieView::ShowAnswerTip(bool show) {
    IsShowAnswerTip = !show;
    TipDelayTime = 0;
    StopAnswerTip();
}

void MovieView::StopAnswerTip() {
    AnswerTipSeq.Kill();
    AnswerTipSeq = {};
    // A shake stopped halfway would leave the button out of shape.
    if (Engine::Transform* button = m_tipButton.Get()) {
        SetScale(button, 1.0f);
    }
    // Forgotten after use, so a later stop leaves the scale of a button without a hint alone.
    m_tipButton.Reset();
}

void MovieView::HideAnswerEffect() {
    if (Engine::SceneObject* effect = AnswerEffect.Get()) {
        effect->SetActive(false);
    }
}

void MovieView::AnswerBtnClick(Engine::SceneObject* button) {
    Answer(Engine::Ref<MovieView>(this), Engine::Ref<Engine::SceneObject>(button)).Forget();
}

Engine::Task<> MovieView::Answer(Engine::Ref<MovieView> self, Engine::Ref<Engine::SceneObject> button) {
    MovieView* view = self.Get();
    Engine::SceneObject* pressed = button.Get();
    if (view == nullptr || pressed == nullptr || view->BtnLock) {
        co_return;
    }
    int number = 0;
    const std::string& name = pressed->name();
    // The whole name has to be a number in range: "3" passes, while "3a" and "5" are refused. This
    // happens before the lock closes, so a refused tap leaves the question open.
    const auto parsed = std::from_chars(name.data(), name.data() + name.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != name.data() + name.size() || number < 1 ||
        number > kAnswerCount) {
        Engine::Log::Error("MovieView: the answer button '" + name + "' has no number 1..4");
        co_return;
    }
    // Closed before the first suspension, so a second tap finds it shut and is dropped.
    view->BtnLock = true;
    if (Engine::VideoPlayer* player = view->MediaPlayer()) {
        player->Pause();
    }
    view->IsShowAnswerTip = true;
    view->TipDelayTime = 0;
    view->StopAnswerTip();

    const bool right = number == view->RightAnswerPos + 1;
    Engine::Transform* mark = pressed->transform()->Find(right ? "true" : "false");
    // Remembered so that HideAnswerEffect can remove the mark later; a button without such a child
    // leaves it empty.
    view->AnswerEffect = mark != nullptr ? mark->sceneObject() : nullptr;
    if (mark != nullptr) {
        mark->sceneObject()->SetActive(true);
    }
    if (right) {
        if (Engine::ParticleEffect* burst = view->AnswerParticleSystem.Get()) {
            // The burst and the buttons are siblings under AnserPrefab, so a local position can be
            // copied from one to the other.
            burst->transform()->SetLocalPosition(pressed->transform()->localPosition());
            burst->Play();
        }
        AnswerTrueSumbit(self).Forget();
        co_return;
    }
    Engine::Task<> fail = OpenFailPopup(self);
    co_await fail;
}

// Offers the same question again with its texts and RightAnswerPos unchanged. It does not bring
// the hint back, since Answer has set IsShowAnswerTip; ShowAnswerTip(true) does that.
void MovieView::RestartQuestion() {
    if (Engine::VideoPlayer* player = MediaPlayer()) {
        player->Play();
    }
    BtnLock = false;
    HideAnswerEffect();
}

bool MovieView::AcceptsAnswer() const {
    if (BtnLock) {
        return false;
    }
    // Refuses while a visible button is still growing. Buttons switched off are not considered.
    for (const auto& button : AnswerButtons) {
        const Engine::Button* b = button.Get();
        if (b != nullptr && b->sceneObject()->activeInHierarchy() && b->transform()->localScale().x < 1.0f) {
            return false;
        }
    }
    // InitAnswer puts a text into the first slot whatever the draw, so an empty one means that no
    // answers are laid out yet.
    const Engine::Text* first = AnswerText[0].Get();
    return first != nullptr && !first->text().empty();
}

// Joins the object names from the root down to the button. `index` counts from 0; one out of
// range, or a missing button, gives an empty string.
std::string MovieView::AnswerButtonPath(int index) const {
    const Engine::Button* button = index >= 0 && index < kAnswerCount ? AnswerButtons[index].Get() : nullptr;
    if (button == nullptr) {
        return {};
    }
    std::string path = button->sceneObject()->name();
    for (const Engine::Transform* t = button->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->sceneObject()->name() + "/" + path;
    }
    return path;
}

// The distribution requires minInclusive <= maxInclusive. InitAnswer meets this, as its upper end
// is never below 0.
int32_t MovieView::RandomInt(int32_t minInclusive, int32_t maxInclusive) {
    return std::uniform_int_distribution<int32_t>(minInclusive, maxInclusive)(m_random);
}

// The steps by question number: 5 gives 5, 6 and 100 give 20, and 101 gives 30.
int32_t MovieView::WithDrawTarget() {
    const int32_t questionId = LocalStorage::ScbQuestionId().Value();
    if (questionId < 6) {
        return 5;
    }
    return questionId <= 100 ? 20 : 30;
}

// True for all ids below 20, then up to 199 for those ending in 9: 29 and 199 pass, 30 does not.
// From 200 on it is false.
bool MovieView::SendsPerQuestionEvent(int32_t questionId) {
    return questionId < 20 || (questionId < 200 && (questionId + 1) % 10 == 0);
}

// No fields are registered, because InitUI looks the parts up in the layout.
void RegisterMovieView(Engine::ComponentRegistry& registry) {
    registry.Register<MovieView>("Movie.UIView.MovieView").Base<UIBaseView>();
}

}  // namespace Movie::UIView
