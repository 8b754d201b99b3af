/*
 * Plays keyframe clips on scene objects. StepAll receives both delta times and steps the enabled
 * animations in the shared Live list; Step moves the time of a playing state forward, Apply turns
 * that time into a position within the clip, and ApplyValue writes each curve's value to the
 * object found at its path. Play, Stop and Pause work on the flags and times in m_states, and Play
 * and Sample also write a pose. Template clips are copied into m_states before a clip is played,
 * so playback runs on the copies.
 */
#include "engine/ui/Animation.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIRuntime.hpp"

namespace Engine {

namespace {

// Enabled animations as raw pointers. The list owns nothing, so OnDisable and the destructor must
// both take the object out, or StepAll would build a Ref from a dangling pointer.
std::vector<Animation*>& Live() {
    static std::vector<Animation*> live;
    return live;
}

// Field curves write through the component registry; a reader for plain numbers needs
// no references or assets.
class NumberReader final : public FieldReader {
public:
    SceneObject* ResolveObject(const std::string& path) override {
        throw FieldError("an animated field cannot refer to '" + path + "'");
    }
    std::shared_ptr<void> ResolveAsset(const std::string&, std::type_index) override { return nullptr; }
};

// Writes the number to the first component whose type is exactly the registered one. An unknown
// component type or field, or an object without that component, is passed over silently, so a
// misspelt name in a clip shows only as a value that does not move.
void SetField(SceneObject* target, const AnimationCurveBinding& curve, float value) {
    const ComponentType* type = ComponentRegistry::Instance().Find(curve.componentType);
    if (type == nullptr) {
        return;
    }
    const FieldBinder* field = type->FindField(curve.field);
    if (field == nullptr) {
        return;
    }
    for (size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        // typeid of the dereferenced component gives its dynamic type, so a class derived from the
        // registered one does not match.
        if (std::type_index(typeid(*c)) == type->type()) {
            NumberReader reader;
            // The value travels as JSON because the binder reads fields in that form; the reader
            // is there only to satisfy the interface.
            field->Read(*c, Json(value), reader);
            return;
        }
    }
}

void ApplyValue(SceneObject* target, const AnimationCurveBinding& curve, float value) {
    Transform* t = target->transform();
    switch (curve.property) {
        case AnimatedProperty::Scale: {
            // One value drives x and y; z is read back and kept, as the setter takes the whole
            // vector.
            const Vector3 s = t->localScale();
            t->SetLocalScale({value, value, s.z});
            break;
        }
        case AnimatedProperty::ScaleX: {
            Vector3 s = t->localScale();
            s.x = value;
            t->SetLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            Vector3 s = t->localScale();
            s.y = value;
            t->SetLocalScale(s);
            break;
        }
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY: {
            const bool x = curve.property == AnimatedProperty::AnchoredPositionX;
            // A rect transform is placed by its anchored position, so that is preferred; the axis
            // not being animated keeps its current value in both branches.
            if (RectTransform* rt = target->rectTransform()) {
                Vector2 p = rt->anchoredPosition();
                (x ? p.x : p.y) = value;
                rt->SetAnchoredPosition(p);
            } else {
                Vector3 p = t->localPosition();
                (x ? p.x : p.y) = value;
                t->SetLocalPosition(p);
            }
            break;
        }
        case AnimatedProperty::RotationZ:
            t->SetLocalRotationZ(value);
            break;
        case AnimatedProperty::Alpha: {
            // The canvas group wins when both are present, and the graphic's own alpha is then
            // left alone.
            if (auto* group = target->GetComponent<CanvasGroup>()) {
                group->alpha = std::clamp(value, 0.0f, 1.0f);
            } else if (auto* g = target->GetComponent<Graphic>()) {
                g->SetColor(g->color().WithAlpha(value));
            }
            break;
        }
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
            if (auto* g = target->GetComponent<Graphic>()) {
                Color c = g->color();
                // Indexed by the distance from ColorR, so the four colour enumerators must stay
                // adjacent and in r, g, b, a order. ColorB, for example, gives index 2 and so c.b.
                float* channel[4] = {&c.r, &c.g, &c.b, &c.a};
                *channel[static_cast<int>(curve.property) - static_cast<int>(AnimatedProperty::ColorR)] =
                    value;
                g->SetColor(c);
            }
            break;
        }
        case AnimatedProperty::Active: {
            const bool active = value >= 0.5f;
            // SetActive is called only on a change, since a curve yields the same flag on many
            // frames in a row.
            if (target->activeSelf() != active) {
                target->SetActive(active);
            }
            break;
        }
        case AnimatedProperty::Field:
            SetField(target, curve, value);
            break;
    }
}

}  // namespace

Animation::Animation() {
    SetReceivesFrameCallbacks(true);
    UIRuntime::Ensure();
}

Animation::~Animation() {
    // Covers destruction without an earlier OnDisable; erasing a pointer that is not in the list
    // does nothing.
    std::erase(Live(), this);
}

// Copies a template clip only while no state has its name, so a clip set through AddClip wins over
// a template of the same name, and a later edit of the template does not reach the copy. It may
// grow m_states and so invalidate State pointers: call it before Find, not after.
void Animation::EnsureTemplateClips() {
    // Template clips join the playable ones by name (also ones added to the list later).
    for (const AnimationClip& c : clips) {
        if (Find(c.name) == nullptr) {
            m_states.push_back({c.name, c, 0, false});
        }
    }
    if (clip && Find(clip->name) == nullptr) {
        m_states.push_back({clip->name, *clip, 0, false});
    }
}

void Animation::Awake() {
    EnsureTemplateClips();
}

void Animation::Start() {
    // A clip started by code before Start runs is left going instead of being rewound.
    if (playAutomatically && !isPlaying()) {
        Play();
    }
}

void Animation::OnEnable() {
    Live().push_back(this);
}

void Animation::OnDisable() {
    std::erase(Live(), this);
}

void Animation::AddClip(const AnimationClip& source, const std::string& name) {
    EnsureTemplateClips();
    if (State* s = Find(name)) {
        // Only the clip is replaced; time and flags stay, so a state that is playing carries on in
        // the new clip from the same second.
        s->clip = source;
        s->clip.name = name;
        return;
    }
    m_states.push_back({name, source, 0, false});
    m_states.back().clip.name = name;
}

void Animation::AddClip(const std::shared_ptr<AnimationClip>& source, const std::string& name) {
    if (!source) {
        throw std::invalid_argument("Animation::AddClip got no clip for '" + name + "'");
    }
    AddClip(*source, name);
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(m_states, [&](const State& s) { return s.name == name; });
}

Animation::State* Animation::Find(const std::string& name) {
    for (State& s : m_states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const Animation::State* Animation::Find(const std::string& name) const {
    return const_cast<Animation*>(this)->Find(name);
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    // Lets a const caller see template clips that have not been copied yet. The returned pointer
    // leads into m_states and holds only until that list changes.
    const_cast<Animation*>(this)->EnsureTemplateClips();
    const State* s = Find(name);
    return s != nullptr ? &s->clip : nullptr;
}

bool Animation::Play() {
    EnsureTemplateClips();
    if (clip) {
        return Play(clip->name);
    }
    // Without a default clip the oldest state is played. The name is passed as a reference into
    // m_states, which stays valid because the call above has already added every template clip, so
    // the nested one adds nothing.
    return !m_states.empty() && Play(m_states.front().name);
}

bool Animation::Play(const std::string& name) {
    EnsureTemplateClips();
    State* s = Find(name);
    if (s == nullptr) {
        return false;
    }
    // Clears the chosen state too, and paused as well as playing, so at most one state plays
    // afterwards and Resume cannot bring an older clip back beside it.
    for (State& other : m_states) {
        other.playing = false;
        other.paused = false;
    }
    s->playing = true;
    s->time = 0;
    Apply(*s, 0);
    return true;
}

bool Animation::IsPlaying(const std::string& name) const {
    const State* s = Find(name);
    return s != nullptr && s->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const State& s) { return s.playing; });
}

void Animation::Stop() {
    for (State& s : m_states) {
        s.playing = false;
        s.paused = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (State* s = Find(name)) {
        s->playing = false;
        s->paused = false;
        s->time = 0;
    }
}

void Animation::Pause() {
    for (State& s : m_states) {
        // Only a playing state is marked, so Resume restarts just what Pause halted; the time is
        // not touched.
        if (s.playing) {
            s.playing = false;
            s.paused = true;
        }
    }
}

bool Animation::Resume() {
    bool resumed = false;
    for (State& s : m_states) {
        if (s.paused) {
            s.paused = false;
            s.playing = true;
            resumed = true;
        }
    }
    return resumed;
}

bool Animation::isPaused() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const State& s) { return s.paused; });
}

float Animation::Time(const std::string& name) const {
    const State* s = Find(name);
    return s != nullptr ? s->time : 0.0f;
}

void Animation::SetTime(const std::string& name, float seconds) {
    if (State* s = Find(name)) {
        // Negative times are cut to 0 because fmod would keep their sign in Apply. Times past the
        // end are allowed, as Apply wraps or clamps them. The pose changes at the next Step or
        // Sample.
        s->time = std::max(0.0f, seconds);
    }
}

void Animation::Sample() {
    for (const State& s : m_states) {
        if (s.playing) {
            Apply(s, s.time);
        }
    }
}

// Maps the running time into the clip, then writes every curve at that point. With a length of 2,
// a time of 5 gives 1 for Loop, and a time of 3 gives 1 for PingPong, on the way back.
void Animation::Apply(const State& state, float time) {
    const float length = state.clip.length();
    float t = time;
    // An empty clip or one of length 0 keeps the raw time, as fmod by 0 would give NaN.
    if (length > 0) {
        switch (state.clip.wrapMode) {
            case AnimationWrapMode::Loop:
                t = std::fmod(time, length);
                break;
            case AnimationWrapMode::PingPong: {
                const float cycle = std::fmod(time, 2 * length);
                t = cycle <= length ? cycle : 2 * length - cycle;
                break;
            }
            default:
                t = std::min(time, length);
                break;
        }
    }
    // Values are written through Refs: a curve may deactivate or move its own target.
    const Ref<SceneObject> self = sceneObject();
    for (const AnimationCurveBinding& curve : state.clip.curves) {
        // Asked again before each curve, since an earlier write may have led to the object's
        // destruction.
        SceneObject* root = self.Get();
        if (root == nullptr) {
            return;
        }
        SceneObject* target = curve.path.empty() ? root : root->Find(curve.path);
        if (target == nullptr) {
            continue;  // a missing child is skipped, as the clip may serve several layouts
        }
        ApplyValue(target, curve, curve.Evaluate(t));
    }
}

void Animation::Step(float dt) {
    for (State& s : m_states) {
        if (!s.playing) {
            continue;
        }
        s.time += dt;
        const float length = s.clip.length();
        // An overshoot is cut to the exact end, so the last pose does not depend on the frame
        // rate: with a length of 0.3, a step from 0.29 to 0.31 samples 0.3. Only Once stops here;
        // the other modes keep playing and their time keeps growing.
        if (s.clip.wrapMode == AnimationWrapMode::Once && s.time >= length) {
            Apply(s, length);
            s.playing = false;
            s.time = 0;
            continue;
        }
        Apply(s, s.time);
    }
}

void Animation::StepAll(float deltaTime, float unscaledDeltaTime) {
    // Copy: a clip may enable or disable animations while it is applied.
    std::vector<Ref<Animation>> live;
    live.reserve(Live().size());
    for (Animation* a : Live()) {
        live.emplace_back(a);
    }
    for (auto& ref : live) {
        Animation* a = ref.Get();
        // An animation destroyed or disabled by an earlier one in this pass is skipped, and one
        // enabled during the pass waits for the next.
        if (a != nullptr && a->isActiveAndEnabled()) {
            // Caught per animation, so one failing clip does not keep the others from stepping.
            try {
                a->Step(a->useUnscaledTime ? unscaledDeltaTime : deltaTime);
            } catch (const std::exception& e) {
                Log::Error("animation on '" + a->sceneObject()->name() + "': " + e.what());
            }
        }
    }
}

}  // namespace Engine
