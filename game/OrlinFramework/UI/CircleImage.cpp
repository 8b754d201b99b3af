/*
 * Builds a disc, sector or ring as a triangle mesh around the local origin and tests hits against
 * the same points. Mesh building records the inner and outer outlines, and the hit test reads them
 * after refreshing the mesh, so both must come from one pass. The per-frame update only limits the
 * ring's thickness and asks for new vertices when it had to change it.
 */
#include "game/OrlinFramework/UI/CircleImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"

namespace OrlinFramework::UI {

namespace {

// Crossings of a ray from `p` towards +x with the closed polygon `outline`.
int RayCrossings(Engine::Vector2 p, const std::vector<Engine::Vector3>& outline) {
    int crossings = 0;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Engine::Vector3& a = outline[i];
        const Engine::Vector3& b = outline[(i + 1) % n];
        // Half-open at the upper end, so a vertex shared by two edges of a rising or falling side
        // counts once. Horizontal edges never span, which keeps the division below from having a
        // zero divisor.
        const bool spans = (p.y >= a.y && p.y < b.y) || (p.y >= b.y && p.y < a.y);
        if (!spans) {
            continue;
        }
        const float edgeX = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < edgeX) {
            ++crossings;
        }
    }
    return crossings;
}

}  // namespace

void CircleImage::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    // Cleared before the early return, so an empty mesh leaves no old outline to hit.
    m_innerVertices.clear();
    m_outterVertices.clear();
    const Engine::RectTransform* rt = rectTransform();
    if (rt == nullptr || segements <= 0) {
        return;
    }
    const Engine::Rect r = rt->rect();
    const float w = r.width;
    const float h = r.height;
    // Rounded down to whole points: 20 segments at 0.5 give 10, and at 0.99 give 19.
    const int n = static_cast<int>(fillPercent * static_cast<float>(segements));
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segements);
    // The radius is the distance from the pivot to the rect's left edge: width 100 with pivot 0.5
    // gives 50, and a thickness of 5 then puts the inner edge at 45.
    const float outer = w * rt->pivot().x;
    const float inner = outer - thickness;

    Engine::UvRect uv{0, 0, 0, 0};
    if (const auto& active = overrideSprite()) {
        uv = active->outerUv();
    }
    // The local origin maps to the middle of the sprite's UV rect. With width 100 and u from 0 to
    // 1, x = 50 maps to 0.5 + 50 * 0.01 = 1.
    const Engine::Vector2 uvCenter{(uv.uMin + uv.uMax) / 2, (uv.vMin + uv.vMax) / 2};
    const Engine::Vector2 uvScale{w != 0 ? (uv.uMax - uv.uMin) / w : 0, h != 0 ? (uv.vMax - uv.vMin) / h : 0};
    const Engine::Pixel color = VertexColor();
    auto add = [&](Engine::Vector3 p) {
        vh.AddVert(p, color, {uvCenter.x + p.x * uvScale.x, uvCenter.y + p.y * uvScale.y});
    };
    auto onCircle = [&](int k, float radius) {
        const float angle = static_cast<float>(k) * step;
        return Engine::Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0};
    };
    const bool closed = fillPercent == 1.0f;

    if (fill) {
        // The centre is vertex 0, so outline point k is vertex k + 1 and the fan below counts from
        // 1.
        add({0, 0, 0});
        for (int k = 0; k < n; ++k) {
            const Engine::Vector3 p = onCircle(k, outer);
            add(p);
            m_outterVertices.push_back(p);
        }
        for (int i = 1; i < n; ++i) {
            vh.AddTriangle(i, 0, i + 1);
        }
        // Joins the last outline point to the first; a sector stays open.
        if (closed && n > 0) {
            vh.AddTriangle(n, 0, 1);
        }
        return;
    }
    // Each step adds an inner and an outer vertex, so point k has indices 2k and 2k + 1.
    for (int k = 0; k < n; ++k) {
        const Engine::Vector3 pi = onCircle(k, inner);
        const Engine::Vector3 po = onCircle(k, outer);
        add(pi);
        add(po);
        m_innerVertices.push_back(pi);
        m_outterVertices.push_back(po);
    }
    for (int k = 0; k + 1 < n; ++k) {
        const int i = 2 * k;
        vh.AddTriangle(i + 1, i, i + 3);
        vh.AddTriangle(i, i + 2, i + 3);
    }
    // Closes the ring with the quad from the last pair to the first: for n = 20, vertices 38 and
    // 39 join 0 and 1.
    if (closed && n > 0) {
        vh.AddTriangle(2 * n - 1, 2 * n - 2, 1);
        vh.AddTriangle(2 * n - 2, 0, 1);
    }
}

void CircleImage::Update() {
    const Engine::RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs ordered
    // bounds.
    const float clamped = std::clamp(thickness, 0.0f, std::max(0.0f, rt->rect().width / 2));
    if (clamped != thickness) {
        thickness = clamped;
        SetVerticesDirty();
    }
}

bool CircleImage::IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                         const Engine::Camera* eventCamera) const {
    if (!overrideSprite()) {
        return true;
    }
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint,
                                                                          eventCamera, local)) {
        return false;
    }
    // The outlines come from the mesh: bring it up to date first (a cache refresh, as a
    // headless run may never have drawn it).
    const_cast<CircleImage*>(this)->LocalMesh();
    // An odd sum is a hit: within the band of a closed ring the ray crosses only the outer outline
    // (0 + 1), in the hole it crosses both (1 + 1). A disc has no inner outline and adds 0.
    const int crossings = RayCrossings(local, m_innerVertices) + RayCrossings(local, m_outterVertices);
    return crossings % 2 == 1;
}

}  // namespace OrlinFramework::UI
