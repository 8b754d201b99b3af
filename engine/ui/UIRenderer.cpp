#include "engine/ui/UIRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Mask.hpp"

namespace Engine {

namespace {

struct WalkState {
    PixelRect clip;
    float alpha = 1;
    bool raycastable = false;
};

Affine2D CameraToFrame(const Camera* camera, int w, int h) {
    Affine2D m;
    if (camera == nullptr) {
        m.a = 1;
        m.d = -1;
        m.tx = 0;
        m.ty = static_cast<float>(h);
        return m;
    }
    const float upp = camera->unitsPerPixel();
    const float scale = upp > 0 ? 1.0f / upp : 0.0f;
    const Vector3 eye = camera->transform()->position();
    m.a = scale;
    m.d = -scale;
    m.tx = static_cast<float>(w) * 0.5f - eye.x * scale;
    m.ty = static_cast<float>(h) * 0.5f + eye.y * scale;
    return m;
}

PixelRect FrameBounds(const RectTransform* rt, const Affine2D& worldToFrame) {
    const auto corners = rt->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector3 p = worldToFrame.TransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const int ix0 = static_cast<int>(std::lround(x0));
    const int iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, std::max(0, static_cast<int>(std::lround(x1)) - ix0),
            std::max(0, static_cast<int>(std::lround(y1)) - iy0)};
}

const RectMask2D* ClipperAt(const SceneObject* o) {
    for (const RectMask2D* m : o->GetComponents<RectMask2D>()) {
        if (m->isActiveAndEnabled()) {
            return m;
        }
    }
    return nullptr;
}

bool HasRaycaster(const SceneObject* o) {
    const auto* r = o->GetComponent<GraphicRaycaster>();
    return r != nullptr && r->isActiveAndEnabled();
}

void Walk(SceneObject* node, const WalkState& state, UISortRoot& root, const PixelRect& frame) {
    if (!node->activeInHierarchy()) {
        return;
    }
    WalkState local = state;
    for (const CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
        if (g->isActiveAndEnabled()) {
            local.alpha = g->ignoreParentGroups ? g->alpha : local.alpha * g->alpha;
        }
    }
    if (HasRaycaster(node)) {
        local.raycastable = true;
    }
    const RectMask2D* clipper = ClipperAt(node);
    const auto* mask = dynamic_cast<const Mask*>(clipper);
    for (size_t i = 0; i < node->componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(node->GetComponentAt(i));
        if (g == nullptr || !g->isActiveAndEnabled() || g->rectTransform() == nullptr) {
            continue;
        }
        if (mask == nullptr || mask->showMaskGraphic) {
            root.items.push_back({g, g->maskable() ? local.clip : frame, local.alpha, local.raycastable});
        }
        break;  // one graphic per object
    }
    if (clipper != nullptr && node->rectTransform() != nullptr) {
        local.clip = local.clip.Intersect(FrameBounds(node->rectTransform(), root.worldToFrame));
    }
    for (size_t i = 0; i < node->childCount(); ++i) {
        SceneObject* child = node->GetChild(i);
        const Canvas* nested = child->GetComponent<Canvas>();
        if (nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting) {
            continue;  // sorts on its own
        }
        Walk(child, local, root, frame);
    }
}

// What a nested sorting canvas inherits from above it: group alpha, clips, raycaster.
WalkState Inherited(const SceneObject* canvasObject, const Affine2D& worldToFrame, const PixelRect& frame) {
    WalkState s;
    s.clip = frame;
    s.alpha = canvasObject->parent() != nullptr ? CanvasGroup::GroupAlpha(canvasObject->parent()) : 1.0f;
    for (const SceneObject* o = canvasObject->parent(); o != nullptr; o = o->parent()) {
        if (ClipperAt(o) != nullptr && o->rectTransform() != nullptr) {
            s.clip = s.clip.Intersect(FrameBounds(o->rectTransform(), worldToFrame));
        }
        if (HasRaycaster(o)) {
            s.raycastable = true;
        }
    }
    return s;
}

void ReportOnce(const Graphic& g, const std::exception& e) {
    static std::unordered_set<uint64_t> reported;
    if (reported.insert(g.InstanceId()).second) {
        Log::Error("graphic on '" + g.sceneObject()->name() + "' is not drawn: " + e.what());
    }
}

}  // namespace

std::vector<UISortRoot> CollectUIDrawLists(int frameWidth, int frameHeight) {
    std::vector<UISortRoot> roots;
    const PixelRect frame{0, 0, frameWidth, frameHeight};
    for (Canvas* canvas : Canvas::allCanvases()) {
        SceneObject* object = canvas->sceneObject();
        if (!canvas->isActiveAndEnabled() || object->rectTransform() == nullptr) {
            continue;
        }
        if (!canvas->isRootCanvas() && !canvas->overrideSorting) {
            continue;
        }
        UISortRoot root;
        root.canvas = canvas;
        root.camera = canvas->eventCamera();
        root.layer = canvas->sortingLayerValue();
        root.order = canvas->effectiveSortingOrder();
        root.serial = canvas->enableSerial();
        root.worldToFrame = CameraToFrame(root.camera, frameWidth, frameHeight);
        const Affine2D canvasToFrame = root.worldToFrame * canvas->transform()->localToWorldMatrix();
        root.canvasPixelsPerUnit =
            std::sqrt(canvasToFrame.c * canvasToFrame.c + canvasToFrame.d * canvasToFrame.d);
        WalkState start = canvas->isRootCanvas() ? WalkState{frame, 1.0f, false}
                                                 : Inherited(object, root.worldToFrame, frame);
        Walk(object, start, root, frame);
        roots.push_back(std::move(root));
    }
    std::stable_sort(roots.begin(), roots.end(), [](const UISortRoot& a, const UISortRoot& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.serial < b.serial;
    });
    int depth = 0;
    for (UISortRoot& root : roots) {
        for (UIDrawItem& item : root.items) {
            if (Graphic* g = item.graphic.Get()) {
                g->SetDepth(depth);
            }
            ++depth;
        }
    }
    return roots;
}

void DrawUI(const std::vector<UISortRoot>& roots, const RenderTarget& target, const Pixel* clear) {
    // Meshes first, then the frame in bands of rows, every draw clipped to each band:
    // a band stays in the CPU cache while all the graphics over it are drawn.
    struct Prepared {
        Mesh mesh;
        Graphics::MeshOutline outline;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;
        PixelRect area;
    };
    static std::vector<Prepared> prepared;  // kept between frames for its buffers
    size_t count = 0;
    for (const UISortRoot& root : roots) {
        for (const UIDrawItem& item : root.items) {
            if (item.alpha <= 0 || item.clip.Empty()) {
                continue;
            }
            Graphic* g = item.graphic.Get();
            if (g == nullptr) {
                continue;
            }
            DrawInfo info;
            info.localToWorld = g->transform()->localToWorldMatrix();
            info.localToFrame = root.worldToFrame * info.localToWorld;
            info.localToCanvas = root.canvas->transform()->worldToLocalMatrix() * info.localToWorld;
            info.canvasPixelsPerUnit = root.canvasPixelsPerUnit;
            info.alpha = item.alpha;
            info.frameWidth = target.width;
            info.frameHeight = target.height;
            if (prepared.size() <= count) {
                prepared.emplace_back();
            }
            Prepared& p = prepared[count];
            try {
                g->BuildDrawMesh(info, p.mesh);
                if (p.mesh.indices.empty()) {
                    continue;
                }
                p.area = Graphics::MeshBounds(p.mesh).Intersect(item.clip).Intersect(target.clip);
                if (p.area.Empty()) {
                    continue;
                }
                p.texture = g->DrawTexture(info);
            } catch (const std::exception& e) {
                // One broken graphic (a missing font, a failing custom mesh) is left
                // out; the rest of the frame is drawn. Reported once per graphic.
                ReportOnce(*g, e);
                continue;
            }
            p.material = g->material();
            p.outline = Graphics::FindOutline(p.mesh);
            ++count;
        }
    }
    constexpr int kBand = 32;
    for (int y = target.clip.y; y < target.clip.yMax(); y += kBand) {
        const RenderTarget band = target.Clipped({target.clip.x, y, target.clip.width, kBand});
        if (clear != nullptr) {
            band.Fill(*clear);
        }
        for (size_t i = 0; i < count; ++i) {
            const Prepared& p = prepared[i];
            if (p.area.y >= band.clip.yMax() || p.area.yMax() <= band.clip.y) {
                continue;
            }
            Graphics::DrawMesh(band.Clipped(p.area), p.mesh, p.outline, *p.material, p.texture.get());
        }
    }
    // Nothing is held past the frame: textures and materials may go.
    for (size_t i = 0; i < count; ++i) {
        prepared[i].texture.reset();
        prepared[i].material.reset();
    }
}

}  // namespace Engine
