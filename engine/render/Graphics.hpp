#pragma once

#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/RenderTarget.hpp"

namespace Engine {

class Material;
class Texture;
class RenderTexture;

// Drawing on the CPU. Triangles are filled by pixel centre with a top-left rule on
// edges shared inside a mesh, and anti-aliased (half a pixel each way) on the mesh's
// outer edges, so touching triangles of one mesh leave no seams.
namespace Graphics {

// Which triangle edges (three per triangle) lie on the mesh's outline: those are
// anti-aliased, the others shared. Worth keeping when a mesh is drawn several times
// (in bands, in several passes).
struct MeshOutline {
    std::vector<bool> outer;
};
MeshOutline FindOutline(const Mesh& mesh);
// The pixels a mesh can touch (its vertex bounds, widened by the anti-aliased fringe).
PixelRect MeshBounds(const Mesh& mesh);

// Draws `mesh` into `target` (inside target.clip) with the material's shader. `pass`
// -1 runs every pass in order. `mainTexture` overrides the material's "_MainTex" (the UI
// passes each graphic's texture this way so that graphics can share a material).
// A material whose shader is not registered draws nothing (logged once).
void DrawMesh(const RenderTarget& target, const Mesh& mesh, const Material& material,
              const Texture* mainTexture = nullptr, int pass = -1);
void DrawMesh(const RenderTarget& target, const Mesh& mesh, const MeshOutline& outline,
              const Material& material, const Texture* mainTexture = nullptr, int pass = -1);

// Runs the material over every pixel of `dest`, with `source` as the main texture and
// uv (0,0)-(1,1) across dest. Without a material it copies `source` (scaled) into dest.
// `source` may be null or `dest` itself (it is then read from a copy).
void Blit(const Texture* source, RenderTexture& dest, const Material* material = nullptr, int pass = -1);
// The same, touching only the pixels of `region` (uv still spans the whole of dest): a
// brush stroke costs the pixels under it, not the whole texture.
void Blit(const Texture* source, RenderTexture& dest, const Material* material, int pass,
          const PixelRect& region);

// Counters for benchmarks: triangles and pixels shaded since the last reset.
struct Counters {
    unsigned long long triangles = 0;
    unsigned long long fragments = 0;
};
Counters GetCounters();
void ResetCounters();

}  // namespace Graphics
}  // namespace Engine
