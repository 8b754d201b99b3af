#pragma once

namespace Engine {

class VertexHelper;

// A component that reworks the mesh of the graphic on its object after the graphic
// built it (Shadow, Outline).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

}  // namespace Engine
