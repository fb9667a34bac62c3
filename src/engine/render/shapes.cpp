/*
 * Generates meshes by computing positions, normals and uvs and passing them to a shared builder,
 * which normalises the normals, fixes the winding and drops triangles without area. Curved shapes
 * lay their vertices out row by row and join them as a grid; flat caps are added as separate
 * discs. Sizes and segment counts are cleaned up before any vertex is made. Merging works on
 * finished meshes instead: it transforms their vertices and copies them, with shifted indices,
 * into one new mesh.
 */
#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace engine::shapes {

namespace {

constexpr float kPi = glm::pi<float>();

// Fewer than three segments cannot enclose an area, and the upper limit bounds the vertex count: 2
// becomes 3 and 1000 becomes 256.
int segmentsIn(int n, int lo = 3) { return std::clamp(n, lo, 256); }

// Lets a shape be built from bad input: -2 becomes 2 and NaN becomes 0. The finite test comes
// first because NaN would pass the negative test unnoticed.
float sane(float v, const char* shape) {
    if (!std::isfinite(v)) {
        logWarning(std::string("Shapes: ") + shape + " with a non-finite size; using 0");
        return 0.0f;
    }
    if (v < 0.0f) {
        logWarning(std::string("Shapes: ") + shape + " with a negative size; using its absolute value");
        return -v;
    }
    return v;
}

glm::vec3 sane(const glm::vec3& v, const char* shape) { return {sane(v.x, shape), sane(v.y, shape), sane(v.z, shape)}; }

// Collects vertices and triangles; every triangle is wound to face along its vertices' normals,
// so the builders below only need to get positions and normals right.
class Builder {
public:
    Builder(const char* name, const glm::vec4& color) : color_(color), mesh_(std::make_shared<Mesh>()) {
        mesh_->name = name;
    }

    // Appends to all four vertex arrays together so they stay the same length, and returns the
    // index that the triangle calls need. The normal may have any length; one too short to
    // normalise becomes straight up instead of dividing by zero.
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh_->positions.push_back(p);
        const float len = glm::length(n);
        mesh_->normals.push_back(len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f));
        mesh_->uvs.push_back(uv);
        mesh_->colors.push_back(color_);
        return static_cast<std::uint32_t>(mesh_->positions.size() - 1);
    }

    // The three vertices must already be added, since the winding is derived from their stored
    // positions and normals. Callers may pass the corners in either direction.
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh_->positions;
        const auto& n = mesh_->normals;
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole, a zero size)
        // The cross product gives the side the triangle faces now. When it points against the
        // summed vertex normals, swapping two corners turns it round: (a, b, c) becomes (a, c, b).
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
    // Corners in order around the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Split along the a-c diagonal. Each half is checked on its own, so a quad with two
        // corners in one place, as at a sphere's pole, still leaves its one good triangle.
        tri(a, b, c);
        tri(a, c, d);
    }
    // A (rows x cols) grid of vertices added row by row from `first`, joined into quads.
    void grid(std::uint32_t first, int rows, int cols) {
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < cols; ++c) {
                // With 3 columns and `first` 0, the first quad is 0, 1, 4, 3: two neighbours in
                // one row, then the same two in the next row, going around.
                const std::uint32_t i = first + static_cast<std::uint32_t>(r * cols + c);
                quad(i, i + 1, i + 1 + cols, i + cols);
            }
        }
    }
    // A flat disc at height y facing `up` (+1) or down (-1).
    void disc(float radius, float y, float facing, int segments) {
        const glm::vec3 n(0.0f, facing, 0.0f);
        const std::uint32_t centre = vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(mesh_->positions.size());
        // The rim has one vertex more than segments, the last at the same place as the first, so
        // the loop below closes the circle without wrapping its index.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * i / segments;
            vertex({radius * std::sin(a), y, radius * std::cos(a)}, n,
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < segments; ++i) tri(centre, first + i, first + i + 1);
    }

    // The builder is done after this: the mesh is handed out by shared reference, so adding more
    // would change what the caller holds.
    MeshRef finish() {
        mesh_->markChanged();
        return mesh_;
    }

private:
    glm::vec4 color_;
    MeshRef mesh_;
};

// Angle 0 points along +z and a quarter turn along +x; the shapes that go round the y axis share
// this start, which keeps their seams lined up.
glm::vec3 radial(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

// The unit normal at longitude `a` and latitude `phi` (0 at the top). The poles are exact, so the
// triangles that meet there come out degenerate and are dropped rather than left as slivers.
glm::vec3 latitudeNormal(float a, float phi) {
    if (phi <= 1e-6f) return {0.0f, 1.0f, 0.0f};
    if (phi >= kPi - 1e-6f) return {0.0f, -1.0f, 0.0f};
    return radial(a) * std::sin(phi) + glm::vec3(0.0f, std::cos(phi), 0.0f);
}

}  // namespace

// Each face gets four vertices of its own, 24 in all, because a corner shared between faces could
// not hold three different normals and uvs.
MeshRef box(const glm::vec3& sizeIn, const glm::vec4& color) {
    const glm::vec3 h = sane(sizeIn, "box") * 0.5f;
    Builder b("Box", color);
    struct Face {
        glm::vec3 n, u, v;
    };
    // u and v point to the right and up as the face is seen from outside.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        // These products are per component: for size (2, 4, 6), h is (1, 2, 3), so the -z face is
        // centred at (0, 0, -3) and its first corner is (-1, -2, -3).
        const glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        const std::uint32_t a = b.vertex(c - u - v, f.n, {0, 0});
        const std::uint32_t bb = b.vertex(c + u - v, f.n, {1, 0});
        const std::uint32_t cc = b.vertex(c + u + v, f.n, {1, 1});
        const std::uint32_t d = b.vertex(c - u + v, f.n, {0, 1});
        b.quad(a, bb, cc, d);
    }
    return b.finish();
}

MeshRef plane(const glm::vec2& sizeIn, int segmentsX, int segmentsZ, const glm::vec4& color) {
    const glm::vec2 size(sane(sizeIn.x, "plane"), sane(sizeIn.y, "plane"));
    // A single segment is enough for a flat surface, so the lower limit here is 1 rather than 3.
    const int sx = std::clamp(segmentsX, 1, 256), sz = std::clamp(segmentsZ, 1, 256);
    Builder b("Plane", color);
    for (int z = 0; z <= sz; ++z) {
        for (int x = 0; x <= sx; ++x) {
            const float u = static_cast<float>(x) / sx, v = static_cast<float>(z) / sz;
            // The second size component runs along z. With width 4 and two segments, u is 0, 0.5
            // and 1 and x is -2, 0 and 2.
            b.vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    }
    b.grid(0, sz + 1, sx + 1);
    return b.finish();
}

MeshRef quad(const glm::vec2& sizeIn, const glm::vec4& color) {
    const glm::vec2 h = glm::vec2(sane(sizeIn.x, "quad"), sane(sizeIn.y, "quad")) * 0.5f;
    Builder b("Quad", color);
    const glm::vec3 n(0, 0, -1);
    // C++ does not fix the order in which these arguments are evaluated, so the vertex numbering
    // may vary. Each call returns its own index, so the corners are joined correctly in any case.
    b.quad(b.vertex({-h.x, -h.y, 0}, n, {0, 0}), b.vertex({h.x, -h.y, 0}, n, {1, 0}),
           b.vertex({h.x, h.y, 0}, n, {1, 1}), b.vertex({-h.x, h.y, 0}, n, {0, 1}));
    return b.finish();
}

MeshRef cylinder(float radiusIn, float heightIn, int segmentsIn_, const glm::vec4& color) {
    const float r = sane(radiusIn, "cylinder"), hh = sane(heightIn, "cylinder") * 0.5f;
    const int segs = segmentsIn(segmentsIn_);
    Builder b("Cylinder", color);
    for (int row = 0; row < 2; ++row) {
        // One extra column repeats the first position with u at 1. Without it the last segment
        // would run from nearly 1 back to 0 and squeeze the whole texture into one strip.
        for (int i = 0; i <= segs; ++i) {
            const float a = 2.0f * kPi * i / segs;
            b.vertex(radial(a) * r + glm::vec3(0, row ? hh : -hh, 0), radial(a),
                     {static_cast<float>(i) / segs, static_cast<float>(row)});
        }
    }
    b.grid(0, 2, segs + 1);
    // The caps bring their own rim vertices: sharing the side's would mix vertical and outward
    // normals and round off the edge.
    b.disc(r, hh, 1.0f, segs);
    b.disc(r, -hh, -1.0f, segs);
    return b.finish();
}

MeshRef cone(float radiusIn, float heightIn, int segmentsIn_, const glm::vec4& color) {
    const float r = sane(radiusIn, "cone"), h = sane(heightIn, "cone");
    const int segs = segmentsIn(segmentsIn_);
    Builder b("Cone", color);
    // The side leans back by the slope: radial part h, vertical part r.
    auto sideNormal = [&](float a) {
        // For radius 3 and height 4 the normal at angle 0 is (0, 3, 4). The side runs from (0, -2,
        // 3) to (0, 2, 0), a direction of (0, 4, -3), and the dot product is 12 - 12 = 0.
        glm::vec3 n = radial(a) * h + glm::vec3(0, r, 0);
        // Radius and height both zero give no direction at all; up stands in.
        return glm::dot(n, n) > 0 ? n : glm::vec3(0, 1, 0);
    };
    for (int i = 0; i < segs; ++i) {
        const float a0 = 2.0f * kPi * i / segs, a1 = 2.0f * kPi * (i + 1) / segs, am = 0.5f * (a0 + a1);
        const std::uint32_t p0 =
            b.vertex(radial(a0) * r + glm::vec3(0, -h * 0.5f, 0), sideNormal(a0), {static_cast<float>(i) / segs, 0});
        const std::uint32_t p1 = b.vertex(radial(a1) * r + glm::vec3(0, -h * 0.5f, 0), sideNormal(a1),
                                          {static_cast<float>(i + 1) / segs, 0});
        // Every segment has its own tip vertex, with the normal and u of the segment's middle. One
        // shared tip could hold only one normal and would shade the sides wrongly.
        const std::uint32_t tip = b.vertex({0, h * 0.5f, 0}, sideNormal(am), {(i + 0.5f) / segs, 1});
        b.tri(p0, p1, tip);
    }
    b.disc(r, -h * 0.5f, -1.0f, segs);
    return b.finish();
}

MeshRef sphere(float radiusIn, int segmentsIn_, int ringsIn, const glm::vec4& color) {
    const float r = sane(radiusIn, "sphere");
    // Two rings are the minimum: top pole, equator and bottom pole. With one ring only the poles
    // would remain and nothing would have area.
    const int segs = segmentsIn(segmentsIn_), rings = std::clamp(ringsIn, 2, 256);
    Builder b("Sphere", color);
    for (int j = 0; j <= rings; ++j) {
        const float phi = kPi * j / rings;  // 0 at the top
        for (int i = 0; i <= segs; ++i) {
            const float a = 2.0f * kPi * i / segs;
            const glm::vec3 n = latitudeNormal(a, phi);
            // On a sphere about the origin the unit normal times the radius is the position. The
            // pole rows hold many vertices in one place, each with its own u.
            b.vertex(n * r, n, {static_cast<float>(i) / segs, 1.0f - static_cast<float>(j) / rings});
        }
    }
    b.grid(0, rings + 1, segs + 1);
    return b.finish();
}

MeshRef capsule(float radiusIn, float heightIn, int segmentsIn_, int capRingsIn, const glm::vec4& color) {
    const float r = sane(radiusIn, "capsule");
    // Raising the height to the diameter keeps the straight part from going negative, which would
    // push the two hemispheres into each other: radius 1 and height 1 give a height of 2 and no
    // straight part.
    const float height = std::max(sane(heightIn, "capsule"), 2.0f * r);
    const float hc = height * 0.5f - r;  // half the straight part
    const int segs = segmentsIn(segmentsIn_), caps = std::clamp(capRingsIn, 1, 128);
    Builder b("Capsule", color);
    // Two hemispheres on one latitude grid; the band between their equators is the straight part.
    const int rows = 2 * caps + 2;
    for (int j = 0; j < rows; ++j) {
        const bool upper = j <= caps;
        // With 4 cap rings there are 10 rows: rows 0 to 4 go from 0 to 90 degrees, rows 5 to 9
        // from 90 to 180. The equator appears twice, once at each end of the straight part.
        const float phi = upper ? 0.5f * kPi * j / caps : 0.5f * kPi + 0.5f * kPi * (j - caps - 1) / caps;
        const float yOffset = upper ? hc : -hc;
        for (int i = 0; i <= segs; ++i) {
            const float a = 2.0f * kPi * i / segs;
            const glm::vec3 n = latitudeNormal(a, phi);
            const glm::vec3 p = n * r + glm::vec3(0, yOffset, 0);
            // v follows the real height rather than the row number, so the texture is not
            // stretched over the straight part. A zero height would divide by zero.
            const float v = height > 0 ? (p.y + height * 0.5f) / height : 0.0f;
            b.vertex(p, n, {static_cast<float>(i) / segs, v});
        }
    }
    b.grid(0, rows, segs + 1);
    return b.finish();
}

MeshRef torus(float majorIn, float minorIn, int majorSegs, int minorSegs, const glm::vec4& color) {
    const float R = sane(majorIn, "torus"), r = sane(minorIn, "torus");
    const int ms = segmentsIn(majorSegs), ns = segmentsIn(minorSegs);
    Builder b("Torus", color);
    // Both loops run one step past the last segment, since the surface closes on itself around the
    // ring and around the tube, and each seam needs its own uvs.
    for (int i = 0; i <= ms; ++i) {
        const float a = 2.0f * kPi * i / ms;
        const glm::vec3 d = radial(a);
        for (int j = 0; j <= ns; ++j) {
            const float t = 2.0f * kPi * j / ns;
            // t goes around the tube, starting at the outer edge. With radii 2 and 0.5 the surface
            // is 2.5 from the axis at t = 0 and 1.5 half a turn later.
            const glm::vec3 n = d * std::cos(t) + glm::vec3(0, std::sin(t), 0);
            b.vertex(d * R + n * r, n, {static_cast<float>(i) / ms, static_cast<float>(j) / ns});
        }
    }
    b.grid(0, ms + 1, ns + 1);
    return b.finish();
}

MeshRef merge(const std::vector<MeshPart>& parts) {
    auto out = std::make_shared<Mesh>();
    out->name = "Merged";
    // A first pass counts, so the arrays are allocated once before the copying.
    std::size_t vertices = 0, indices = 0;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        vertices += part.mesh->vertexCount();
        indices += part.mesh->indices.size();
    }
    out->positions.reserve(vertices);
    out->normals.reserve(vertices);
    out->uvs.reserve(vertices);
    out->colors.reserve(vertices);
    out->indices.reserve(indices);
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // Part indices start at 0 and must be shifted past the vertices already copied: after a
        // 24-vertex box, the next part's index 0 becomes 24.
        const std::uint32_t base = static_cast<std::uint32_t>(out->positions.size());
        // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
        // turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the surface
        // direction (1, -1, 0), which became (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            out->positions.push_back(glm::vec3(part.transform * glm::vec4(m.positions[i], 1.0f)));
            glm::vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : glm::vec3(0, 1, 0);
            const float len = glm::length(n);
            out->normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
            // Parts may lack some arrays; defaults fill the gaps so that the merged arrays stay
            // equally long.
            out->uvs.push_back(i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f));
            out->colors.push_back(part.color ? *part.color : (i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f)));
        }
        // A mirroring transform turns the faces inside out unless the winding is flipped too.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        // The test adds to t rather than subtracting from the unsigned size, which would wrap for
        // an empty mesh. Leftover indices that form no full triangle are dropped.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            out->indices.push_back(base + m.indices[t]);
            out->indices.push_back(base + m.indices[t + (mirrored ? 2 : 1)]);
            out->indices.push_back(base + m.indices[t + (mirrored ? 1 : 2)]);
        }
    }
    out->markChanged();
    return out;
}

}  // namespace engine::shapes
