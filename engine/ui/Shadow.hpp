#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/MeshModifier.hpp"

namespace Engine {

// Draws a copy of the graphic's mesh behind it, moved by effectDistance (units, y up)
// and tinted effectColor (its alpha times the graphic's).
class Shadow : public Behaviour, public IMeshModifier {
public:
    Shadow();

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& mesh) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
    // Copies the vertices of the first `count` (the original mesh) moved by (dx, dy).
    void AddCopy(VertexHelper& mesh, int vertexCount, int indexCount, float dx, float dy) const;
    void Refresh();
};

// Four shadows around the mesh: an outline of effectDistance width.
class Outline final : public Shadow {
public:
    void ModifyMesh(VertexHelper& mesh) override;
};

}  // namespace Engine
