#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Pixel.hpp"

namespace Engine {

// A vertex in target pixel space (x right, y down, pixel centres at +0.5), with a
// texture coordinate (v up: v = 0 is the texture's bottom row), a colour, and two
// positions that shaders may work in: the world position and a local one (the UI
// passes its canvas's rect space, the space game code measures masks and holes in).
struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Pixel color{255, 255, 255, 255};
    float worldX = 0;
    float worldY = 0;
    float localX = 0;
    float localY = 0;
};

// Triangles over a vertex list, three indices each.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds a quad from four corners given in order around it.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
};

}  // namespace Engine
