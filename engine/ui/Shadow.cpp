/*
 * Puts moved, recoloured copies of a graphic's mesh ahead of the original in the vertex and index
 * lists, so that they draw beneath it. ModifyMesh reads the size of the original, and AddCopy
 * takes that many entries from the end of both lists. Refresh marks the object's graphic dirty
 * when the effect is enabled or disabled, so that the change reaches the mesh.
 */
#include "engine/ui/Shadow.hpp"

#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/VertexHelper.hpp"

namespace Engine {

Shadow::Shadow() {
    SetReceivesFrameCallbacks(false);
}

void Shadow::Refresh() {
    if (auto* g = GetComponent<Graphic>()) {
        g->SetVerticesDirty();
    }
}

void Shadow::AddCopy(VertexHelper& mesh, int vertexCount, int indexCount, float dx, float dy) const {
    // The copy goes first so that it draws behind the original.
    std::vector<UIVertex>& verts = mesh.mutableVertices();
    std::vector<uint32_t>& idx = mesh.mutableIndices();
    std::vector<UIVertex> copy(verts.end() - vertexCount, verts.end());
    std::vector<uint32_t> copyIdx(idx.end() - indexCount, idx.end());
    // For a quad of 4 vertices, base is 0 on the first call and 4 on the second, when one copy
    // already stands in front. Subtracting it turns the original's indices 4..7 into 0..3, which
    // fit a copy at the front.
    const auto base = static_cast<uint32_t>(verts.size() - static_cast<size_t>(vertexCount));
    for (UIVertex& v : copy) {
        v.position.x += dx;
        v.position.y += dy;
        const Pixel c = ToPixel(effectColor);
        v.color = {c.r, c.g, c.b, useGraphicAlpha ? MulDiv255(c.a, v.color.a) : c.a};
    }
    // Shift every existing index up by the copy's size, then put the copy in front.
    for (uint32_t& i : idx) {
        i += static_cast<uint32_t>(vertexCount);
    }
    for (uint32_t& i : copyIdx) {
        i -= base;
    }
    verts.insert(verts.begin(), copy.begin(), copy.end());
    idx.insert(idx.begin(), copyIdx.begin(), copyIdx.end());
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) {
        return;
    }
    AddCopy(mesh, mesh.currentVertCount(), mesh.currentIndexCount(), effectDistance.x, effectDistance.y);
}

void Outline::ModifyMesh(VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) {
        return;
    }
    // The sizes are read before the first AddCopy because each call grows the mesh; counts read
    // later would take in earlier copies as well.
    const int verts = mesh.currentVertCount();
    const int indices = mesh.currentIndexCount();
    const float x = effectDistance.x;
    const float y = effectDistance.y;
    // Each copy is made of the original, which stays last.
    AddCopy(mesh, verts, indices, x, y);
    AddCopy(mesh, verts, indices, x, -y);
    AddCopy(mesh, verts, indices, -x, y);
    AddCopy(mesh, verts, indices, -x, -y);
}

}  // namespace Engine
