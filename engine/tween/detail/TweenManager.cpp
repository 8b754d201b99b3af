/*
 * Holds the shared list of top-level tweens and advances it from a FrameLoop hook. A tween enters
 * through RegisterTween and is moved by StepTweens until it is killed, finished or taken into a
 * sequence, then dropped at the end of that walk. The kill and query calls read the same list and
 * skip ended entries with the same test, so a tween that ended mid-frame no longer counts even
 * before it is removed.
 */
#include "engine/tween/detail/TweenManager.hpp"

#include <random>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Time.hpp"

namespace Engine::detail {
namespace {

constexpr uint32_t kDefaultSeed = 0x7ee25eedu;

struct TweenList {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    std::mt19937 random{kDefaultSeed};
};

void StepTweens();

TweenList& List() {
    // Never destroyed: tweens may hold on to scene objects that outlive static teardown.
    static TweenList* list = [] {
        auto* l = new TweenList();
        FrameLoop::Instance().AddHook(FramePhase::Tweens, 0, [] { StepTweens(); });
        return l;
    }();
    return *list;
}

bool Gone(const std::shared_ptr<TweenCore>& t) {
    return t->Killed() || t->finished || t->inSequence;
}

void StepTweens() {
    TweenList& list = List();
    const int64_t frame = Time::frameCount();
    const size_t count = list.tweens.size();  // tweens made during the walk start next frame
    for (size_t i = 0; i < count; ++i) {
        // Copied, not referenced: code run by Goto may register a tween and reallocate the vector.
        std::shared_ptr<TweenCore> tween = list.tweens[i];
        // A tween made in this frame waits, so its first step does not include time from before it
        // existed.
        if (Gone(tween) || !tween->playing || tween->createdFrame >= frame) {
            continue;
        }
        if (!tween->IsAlive()) {
            tween->KillQuietly();
            continue;
        }
        const double dt = tween->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        tween->Goto(tween->Position() + dt);
        if (tween->IsFinite() && tween->CompleteReported()) {
            tween->finished = true;
        }
    }
    std::erase_if(list.tweens, Gone);
}

}  // namespace

void RegisterTween(std::shared_ptr<TweenCore> tween) {
    List().tweens.push_back(std::move(tween));
}

float RandomRange(float min, float max) {
    std::uniform_real_distribution<float> range(min, max);
    return range(List().random);
}

int KillTweens(const void* id, bool complete) {
    // Copy first: a callback run by a kill may add or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> tweens = List().tweens;
    int killed = 0;
    for (const auto& tween : tweens) {
        if (!Gone(tween) && (id == nullptr || tween->id == id)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

// A null id is compared like any other here and does not mean every tween, as it does in
// KillTweens. Paused tweens do not count.
bool IsTweening(const void* id) {
    for (const auto& tween : List().tweens) {
        if (!Gone(tween) && tween->id == id && tween->playing) {
            return true;
        }
    }
    return false;
}

size_t ActiveTweenCount() {
    size_t count = 0;
    for (const auto& tween : List().tweens) {
        count += Gone(tween) ? 0 : 1;
    }
    return count;
}

void SeedTweenRandom(uint32_t seed) {
    List().random.seed(seed);
}

void ResetTweens() {
    TweenList& list = List();
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // The shared list is emptied first, so whatever the kills run already finds no tweens.
    tweens.swap(list.tweens);
    for (const auto& tween : tweens) {
        tween->KillQuietly();
    }
    list.random.seed(kDefaultSeed);
}

}  // namespace Engine::detail
