#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class RectTransform;
struct Vector2;
}  // namespace Engine

namespace MovieQuiz {

// One round of the scripted player through the other tabs, between two questions, as a
// player's taps and drags: on the draw tab it opens a free scratch card (when the period
// has one) and scratches both areas; it opens the clock-in page; on the "me" tab it spins
// the wheel when a chance is offered and takes its prize, then tries a withdrawal of the
// selected amount (without a bound account the binding window opens and is closed). The
// pages that come up on the way (reward popups, the wheel's prize popup, the binding
// window) are left as a player leaves them. Each step waits at most `kStepSeconds` of game
// time for what it needs; a step that never gets it ends the visit as failed.
class TabVisit {
public:
    static constexpr double kStepSeconds = 15.0;
    // ... and at least this many frames (5 s at 60 a second): at a high time scale the
    // server's replies and the ads, which take real time, are many game seconds.
    static constexpr int kStepFrames = 300;
    // Taps a button the way the scripted player does (false: not tapped this frame).
    using TapFn = std::function<bool(const Engine::Button*)>;

    explicit TabVisit(TapFn tap);

    // Once every frame the player looks: notes the pages the step waits for, before the
    // player's own checks close them.
    void Observe();

    enum class Status { Going, Done, Failed };
    // One look, once before a frame (after the player's own checks of popups and guides).
    Status Step();

    // What each step found, in order ("scratch card: scratched", "wheel: no chance", ...).
    const std::vector<std::string>& Outcomes() const { return m_outcomes; }
    // Why the visit failed (empty unless Step() said Failed).
    const std::string& Failure() const { return m_failure; }

private:
    enum class Stage {
        OpenDrawTab,
        PickCard,
        Scratch,
        AwaitCardEnd,
        OpenClockIn,
        AwaitClockIn,
        OpenMeTab,
        AwaitWithdrawPage,
        SpinWheel,
        AwaitWheelPrize,
        Withdraw,
        AwaitWithdrawal,
        Finished
    };
    // A line across one scratch area at a height (a fraction of it), left to right or back.
    struct Stroke {
        bool prizeField = false;
        float height = 0.5f;
        bool leftToRight = true;
    };

    bool HandlePopups();
    void Enter(Stage stage);
    void Note(std::string outcome);
    bool TimedOut(double factor = 1.0) const;
    bool TapPath(const char* path);
    void QueueScratchStrokes();
    bool StepStroke();

    TapFn m_tap;
    Stage m_stage = Stage::OpenDrawTab;
    double m_stageSince = 0;
    int m_stageFrames = 0;
    bool m_tapped = false;
    bool m_sawPage = false;
    bool m_askedToBind = false;  // the binding window came up (the player binds nothing)
    std::vector<std::string> m_outcomes;
    std::string m_failure;
    std::vector<Stroke> m_strokes;
    size_t m_stroke = 0;
    int m_strokeFrame = -1;
    int m_passes = 0;
    double m_lastStrokeAt = 0;
};

}  // namespace MovieQuiz
