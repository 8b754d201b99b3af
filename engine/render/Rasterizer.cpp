/*
 * Draws triangle meshes into pixel memory on the CPU. DrawMesh resolves the shader and texture,
 * then runs each pass over the whole mesh; DrawTriangle turns a triangle into at most one run of
 * pixels per row, ShadeRun hands the run to the pass, and BlendRun mixes the result into the
 * target. Edges on the mesh outline are anti-aliased, while inner edges follow an ownership rule
 * for pixel centres that lie on them. DrawMesh sizes the per-thread scratch buffers before any run
 * is shaded. Blit takes the same path with a quad over the whole destination.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/Blend.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine::Graphics {

namespace {

Counters g_counters;

// (a, b) is a unit normal pointing into the triangle, so Eval gives a distance that can be
// compared directly with half a pixel.
struct Edge {
    float a = 0, b = 0, c = 0;  // signed distance in pixels: a * x + b * y + c, positive inside
    float invA = 0;             // 1 / a: only seeds the search for a row's ends, which settles them exactly
    bool antialiased = false;   // an outer edge of the mesh
    bool topLeft = false;       // owns pixel centres exactly on it
    float Eval(float x, float y) const { return a * x + b * y + c; }
};

// Edges are matched by position, not by index, so quads built from separate vertices
// still count their shared sides as inner edges.
struct EdgeKey {
    int64_t x0, y0, x1, y1;
    friend bool operator<(const EdgeKey& l, const EdgeKey& r) {
        return std::tie(l.x0, l.y0, l.x1, l.y1) < std::tie(r.x0, r.y0, r.x1, r.y1);
    }
    friend bool operator==(const EdgeKey&, const EdgeKey&) = default;
};

// Rounds to 1/64 pixel and puts the smaller end first, so p-q and q-p give one key. For example x
// = 10.5 becomes 672, and 10.005 falls together with 10 at 640.
EdgeKey MakeKey(const Vertex& p, const Vertex& q) {
    auto qx = [](float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 64.0)); };
    EdgeKey k{qx(p.x), qx(p.y), qx(q.x), qx(q.y)};
    if (std::tie(k.x1, k.y1) < std::tie(k.x0, k.y0)) {
        std::swap(k.x0, k.x1);
        std::swap(k.y0, k.y1);
    }
    return k;
}

// For each triangle edge (3 per triangle), whether it is on the outline of the mesh.
std::vector<bool> OuterEdgeFlags(const Mesh& mesh) {
    const size_t triangles = mesh.indices.size() / 3;
    std::vector<bool> outer(triangles * 3, true);
    if (triangles < 2) {
        return outer;
    }
    std::vector<std::pair<EdgeKey, uint32_t>> keys;
    keys.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        for (int e = 0; e < 3; ++e) {
            const Vertex& p = mesh.vertices[mesh.indices[t * 3 + static_cast<size_t>(e)]];
            const Vertex& q = mesh.vertices[mesh.indices[t * 3 + static_cast<size_t>((e + 1) % 3)]];
            keys.emplace_back(MakeKey(p, q), static_cast<uint32_t>(t * 3 + static_cast<size_t>(e)));
        }
    }
    // Sorting puts equal keys side by side; a group with more than one member is a shared side,
    // and all its flags are cleared. In a single quad from AddQuad the diagonal is the last edge
    // of both triangles, so flags 2 and 5 become false.
    std::sort(keys.begin(), keys.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && keys[j].first == keys[i].first) {
            ++j;
        }
        if (j - i > 1) {
            for (size_t k = i; k < j; ++k) {
                outer[keys[k].second] = false;
            }
        }
        i = j;
    }
    return outer;
}

struct Plane {  // attribute value at (x, y) = base + gx * x + gy * y
    float base = 0, gx = 0, gy = 0;
    float At(float x, float y) const { return base + gx * x + gy * y; }
};

// Finds the plane through three attribute values. area2 is twice the signed area of the points in
// the order given; the wrong sign would reverse the gradients. With points (0, 0), (4, 0), (0, 4),
// values 0, 1, 0 and area2 = 16, gx is 4 / 16 = 0.25 and gy is 0.
Plane MakePlane(const Vertex& p0, const Vertex& p1, const Vertex& p2, float a0, float a1, float a2,
                float area2) {
    Plane pl;
    pl.gx = ((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y)) / area2;
    pl.gy = ((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x)) / area2;
    pl.base = a0 - pl.gx * p0.x - pl.gy * p0.y;
    return pl;
}

inline uint8_t AddSat(uint8_t d, unsigned v) {
    return static_cast<uint8_t>(std::min(255u, d + v));
}

// Mixes n shaded pixels into the row. A null coverage means that each pixel is fully covered;
// otherwise coverage[i] belongs to src[i] and dst[i].
void BlendRun(Pixel* dst, const Pixel* src, const uint8_t* coverage, int n, BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            if (coverage == nullptr) {
                // Opaque runs (fills, solid pictures) are copies.
                uint32_t all = 0xFF000000u;
                // The top byte stays 255 only if each source alpha is 255, since a lower alpha
                // clears at least one bit.
                for (int i = 0; i < n; ++i) {
                    all &= Load(src[i]);
                }
                if ((all >> 24) == 255) {
                    std::copy(src, src + n, dst);
                    return;
                }
                for (int i = 0; i < n; ++i) {
                    const uint32_t sv = Load(src[i]);
                    const unsigned sa = sv >> 24;
                    if (sa == 255) {
                        Store(dst[i], sv);
                    } else if (sa != 0) {
                        const uint32_t dv = Load(dst[i]);
                        if ((dv >> 24) == 255) {
                            Store(dst[i], OverOpaque(sv, dv, sa));
                        } else {
                            Over(dst[i], src[i], sa);
                        }
                    }
                }
            } else {
                for (int i = 0; i < n; ++i) {
                    // Coverage scales the source alpha: alpha 128 at coverage 128 blends as 64.
                    Over(dst[i], src[i], MulDiv255(src[i].a, coverage[i]));
                }
            }
            return;
        case BlendMode::Additive:
            for (int i = 0; i < n; ++i) {
                const Pixel s = src[i];
                // The colour is weighted by alpha before it is added, and sums stop at 255: red
                // 200 at alpha 128 adds 100.
                const unsigned sa = coverage != nullptr ? MulDiv255(s.a, coverage[i]) : s.a;
                Pixel& d = dst[i];
                d.r = AddSat(d.r, MulDiv255(s.r, sa));
                d.g = AddSat(d.g, MulDiv255(s.g, sa));
                d.b = AddSat(d.b, MulDiv255(s.b, sa));
                d.a = AddSat(d.a, sa);
            }
            return;
        case BlendMode::Replace:
            if (coverage == nullptr) {
                std::copy(src, src + n, dst);
                return;
            }
            for (int i = 0; i < n; ++i) {
                const unsigned cov = coverage[i];
                // Moves each channel, alpha too, from the old value towards the new one by
                // coverage, with 127 added to round to nearest: 100 towards 200 at coverage 128
                // gives 150.
                auto mix = [cov](uint8_t o, uint8_t n8) {
                    return static_cast<uint8_t>((n8 * cov + o * (255 - cov) + 127) / 255);
                };
                Pixel& d = dst[i];
                const Pixel s = src[i];
                d = {mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), mix(d.a, s.a)};
            }
            return;
    }
}

// What one pass over one triangle needs besides the triangle.
struct PassContext {
    const RenderTarget* target;
    const ShaderPass* pass;
    const Material* material;
    const Texture* mainTexture;
    std::vector<Pixel>* out;
    // Indexed by target column, while out is filled from index 0 for each run.
    std::vector<uint8_t>* coverage;
};

// The attr table in DrawTriangle and the reads in ShadeRun must both keep this order.
constexpr int kPlanes = 10;  // u, v, r, g, b, a, world x, y, local x, y

// Sends one run of a row through the pass. Each attribute gets its value at the first pixel centre
// and its step per pixel in x, which is all a horizontal run needs. The run must lie inside the
// target row.
void ShadeRun(const PassContext& ctx, const Plane (&planes)[kPlanes], int x, int y, int count,
              bool fullyCovered) {
    FragmentSpan span;
    span.material = ctx.material;
    span.mainTexture = ctx.mainTexture;
    span.x = x;
    span.y = y;
    span.count = count;
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    span.u = planes[0].At(px, py);
    span.v = planes[1].At(px, py);
    span.du = planes[0].gx;
    span.dv = planes[1].gx;
    for (int c = 0; c < 4; ++c) {
        span.color[c] = planes[2 + c].At(px, py);
        span.dcolor[c] = planes[2 + c].gx;
    }
    span.worldX = planes[6].At(px, py);
    span.dWorldX = planes[6].gx;
    span.worldY = planes[7].At(px, py);
    span.dWorldY = planes[7].gx;
    span.localX = planes[8].At(px, py);
    span.dLocalX = planes[8].gx;
    span.localY = planes[9].At(px, py);
    span.dLocalY = planes[9].gx;
    // Null selects the full-coverage paths of the blend; otherwise DrawTriangle has just written
    // the values for these columns.
    span.coverage = fullyCovered ? nullptr : ctx.coverage->data() + x;
    Pixel* row = ctx.target->Row(y) + x;
    // The shader writes to its own buffer, so the row still holds the old pixels.
    span.destination = row;
    span.targetWidth = ctx.target->width;
    span.targetHeight = ctx.target->height;
    g_counters.fragments += static_cast<unsigned long long>(count);
    // A direct function that returns true has taken care of the row itself, blending included. On
    // false the run still goes through fragment and BlendRun, so a function that declines must
    // leave the row untouched.
    if (ctx.pass->direct && ctx.pass->direct(span, row)) {
        return;
    }
    ctx.pass->fragment(span, ctx.out->data());
    BlendRun(row, ctx.out->data(), span.coverage, count, ctx.pass->blend);
}

// Walks the rows of one triangle and shades at most one run in each. outer[e] belongs to the edge
// from v[e] to the next corner.
void DrawTriangle(const PassContext& ctx, const Vertex* v[3], const bool outer[3]) {
    const float area2 = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x);
    if (!(std::abs(area2) > 1e-6f)) {
        return;  // degenerate (or NaN)
    }
    const Vertex* p[3] = {v[0], v[1], v[2]};
    bool aa[3] = {outer[0], outer[1], outer[2]};
    if (area2 < 0) {  // make the inside positive: reverse the winding
        std::swap(p[1], p[2]);
        // edges were (0-1, 1-2, 2-0); now (0-2, 2-1, 1-0) = old (2-0, 1-2, 0-1)
        const bool e01 = aa[0], e12 = aa[1], e20 = aa[2];
        aa[0] = e20;
        aa[1] = e12;
        aa[2] = e01;
    }
    const float area = std::abs(area2);
    Edge edges[3];
    bool anyAA = false;
    for (int e = 0; e < 3; ++e) {
        // The function of an edge is computed from its endpoints in one fixed order and
        // then negated for the other direction, so two triangles sharing the edge get
        // exactly opposite values: a pixel centre on it goes to exactly one of them.
        const Vertex* a = p[e];
        const Vertex* b = p[(e + 1) % 3];
        const bool flip = std::tie(b->x, b->y) < std::tie(a->x, a->y);
        if (flip) {
            std::swap(a, b);
        }
        const float dx = b->x - a->x;
        const float dy = b->y - a->y;
        const float len = std::sqrt(dx * dx + dy * dy);
        Edge& ed = edges[e];
        // The edge direction turned by a right angle and scaled to length 1. In the triangle (0,
        // 0), (4, 0), (0, 4) the first edge gets a = 0, b = 1, c = 0, so the point (1, 1) is 1
        // pixel inside.
        ed.a = -dy / len;
        ed.b = dx / len;
        ed.c = -(ed.a * a->x + ed.b * a->y);
        if (flip) {
            ed.a = -ed.a;
            ed.b = -ed.b;
            ed.c = -ed.c;
        }
        ed.invA = ed.a != 0 ? 1.0f / ed.a : 0.0f;
        ed.antialiased = aa[e];
        // With y down, a > 0 is a left side, and a = 0 with b > 0 is a top side. A neighbour
        // across the edge has the signs reversed, so only one of the two owns a centre on the
        // line.
        ed.topLeft = ed.a > 0 || (ed.a == 0 && ed.b > 0);
        anyAA = anyAA || aa[e];
    }
    // Anti-aliased edges fade from half a pixel outside to half a pixel inside, so the box grows
    // by the outside half.
    const float fringe = anyAA ? 0.5f : 0.0f;
    const float minX = std::min({p[0]->x, p[1]->x, p[2]->x}) - fringe;
    const float maxX = std::max({p[0]->x, p[1]->x, p[2]->x}) + fringe;
    const float minY = std::min({p[0]->y, p[1]->y, p[2]->y}) - fringe;
    const float maxY = std::max({p[0]->y, p[1]->y, p[2]->y}) + fringe;
    // The coverage and pixel rows are indexed without further checks, so the clip has to lie
    // inside the target.
    const PixelRect& clip = ctx.target->clip;
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.yMax() - 1, static_cast<int>(std::ceil(maxY)));
    const int bx0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    const int bx1 = std::min(clip.xMax() - 1, static_cast<int>(std::ceil(maxX)));
    if (y0 > y1 || bx0 > bx1) {
        return;
    }
    ++g_counters.triangles;
    Plane planes[kPlanes];
    const float attr[kPlanes][3] = {
        {p[0]->u, p[1]->u, p[2]->u},
        {p[0]->v, p[1]->v, p[2]->v},
        {p[0]->color.r / 255.0f, p[1]->color.r / 255.0f, p[2]->color.r / 255.0f},
        {p[0]->color.g / 255.0f, p[1]->color.g / 255.0f, p[2]->color.g / 255.0f},
        {p[0]->color.b / 255.0f, p[1]->color.b / 255.0f, p[2]->color.b / 255.0f},
        {p[0]->color.a / 255.0f, p[1]->color.a / 255.0f, p[2]->color.a / 255.0f},
        {p[0]->worldX, p[1]->worldX, p[2]->worldX},
        {p[0]->worldY, p[1]->worldY, p[2]->worldY},
        {p[0]->localX, p[1]->localX, p[2]->localX},
        {p[0]->localY, p[1]->localY, p[2]->localY},
    };
    for (int k = 0; k < kPlanes; ++k) {
        planes[k] = MakePlane(*p[0], *p[1], *p[2], attr[k][0], attr[k][1], attr[k][2], area);
    }
    // MakePlane took the positive area, so the gradients follow the reordered vertices.
    std::vector<uint8_t>& cov = *ctx.coverage;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Per row: [xs, xe] is where every edge passes, [fs, fe] where the anti-aliased
        // edges are a full pixel away (coverage 1). Both come from the edge equations,
        // settled by evaluating the pixels at their ends with the same test the
        // triangles sharing an edge use, so neighbours never both take or both drop a
        // pixel.
        int xs = bx0, xe = bx1, fs = bx0, fe = bx1;
        bool empty = false;
        for (const Edge& ed : edges) {
            const float rest = ed.b * py + ed.c;
            auto at = [&](int x) { return ed.Eval(static_cast<float>(x) + 0.5f, py); };
            // An anti-aliased edge accepts centres less than half a pixel outside; a plain edge
            // needs the centre inside, or exactly on the line if it owns it.
            auto inside = [&](int x) {
                const float d = at(x);
                return ed.antialiased ? d > -0.5f : (d > 0 || (d == 0 && ed.topLeft));
            };
            auto full = [&](int x) { return !ed.antialiased || at(x) >= 0.5f; };
            // The distance to a horizontal edge is the same along the whole row, so one pixel
            // decides for all. A row that is inside but not full gets an empty full range, which
            // leaves each of its pixels to the coverage loop.
            if (ed.a == 0) {
                if (!inside(bx0)) {
                    empty = true;
                } else if (!full(bx0)) {
                    fs = bx1 + 1;
                    fe = bx0 - 1;
                }
                continue;
            }
            // First (a > 0) or last (a < 0) pixel passing `pred`, from the analytic guess.
            auto boundary = [&](auto&& pred, float threshold) {
                // Solves a * (x + 0.5) + rest = threshold for x. With a = 1, rest = -10.25 and
                // threshold 0 the guess is 9.75, rounded up to 10, whose centre at 10.5 is 0.25
                // inside.
                const float guess = (threshold - rest) * ed.invA - 0.5f;
                // The clamp keeps the conversion to int in range. A final result of bx1 + 1 for a
                // left side, or bx0 - 1 for a right side, means that no pixel passes, and the
                // range comes out empty.
                int x = static_cast<int>(
                    std::clamp(std::ceil(guess), static_cast<float>(bx0 - 1), static_cast<float>(bx1 + 1)));
                if (ed.a > 0) {
                    // Steps back while the pixel before also passes, then forward until one
                    // passes, so rounding in the guess does not decide the result.
                    while (x > bx0 - 1 && pred(x - 1)) {
                        --x;
                    }
                    while (x <= bx1 && !pred(x)) {
                        ++x;
                    }
                } else {
                    x = std::min(x, bx1);
                    while (x < bx1 && pred(x + 1)) {
                        ++x;
                    }
                    while (x >= bx0 && !pred(x)) {
                        --x;
                    }
                }
                return x;
            };
            const int outerX = boundary(inside, ed.antialiased ? -0.5f : 0.0f);
            const int innerX = ed.antialiased ? boundary(full, 0.5f) : outerX;
            // Left sides move the start of the run, right sides its end, and the tightest edge
            // wins.
            if (ed.a > 0) {
                xs = std::max(xs, outerX);
                fs = std::max(fs, innerX);
            } else {
                xe = std::min(xe, outerX);
                fe = std::min(fe, innerX);
            }
        }
        if (empty || xs > xe) {
            continue;
        }
        fs = std::max(fs, xs);
        fe = std::min(fe, xe);
        // A fully covered row needs no coverage values, because ShadeRun passes null for it.
        const bool allFull = fs == xs && fe == xe;
        if (!allFull) {
            for (int x = xs; x <= xe; ++x) {
                if (x >= fs && x <= fe) {
                    cov[static_cast<size_t>(x)] = 255;
                    continue;
                }
                const float px = static_cast<float>(x) + 0.5f;
                float coverage = 1.0f;
                for (const Edge& ed : edges) {
                    if (ed.antialiased) {
                        // Each outer edge contributes its distance plus one half, limited to 0..1,
                        // and the factors multiply: a distance of 0 to two edges gives 0.25,
                        // stored as 64. Inner edges are left out, since fading both sides of a
                        // shared edge would show a seam.
                        coverage *= std::clamp(ed.Eval(px, py) + 0.5f, 0.0f, 1.0f);
                    }
                }
                cov[static_cast<size_t>(x)] = static_cast<uint8_t>(coverage * 255.0f + 0.5f);
            }
        }
        ShadeRun(ctx, planes, xs, y, xe - xs + 1, allFull);
    }
}

// Kept between draws to save allocations, and separate for each thread. A shader must not start
// another draw on its own thread, as that would reuse the buffers in the middle of a run.
thread_local std::vector<Pixel> t_out;
thread_local std::vector<uint8_t> t_coverage;

}  // namespace

// A caller can keep the outline of an unchanged mesh and pass it to each draw, which saves the
// sort.
MeshOutline FindOutline(const Mesh& mesh) {
    return {OuterEdgeFlags(mesh)};
}

// The extra pixel on each side takes in the anti-aliasing fringe: x from 10.2 to 20.6 gives 9 up
// to 22, a width of 13. Vertices that no index refers to count as well.
PixelRect MeshBounds(const Mesh& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    float x0 = mesh.vertices[0].x, y0 = mesh.vertices[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : mesh.vertices) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    // Beyond the range of int the mesh covers everything a target can have.
    auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v) - 1.0f, -1e9f, 1e9f)); };
    auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v) + 1.0f, -1e9f, 1e9f)); };
    const int ix0 = lo(x0), iy0 = lo(y0);
    return {ix0, iy0, hi(x1) - ix0, hi(y1) - iy0};
}

void DrawMesh(const RenderTarget& target, const Mesh& mesh, const Material& material,
              const Texture* mainTexture, int pass) {
    if (target.pixels == nullptr || target.clip.Empty() || mesh.indices.size() < 3) {
        return;
    }
    DrawMesh(target, mesh, FindOutline(mesh), material, mainTexture, pass);
}

void DrawMesh(const RenderTarget& target, const Mesh& mesh, const MeshOutline& outline,
              const Material& material, const Texture* mainTexture, int pass) {
    if (target.pixels == nullptr || target.clip.Empty() || mesh.indices.size() < 3) {
        return;
    }
    const auto shader = material.shader();
    if (!shader) {
        return;
    }
    // Holds a reference for the whole draw, because the passes use a raw pointer.
    const std::shared_ptr<Texture> materialTexture =
        mainTexture == nullptr ? material.mainTexture() : nullptr;
    const Texture* texture = mainTexture != nullptr ? mainTexture : materialTexture.get();
    const std::vector<bool>& outer = outline.outer;
    if (outer.size() < mesh.indices.size() / 3 * 3) {
        return;  // an outline of another mesh
    }
    // Sized from the full width, not the clip, because coverage is indexed by target column.
    const size_t width = static_cast<size_t>(target.width) + 2;
    t_out.resize(width);
    t_coverage.resize(width);
    // A negative pass runs all passes in order; a number past the last one draws nothing.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? static_cast<int>(shader->passes.size()) - 1 : pass;
    for (int passIndex = first; passIndex <= last && passIndex < static_cast<int>(shader->passes.size());
         ++passIndex) {
        PassContext ctx{&target,   &shader->passes[static_cast<size_t>(passIndex)],
                        &material, texture,
                        &t_out,    &t_coverage};
        // The whole mesh is drawn in one pass before the next begins, so a later pass blends over
        // the finished result of the earlier one. One or two leftover indices are ignored.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t i0 = mesh.indices[t];
            const uint32_t i1 = mesh.indices[t + 1];
            const uint32_t i2 = mesh.indices[t + 2];
            if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() || i2 >= mesh.vertices.size()) {
                continue;  // a broken index draws nothing rather than reading past the list
            }
            const Vertex* v[3] = {&mesh.vertices[i0], &mesh.vertices[i1], &mesh.vertices[i2]};
            const bool aa[3] = {outer[t], outer[t + 1], outer[t + 2]};
            DrawTriangle(ctx, v, aa);
        }
    }
}

void Blit(const Texture* source, RenderTexture& dest, const Material* material, int pass) {
    Blit(source, dest, material, pass, PixelRect{0, 0, dest.width(), dest.height()});
}

// The region only clips: the quad still spans the whole destination, so the picture keeps its
// scale and place, and pixels outside the region stay as they are.
void Blit(const Texture* source, RenderTexture& dest, const Material* material, int pass,
          const PixelRect& region) {
    RenderTarget target = dest.Target().Clipped(region);
    if (target.clip.Empty()) {
        return;
    }
    // Reading the texture that is being written would smear the result: work from a copy.
    std::unique_ptr<Texture2D> copy;
    if (source == &dest) {
        copy = std::make_unique<Texture2D>(dest.width(), dest.height());
        copy->ReadPixels(dest, {0, 0, dest.width(), dest.height()}, 0, 0);
        copy->filterMode = dest.filterMode;
        copy->wrapMode = dest.wrapMode;
        source = copy.get();
    }
    const float w = static_cast<float>(dest.width());
    const float h = static_cast<float>(dest.height());
    Mesh quad;
    const Pixel white{255, 255, 255, 255};
    // The top corners take v = 1 because y runs down while v runs up.
    quad.AddQuad({0, 0, 0, 1, white}, {w, 0, 1, 1, white}, {w, h, 1, 0, white}, {0, h, 0, 0, white});
    static const Material copyMaterial("Hidden/BlitCopy");
    DrawMesh(target, quad, material != nullptr ? *material : copyMaterial, source, pass);
    // DrawMesh sees only the target and not the texture behind it, so the change has to be
    // reported here.
    dest.MarkChanged();
}

Counters GetCounters() {
    return g_counters;
}
void ResetCounters() {
    g_counters = {};
}

}  // namespace Engine::Graphics
