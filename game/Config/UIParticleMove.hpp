#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"

namespace Engine {
class ComponentRegistry;
class RectTransform;
class Template;
class Transform;
}  // namespace Engine

// The currency fly effect: a burst of coin or cash icons that fly from a reward popup
// to the balance in the top bar, each on its own Bezier curve, pulsing the balance as
// they land. The pool of icons is built on the first frame; a burst uses it up (every
// icon is destroyed when it lands), so one component serves one burst.
class UIParticleMove : public Engine::Behaviour {
public:
    static constexpr int kPoolSize = 45;
    // Longest random wait before an icon sets off, in seconds.
    static constexpr float kMaxLaunchDelay = 0.7f;

    // Address of the icon template ("Redeem/Prefab/UIParticleItemCoin"), set by the
    // popup; empty: no icons, and bursts do nothing.
    std::string ResPath;
    // Parent of the icons; the effect's own object when not set.
    Engine::Ref<Engine::Transform> ParentOfCurrency;
    // Bounds of the icon count the flight phase waits for.
    int32_t MaxIcon = 10;
    int32_t MinIcon = 5;
    // Flight time of one icon, seconds.
    float TimeToCollect = 0.9f;
    // Extra wait per counted icon, seconds.
    float CoinFlyInteral = 0.01f;
    // Where the icons start (read once, on the first frame).
    Engine::Ref<Engine::RectTransform> StartRect;
    // Where the icons go, read at each burst; it also pulses.
    Engine::Ref<Engine::RectTransform> TargetRect;
    // The last amount asked for.
    int32_t Count = 10;
    // Delay before the flight, seconds.
    float WaitTime = 0;
    bool IsShake = false;
    // Easing of the pulse over its time (0 = normal size, 1 = ShakeScale); the default
    // goes up and back.
    Engine::AnimationCurve ShakeCur{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    float ShakeTime = 0.2f;
    float ShakeScale = 1.2f;
    // Straight segments of each flight path.
    int32_t SegmentNum = 15;
    // Called once per burst, when the first icon lands.
    std::function<void()> FirstFlyTargetHandler;
    // Called when the flight phase ends.
    std::function<void()> callBack;

    Engine::Vector3 StartPos() const { return _startPos; }
    // Loads the icon template and parks kPoolSize icons at the start (started, not
    // awaited). Once per component: later calls do nothing.
    void LoadRes();
    // Starts a burst for `awardCount` (nothing with an empty ResPath).
    void BoombToCollectCurrency(int32_t awardCount);

    // The icons still in the pool (parked or flying).
    std::vector<Engine::Transform*> PooledIcons() const;
    // The icon count of the last burst, clamped to [MinIcon, MaxIcon].
    int32_t CoinCount() const { return _coinCount; }

    // The launch delays and spins are random; tests seed them.
    static void SetRandomSeed(uint32_t seed);

protected:
    void Start() override;

private:
    friend void RegisterCurrencyFlyComponents(Engine::ComponentRegistry& registry);

    Engine::Task<> BuildPool(std::string path);
    Engine::Task<> Burst(Engine::Vector3 to);
    Engine::Task<> FlyAll(Engine::Vector3 to);
    // One icon from `from` to `to` in `seconds`; its curve bends through the point
    // `step` (0..1) across the screen's middle line.
    static Engine::Task<> Fly(Engine::Ref<UIParticleMove> owner, Engine::Ref<Engine::Transform> icon,
                              Engine::Vector3 from, Engine::Vector3 to, float seconds, float step,
                              int segments);
    void OnIconLanded();

    bool _poolRequested = false;
    bool _isStartFlyTargetHandler = false;
    Engine::Vector3 _startPos;
    int32_t _coinCount = 0;
    Engine::Tween _shakeTw;
    std::shared_ptr<Engine::Template> _obj;
    std::vector<Engine::Ref<Engine::Transform>> _currencyObj;
};

// Registers "UIParticleMove" and its template settings. Safe to call again.
void RegisterCurrencyFlyComponents(Engine::ComponentRegistry& registry);
