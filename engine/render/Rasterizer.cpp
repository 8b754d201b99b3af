#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine::Graphics {

namespace {

Counters g_counters;

struct Edge {
    float a = 0, b = 0, c = 0;  // signed distance in pixels: a * x + b * y + c, positive inside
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
std::vector<bool> OuterEdges(const Mesh& mesh) {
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

Plane MakePlane(const Vertex& p0, const Vertex& p1, const Vertex& p2, float a0, float a1, float a2,
                float area2) {
    Plane pl;
    pl.gx = ((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y)) / area2;
    pl.gy = ((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x)) / area2;
    pl.base = a0 - pl.gx * p0.x - pl.gy * p0.y;
    return pl;
}

void BlendRun(Pixel* dst, const Pixel* src, const uint8_t* coverage, int n, BlendMode mode) {
    for (int i = 0; i < n; ++i) {
        const unsigned cov = coverage != nullptr ? coverage[i] : 255u;
        Pixel& d = dst[i];
        const Pixel s = src[i];
        switch (mode) {
            case BlendMode::Alpha: {
                const unsigned sa = cov == 255 ? s.a : MulDiv255(s.a, cov);
                if (sa == 0) {
                    break;
                }
                if (sa == 255) {
                    d = {s.r, s.g, s.b, 255};
                    break;
                }
                if (d.a == 255) {
                    const unsigned ia = 255 - sa;
                    d.r = static_cast<uint8_t>((s.r * sa + d.r * ia + 127) / 255);
                    d.g = static_cast<uint8_t>((s.g * sa + d.g * ia + 127) / 255);
                    d.b = static_cast<uint8_t>((s.b * sa + d.b * ia + 127) / 255);
                    break;
                }
                const unsigned keep = MulDiv255(d.a, 255 - sa);  // dst alpha showing through
                const unsigned outA = sa + keep;
                d.r = static_cast<uint8_t>((s.r * sa + d.r * keep + outA / 2) / outA);
                d.g = static_cast<uint8_t>((s.g * sa + d.g * keep + outA / 2) / outA);
                d.b = static_cast<uint8_t>((s.b * sa + d.b * keep + outA / 2) / outA);
                d.a = static_cast<uint8_t>(outA);
                break;
            }
            case BlendMode::Additive: {
                const unsigned sa = MulDiv255(s.a, cov);
                d.r = static_cast<uint8_t>(std::min(255u, d.r + static_cast<unsigned>(MulDiv255(s.r, sa))));
                d.g = static_cast<uint8_t>(std::min(255u, d.g + static_cast<unsigned>(MulDiv255(s.g, sa))));
                d.b = static_cast<uint8_t>(std::min(255u, d.b + static_cast<unsigned>(MulDiv255(s.b, sa))));
                d.a = static_cast<uint8_t>(std::min(255u, d.a + sa));
                break;
            }
            case BlendMode::Replace: {
                if (cov == 255) {
                    d = s;
                    break;
                }
                auto mix = [cov](uint8_t o, uint8_t n8) {
                    return static_cast<uint8_t>((n8 * cov + o * (255 - cov) + 127) / 255);
                };
                d = {mix(d.r, s.r), mix(d.g, s.g), mix(d.b, s.b), mix(d.a, s.a)};
                break;
            }
        }
    }
}

// What one pass over one triangle needs besides the triangle.
struct PassContext {
    const RenderTarget* target;
    const ShaderPass* pass;
    const Material* material;
    const Texture* mainTexture;
    std::vector<Pixel>* out;
    std::vector<uint8_t>* coverage;
    std::vector<Pixel>* before;
};

constexpr int kPlanes = 10;  // u, v, r, g, b, a, world x, y, local x, y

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
    span.coverage = fullyCovered ? nullptr : ctx.coverage->data() + x;
    Pixel* row = ctx.target->Row(y) + x;
    // The shader sees the pixels as they were before this pass (a copy, because the
    // blend writes into the row right after).
    ctx.before->assign(row, row + count);
    span.destination = ctx.before->data();
    span.targetWidth = ctx.target->width;
    span.targetHeight = ctx.target->height;
    ctx.pass->fragment(span, ctx.out->data());
    BlendRun(row, ctx.out->data(), span.coverage, count, ctx.pass->blend);
    g_counters.fragments += static_cast<unsigned long long>(count);
}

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
        ed.a = -dy / len;
        ed.b = dx / len;
        ed.c = -(ed.a * a->x + ed.b * a->y);
        if (flip) {
            ed.a = -ed.a;
            ed.b = -ed.b;
            ed.c = -ed.c;
        }
        ed.antialiased = aa[e];
        ed.topLeft = ed.a > 0 || (ed.a == 0 && ed.b > 0);
        anyAA = anyAA || aa[e];
    }
    const float fringe = anyAA ? 0.5f : 0.0f;
    const float minX = std::min({p[0]->x, p[1]->x, p[2]->x}) - fringe;
    const float maxX = std::max({p[0]->x, p[1]->x, p[2]->x}) + fringe;
    const float minY = std::min({p[0]->y, p[1]->y, p[2]->y}) - fringe;
    const float maxY = std::max({p[0]->y, p[1]->y, p[2]->y}) + fringe;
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
        // Narrow the row to where every edge can still pass (conservative by a pixel).
        float lo = static_cast<float>(bx0);
        float hi = static_cast<float>(bx1);
        bool empty = false;
        for (const Edge& ed : edges) {
            const float threshold = ed.antialiased ? -0.5f : 0.0f;
            const float rest = ed.b * py + ed.c;
            if (std::abs(ed.a) < 1e-7f) {
                if (rest < threshold - 1e-4f) {
                    empty = true;
                }
                continue;
            }
            const float bound = (threshold - rest) / ed.a - 0.5f;  // in pixel index space
            if (ed.a > 0) {
                lo = std::max(lo, std::floor(bound) - 1.0f);
            } else {
                hi = std::min(hi, std::ceil(bound) + 1.0f);
            }
        }
        if (empty || lo > hi) {
            continue;
        }
        const int xs = static_cast<int>(lo);
        const int xe = static_cast<int>(hi);
        int runStart = -1;
        bool runFull = true;
        for (int x = xs; x <= xe + 1; ++x) {
            bool inside = false;
            unsigned c = 255;
            if (x <= xe) {
                const float px = static_cast<float>(x) + 0.5f;
                inside = true;
                float coverage = 1.0f;
                for (const Edge& ed : edges) {
                    const float d = ed.Eval(px, py);
                    if (ed.antialiased) {
                        if (d <= -0.5f) {
                            inside = false;
                            break;
                        }
                        if (d < 0.5f) {
                            coverage *= d + 0.5f;
                        }
                    } else if (d < 0 || (d == 0 && !ed.topLeft)) {
                        inside = false;
                        break;
                    }
                }
                if (inside) {
                    c = static_cast<unsigned>(coverage * 255.0f + 0.5f);
                    if (c == 0) {
                        inside = false;
                    }
                }
            }
            if (inside) {
                if (runStart < 0) {
                    runStart = x;
                    runFull = true;
                }
                cov[static_cast<size_t>(x)] = static_cast<uint8_t>(c);
                runFull = runFull && c == 255;
            } else if (runStart >= 0) {
                ShadeRun(ctx, planes, runStart, y, x - runStart, runFull);
                runStart = -1;
            }
        }
    }
}

thread_local std::vector<Pixel> t_out;
thread_local std::vector<uint8_t> t_coverage;
thread_local std::vector<Pixel> t_before;

}  // namespace

void DrawMesh(const RenderTarget& target, const Mesh& mesh, const Material& material,
              const Texture* mainTexture, int pass) {
    if (target.pixels == nullptr || target.clip.Empty() || mesh.indices.size() < 3) {
        return;
    }
    const auto shader = material.shader();
    if (!shader) {
        return;
    }
    const std::shared_ptr<Texture> materialTexture =
        mainTexture == nullptr ? material.mainTexture() : nullptr;
    const Texture* texture = mainTexture != nullptr ? mainTexture : materialTexture.get();
    const std::vector<bool> outer = OuterEdges(mesh);
    const size_t width = static_cast<size_t>(target.width) + 2;
    t_out.resize(width);
    t_coverage.resize(width);
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? static_cast<int>(shader->passes.size()) - 1 : pass;
    for (int passIndex = first; passIndex <= last && passIndex < static_cast<int>(shader->passes.size());
         ++passIndex) {
        PassContext ctx{&target,   &shader->passes[static_cast<size_t>(passIndex)],
                        &material, texture,
                        &t_out,    &t_coverage,
                        &t_before};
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
    quad.AddQuad({0, 0, 0, 1, white}, {w, 0, 1, 1, white}, {w, h, 1, 0, white}, {0, h, 0, 0, white});
    static const Material copyMaterial("Hidden/BlitCopy");
    RenderTarget target = dest.Target();
    DrawMesh(target, quad, material != nullptr ? *material : copyMaterial, source, pass);
    dest.MarkChanged();
}

Counters GetCounters() {
    return g_counters;
}
void ResetCounters() {
    g_counters = {};
}

}  // namespace Engine::Graphics
