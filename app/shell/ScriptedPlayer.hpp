#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/shell/AutoplayReport.hpp"
#include "engine/scene/Ref.hpp"
#include "game/SDKBridge/Ads/AdMessageListenner.hpp"

namespace Engine {
class Button;
}
namespace OrlinFramework::UI {
class UIBasePage;
}
namespace Movie::UIView {
class MovieView;
}
namespace Movie::UI::Common {
class UIGameFailPopup;
class UIGameSuccessPopup;
}  // namespace Movie::UI::Common

namespace MovieQuiz {

class AdOverlayView;
class AnswerScreen;
class TabVisit;

struct AutoplayOptions {
    int32_t questions = 0;
    uint32_t seed = 1;
    std::optional<std::filesystem::path> logFile;
    // In a window: the ad overlay, whose close button the player presses when it shows.
    std::shared_ptr<AdOverlayView> overlay;
    // Where the answers are; none: the player never finds any.
    std::shared_ptr<const AnswerScreen> screen;
    // Told what the player sees when it is worth a picture ("01-guide-challenge"), in the
    // frame about to run; none: nothing is kept.
    std::function<void(const std::string& name)> sight;
    // A round through the other tabs after every this many questions (0: never).
    int32_t visitEvery = 25;
    // The server's ledger balances of this player (nullopt: not found). Empty when the
    // ledger is not the program's to read (a real server): the final check is skipped.
    std::function<std::optional<Balances>()> serverBalances;
};

// Plays whole questions through the screen, as a player's taps would: agrees to the
// consent popup, waits for the quiz screen to offer its answers, taps one at random (it
// never reads which is right), then on the success popup takes or doubles the reward (the
// device host plays the video) and on the fail popup retries by video or skips. A network
// popup gets its retry. Each question ends when its popup has closed; the report gets
// a line for it. Main thread, once before every frame.
class ScriptedPlayer {
public:
    // Game seconds with nothing to tap (and no ad on screen) before the player gives up.
    static constexpr double kStuckSeconds = 20.0;
    // ... and at least this many frames (10 s at 60 frames a second), so that a high time
    // scale or a slow machine (a scene that loads for a real second is many game seconds
    // at a high scale) is not taken for stuck.
    static constexpr int kStuckFrames = 600;
    // Network popups in a row (no question played between them) before it gives up.
    static constexpr int kNetworkRetries = 5;
    // Frames (5 s at 60 a second) the client's balances may take to catch up with the
    // server's ledger after the last question (a reward in flight) before they are said
    // to disagree.
    static constexpr int kSettleFrames = 300;

    ScriptedPlayer(AutoplayOptions options, std::ostream& console);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    void BeforeFrame();

    bool Finished() const { return m_finished; }
    // 0 once every question was played; else the run is stuck and Failure() says why.
    bool Succeeded() const { return m_finished && m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }
    // The run ended because the client's balances and the server's ledger disagree.
    bool BalancesDisagree() const { return m_balancesDisagree; }
    const AutoplayReport& Report() const { return m_report; }

private:
    enum class Phase { Answering, AwaitingOutcome, OnSuccess, OnFail, Settling };

    bool Tap(const Engine::Button* button);
    void Progress();
    void Fail(const std::string& reason);
    void Complete(bool right, int32_t rewardFen);
    bool AdOnScreen();
    bool HandleInterruptions();
    bool HandleGuides();
    // Asks for a picture of `page` the first time it is seen this way; true when it asked.
    bool Sight(OrlinFramework::UI::UIBasePage* page, const std::string& what);
    void Answer();
    void AwaitOutcome();
    void PlaySuccess();
    void PlayFail();
    void StepVisit();
    void Settle();
    void Choose(Engine::Button* video, const char* videoAction, Engine::Button* other,
                const char* otherAction, bool videoUnderWay);
    std::string Describe() const;
    bool Coin();
    std::vector<Engine::Button*> OfferedAnswers() const;

    AutoplayOptions m_options;
    AutoplayReport m_report;
    std::mt19937 m_random;
    Phase m_phase = Phase::Answering;
    double m_lastProgress = 0;
    double m_phaseSince = 0;
    double m_startReal = 0;
    int m_framesSinceTap = 0;
    int m_networkRetries = 0;
    bool m_finished = false;
    bool m_balancesDisagree = false;
    std::string m_failure;
    int m_framesSinceProgress = 0;
    double m_lastFrameReal = 0;
    double m_tapSeconds = 0;  // real time spent waiting for the player's own taps to land
    int m_settleFrames = 0;

    // The round through the other tabs under way, if any.
    std::unique_ptr<TabVisit> m_visit;
    int32_t m_visits = 0;

    // The question being played.
    PlayedQuestion m_current;
    bool m_wantsVideo = false;
    bool m_acted = false;
    bool m_videoAsked = false;
    double m_actedAt = 0;
    Engine::Ref<Movie::UI::Common::UIGameSuccessPopup> m_success;
    Engine::Ref<Movie::UI::Common::UIGameFailPopup> m_fail;
    // What the success popup had credited, read while it was open.
    int32_t m_credited = 0;

    // Full-screen ads between their open and close, from the ad bridge's reports.
    SDKBridge::Ads::AdListennerToken m_adListener;
    int m_adsOpen = 0;

    // The quiz screen whose answer layout was seeded.
    Engine::Ref<Movie::UIView::MovieView> m_seededView;
    // The page last pictured for the sight callback, and how many were.
    Engine::Ref<OrlinFramework::UI::UIBasePage> m_sighted;
    int m_sights = 0;
};

}  // namespace MovieQuiz
