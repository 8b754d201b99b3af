#include "app/shell/ScriptedPlayer.hpp"

#include <chrono>
#include <vector>

#include "app/shell/AdOverlayView.hpp"
#include "app/shell/AnswerScreen.hpp"
#include "app/shell/TabVisit.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"
#include "game/Movie/UI/Common/GuidePopups.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace MovieQuiz {
namespace {

using Movie::UI::UINetworkPopup;
using Movie::UI::Common::UIGameFailPopup;
using Movie::UI::Common::UIGameSuccessPopup;
using Movie::UI::Common::UIPrivacyPopup;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;

// Frames a tap needs to land before the player looks again: the press is applied in the
// first, the release (and the click) in the second.
constexpr int kFramesPerTap = 2;
constexpr const char* kQuizTabPath = "Canvas/MainScreen/Views/MovieView";
constexpr const char* kQuizTabButtonPath = "Canvas/MainScreen/DownBar/MovieViewBtn";
// A tapped answer with no popup after this long was swallowed (something lay over it).
constexpr double kOutcomeSeconds = 6.0;
// A video button that started no video within this long: the player takes the other way.
constexpr double kVideoStartSeconds = 3.0;

double RealNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class T>
T* OpenPage() {
    for (T* page : Engine::FindObjectsOfType<T>()) {
        if (!page->IsClosed() && !page->IsBeingDestroyed()) {
            return page;
        }
    }
    return nullptr;
}

// Shown, at full size (grown in) and taking clicks.
bool Usable(const Engine::Button* button) {
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable()) {
        return false;
    }
    // Up to its canvas, whose own scale maps the layout to the screen (any size).
    for (const Engine::Transform* t = button->transform();
         t != nullptr && t->sceneObject()->GetComponent<Engine::Canvas>() == nullptr; t = t->parent()) {
        if (t->localScale().x < 0.99f) {
            return false;
        }
    }
    return true;
}

bool IsFullScreen(BridgeAdType type) {
    return type == BridgeAdType::RewardedVideo || type == BridgeAdType::Interstitial;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(AutoplayOptions options, std::ostream& console)
    : m_options(std::move(options)), m_report(console, m_options.logFile), m_random(m_options.seed) {
    m_startReal = RealNow();
    m_lastFrameReal = m_startReal;
    m_lastProgress = Engine::Time::time();  // a player may start when the game has run a while
}

ScriptedPlayer::~ScriptedPlayer() {
    if (m_adListener) {
        if (SDKBridge::Bridge* bridge = SDKBridge::Bridge::Existing()) {
            bridge->UnRegisterAdState(m_adListener);
        }
    }
}

std::vector<Engine::Button*> ScriptedPlayer::OfferedAnswers() const {
    return m_options.screen ? m_options.screen->OfferedAnswerButtons() : std::vector<Engine::Button*>{};
}

bool ScriptedPlayer::Coin() {
    return std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
}

void ScriptedPlayer::Progress() {
    m_lastProgress = Engine::Time::time();
    m_framesSinceProgress = 0;
}

bool ScriptedPlayer::Tap(const Engine::Button* button) {
    if (button == nullptr) {
        return false;
    }
    // A player taps what they see: when something lies over the button's centre (the
    // drifting red-packet bubble, say), they wait for it to pass instead of tapping it.
    const Engine::RectTransform* rect = button->sceneObject()->rectTransform();
    const auto hits = Engine::EventSystem::current().RaycastAll(Engine::Input::ScreenCenterOf(rect));
    if (!hits.empty() && hits.front().gameObject &&
        !hits.front().gameObject->IsChildOf(button->sceneObject())) {
        return false;
    }
    if (!Engine::Input::TapCenterOf(rect)) {
        return false;
    }
    m_framesSinceTap = 0;
    Progress();
    return true;
}

void ScriptedPlayer::Fail(const std::string& reason) {
    m_failure = reason;
    m_finished = true;
    m_report.Stuck(reason, Engine::Time::time());
    Engine::Log::Error("autoplay: " + reason);
}

bool ScriptedPlayer::AdOnScreen() {
    if (!m_adListener) {
        if (SDKBridge::Bridge* bridge = SDKBridge::Bridge::Existing()) {
            m_adListener = bridge->RegesterAdState("", BridgeAdType::Unknown, [this](const auto& message) {
                if (!IsFullScreen(message.adType)) {
                    return;
                }
                if (message.adState == BridgeAdState::Opened) {
                    ++m_adsOpen;
                } else if (message.adState == BridgeAdState::Closed && m_adsOpen > 0) {
                    --m_adsOpen;
                }
            });
        }
    }
    if (m_options.overlay && m_options.overlay->ShowsFullScreen()) {
        if (m_options.overlay->CloseButtonVisible()) {
            m_options.overlay->PressCloseButton();
        }
        return true;
    }
    return m_adsOpen > 0;
}

// The popups that can come up at any time: consent on a fresh install, the network
// popup after a failed call. True when one took this frame's look.
bool ScriptedPlayer::HandleInterruptions() {
    if (UIPrivacyPopup* consent = OpenPage<UIPrivacyPopup>()) {
        if (Usable(consent->agreeButton.Get())) {
            Tap(consent->agreeButton.Get());
        }
        return true;
    }
    if (UINetworkPopup* network = OpenPage<UINetworkPopup>()) {
        if (++m_networkRetries > kNetworkRetries) {
            Fail("the server kept failing: " + std::to_string(kNetworkRetries) + " network popups in a row");
            return true;
        }
        Engine::Log::Warning("autoplay: the network popup is up; retrying");
        Tap(network->reTryBtn.Get());
        return true;
    }
    return HandleGuides();
}

// What a new player meets between questions: the first-time guide popups, the spotlight
// guides (tapped inside their hole, which reaches the control below) and the pages those
// taps open. Each is left as a player would, and the quiz tab is chosen again.
bool ScriptedPlayer::HandleGuides() {
    using namespace Movie::UI;
    const auto tapWhenUsable = [this](const Engine::Button* button) {
        if (Usable(button)) {
            Tap(button);
        } else {
            Progress();  // it grows in, or its button shows later: waiting is not being stuck
        }
        return true;
    };
    if (auto* spotlight = OpenPage<Common::UIGameGuide>()) {
        Engine::RectTransform* target = spotlight->target.Get();
        // A player reads the bubble first: the hole is tapped once its text has typed out.
        const Engine::Text* bubble = spotlight->textPopup.Get();
        const bool read = bubble != nullptr && bubble->text() == spotlight->infoText;
        if (!spotlight->autoClose && target != nullptr && read &&
            !Sight(spotlight, "guide-" + target->sceneObject()->name()) &&
            Engine::Input::TapCenterOf(target)) {
            m_framesSinceTap = 0;
        }
        Progress();
        return true;
    }
    if (auto* first = OpenPage<Common::UIGuidePopup>()) {
        return tapWhenUsable(first->StartBtn.Get());
    }
    if (auto* tabGuide = OpenPage<Common::UIGuideTabPopup>()) {
        return tapWhenUsable(tabGuide->CloseDrawBtn.Get());
    }
    if (auto* challenge = OpenPage<UIChallengePopup>()) {
        if (Usable(challenge->CloseBtn.Get()) && Sight(challenge, "UIChallengePopup")) {
            return true;  // pictured once it has grown in; closed on the next look
        }
        return tapWhenUsable(challenge->CloseBtn.Get());
    }
    if (auto* complete = OpenPage<ClockIn::UIClockInCompletePopup>()) {
        return tapWhenUsable(complete->StartBtn.Get());
    }
    if (auto* clockIn = OpenPage<ClockIn::UIClockIn>()) {
        if (Usable(clockIn->backBtn.Get()) && clockIn->scrollArea && clockIn->scrollArea->activeSelf() &&
            Sight(clockIn, "UIClockIn")) {
            return true;
        }
        return tapWhenUsable(clockIn->backBtn.Get());
    }
    if (auto* reward = OpenPage<Movie::Redeem::UIRewardFreePopup>()) {
        return tapWhenUsable(reward->GetBtn.Get());
    }
    if (auto* reward = OpenPage<Movie::Redeem::UIRewardPopup>()) {
        return tapWhenUsable(reward->closeButton.Get());
    }
    if (m_phase == Phase::Answering && !m_visit && OfferedAnswers().empty()) {
        const Engine::SceneObject* quizTab = Engine::SceneObject::FindByName(kQuizTabPath);
        const auto* view = quizTab != nullptr ? quizTab->GetComponent<Movie::UIView::UIBaseView>() : nullptr;
        if (view != nullptr && !view->IsShown()) {
            if (const Engine::SceneObject* button = Engine::SceneObject::FindByName(kQuizTabButtonPath)) {
                tapWhenUsable(button->GetComponent<Engine::Button>());
                return true;
            }
        }
    }
    return false;
}

bool ScriptedPlayer::Sight(OrlinFramework::UI::UIBasePage* page, const std::string& what) {
    if (!m_options.sight || m_sighted.Get() == page) {
        return false;
    }
    m_sighted = Engine::Ref<OrlinFramework::UI::UIBasePage>(page);
    m_options.sight(Engine::Format("{0:D2}-{1}", ++m_sights, what));
    return true;
}

void ScriptedPlayer::BeforeFrame() {
    if (m_finished) {
        return;
    }
    // The quiz screen places its answers with the run's seed too, so that a seed plays the
    // same answers again (before the first question arrives: the screen waits for it).
    if (!m_seededView) {
        if (auto* view = Engine::FindObjectOfType<Movie::UIView::MovieView>()) {
            view->SetRandomSeed(m_options.seed);
            m_seededView = Engine::Ref<Movie::UIView::MovieView>(view);
        }
    }
    const double now = RealNow();
    const bool tapInFlight = m_framesSinceTap < kFramesPerTap;
    if (tapInFlight) {
        m_tapSeconds += now - m_lastFrameReal;
    }
    m_lastFrameReal = now;
    ++m_framesSinceProgress;
    if (tapInFlight) {
        ++m_framesSinceTap;
        return;
    }
    if (m_phase == Phase::Settling) {
        Settle();
        return;
    }
    if (AdOnScreen()) {
        Progress();  // the device host plays it; waiting for it is not being stuck
        return;
    }
    if (m_visit) {
        m_visit->Observe();
    }
    if (HandleInterruptions()) {
        // a popup or guide took this look
    } else if (m_visit) {
        StepVisit();
    } else {
        switch (m_phase) {
            case Phase::Answering:
                Answer();
                break;
            case Phase::AwaitingOutcome:
                AwaitOutcome();
                break;
            case Phase::OnSuccess:
                PlaySuccess();
                break;
            case Phase::OnFail:
                PlayFail();
                break;
            case Phase::Settling:
                break;
        }
    }
    if (!m_finished && Engine::Time::time() - m_lastProgress > kStuckSeconds &&
        m_framesSinceProgress > kStuckFrames) {
        Fail("nothing to tap for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of game time (" +
             Describe() + ")");
    }
}

void ScriptedPlayer::Answer() {
    const std::vector<Engine::Button*> answers = OfferedAnswers();
    if (answers.empty()) {
        return;
    }
    const auto index = std::uniform_int_distribution<size_t>(0, answers.size() - 1)(m_random);
    m_current = PlayedQuestion{};
    m_current.round = m_report.Played() + 1;
    m_current.question = m_options.screen->ShownQuestionNumber();
    m_current.button = m_options.screen->AnswerButtonNumber(answers[index]);
    if (Tap(answers[index])) {
        m_phase = Phase::AwaitingOutcome;
        m_phaseSince = Engine::Time::time();
    }
}

void ScriptedPlayer::AwaitOutcome() {
    const double now = Engine::Time::time();
    if (UIGameSuccessPopup* success = OpenPage<UIGameSuccessPopup>()) {
        m_success = Engine::Ref<UIGameSuccessPopup>(success);
        m_current.right = true;
    } else if (UIGameFailPopup* fail = OpenPage<UIGameFailPopup>()) {
        m_fail = Engine::Ref<UIGameFailPopup>(fail);
        m_current.right = false;
    } else {
        if (now - m_phaseSince > kOutcomeSeconds && !OfferedAnswers().empty()) {
            Engine::Log::Warning("autoplay: the answer tap did not land; answering again");
            m_phase = Phase::Answering;
        }
        return;
    }
    m_phase = m_current.right ? Phase::OnSuccess : Phase::OnFail;
    m_phaseSince = now;
    m_wantsVideo = Coin();
    m_acted = false;
    m_videoAsked = false;
    m_credited = 0;
    Progress();
}

void ScriptedPlayer::Complete(bool right, int32_t rewardFen) {
    m_current.right = right;
    m_current.rewardFen = rewardFen;
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    m_current.cashFen = player.Cash().Value();
    m_current.coins = player.Coin().Value();
    m_report.Add(m_current);
    m_networkRetries = 0;
    m_phase = Phase::Answering;
    Progress();
    if (m_report.Played() >= m_options.questions) {
        m_report.Summary(m_options.seed, Engine::Time::time(), RealNow() - m_startReal, m_tapSeconds);
        m_phase = Phase::Settling;
        m_settleFrames = 0;
        Settle();
    } else if (m_options.visitEvery > 0 && m_report.Played() % m_options.visitEvery == 0) {
        m_visit = std::make_unique<TabVisit>([this](const Engine::Button* button) { return Tap(button); });
    }
}

void ScriptedPlayer::StepVisit() {
    Progress();  // each step of a visit has its own time limit
    switch (m_visit->Step()) {
        case TabVisit::Status::Going:
            return;
        case TabVisit::Status::Failed:
            Fail("visit " + std::to_string(m_visits + 1) + ": " + m_visit->Failure() + " (" + Describe() +
                 ")");
            return;
        case TabVisit::Status::Done:
            break;
    }
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    m_report.Visit(++m_visits, m_report.Played(), m_visit->Outcomes(),
                   Balances{player.Cash().Value(), player.Coin().Value()});
    m_visit.reset();
}

// After the last question: the client's balances against the server's ledger, given a
// moment to take in a reward still in flight.
void ScriptedPlayer::Settle() {
    if (!m_options.serverBalances) {
        m_report.BalanceNotChecked("the server's ledger is not this program's to read");
        m_finished = true;
        return;
    }
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    const Balances client{player.Cash().Value(), player.Coin().Value()};
    const std::optional<Balances> server = m_options.serverBalances();
    const bool settled = ++m_settleFrames > kSettleFrames;
    if (server && *server == client) {
        m_report.BalanceCheck(client, *server);
        m_finished = true;
    } else if (settled) {
        if (server) {
            m_report.BalanceCheck(client, *server);
        }
        m_balancesDisagree = true;
        m_failure = server ? "the client's balances disagree with the server's ledger"
                           : "the server's ledger has no record of this player";
        m_finished = true;
        Engine::Log::Error("autoplay: " + m_failure);
    }
}

void ScriptedPlayer::PlaySuccess() {
    UIGameSuccessPopup* page = m_success.Get();
    if (page == nullptr || page->IsClosed()) {
        Complete(true, m_credited);
        return;
    }
    if (page->summitState) {
        m_credited = static_cast<int32_t>(page->m_money);
    }
    Engine::Button* video = page->RestartAdsBtn ? page->RestartAdsBtn->Button() : nullptr;
    Choose(video, "double", page->NextQuestionBtn.Get(), "take", page->islock);
}

void ScriptedPlayer::PlayFail() {
    UIGameFailPopup* page = m_fail.Get();
    if (page == nullptr || page->IsClosed()) {
        Complete(false, 0);
        return;
    }
    Engine::Button* video = page->RestartAdsBtn ? page->RestartAdsBtn->Button() : nullptr;
    Choose(video, "retry", page->CloseBtn.Get(), "skip", false);
}

// A result popup's choice: the video when it is wanted and offered, else the other
// button. A video asked for that has shown nothing `kVideoStartSeconds` later (none
// loaded) turns the choice to the other button, unless the popup shows it under way.
void ScriptedPlayer::Choose(Engine::Button* video, const char* videoAction, Engine::Button* other,
                            const char* otherAction, bool videoUnderWay) {
    if (m_acted) {
        if (m_videoAsked && !videoUnderWay && Engine::Time::time() - m_actedAt > kVideoStartSeconds) {
            m_acted = false;
            m_wantsVideo = false;
        }
        return;
    }
    if (m_wantsVideo && Usable(video)) {
        if (Tap(video)) {
            m_acted = true;
            m_videoAsked = true;
            m_actedAt = Engine::Time::time();
            m_current.action = videoAction;
        }
        return;
    }
    if (Usable(other) && Tap(other)) {
        m_acted = true;
        m_videoAsked = false;
        m_current.action = otherAction;
    }
}

std::string ScriptedPlayer::Describe() const {
    std::string phase;
    switch (m_phase) {
        case Phase::Answering:
            phase = "waiting for the answer buttons";
            break;
        case Phase::AwaitingOutcome:
            phase = "waiting for the answer's popup";
            break;
        case Phase::OnSuccess:
            phase = "on the success popup";
            break;
        case Phase::OnFail:
            phase = "on the fail popup";
            break;
        case Phase::Settling:
            phase = "comparing the balances with the server";
            break;
    }
    if (m_visit) {
        phase = "visiting the other tabs";
    }
    std::string pages;
    for (const OrlinFramework::UI::UIBasePage* page :
         Engine::FindObjectsOfType<OrlinFramework::UI::UIBasePage>()) {
        if (!page->IsClosed()) {
            pages += (pages.empty() ? "" : ", ") + page->name();
        }
    }
    return phase + "; open pages: " + (pages.empty() ? "none" : pages);
}

}  // namespace MovieQuiz
