// Procedural meshes: the renderer culls back faces and lights by normal, so a builder with a
// wrong winding, a bad normal or wrong bounds shows up as holes, black faces or popping.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/shapes.h"

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshRef()> build;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 boundsMin, boundsMax;
};

// Every triangle faces the way its vertex normals say, normals are unit, arrays line up and
// every vertex lies inside the bounds.
void expectWellFormed(const Mesh& m, const std::string& what) {
    ASSERT_EQ(m.normals.size(), m.vertexCount()) << what;
    ASSERT_EQ(m.uvs.size(), m.vertexCount()) << what;
    ASSERT_EQ(m.colors.size(), m.vertexCount()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
    for (const glm::vec3& p : m.positions) {
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, m.bounds().min - 1e-5f))) << what;
        ASSERT_TRUE(glm::all(glm::lessThanEqual(p, m.bounds().max + 1e-5f))) << what;
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        ASSERT_LT(std::max({a, b, c}), m.vertexCount()) << what;
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        ASSERT_GT(glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]), 0.0f) << what << " triangle " << t / 3;
    }
}

// For closed shapes: the outward normal at a vertex points away from the centre.
void expectNormalsOutward(const Mesh& m, const std::string& what) {
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        ASSERT_GE(glm::dot(m.normals[i], m.positions[i]), -1e-4f) << what << " vertex " << i;
    }
}

}  // namespace

TEST(RenderShapes, BuildersGiveClosedWellFormedMeshes) {
    const ShapeCase cases[] = {
        {"box",
         [] {
             return shapes::box({2, 4, 6});
         },
         24,
         12,
         {-1, -2, -3},
         {1, 2, 3}},
        {"cylinder",
         [] { return shapes::cylinder(0.5f, 2.0f, 8); },
         2 * 9 + 2 * 10,
         16 + 16,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"cone", [] { return shapes::cone(1.0f, 2.0f, 8); }, 8 * 3 + 10, 8 + 8, {-1, -1, -1}, {1, 1, 1}},
        // Pole rows lose one triangle per segment each.
        {"sphere", [] { return shapes::sphere(2.0f, 8, 4); }, 5 * 9, 8 * 4 * 2 - 16, {-2, -2, -2}, {2, 2, 2}},
        {"capsule",
         [] { return shapes::capsule(0.5f, 3.0f, 8, 2); },
         6 * 9,
         8 * 5 * 2 - 16,
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f}},
        {"torus",
         [] { return shapes::torus(1.0f, 0.25f, 12, 8); },
         13 * 9,
         12 * 8 * 2,
         {-1.25f, -0.25f, -1.25f},
         {1.25f, 0.25f, 1.25f}},
    };
    for (const ShapeCase& c : cases) {
        MeshRef m = c.build();
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(m->triangleCount(), c.triangles) << c.name;
        for (int k = 0; k < 3; ++k) {
            // Sampled circles reach the radius on the axes at 8 segments and more.
            EXPECT_NEAR(m->bounds().min[k], c.boundsMin[k], 1e-4f) << c.name << " axis " << k;
            EXPECT_NEAR(m->bounds().max[k], c.boundsMax[k], 1e-4f) << c.name << " axis " << k;
        }
        expectWellFormed(*m, c.name);
        if (std::string(c.name) != "torus") expectNormalsOutward(*m, c.name);
    }
}

TEST(RenderShapes, FlatShapesFaceTheirDocumentedSide) {
    MeshRef floor = shapes::plane({28, 15}, 4, 2);
    EXPECT_EQ(floor->vertexCount(), 5u * 3u);
    EXPECT_EQ(floor->triangleCount(), 4u * 2u * 2u);
    EXPECT_EQ(floor->bounds().size(), glm::vec3(28, 0, 15));
    expectWellFormed(*floor, "plane");
    for (const glm::vec3& n : floor->normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));

    MeshRef board = shapes::quad({2, 1});
    expectWellFormed(*board, "quad");
    for (const glm::vec3& n : board->normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    // uvs grow to the right (+x) and up (+y) so that a picture reads upright to a camera facing it.
    for (std::size_t i = 0; i < board->vertexCount(); ++i) {
        EXPECT_EQ(board->uvs[i].x, board->positions[i].x > 0 ? 1.0f : 0.0f);
        EXPECT_EQ(board->uvs[i].y, board->positions[i].y > 0 ? 1.0f : 0.0f);
    }
}

TEST(RenderShapes, BadSizesAndSegmentCountsAreMadeSafe) {
    LogCapture log;
    MeshRef s = shapes::sphere(-1.0f, 1, 1000);  // segments up to 3, rings down to 256
    EXPECT_EQ(s->vertexCount(), 257u * 4u);
    EXPECT_NEAR(s->bounds().max.y, 1.0f, 1e-5f) << "a negative radius is used as its absolute value";
    EXPECT_TRUE(log.contains("negative size"));
    MeshRef nan = shapes::box({NAN, 1, 1});
    EXPECT_EQ(nan->bounds().size().x, 0.0f);
    EXPECT_TRUE(log.contains("non-finite size"));
    for (const glm::vec3& p : nan->positions) EXPECT_TRUE(std::isfinite(p.x));
    // A capsule shorter than its two caps is a sphere, never inside out.
    MeshRef squat = shapes::capsule(1.0f, 0.5f, 8, 2);
    EXPECT_NEAR(squat->bounds().size().y, 2.0f, 1e-5f);
    expectWellFormed(*squat, "squat capsule");
}

TEST(RenderShapes, MergeTransformsPartsAndKeepsMirroredPartsFacingOut) {
    MeshRef cube = shapes::box({1, 1, 1}, glm::vec4(1, 0, 0, 1));
    const glm::mat4 right =
        glm::translate(glm::mat4(1), glm::vec3(3, 0, 0)) * glm::scale(glm::mat4(1), glm::vec3(2, 1, 1));
    const glm::mat4 mirrored =
        glm::translate(glm::mat4(1), glm::vec3(-3, 0, 0)) * glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
    MeshRef merged = shapes::merge({{cube.get(), right, std::nullopt},
                                    {nullptr, glm::mat4(1), std::nullopt},
                                    {cube.get(), mirrored, glm::vec4(0, 1, 0, 1)}});
    EXPECT_EQ(merged->vertexCount(), 48u);
    EXPECT_EQ(merged->triangleCount(), 24u);
    EXPECT_NEAR(merged->bounds().min.x, -3.5f, 1e-5f);
    EXPECT_NEAR(merged->bounds().max.x, 4.0f, 1e-5f);
    EXPECT_EQ(merged->colors[0], glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->colors[47], glm::vec4(0, 1, 0, 1)) << "a part's colour replaces its vertex colours";
    expectWellFormed(*merged, "merged");
    // Every normal of each part points away from that part's own centre.
    for (std::size_t i = 0; i < merged->vertexCount(); ++i) {
        const glm::vec3 centre(i < 24 ? 3.0f : -3.0f, 0, 0);
        EXPECT_GT(glm::dot(merged->normals[i], merged->positions[i] - centre), 0.0f) << "vertex " << i;
    }
}

TEST(RenderShapes, MarkChangedRepairsHandEditedMeshes) {
    Mesh m;
    m.name = "edited";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.indices = {0, 1, 2, 0, 2, 7, 1};  // one good triangle, one pointing past the vertices, a stray index
    LogCapture log;
    const auto before = m.version();
    m.markChanged();
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(log.count("Mesh \"edited\": dropped 4 indices"), 1);
    EXPECT_EQ(m.colors.size(), 3u);
    EXPECT_EQ(m.bounds().max, glm::vec3(1, 1, 0));
    m.recalculateNormals();
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::dot(n, glm::vec3(0, 0, 1)), 1.0f, 1e-6f);
}

TEST(RenderShapes, BoundsFollowRotationAndScale) {
    const Bounds unit{{-1, -1, -1}, {1, 1, 1}};
    const glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(10, 0, 0)) *
                        glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                        glm::scale(glm::mat4(1), glm::vec3(2, 1, 1));
    const Bounds b = unit.transformed(m);
    EXPECT_NEAR(b.center().x, 10.0f, 1e-5f);
    const float half = (2.0f + 1.0f) * std::sqrt(0.5f);  // rotated 2 x 1 footprint
    EXPECT_NEAR(b.extents().x, half, 1e-5f);
    EXPECT_NEAR(b.extents().z, half, 1e-5f);
    EXPECT_NEAR(b.extents().y, 1.0f, 1e-5f);
}
