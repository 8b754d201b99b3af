/*
 * Builds the mesh of a UI graphic, decides whether a touch hits it and runs its colour fades.
 * Changes mark the mesh dirty; LocalMesh rebuilds the cached local mesh on the next request, and
 * BuildDrawMesh turns it into frame pixels for each draw. The graphic's own colour is baked into
 * that mesh, while the fade tint and group alpha are multiplied in at draw time, so a fade needs
 * no rebuild. Fades advance only when StepCrossFades is called.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/MeshModifier.hpp"
#include "engine/ui/UIRuntime.hpp"

namespace Engine {

namespace {

std::vector<Ref<Graphic>>& Fading() {
    static std::vector<Ref<Graphic>> fading;
    return fading;
}

// Rounds to nearest and clamps: 255 at 0.5 gives 127.5 and becomes 128, and results above 255 stop
// there.
Pixel Multiply(Pixel p, Color c) {
    auto ch = [](uint8_t v, float f) {
        const float r = static_cast<float>(v) * f;
        return static_cast<uint8_t>(r <= 0 ? 0 : (r >= 255 ? 255 : r + 0.5f));
    };
    return {ch(p.r, c.r), ch(p.g, c.g), ch(p.b, c.b), ch(p.a, c.a)};
}

}  // namespace

// Corners run from the minimum corner up, across and back down, each paired with its own uv
// corner.
void AddRectQuad(VertexHelper& vh, const Rect& r, Pixel color, Vector2 uvMin, Vector2 uvMax) {
    const UIVertex quad[4] = {
        {{r.xMin(), r.yMin(), 0}, color, {uvMin.x, uvMin.y}},
        {{r.xMin(), r.yMax(), 0}, color, {uvMin.x, uvMax.y}},
        {{r.xMax(), r.yMax(), 0}, color, {uvMax.x, uvMax.y}},
        {{r.xMax(), r.yMin(), 0}, color, {uvMax.x, uvMin.y}},
    };
    vh.AddUIVertexQuad(quad);
}

Graphic::Graphic() {
    UIRuntime::Ensure();
}

Graphic::~Graphic() = default;

void Graphic::SetColor(Color c) {
    if (c == m_color) {
        return;
    }
    m_color = c;
    SetVerticesDirty();
}

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    // One instance is shared by the graphics without their own material, so a change to it shows
    // on all of them.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(ShaderRegistry::kDefaultUI);
        m->name = "Default UI Material";
        return m;
    }();
    return material;
}

const std::shared_ptr<Material>& Graphic::material() const {
    return m_material ? m_material : defaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const {
    return sceneObject() ? sceneObject()->rectTransform() : nullptr;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    m_depth = -1;
    SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A rebuild resizes rects itself; marking the layout from here would ask for another rebuild
    // because of the one in progress.
    if (!LayoutRebuilder::IsRebuilding()) {
        SetLayoutDirty();
    }
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const {
    return true;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera)) {
        return false;
    }
    if (!IsRaycastLocationValid(screenPoint, eventCamera)) {
        return false;
    }
    // Filters above (canvas groups, masks) may veto; a canvas that sorts on its own
    // ends the walk, as its parents do not own its touches.
    bool ignoreGroups = false;
    for (const SceneObject* o = sceneObject(); o != nullptr; o = o->parent()) {
        bool stop = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const Component* c = o->GetComponentAt(i);
            if (c == this || !c->isActiveAndEnabled()) {
                continue;
            }
            if (const auto* cv = dynamic_cast<const Canvas*>(c); cv != nullptr && cv->overrideSorting) {
                // Only flagged here, so the remaining components on this object are still asked
                // before the walk ends.
                stop = true;
            }
            if (dynamic_cast<const Graphic*>(c) != nullptr) {
                continue;  // other graphics' shapes only shape their own touches
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c);
            if (filter == nullptr) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) {
                // Skips groups only; other filters further up can still veto.
                if (ignoreGroups) {
                    continue;
                }
                // The group that sets the flag is still asked itself below; only groups after it
                // in the walk are skipped.
                if (group->ignoreParentGroups) {
                    ignoreGroups = true;
                }
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
        if (stop) {
            break;
        }
    }
    return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) {
        // Keeps the current alpha throughout the fade, whatever target carries.
        target.a = m_tint.a;
    }
    if (duration <= 0) {
        m_tint = target;
        m_fade.active = false;
        return;
    }
    // Starts from the tint shown now, so replacing a running fade causes no jump.
    m_fade = {m_tint, target, duration, 0, ignoreTimeScale, true};
    Fading().emplace_back(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target keeps the current red, green and blue, so a colour fade under way stops where it
    // is.
    CrossFadeColor(m_tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::StepCrossFades(float deltaTime, float unscaledDeltaTime) {
    auto& fading = Fading();
    std::vector<Ref<Graphic>> running;
    // Taking the whole list and adding back only unfinished fades drops finished, cancelled and
    // vanished graphics without erasing during the loop.
    running.swap(fading);
    for (auto& ref : running) {
        Graphic* g = ref.Get();
        if (g == nullptr || !g->m_fade.active) {
            continue;
        }
        Fade& f = g->m_fade;
        f.elapsed += f.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // CrossFadeColor stores only durations above zero, so this never divides by zero. With
        // 0.05 s elapsed of a 0.2 s fade, t is 0.25, and an alpha going from 1 to 0 stands at
        // 0.75.
        const float t = std::clamp(f.elapsed / f.duration, 0.0f, 1.0f);
        g->m_tint = Lerp(f.from, f.to, t);
        if (t >= 1.0f) {
            f.active = false;
        } else {
            fading.push_back(ref);
        }
    }
}

Pixel Graphic::VertexColor() const {
    return ToPixel(m_color);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (const RectTransform* rt = rectTransform()) {
        AddRectQuad(vh, rt->rect(), VertexColor(), {0, 0}, {1, 1});
    }
}

void Graphic::ApplyMeshModifiers(VertexHelper& vh) {
    SceneObject* o = sceneObject();
    // Modifiers run in component order, each working on the result of the one before.
    for (size_t i = 0; o != nullptr && i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c);
            modifier != nullptr && c->isActiveAndEnabled()) {
            modifier->ModifyMesh(vh);
        }
    }
}

const VertexHelper& Graphic::LocalMesh() {
    if (m_verticesDirty) {
        // Cleared first, so a change made while the mesh is being filled marks it dirty again for
        // the next call.
        m_verticesDirty = false;
        m_mesh.Clear();
        OnPopulateMesh(m_mesh);
        ApplyMeshModifiers(m_mesh);
    }
    return m_mesh;
}

void Graphic::BuildDrawMesh(const DrawInfo& info, Mesh& out) {
    TransformToFrame(LocalMesh(), info, out);
}

void Graphic::TransformToFrame(const VertexHelper& vh, const DrawInfo& info, Mesh& out) const {
    out.Clear();
    // Tint alpha 0.5 under group alpha 0.5 gives 0.25, so a vertex alpha of 200 is drawn as 50.
    const Color tint = m_tint.WithAlpha(m_tint.a * info.alpha);
    const bool plain = tint == Color::White();
    out.vertices.reserve(vh.vertices().size());
    for (const UIVertex& v : vh.vertices()) {
        const Vector3 p = info.localToFrame.TransformPoint(v.position);
        const Vector3 w = info.localToWorld.TransformPoint(v.position);
        const Vector3 c = info.localToCanvas.TransformPoint(v.position);
        Vertex vertex;
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.u = v.uv0.x;
        vertex.v = v.uv0.y;
        vertex.color = plain ? v.color : Multiply(v.color, tint);
        vertex.worldX = w.x;
        vertex.worldY = w.y;
        vertex.localX = c.x;
        vertex.localY = c.y;
        out.vertices.push_back(vertex);
    }
    // Vertices are emitted one for one in the same order, so the indices stay valid unchanged.
    out.indices = vh.indices();
}

std::shared_ptr<Texture> Graphic::DrawTexture(const DrawInfo&) {
    return mainTexture();
}

}  // namespace Engine
