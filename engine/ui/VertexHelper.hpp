#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Pixel.hpp"

namespace Engine {

// A vertex of a graphic's mesh in the graphic's local space (the space of its rect).
struct UIVertex {
    Vector3 position;
    Pixel color{255, 255, 255, 255};
    Vector2 uv0;
};

// Builds a graphic's mesh: vertices and triangles in local space. Graphics fill it in
// OnPopulateMesh; mesh modifiers (Shadow, Outline) rework it afterwards.
class VertexHelper {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddVert(Vector3 position, Pixel color, Vector2 uv) { m_vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) {
        m_indices.insert(m_indices.end(),
                         {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)});
    }
    // Four corners in order around the quad.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        const int start = currentVertCount();
        for (const auto& v : quad) {
            AddVert(v);
        }
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    UIVertex& VertAt(int i) { return m_vertices[static_cast<size_t>(i)]; }
    const UIVertex& VertAt(int i) const { return m_vertices[static_cast<size_t>(i)]; }

    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    std::vector<UIVertex>& mutableVertices() { return m_vertices; }
    std::vector<uint32_t>& mutableIndices() { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

// Colour conversions between the engine's float colours and 8-bit vertex colours.
inline Pixel ToPixel(Color c) {
    auto ch = [](float v) {
        return static_cast<uint8_t>((v <= 0 ? 0.0f : (v >= 1 ? 1.0f : v)) * 255.0f + 0.5f);
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
inline Color ToColor(Pixel p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

}  // namespace Engine
