/*
 * Plays out simulated ads over time, from loading and filling to showing, ending, reward and
 * close, and reports each step to the sink as an AdEvent. Units are kept by kind, placement and id
 * and change only under m_mutex. Public calls change a unit and queue its next steps through
 * Later, which runs a step under the lock and hands its events to Emit after releasing it. Emit
 * tells the sink first and then the overlay, whose controls lead back into Click and Close. A
 * unit's generation number grows when its course changes, so that steps queued for the old course
 * drop out.
 */
#include "device/AdSimulator.hpp"

namespace DeviceHost {
namespace {

// The player's hands on one showing of one unit.
class UnitControls final : public AdControls {
public:
    using Action = std::function<bool(AdSimulator&)>;
    // The simulator is held weakly, so controls kept by an overlay do not keep it alive.
    UnitControls(std::weak_ptr<AdSimulator> simulator, Action click, Action close)
        : m_simulator(std::move(simulator)), m_click(std::move(click)), m_close(std::move(close)) {}
    bool Click() override {
        // The locked pointer keeps the simulator alive for the length of the call; once it is gone
        // the answer is false.
        auto s = m_simulator.lock();
        return s && m_click(*s);
    }
    bool Close() override {
        auto s = m_simulator.lock();
        return s && m_close(*s);
    }

private:
    std::weak_ptr<AdSimulator> m_simulator;
    Action m_click;
    Action m_close;
};

}  // namespace

// The moment of initialization is fixed at construction, and InitRemaining counts down to it. A
// seed other than 0 makes the fill results repeatable, while 0 takes a random one.
AdSimulator::AdSimulator(std::string name, const AdsProfile& profile, Scheduler& scheduler,
                         std::shared_ptr<AdOverlay> overlay, Sink sink)
    : m_name(std::move(name)),
      m_profile(profile),
      m_scheduler(scheduler),
      m_overlay(std::move(overlay)),
      m_sink(std::move(sink)),
      m_initializedAt(scheduler.FromNow(profile.initDelay)),
      m_dice(profile.seed != 0 ? profile.seed : std::random_device{}()) {}

// Whatever is not listed here is handled as a panel: shown at a rectangle and taken down by
// Remove, not by Close.
bool AdSimulator::IsFullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::RewardedVideo || kind == AdKind::OfferWall;
}

std::string AdSimulator::KeyOf(AdKind kind, const std::string& placement, const std::string& id) {
    return std::string(AdKindName(kind)) + "/" + placement + "/" + id;
}

// Creates the unit on first use, so a rectangle or visibility can be set before any load. The
// caller holds m_mutex.
AdSimulator::Unit& AdSimulator::UnitFor(AdKind kind, const std::string& placement, const std::string& id) {
    Unit& u = m_units[KeyOf(kind, placement, id)];
    u.kind = kind;
    u.placement = placement;
    u.id = id;
    return u;
}

// Unlike UnitFor this never adds a unit. The pointer may be used only while m_mutex is held.
const AdSimulator::Unit* AdSimulator::Find(AdKind kind, const std::string& placement,
                                           const std::string& id) const {
    auto it = m_units.find(KeyOf(kind, placement, id));
    return it == m_units.end() ? nullptr : &it->second;
}

AdEvent AdSimulator::EventOf(const Unit& u, AdAction action, int errorCode, std::string message) const {
    return AdEvent{action, u.kind, u.placement, u.id, errorCode, std::move(message)};
}

double AdSimulator::InitRemaining() const {
    auto left = std::chrono::duration<double>(m_initializedAt - Scheduler::Clock::now()).count();
    // The clock gives real seconds, but the sum with loadDelay goes to the scheduler in unscaled
    // seconds. With 3 real seconds left and a time scale of 0.5 this returns 6. After
    // initialization it is 0.
    return left > 0 ? left / m_scheduler.TimeScale() : 0.0;
}

bool AdSimulator::IsInitialized() const {
    return Scheduler::Clock::now() >= m_initializedAt;
}

// Queues a step for one unit; the caller holds m_mutex. Only the key and the present generation
// are captured, not the unit, which is looked up again when the step runs. With checkGeneration
// false the step runs even if the unit has moved on, as reports that answer an earlier call must.
void AdSimulator::Later(double seconds, const Unit& u, std::function<std::vector<AdEvent>(Unit&)> step,
                        bool checkGeneration) {
    std::string key = KeyOf(u.kind, u.placement, u.id);
    uint64_t generation = u.generation;
    // The name built from the simulator and the key is the unit's strand, on which its steps
    // follow one another.
    m_scheduler.After(
        seconds, m_name + ":" + key, [this, key, generation, checkGeneration, step = std::move(step)] {
            std::vector<AdEvent> events;
            {
                std::lock_guard lock(m_mutex);
                auto it = m_units.find(key);
                if (it == m_units.end() || (checkGeneration && it->second.generation != generation)) {
                    return;  // removed or replaced meanwhile
                }
                events = step(it->second);
            }
            // Emit takes m_mutex itself and calls the sink and overlay, so it must run after the
            // lock above is released.
            Emit(events);
        });
}

std::shared_ptr<AdControls> AdSimulator::ControlsFor(const Unit& u) {
    // The identity is copied, so the controls find the unit by key at each press and hold no
    // pointer into the map. weak_from_this works only if the simulator is owned by a shared_ptr.
    AdKind kind = u.kind;
    std::string placement = u.placement;
    std::string id = u.id;
    return std::make_shared<UnitControls>(
        weak_from_this(), [=](AdSimulator& s) { return s.Click(kind, placement, id); },
        [=](AdSimulator& s) { return s.Close(kind, placement, id); });
}

void AdSimulator::Emit(const std::vector<AdEvent>& events) {
    for (const AdEvent& e : events) {
        m_sink(e);
        if (!m_overlay) {
            continue;
        }
        // The overlay follows the reports: what is opened appears, what is closed goes.
        std::shared_ptr<AdControls> controls;
        {
            // The lock covers only the lookup and is released before the overlay is called. If the
            // unit is missing, the controls stay null.
            std::lock_guard lock(m_mutex);
            if (const Unit* u = Find(e.kind, e.placement, e.id)) {
                controls = ControlsFor(*u);
            }
        }
        AdTiming timing = m_profile.For(e.kind, e.placement);
        // Opened and Shown are reported together, so full-screen ads answer to the first and
        // panels to the second, and each appears once. The overlay counts real seconds: a duration
        // of 30 at a time scale of 0.1 becomes 3.
        if (IsFullScreen(e.kind) && e.action == AdAction::Opened) {
            m_overlay->BeginFullScreen(FullScreenAd{e.kind, e.placement, e.id, timing.title,
                                                    timing.duration * m_scheduler.TimeScale()},
                                       controls);
        } else if (IsFullScreen(e.kind) && e.action == AdAction::Closed) {
            m_overlay->EndFullScreen(e.kind, e.placement, e.id);
        } else if (!IsFullScreen(e.kind) && e.action == AdAction::Shown) {
            // RectOf takes the lock itself, so it is called outside the locked block. A unit
            // without a rectangle gets a default one.
            std::optional<AdRect> rect = RectOf(e.kind, e.placement, e.id);
            m_overlay->ShowPanel(AdPanel{e.kind, e.placement, e.id, rect.value_or(AdRect{}), timing.title},
                                 controls);
        } else if (!IsFullScreen(e.kind) && e.action == AdAction::Closed) {
            m_overlay->HidePanel(e.kind, e.placement, e.id);
        }
    }
}

// Expects an Idle unit and m_mutex held. Raising the generation before Later captures it ties the
// step to this load, and a Remove in the meantime cancels it.
void AdSimulator::ScheduleLoad(Unit& u, bool showWhenFilled) {
    u.state = UnitState::Loading;
    ++u.generation;
    AdTiming timing = m_profile.For(u.kind, u.placement);
    Later(InitRemaining() + timing.loadDelay, u, [this, timing, showWhenFilled](Unit& unit) {
        std::uniform_real_distribution<double> dice(0.0, 1.0);
        // A fill rate of 0.3 fills on a draw of 0.25 but not on 0.3, and a rate of 0 never fills.
        // From 1.0 up no number is drawn.
        bool filled = timing.fillRate >= 1.0 || dice(m_dice) < timing.fillRate;
        if (!filled) {
            // Back to Idle, so the next Load can try again.
            unit.state = UnitState::Idle;
            return std::vector<AdEvent>{
                EventOf(unit, AdAction::Error, timing.errorCode, timing.errorMessage)};
        }
        unit.state = UnitState::Ready;
        if (!showWhenFilled) {
            return std::vector<AdEvent>{EventOf(unit, AdAction::Ready)};
        }
        // A load begun by Show goes straight on screen, with no Ready report and no showDelay.
        unit.state = UnitState::Showing;
        unit.onScreen = true;
        return std::vector<AdEvent>{EventOf(unit, AdAction::Opened), EventOf(unit, AdAction::Shown)};
    });
}

void AdSimulator::Load(AdKind kind, const std::string& placement, const std::string& id,
                       std::optional<AdRect> rect) {
    std::lock_guard lock(m_mutex);
    Unit& u = UnitFor(kind, placement, id);
    // The rectangle is stored even when the unit is already loading or showing and no new load
    // starts.
    if (rect) {
        u.rect = rect;
    }
    // Loading, Ready and Showing units are left as they are, so repeated calls do not restart a
    // load.
    if (u.state == UnitState::Idle) {
        ScheduleLoad(u, false);
    }
}

bool AdSimulator::IsReady(AdKind kind, const std::string& placement, const std::string& id) const {
    std::lock_guard lock(m_mutex);
    const Unit* u = Find(kind, placement, id);
    return u && u->state == UnitState::Ready;
}

void AdSimulator::Show(AdKind kind, const std::string& placement, const std::string& id,
                       std::optional<AdRect> rect, bool loadOnShow) {
    std::lock_guard lock(m_mutex);
    Unit& u = UnitFor(kind, placement, id);
    if (rect) {
        u.rect = rect;
    }
    // A loaded native ad is shown at once. One that is not ready loads now if loadOnShow is set,
    // and otherwise falls through to the not-ready error.
    if (kind == AdKind::Native && u.state == UnitState::Ready) {
        ShowLoaded(u);
        return;
    }
    if (!IsFullScreen(kind) && (kind != AdKind::Native || loadOnShow)) {
        if (u.state == UnitState::Idle) {
            ScheduleLoad(u, true);  // a banner finds its ad as it shows
        }
        return;
    }
    if (u.state != UnitState::Ready) {
        // The error is queued with no delay instead of being emitted here, because m_mutex is
        // held. It skips the generation check, since it answers this call whatever happens to the
        // unit next.
        Later(
            0, u,
            [this](Unit& unit) {
                return std::vector<AdEvent>{EventOf(unit, AdAction::Error, kAdNotReadyCode, "ad not ready")};
            },
            false);
        return;
    }
    // Only full-screen kinds get this far. The refused unit stays Ready and can be shown once the
    // other ad has closed.
    if (m_fullScreenOnScreen > 0) {
        Later(
            0, u,
            [this](Unit& unit) {
                return std::vector<AdEvent>{
                    EventOf(unit, AdAction::Error, kAdBusyCode, "another ad is on screen")};
            },
            false);
        return;
    }
    ShowLoaded(u);
}

// Needs a Ready unit and m_mutex held, and for a full-screen kind no other one showing, which Show
// has checked.
void AdSimulator::ShowLoaded(Unit& u) {
    u.state = UnitState::Showing;
    u.played = false;
    ++u.generation;
    bool fullScreen = IsFullScreen(u.kind);
    if (fullScreen) {
        // Counted now and not when the ad opens, so a second Show during showDelay is already
        // refused.
        ++m_fullScreenOnScreen;
    }
    AdTiming timing = m_profile.For(u.kind, u.placement);
    Later(timing.showDelay, u, [this](Unit& unit) {
        unit.onScreen = true;
        return std::vector<AdEvent>{EventOf(unit, AdAction::Opened), EventOf(unit, AdAction::Shown)};
    });
    // A panel has no end of its own; it stays until Remove.
    if (!fullScreen) {
        return;
    }
    // With a showDelay of 1, a duration of 30 and a closeDelay of 2, the ad opens at 1 and ends at
    // 31, and without an overlay it closes at 33.
    Later(timing.showDelay + timing.duration, u, [this, timing](Unit& unit) {
        unit.played = true;
        std::vector<AdEvent> events;
        // An offer wall has nothing that plays to an end, so it sends no Playended.
        if (unit.kind != AdKind::OfferWall) {
            events.push_back(EventOf(unit, AdAction::Playended));
        }
        if (unit.kind == AdKind::RewardedVideo && timing.reward == RewardTiming::BeforeClose) {
            events.push_back(EventOf(unit, AdAction::Rewarded));
        }
        return events;
    });
    if (!m_overlay) {
        // Headless, the player closes the ad a moment after it ends.
        Later(timing.showDelay + timing.duration + timing.closeDelay, u,
              [this](Unit& unit) { return FinishFullScreen(unit); });
    }
}

// Runs inside a Later step with m_mutex held. Both the headless timer and the overlay's Close end
// here, so the state is reset in one place.
std::vector<AdEvent> AdSimulator::FinishFullScreen(Unit& u) {
    std::vector<AdEvent> events{EventOf(u, AdAction::Closed)};
    // played is set only at the end of the duration, so an ad of 30 seconds closed after 10 earns
    // no reward.
    bool rewardLater = u.kind == AdKind::RewardedVideo && u.played &&
                       m_profile.For(u.kind, u.placement).reward == RewardTiming::AfterClose;
    u.state = UnitState::Idle;
    u.onScreen = false;
    // After an early close the end-of-play step is still queued; the new generation drops it, and
    // with it Playended and a reward due before the close.
    ++u.generation;
    // Undoes the count made in ShowLoaded, so another full-screen ad may be shown.
    --m_fullScreenOnScreen;
    if (rewardLater) {
        // The reward is granted on the SDK's server side and reported after the close;
        // a new load of the placement does not cancel it.
        Later(
            m_profile.For(u.kind, u.placement).rewardDelay, u,
            [this](Unit& unit) { return std::vector<AdEvent>{EventOf(unit, AdAction::Rewarded)}; }, false);
    }
    return events;
}

bool AdSimulator::Close(AdKind kind, const std::string& placement, const std::string& id) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(KeyOf(kind, placement, id));
    // A press counts only while the ad is on screen: during showDelay the unit is already Showing,
    // but the answer is still false.
    if (it == m_units.end() || !IsFullScreen(kind) || it->second.state != UnitState::Showing ||
        !it->second.onScreen) {
        return false;
    }
    it->second.onScreen = false;  // a second press does nothing
    // Closed on the unit's strand, after anything already due there.
    Later(0, it->second, [this](Unit& unit) { return FinishFullScreen(unit); });
    return true;
}

bool AdSimulator::Click(AdKind kind, const std::string& placement, const std::string& id) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(KeyOf(kind, placement, id));
    // Clicks work for panels as well as full-screen ads. Once a close has been accepted onScreen
    // is false, so a later click is refused.
    if (it == m_units.end() || !it->second.onScreen) {
        return false;
    }
    Later(0, it->second,
          [this](Unit& unit) { return std::vector<AdEvent>{EventOf(unit, AdAction::Clicked)}; });
    return true;
}

void AdSimulator::Remove(AdKind kind, const std::string& placement, const std::string& id) {
    // Full-screen ads end through Close or their own timer, so for them this does nothing.
    if (IsFullScreen(kind)) {
        return;
    }
    std::vector<AdEvent> events;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_units.find(KeyOf(kind, placement, id));
        if (it == m_units.end()) {
            return;
        }
        Unit& u = it->second;
        // Closed is reported only for a panel that had appeared. A load still under way ends
        // silently.
        if (u.onScreen) {
            events.push_back(EventOf(u, AdAction::Closed));
        }
        // The unit stays in the map with its rectangle and visibility, ready for the next Load or
        // Show.
        u.state = UnitState::Idle;
        u.onScreen = false;
        ++u.generation;  // a load or show still under way is dropped
        if (events.empty()) {
            return;
        }
        // Reported on the unit's strand so that it follows the unit's earlier reports.
        Later(
            0, u, [events](Unit&) { return events; }, false);
    }
}

void AdSimulator::SetRect(AdKind kind, const std::string& placement, const std::string& id, AdRect rect) {
    std::optional<AdPanel> moved;
    std::shared_ptr<AdControls> controls;
    {
        std::lock_guard lock(m_mutex);
        Unit& u = UnitFor(kind, placement, id);
        u.rect = rect;
        // Only a panel now in view is redrawn; otherwise the stored rectangle waits for the next
        // showing. The overlay is called below, after the lock is released.
        if (u.onScreen && u.visible && m_overlay) {
            moved = AdPanel{kind, placement, id, rect, m_profile.For(kind, placement).title};
            controls = ControlsFor(u);
        }
    }
    if (moved) {
        m_overlay->ShowPanel(*moved, controls);
    }
}

void AdSimulator::SetVisible(AdKind kind, const std::string& placement, const std::string& id, bool visible) {
    std::optional<AdPanel> panel;
    std::shared_ptr<AdControls> controls;
    bool changedOnScreen = false;
    {
        std::lock_guard lock(m_mutex);
        Unit& u = UnitFor(kind, placement, id);
        // Compared before the new value is stored, so setting the same visibility twice does not
        // reach the overlay.
        changedOnScreen = u.visible != visible && u.onScreen;
        u.visible = visible;
        if (changedOnScreen && visible) {
            panel =
                AdPanel{kind, placement, id, u.rect.value_or(AdRect{}), m_profile.For(kind, placement).title};
            controls = ControlsFor(u);
        }
    }
    if (!m_overlay || !changedOnScreen) {
        return;
    }
    // panel is filled only when the ad becomes visible, so the other branch hides it. The unit
    // stays Showing and no event goes to the sink.
    if (panel) {
        m_overlay->ShowPanel(*panel, controls);
    } else {
        m_overlay->HidePanel(kind, placement, id);
    }
}

AdSimulator::UnitState AdSimulator::StateOf(AdKind kind, const std::string& placement,
                                            const std::string& id) const {
    std::lock_guard lock(m_mutex);
    const Unit* u = Find(kind, placement, id);
    // A unit that was never loaded or set up reads as Idle, and the query does not create it.
    return u ? u->state : UnitState::Idle;
}

std::optional<AdRect> AdSimulator::RectOf(AdKind kind, const std::string& placement,
                                          const std::string& id) const {
    std::lock_guard lock(m_mutex);
    const Unit* u = Find(kind, placement, id);
    // The result is empty both for an unknown unit and for one that was never given a rectangle.
    return u ? u->rect : std::nullopt;
}

}  // namespace DeviceHost
