/*
 * Turns the active canvases into sorted draw lists and paints them into a render target.
 * CollectUIDrawLists walks each sorting canvas's tree, recording for every graphic its clip, group
 * alpha and raycast flag, then sorts the canvases and numbers the graphics in draw order. DrawUI
 * takes those lists, builds all meshes first, may skip the frame if a digest shows it equals the
 * one already in the target, and otherwise draws band by band. The lists must be collected before
 * drawing, and their order is the paint order.
 */
#include "engine/ui/UIRenderer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

// What a node passes down to its children. Walk changes its own copy, so a group, mask or
// raycaster affects its subtree and not its siblings.
struct WalkState {
    PixelRect clip;
    float alpha = 1;
    bool raycastable = false;
};

// Maps world space, y up, to frame pixels, y down. Without a camera one unit is one pixel from the
// bottom left: in a frame 1080 high, y 100 lands on row 980. With a camera, its position lands on
// the frame's centre: at 0.01 units per pixel in an 800x600 frame, an eye at (1, 2) gives scale
// 100, tx 300 and ty 500, so the eye maps to (400, 300).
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
    // A camera with no positive size gives scale 0, which collapses the content to one point
    // instead of dividing by zero.
    const float scale = upp > 0 ? 1.0f / upp : 0.0f;
    const Vector3 eye = camera->transform()->position();
    m.a = scale;
    m.d = -scale;
    m.tx = static_cast<float>(w) * 0.5f - eye.x * scale;
    m.ty = static_cast<float>(h) * 0.5f + eye.y * scale;
    return m;
}

// Takes the upright box around the four corners, so a rotated clipper clips to its bounding box,
// not to its slanted edges. The edges are rounded rather than the width: 10.4 to 20.6 becomes 10
// to 21, width 11, and two rects sharing an edge still share it after rounding.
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

// Depth first, a node's graphic before its children, so children draw over their parent. An
// inactive node ends the walk for its whole subtree.
void Walk(SceneObject* node, const WalkState& state, UISortRoot& root, const PixelRect& frame) {
    if (!node->activeInHierarchy()) {
        return;
    }
    WalkState local = state;
    for (const CanvasGroup* g : node->GetComponents<CanvasGroup>()) {
        if (g->isActiveAndEnabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
            // starts again from its own alpha.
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
        // A mask that hides its graphic adds no draw item but still clips its children below. A
        // graphic that is not maskable gets the whole frame as its clip.
        if (mask == nullptr || mask->showMaskGraphic) {
            root.items.push_back({g, g->maskable() ? local.clip : frame, local.alpha, local.raycastable});
        }
        break;  // one graphic per object
    }
    // Narrowed after the node's own graphic was recorded, so a clipper limits its children and not
    // the graphic beside it.
    if (clipper != nullptr && node->rectTransform() != nullptr) {
        local.clip = local.clip.Intersect(FrameBounds(node->rectTransform(), root.worldToFrame));
    }
    for (size_t i = 0; i < node->childCount(); ++i) {
        SceneObject* child = node->GetChild(i);
        const Canvas* nested = child->GetComponent<Canvas>();
        // CollectUIDrawLists gives such a canvas a root of its own; walking into it here would
        // draw its graphics twice.
        if (nested != nullptr && nested->isActiveAndEnabled() && nested->overrideSorting) {
            continue;  // sorts on its own
        }
        Walk(child, local, root, frame);
    }
}

// What a nested sorting canvas inherits from above it: group alpha, clips, raycaster.
WalkState Inherited(const SceneObject* canvasObject, const Affine2D& worldToFrame, const PixelRect& frame) {
    // Looks from the parent upwards because Walk, which starts at the canvas object itself,
    // applies that object's own group, clipper and raycaster. Including them here would count its
    // alpha twice.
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
    // Lives as long as the process: a graphic that fails on every frame logs one error instead of
    // one per frame.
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
        // A nested canvas without its own sorting is reached by the walk of the canvas above it.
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
        // The length of the canvas's unit y vector in frame pixels. With c 0 and d -2 it is 2, and
        // a rotation leaves it unchanged.
        root.canvasPixelsPerUnit =
            std::sqrt(canvasToFrame.c * canvasToFrame.c + canvasToFrame.d * canvasToFrame.d);
        WalkState start = canvas->isRootCanvas() ? WalkState{frame, 1.0f, false}
                                                 : Inherited(object, root.worldToFrame, frame);
        Walk(object, start, root, frame);
        roots.push_back(std::move(root));
    }
    // Layer decides first, then order, then the enable serial: layer 1 with order 0 draws over
    // layer 0 with order 100.
    std::stable_sort(roots.begin(), roots.end(), [](const UISortRoot& a, const UISortRoot& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        return a.serial < b.serial;
    });
    // Numbered after the sort and across all roots, so a greater depth means drawn later,
    // whichever canvas the graphic belongs to.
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

namespace {

static_assert(sizeof(Vertex) == 9 * 4, "the frame digest reads vertices as bytes: they must have no padding");

// A 64-bit digest built word by word; a collision would need 2^32 frames to be likely.
class FrameDigest {
public:
    // Multiplying between the xors makes the result depend on the order of the words, so swapping
    // two draws changes the digest. The multiply carries low bits upwards and the shift brings
    // high bits back down.
    void Add(uint64_t v) {
        m_h ^= v;
        m_h *= 0x9E3779B97F4A7C15ull;
        m_h ^= m_h >> 29;
    }
    void AddBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, sizeof w);
            Add(w);
        }
        // The tail starts from the size, so the length counts even when no bytes are left over.
        // For 12 bytes, one whole word is added, then 12 shifted up by 32 bits with the last four
        // bytes below it.
        uint64_t tail = size;
        for (; i < size; ++i) {
            tail = (tail << 8) | p[i];
        }
        Add(tail);
    }
    void AddRect(const PixelRect& r) {
        // Going through uint32_t keeps a negative y from sign-extending over the half that holds
        // x.
        Add((static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32) | static_cast<uint32_t>(r.y));
        Add((static_cast<uint64_t>(static_cast<uint32_t>(r.width)) << 32) | static_cast<uint32_t>(r.height));
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 0xCBF29CE484222325ull;
};

// Whether drawing the mesh writes an opaque value to every pixel of `clip` whatever was
// there: an axis-aligned rectangle over all of it, untextured, opaque, in the default
// shader (which fills such runs, or copies them when the colour varies).
bool CoversOpaquely(const Mesh& mesh, const Material& material, const Texture* texture, const PixelRect& area,
                    const PixelRect& clip) {
    // The answer may err towards false, which costs one needless clear. A wrong true would leave
    // old pixels showing, so anything not plainly a full opaque quad is turned down.
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6 || texture != nullptr || !(area == clip) ||
        material.shaderName() != "UI/Default" || material.mainTexture() != nullptr ||
        material.color().a < 1.0f) {
        return false;
    }
    float x0 = mesh.vertices[0].x, x1 = x0, y0 = mesh.vertices[0].y, y1 = y0;
    for (const Vertex& v : mesh.vertices) {
        if (v.color.a != 255) {
            return false;
        }
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    int cornerOf[4];  // 0..3: bit 0 right, bit 1 bottom; each corner exactly once
    int corners = 0;
    for (size_t i = 0; i < 4; ++i) {
        const Vertex& v = mesh.vertices[i];
        // Compared exactly: a vertex off the outer edges, as in a rotated quad, rules the mesh
        // out.
        if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) {
            return false;
        }
        cornerOf[i] = (v.x == x1 ? 1 : 0) + (v.y == y1 ? 2 : 0);
        corners |= 1 << cornerOf[i];
    }
    // Two triangles of three corners each, the corners they leave out opposite: the two
    // halves of the rectangle.
    int left[2];
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            const uint32_t index = mesh.indices[static_cast<size_t>(t * 3 + k)];
            if (index >= 4) {
                return false;
            }
            used |= 1 << cornerOf[index];
        }
        // Three different corners leave exactly one zero bit for countr_zero to find. Corners 0,
        // 1, 2 give used 0b0111 and left 3; a repeated corner would be a triangle without area.
        if (std::popcount(static_cast<unsigned>(used)) != 3) {
            return false;
        }
        left[t] = std::countr_zero(static_cast<unsigned>(~used & 0xF));
    }
    // Edges a hair inside the border (float error of the transforms) still give the
    // border pixels a coverage that rounds to full, even at a corner where two meet.
    constexpr float kHair = 0.0005f;
    // Opposite corners are 0 and 3, or 1 and 2, and both pairs xor to 3. Triangles leaving out 3
    // and 2 give 1: they overlap and leave a gap. At a clip edge of 1920, an x1 of 1919.9997
    // passes and 1919.99 does not.
    return corners == 0xF && (left[0] ^ left[1]) == 3 && x0 <= static_cast<float>(clip.x) + kHair &&
           y0 <= static_cast<float>(clip.y) + kHair && x1 >= static_cast<float>(clip.xMax()) - kHair &&
           y1 >= static_cast<float>(clip.yMax()) - kHair;
}

}  // namespace

// Returns false when nothing was painted because the target already shows this frame. The caller
// passes targetHoldsSignature as true just when the target's pixels are still those of *signature;
// the function cannot check that itself.
bool DrawUI(const std::vector<UISortRoot>& roots, const RenderTarget& target, const Pixel* clear,
            uint64_t* signature, bool targetHoldsSignature) {
    // Meshes first, then the frame in bands of rows, every draw clipped to each band:
    // a band stays in the CPU cache while all the graphics over it are drawn.
    struct Prepared {
        Mesh mesh;
        Graphics::MeshOutline outline;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Material> material;
        PixelRect area;
    };
    // Being static, the buffer is shared by all calls, so two calls must not overlap.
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
            // count moves on after a graphic is fully prepared, so the slot of a skipped or failed
            // one is reused by the next.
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
                // Asked for after BuildDrawMesh because a graphic such as Text chooses its texture
                // there, and after the area test so that graphics out of view are not asked.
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
    if (signature != nullptr) {
        FrameDigest digest;
        digest.Add(reinterpret_cast<uintptr_t>(target.pixels));
        digest.AddRect({0, 0, target.width, target.height});
        digest.AddRect(target.clip);
        // Bit 32 marks that a clear is wanted: clearing to an all-zero pixel gives 1 << 32, while
        // no clear gives 0.
        digest.Add(clear != nullptr ? (uint64_t{1} << 32) | std::bit_cast<uint32_t>(*clear) : 0);
        digest.Add(count);
        for (size_t i = 0; i < count; ++i) {
            const Prepared& p = prepared[i];
            digest.AddRect(p.area);
            digest.AddBytes(p.mesh.vertices.data(), p.mesh.vertices.size() * sizeof(Vertex));
            digest.AddBytes(p.mesh.indices.data(), p.mesh.indices.size() * sizeof(uint32_t));
            digest.Add(p.texture ? p.texture->Id() : 0);
            // Texture contents are not hashed. Id and Version stand for them, so new pixels in the
            // same texture show up here through a changed Version.
            digest.Add(p.texture ? p.texture->Version() : 0);
            digest.Add(p.material ? p.material->DrawStamp() : 0);
        }
        // Compared before *signature is overwritten on the next line; afterwards the two would
        // match every time.
        const bool same = targetHoldsSignature && digest.Value() == *signature;
        *signature = digest.Value();
        if (same) {
            for (size_t i = 0; i < count; ++i) {
                prepared[i].texture.reset();
                prepared[i].material.reset();
            }
            return false;
        }
    }
    // A page's opaque background over the whole frame overwrites every pixel without
    // reading it: clearing first would be wasted.
    const bool clearHidden =
        count > 0 && CoversOpaquely(prepared[0].mesh, *prepared[0].material, prepared[0].texture.get(),
                                    prepared[0].area, target.clip);
    constexpr int kBand = 32;
    // A clip from row 0 to 100 gives bands starting at 0, 32, 64 and 96. Within each band the
    // meshes keep their list order, so overlaps come out as if the frame were drawn in one pass.
    for (int y = target.clip.y; y < target.clip.yMax(); y += kBand) {
        const RenderTarget band = target.Clipped({target.clip.x, y, target.clip.width, kBand});
        if (clear != nullptr && !clearHidden) {
            band.Fill(*clear);
        }
        for (size_t i = 0; i < count; ++i) {
            const Prepared& p = prepared[i];
            // Both ends are exclusive: a mesh ending at row 32 is not drawn in the band that
            // starts there.
            if (p.area.y >= band.clip.yMax() || p.area.yMax() <= band.clip.y) {
                continue;
            }
            Graphics::DrawMesh(band.Clipped(p.area), p.mesh, p.outline, *p.material, p.texture.get());
        }
    }
    // Nothing is held past the frame: textures and materials may go.
    for (size_t i = 0; i < count; ++i) {
        // The slots outlive the call, so their shared pointers have to be released by hand; the
        // mesh buffers stay for reuse.
        prepared[i].texture.reset();
        prepared[i].material.reset();
    }
    return true;
}

}  // namespace Engine
