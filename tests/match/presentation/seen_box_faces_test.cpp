// The stands' tiers are drawn as only the faces one can see. Stacked as a stand stacks them, they
// must still close the stand: every ray from outside to a point inside it crosses a face turned
// towards the ray, whether it comes from the court, the side, behind or above.
#include "match/presentation/scenery/seen_box_faces.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr float kEdge = 1e-4f;
constexpr int kTiers = 5;
constexpr float kDepth = 0.9f, kRise = 0.55f, kLength = 6.0f;

struct Triangle {
    glm::vec3 a, b, c;
};

// A stand along x whose tiers rise towards +z from z = 0, in world space.
std::vector<Triangle> standTriangles() {
    std::vector<Triangle> out;
    const glm::vec3 away(0, 0, 1);
    for (int t = 0; t < kTiers; ++t) {
        const float height = kRise * static_cast<float>(t + 1);
        const glm::vec3 centre(0.0f, 0.5f * height, kDepth * (static_cast<float>(t) + 0.5f));
        const engine::MeshRef m = seen_box_faces::standTier({kLength, height, kDepth}, away, kRise, t == kTiers - 1);
        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3)
            out.push_back({centre + m->positions[m->indices[i]], centre + m->positions[m->indices[i + 1]],
                           centre + m->positions[m->indices[i + 2]]});
    }
    return out;
}

// Where the ray from `from` along `dir` (unit) crosses a triangle facing it, if it does. A ray
// through the very edge two faces share counts for both (kEdge): holes that matter are wider.
std::optional<float> hitFacing(const Triangle& tri, const glm::vec3& from, const glm::vec3& dir) {
    const glm::vec3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
    if (glm::dot(glm::cross(e1, e2), dir) >= 0.0f) return std::nullopt;  // seen from behind: culled
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const glm::vec3 s = from - tri.a;
    const float u = glm::dot(s, p) / det;
    if (u < -kEdge || u > 1.0f + kEdge) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < -kEdge || u + v > 1.0f + kEdge) return std::nullopt;
    const float d = glm::dot(e2, q) / det;
    return d > 0.0f ? std::optional<float>(d) : std::nullopt;
}

bool hidden(const std::vector<Triangle>& tris, const glm::vec3& eye, const glm::vec3& target) {
    const float distance = glm::length(target - eye);
    const glm::vec3 dir = (target - eye) / distance;
    for (const Triangle& t : tris) {
        if (auto d = hitFacing(t, eye, dir); d && *d < distance) return true;
    }
    return false;
}

TEST(SeenBoxFaces, TheTiersOfAStandLeaveNoHoleFromAnywhereOutsideIt) {
    const std::vector<Triangle> tris = standTriangles();

    // Points inside the stand: each tier's middle, just under its top, and just behind its front
    // right above the tier in front of it, where the two meet.
    std::vector<glm::vec3> inside;
    for (int t = 0; t < kTiers; ++t) {
        const float height = kRise * static_cast<float>(t + 1), front = kDepth * static_cast<float>(t);
        for (float x : {-0.45f * kLength, 0.0f, 0.3f * kLength}) {
            inside.push_back({x, 0.5f * height, front + 0.5f * kDepth});
            inside.push_back({x, height - 0.02f, front + 0.5f * kDepth});
            if (t > 0) inside.push_back({x, kRise * static_cast<float>(t) + 0.02f, front + 0.05f});
        }
    }
    // Eyes round it, above the ground and outside the stand: the court side, both ends, behind
    // and above.
    std::vector<glm::vec3> eyes;
    for (float y : {0.3f, 1.2f, 2.0f, 3.5f, 6.0f, 12.0f}) {
        for (float x : {-12.0f, -3.5f, 0.0f, 2.0f, 12.0f}) {
            eyes.push_back({x, y, -8.0f});
            eyes.push_back({x, y, -1.0f});
            eyes.push_back({x, y, 12.0f});
        }
        for (float z : {0.5f, 2.2f, 4.0f}) {
            eyes.push_back({-9.0f, y, z});
            eyes.push_back({9.0f, y, z});
        }
    }
    eyes.push_back({0.0f, 9.0f, 2.0f});

    int rays = 0;
    for (const glm::vec3& eye : eyes) {
        for (const glm::vec3& p : inside) {
            ++rays;
            EXPECT_TRUE(hidden(tris, eye, p)) << "seen from (" << eye.x << ", " << eye.y << ", " << eye.z << ") into ("
                                              << p.x << ", " << p.y << ", " << p.z << ")";
        }
    }
    EXPECT_GT(rays, 1000);
}

TEST(SeenBoxFaces, AnOpenBoxKeepsTheFacesTurnedToTheCourt) {
    // A spectator seen from the court: no back (turned `hidden`) and no bottom, the rest whole.
    const engine::MeshRef m = seen_box_faces::boxFacing({0.3f, 0.5f, 0.26f}, {0, 0, 1});
    int up = 0, towardsCourt = 0, sides = 0;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const glm::vec3 n = m->normals[m->indices[i]];
        EXPECT_LT(n.z, 0.9f);
        EXPECT_GT(n.y, -0.9f);
        up += n.y > 0.9f;
        towardsCourt += n.z < -0.9f;
        sides += std::abs(n.x) > 0.9f;
    }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(towardsCourt, 2);
    EXPECT_EQ(sides, 4);
    EXPECT_EQ(m->bounds().size(), glm::vec3(0.3f, 0.5f, 0.26f));
}

}  // namespace
