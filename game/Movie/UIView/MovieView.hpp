#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/reactive/Subscription.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VideoDisplay.hpp"
#include "game/Movie/UIView/IQuestionView.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"

namespace Engine {
class ComponentRegistry;
class VideoPlayer;
}  // namespace Engine
namespace Movie::Server {
struct RankTodayInfoResponse;
}  // namespace Movie::Server

namespace Movie::UIView {

// The quiz tab of the main screen: the clip at the top, the question below it and two or
// four answer buttons, with the player's progress (question number, right answers, the
// bar toward the next withdrawal chance), the red-packet icon, red-packet bubbles and the
// guides around them. The question comes from MovieModule on the same object; answers
// are judged here against the right answer's random position, and the result popups
// report them to the server.
//
// A scripted player finds the answers through AnswerButtons (index i is the object
// named "i + 1"), AnswerText and RightAnswerPos, and knows the screen takes an answer
// when AcceptsAnswer() holds. Main thread only.
class MovieView final : public UIBaseView, public IQuestionView {
public:
    static constexpr int kAnswerCount = 4;
    static constexpr float kBarWidth = 473.0f;
    static constexpr float kBarHeight = 32.0f;
    // Seconds without an answer before the right answer is hinted, and the question
    // number from which it never is.
    static constexpr float kAnswerTipDelay = 5.0f;
    static constexpr int32_t kAnswerTipLastQuestion = 19;
    static constexpr double kVideoRetrySeconds = 2.0;
    static constexpr double kComboSeconds = 2.0;

    static constexpr const char* kFailPopupPath = "Game/Prefab/UIGameFailPopup";
    static constexpr const char* kSuccessPopupPath = "Game/Prefab/UIGameSuccessPopup";
    static constexpr const char* kGuidePopupPath = "Game/Prefab/UIGuidePopup";
    static constexpr const char* kGuideCardPopupPath = "Game/Prefab/UIGuideCardPopup";
    static constexpr const char* kGameGuidePath = "Common/Prefab/UIGameGuide";
    static constexpr const char* kComboPath = "Combo/ComboItem";
    static constexpr const char* kNoClipToast = "视频加载错误!";
    static constexpr const char* kClipRetryToast = "抱歉！正在尝试加载视频资源";

    // The layout, found by InitUI.
    Engine::Ref<Engine::Transform> MoviePanel;     // "Content/MoviePanel"
    Engine::Ref<Engine::Transform> AnswerPanel;    // "Content/AnswerPanel"
    Engine::Ref<Engine::Transform> ProgressFrame;  // "MoviePanel/Progress"
    Engine::Ref<Engine::Transform> TopFrame;       // "MoviePanel/TopFrame"
    Engine::Ref<Engine::Transform> QuestionFrame;  // "MoviePanel/Question"
    Engine::Ref<Engine::Transform> MoivePlayer;    // "MoviePanel/Player", carrying the clip's display
    Engine::Ref<Engine::Text> QuestionText;        // "Question/text"
    // The answer buttons "AnswerPanel/AnserPrefab/1".."4" (index 0..3) and their "info" texts.
    std::array<Engine::Ref<Engine::Button>, kAnswerCount> AnswerButtons;
    std::array<Engine::Ref<Engine::Text>, kAnswerCount> AnswerText;
    Engine::Ref<Engine::ParticleEffect> AnswerParticleSystem;  // "AnserPrefab/CorretParticle"

    // The "true" or "false" mark of the last pressed button, shown until the next question.
    Engine::Ref<Engine::SceneObject> AnswerEffect;
    // Set by the first press on an answer; later presses are ignored until it clears.
    bool BtnLock = false;
    // The index (0..3) of the button that holds the right answer.
    int32_t RightAnswerPos = 0;
    // The red-packet bubble on screen, or none.
    Engine::Ref<Engine::SceneObject> RedPacketGO;
    Engine::Sequence RedPocketSeq;  // the red-packet icon's looping shake
    Engine::Sequence AnswerTipSeq;  // the looping shake that hints the right answer
    // True while the hint is shown or not allowed.
    bool IsShowAnswerTip = true;
    // Seconds since the answers appeared without an answer.
    float TipDelayTime = 0;
    // Whether the last clip opened, and its URL (replayed when the tab shows again).
    bool PlayState = false;
    std::string PlayUrl;

    // The clip player of the display on "Player"; nullptr before InitUI or without one.
    Engine::VideoPlayer* MediaPlayer() const;

    void InitUI() override;
    // Shows the tab, rebuilds the progress bindings and plays the last clip again.
    void Show() override;
    // Hides the tab and pauses the clip.
    void Hide() override;

    // Opens and plays the clip (started, not awaited). An empty URL shows "视频加载错误!";
    // a clip that does not open shows "抱歉！正在尝试加载视频资源" and is tried again every
    // 2 s until it opens or another clip is asked for.
    void InitVideo(const std::string& url) override;
    // Shows the question with every occurrence of `point` highlighted.
    void InitQuestion(const std::string& question, const std::string& point) override;
    // Lays out a new question's answers: the right one at a random position, a button per
    // answer (two or four), all growing in; unlocks the buttons.
    void InitAnswer(const std::string& rightAnswer, const std::vector<std::string>& errorAnswers) override;
    // The guide schedule for the current question number, then the auto-challenge check.
    void InitGuide() override;

    // The combo badge for AnswerComboCount + 1 right answers in a row.
    void CreateCombo();
    // The first time ever: the leaderboard button's animation.
    void ShowLeaderboardBtnAnim();
    // Hints (false) or stops hinting (true) the right answer; the guides use it.
    void ShowAnswerTip(bool show);
    // An answer button was pressed (its object, named "1".."4"); started, not awaited.
    void AnswerBtnClick(Engine::SceneObject* button);
    // The fail popup's retry: the same question again, buttons unlocked, answers in place.
    void RestartQuestion();

    // The answers the next press would count: laid out (not locked) and at full size.
    bool AcceptsAnswer() const;
    // The full scene path of answer button `index` (0..3), for taps by path.
    std::string AnswerButtonPath(int index) const;

    // Correct answers between two withdrawal chances at the current question number:
    // 5 below question 6, 20 up to 100, 30 above.
    static int32_t WithDrawTarget();
    // Whether the per-question analytics event is sent for question number `questionId`
    // (0-based): the first 20 questions, then every 10th up to 200.
    static bool SendsPerQuestionEvent(int32_t questionId);

    // Makes the answer positions and the red-packet draws repeatable.
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }

protected:
    void Update() override;

private:
    void InitProgress();
    void BindQuestionNumber();
    void OnQuestionNumber(int32_t questionId);
    void OnWheelReward(int32_t hasReward);
    void OnCorrectCount(int32_t correct);
    void OnClickRedPocket();
    void WireRedPocketButton();
    void StopAnswerTip();
    void HideAnswerEffect();
    int32_t RandomInt(int32_t minInclusive, int32_t maxInclusive);

    static Engine::Task<> InitTopFrame(Engine::Ref<MovieView> self);
    static Engine::Task<> PlayClip(Engine::Ref<MovieView> self, std::string url, uint64_t serial);
    static Engine::Task<> Answer(Engine::Ref<MovieView> self, Engine::Ref<Engine::SceneObject> button);
    static Engine::Task<> AnswerTrueSumbit(Engine::Ref<MovieView> self);
    static Engine::Task<> OpenFailPopup(Engine::Ref<MovieView> self);
    static Engine::Task<> CreateRedPacket(Engine::Ref<MovieView> self);
    static Engine::Task<> RunGuides(Engine::Ref<MovieView> self);
    // The leaderboard walk-through; false when a touch while the board loaded (or the
    // view going away) stopped it.
    static Engine::Task<bool> RankGuide(Engine::Ref<MovieView> self);
    static void CheckAutoChallenge();
    // Today's leaderboard of the task tab once it has loaded, else nullptr.
    static const Server::RankTodayInfoResponse* LeaderboardData();
    static void SendLevelEvent(const std::string& key);

    Engine::Ref<Engine::VideoDisplay> m_display;
    Engine::Ref<Engine::Text> m_progressText;
    Engine::Ref<Engine::RectTransform> m_progressBar;
    Engine::Ref<Engine::Text> m_progressIconText;
    Engine::Ref<Engine::SceneObject> m_redGuide;
    Engine::Ref<Engine::Transform> m_redIcon;
    Engine::Ref<Engine::Transform> m_tipButton;  // the button the running hint shakes
    // The progress bindings, rebuilt on every Show.
    Engine::CompositeDisposable m_progressBindings;
    // Counts InitVideo calls: a retry of an older clip stops once a newer one is asked for.
    uint64_t m_videoSerial = 0;
    std::mt19937 m_random{std::random_device{}()};

    bool _isClickOther = false;
    bool _inRankMeGuide = false;
};

void RegisterMovieView(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
