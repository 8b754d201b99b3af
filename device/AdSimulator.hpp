#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "device/AdOverlay.hpp"
#include "device/AdTypes.hpp"
#include "device/DeviceProfile.hpp"
#include "device/Scheduler.hpp"

namespace DeviceHost {

// The ad side of a simulated SDK: every unit (kind, placement, id) loads, becomes
// ready, shows and closes on the host's threads with the timing of the profile, and
// reports each step to the sink in the order a real SDK does:
//   load:        ready | error (no fill)
//   full screen: opened, shown, playended, [rewarded,] closed [, rewarded late]
//   panels:      (load on show) opened, shown ... closed when removed
// Reports of one unit come in order from one strand; different units run in parallel.
class AdSimulator : public std::enable_shared_from_this<AdSimulator> {
public:
    using Sink = std::function<void(const AdEvent&)>;
    enum class UnitState { Idle, Loading, Ready, Showing };

    // `name` keeps the strands of two simulators apart; the profile, scheduler and
    // overlay must outlive the simulator (the host owns them all).
    AdSimulator(std::string name, const AdsProfile& profile, Scheduler& scheduler,
                std::shared_ptr<AdOverlay> overlay, Sink sink);

    bool IsInitialized() const;
    void Load(AdKind kind, const std::string& placement, const std::string& id,
              std::optional<AdRect> rect = std::nullopt);
    bool IsReady(AdKind kind, const std::string& placement, const std::string& id) const;
    // Full-screen kinds and native ads show a loaded ad (else an error report);
    // banners, floating and button ads load as they show, and so do native ads with
    // loadOnShow (the first SDK's showNativeAd).
    void Show(AdKind kind, const std::string& placement, const std::string& id,
              std::optional<AdRect> rect = std::nullopt, bool loadOnShow = false);
    // Takes a panel off the screen (closed if it was shown); full-screen ads close
    // only by the player.
    void Remove(AdKind kind, const std::string& placement, const std::string& id);
    void SetRect(AdKind kind, const std::string& placement, const std::string& id, AdRect rect);
    void SetVisible(AdKind kind, const std::string& placement, const std::string& id, bool visible);

    // The player taps the ad or its close button (an overlay or a test). False when
    // the ad is not on screen.
    bool Click(AdKind kind, const std::string& placement, const std::string& id);
    bool Close(AdKind kind, const std::string& placement, const std::string& id);

    UnitState StateOf(AdKind kind, const std::string& placement, const std::string& id) const;
    std::optional<AdRect> RectOf(AdKind kind, const std::string& placement, const std::string& id) const;

private:
    struct Unit {
        AdKind kind = AdKind::Banner;
        std::string placement;
        std::string id;
        UnitState state = UnitState::Idle;
        uint64_t generation = 0;  // bumped by every new load/show/remove; stale steps see it
        bool onScreen = false;    // opened and not yet closed
        bool played = false;      // a full-screen ad reached its end
        bool visible = true;
        std::optional<AdRect> rect;
    };
    static bool IsFullScreen(AdKind kind);
    static std::string KeyOf(AdKind kind, const std::string& placement, const std::string& id);
    Unit& UnitFor(AdKind kind, const std::string& placement, const std::string& id);
    const Unit* Find(AdKind kind, const std::string& placement, const std::string& id) const;
    AdEvent EventOf(const Unit& u, AdAction action, int errorCode = 0, std::string message = {}) const;

    // Runs `step` on the unit's strand after `seconds`, unless the unit moved on.
    void Later(double seconds, const Unit& u, std::function<std::vector<AdEvent>(Unit&)> step,
               bool checkGeneration = true);
    void Emit(const std::vector<AdEvent>& events);
    void ScheduleLoad(Unit& u, bool showWhenFilled);
    void ShowLoaded(Unit& u);
    std::vector<AdEvent> FinishFullScreen(Unit& u);
    std::shared_ptr<AdControls> ControlsFor(const Unit& u);
    double InitRemaining() const;

    const std::string m_name;
    const AdsProfile& m_profile;
    Scheduler& m_scheduler;
    std::shared_ptr<AdOverlay> m_overlay;
    Sink m_sink;
    Scheduler::Clock::time_point m_initializedAt;

    mutable std::mutex m_mutex;
    std::map<std::string, Unit> m_units;
    std::mt19937 m_dice;
    int m_fullScreenOnScreen = 0;
};

}  // namespace DeviceHost
