/*
 * Flies a pool of icons from a start point to a target along Bezier curves and pulses the target
 * as they land. Start records the start position and requests the pool; BuildPool loads the
 * template and parks hidden copies. BoombToCollectCurrency then starts a burst, which waits,
 * launches a separate coroutine for each pooled icon and calls callBack after a computed time. The
 * icons report back through OnIconLanded, which shares the first-landing flag and the pulse tween
 * with the component. The pool has to be loaded before a burst, or there is nothing to fly.
 */
#include "game/Config/UIParticleMove.hpp"

#include <random>

#include "engine/assets/Template.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/UiFieldTraits.hpp"
#include "game/Movie/MyUtils/BezierUtils.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"

namespace {

// One generator, created on first use and shared by all effects in the process, so SetRandomSeed
// affects every one of them.
std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The point `step` of the way across the screen's horizontal middle line, in world space.
Engine::Vector3 ControlPoint(float step) {
    // Steps run from the left edge to the right: on a screen 1080 pixels wide, step 0.5 gives x =
    // 540. Without a main camera the screen point itself serves as the world position.
    const Engine::Camera* camera = Engine::Camera::main();
    const int width = camera != nullptr ? camera->pixelWidth() : Engine::Camera::screenWidth();
    const int height = camera != nullptr ? camera->pixelHeight() : Engine::Camera::screenHeight();
    const Engine::Vector3 screen{step * static_cast<float>(width), static_cast<float>(height / 2), 0};
    return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

// The accessors hold the raw pointer t, so the tween must not outlive the transform; SetLink ties
// it to t.
Engine::Tween MoveTo(Engine::Transform* t, Engine::Vector3 to, float seconds) {
    return Engine::Tween::To([t] { return t->position(); }, [t](Engine::Vector3 v) { t->SetPosition(v); }, to,
                             seconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(t);
}

}  // namespace

void UIParticleMove::SetRandomSeed(uint32_t seed) {
    Random().seed(seed);
}

// _startPos has to be set before LoadRes, because BuildPool parks the icons there.
void UIParticleMove::Start() {
    if (Engine::RectTransform* start = StartRect.Get()) {
        _startPos = start->position();
    } else {
        Engine::Log::Warning("UIParticleMove on " + name() +
                             " has no StartRect; icons start at its own position");
        _startPos = transform()->position();
    }
    Engine::Log::Info(Engine::Format("UIParticleMove on {0} starts its icons at ({1}, {2}, {3})", name(),
                                     _startPos.x, _startPos.y, _startPos.z));
    LoadRes();
}

void UIParticleMove::LoadRes() {
    if (ResPath.empty() || _poolRequested) {
        return;  // a popup without the effect, or the pool is already there (or on its way)
    }
    // Set before the load begins, so that a second call during the load cannot build a second
    // pool. It stays set when the template is not found.
    _poolRequested = true;
    BuildPool(ResPath).Forget();
}

Engine::Task<> UIParticleMove::BuildPool(std::string path) {
    // The component may be destroyed during the load; self is checked before any member is touched
    // again.
    const Engine::Ref<UIParticleMove> self(this);
    // A named task: GCC 12 destroys some temporaries of an await expression twice.
    Engine::Task<std::shared_ptr<Engine::Template>> load =
        OrlinFramework::Res::AddressResTools::LoadPrefab(path);
    std::shared_ptr<Engine::Template> icon = co_await load;
    if (!self) {
        co_return;  // closed while loading
    }
    if (!icon) {
        Engine::Log::Error("UIParticleMove on " + name() + ": no icon template at " + path +
                           "; its bursts fly nothing");
        co_return;
    }
    _obj = std::move(icon);
    Engine::Transform* parent = ParentOfCurrency.Get() != nullptr ? ParentOfCurrency.Get() : transform();
    _currencyObj.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        Engine::SceneObject* copy = _obj->Instantiate(parent);
        copy->transform()->SetLocalScale(Engine::Vector3::One());
        // A world position, set after parenting, so the parent's own place does not shift the
        // start. The copies stay inactive until Fly launches them.
        copy->transform()->SetPosition(_startPos);
        copy->SetActive(false);
        _currencyObj.emplace_back(copy->transform());
    }
}

// Landed icons have been destroyed, so their references yield null and are skipped; _currencyObj
// itself keeps its length.
std::vector<Engine::Transform*> UIParticleMove::PooledIcons() const {
    std::vector<Engine::Transform*> icons;
    for (const auto& ref : _currencyObj) {
        if (Engine::Transform* t = ref.Get()) {
            icons.push_back(t);
        }
    }
    return icons;
}

void UIParticleMove::BoombToCollectCurrency(int32_t awardCount) {
    if (ResPath.empty()) {
        return;
    }
    Engine::RectTransform* target = TargetRect.Get();
    if (target == nullptr) {
        Engine::Log::Error("UIParticleMove on " + name() + " has no TargetRect to fly to");
        return;
    }
    Count = awardCount;
    // Lets FirstFlyTargetHandler fire again for the new burst.
    _isStartFlyTargetHandler = false;
    // With the default bounds 5 and 10, an award of 3 counts as 5, 7 stays 7 and 200 counts as 10.
    // The count only sets how long FlyAll waits; the number of icons that fly is that of the pool.
    _coinCount = awardCount < MinIcon ? MinIcon : (awardCount > MaxIcon ? MaxIcon : awardCount);
    // The target's position is taken now, so moving it during the burst does not redirect the
    // icons.
    Burst(target->position()).Forget();
}

Engine::Task<> UIParticleMove::Burst(Engine::Vector3 to) {
    if (WaitTime > 0) {
        co_await Engine::Delay(WaitTime, Engine::TimeKind::Scaled, DestroyToken());
    }
    co_await FlyAll(to);
    if (callBack) {
        callBack();
    }
}

Engine::Task<> UIParticleMove::FlyAll(Engine::Vector3 to) {
    std::vector<Engine::Transform*> icons = PooledIcons();
    if (icons.empty()) {
        Engine::Log::Warning("UIParticleMove on " + name() +
                             " has no icons to fly (its pool is not loaded yet, or a burst used it up)");
    }
    const float n = static_cast<float>(icons.size());
    // Each icon gets its own control point, which fans the curves out across the screen: with 45
    // icons the steps are 0, 1/45, 2/45 and so on up to 44/45. The flights are not awaited and run
    // side by side.
    for (size_t i = 0; i < icons.size(); ++i) {
        Fly(this, icons[i], icons[i]->position(), to, TimeToCollect, static_cast<float>(i) / n, SegmentNum)
            .Forget();
    }
    // With the defaults and a count of 10 this is 0.9 + 0.01 * 10 = 1.0 second. It does not track
    // the flights: an icon may set off up to kMaxLaunchDelay late, so some can still be in the air
    // when callBack runs.
    co_await Engine::Delay(TimeToCollect + CoinFlyInteral * static_cast<float>(_coinCount),
                           Engine::TimeKind::Scaled, DestroyToken());
}

// Static, with references to owner and icon, so that a flight can outlive the component that
// launched it.
Engine::Task<> UIParticleMove::Fly(Engine::Ref<UIParticleMove> owner, Engine::Ref<Engine::Transform> icon,
                                   Engine::Vector3 from, Engine::Vector3 to, float seconds, float step,
                                   int segments) {
    // The icon's own token: a flight goes on when the popup closes, and stops with the icon.
    const Engine::CancellationToken token = icon->sceneObject()->DestroyToken();
    const std::vector<Engine::Vector3> path =
        Movie::MyUtils::BezierUtils::GetBeizerList(from, ControlPoint(step), to, segments);
    // The segments share the flight time evenly: 0.9 seconds over 15 segments gives 0.06 each. The
    // test avoids a division by zero.
    const float segmentTime = segments > 0 ? seconds / static_cast<float>(segments) : 0.0f;
    const float launchDelay = std::uniform_real_distribution<float>(0.0f, kMaxLaunchDelay)(Random());
    const float spin = static_cast<float>(std::uniform_int_distribution<int>(-180, 179)(Random()));

    co_await Engine::Delay(launchDelay, Engine::TimeKind::Scaled, token);
    // The icon may have gone during the launch delay, so it is looked up again before use.
    Engine::Transform* t = icon.Get();
    if (t == nullptr) {
        co_return;
    }
    t->sceneObject()->SetActive(true);
    // The turn runs beside the movement and lasts the whole flight, ending at a random whole angle
    // from -180 to 179 degrees.
    Engine::Tween::To([t] { return t->localEulerAngles(); },
                      [t](Engine::Vector3 v) { t->SetLocalEulerAngles(v); }, Engine::Vector3{0, 0, spin},
                      seconds)
        .SetEase(Engine::Ease::Linear)
        .SetLink(t);
    Engine::Tween move;
    // One linear tween per path point, each followed by a wait of the same length, so the next
    // starts where the last ended. The icon is checked after every wait because t is a raw
    // pointer.
    for (const Engine::Vector3& point : path) {
        move = MoveTo(t, point, segmentTime);
        co_await Engine::Delay(segmentTime, Engine::TimeKind::Scaled, token);
        if (!icon) {
            co_return;
        }
    }
    // The wait and the last step end in the same frame; land on the end point for sure.
    move.Complete();
    // If the component is gone the icon still finishes its flight, without a pulse or a handler
    // call.
    if (UIParticleMove* o = owner.Get()) {
        o->OnIconLanded();
    }
    Engine::Destroy(t->sceneObject());
}

void UIParticleMove::OnIconLanded() {
    if (IsShake) {
        if (Engine::RectTransform* target = TargetRect.Get()) {
            // Landings can come faster than a pulse lasts. Stopping the old one and going back to
            // normal size keeps the scale from building up; with the default curve the target
            // swells to 1.2 after 0.1 seconds and is back at 1 after 0.2.
            _shakeTw.Kill();
            target->SetLocalScale(Engine::Vector3::One());
            _shakeTw = Engine::Tween::To([target] { return target->localScale(); },
                                         [target](Engine::Vector3 v) { target->SetLocalScale(v); },
                                         Engine::Vector3{ShakeScale, ShakeScale, ShakeScale}, ShakeTime)
                           .SetEase(ShakeCur)
                           .SetLink(target);
        }
    }
    // Passes only the first landing since BoombToCollectCurrency reset the flag.
    if (!_isStartFlyTargetHandler) {
        _isStartFlyTargetHandler = true;
        if (FirstFlyTargetHandler) {
            FirstFlyTargetHandler();
        }
    }
}

void RegisterCurrencyFlyComponents(Engine::ComponentRegistry& registry) {
    // FirstFlyTargetHandler and callBack are not among the registered fields, so they have to be
    // assigned in code.
    registry.Register<UIParticleMove>("UIParticleMove")
        .Field("ResPath", &UIParticleMove::ResPath)
        .Field("ParentOfCurrency", &UIParticleMove::ParentOfCurrency)
        .Field("MaxIcon", &UIParticleMove::MaxIcon)
        .Field("MinIcon", &UIParticleMove::MinIcon)
        .Field("TimeToCollect", &UIParticleMove::TimeToCollect)
        .Field("CoinFlyInteral", &UIParticleMove::CoinFlyInteral)
        .Field("StartRect", &UIParticleMove::StartRect)
        .Field("TargetRect", &UIParticleMove::TargetRect)
        .Field("Count", &UIParticleMove::Count)
        .Field("WaitTime", &UIParticleMove::WaitTime)
        .Field("IsShake", &UIParticleMove::IsShake)
        .Field("ShakeCur", &UIParticleMove::ShakeCur)
        .Field("ShakeTime", &UIParticleMove::ShakeTime)
        .Field("ShakeScale", &UIParticleMove::ShakeScale)
        .Field("SegmentNum", &UIParticleMove::SegmentNum);
}
