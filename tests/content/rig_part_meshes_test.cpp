// Meshes for the pieces the renderer draws: each name gives its shape at the piece's size and
// offset, kit pieces use their own part of a kit texture, and pieces alike share one mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "content/player_rig.h"
#include "content/rig_part_meshes.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

using rig_part_meshes::buildPartMesh;

namespace {

float minV(const engine::Mesh& m) {
    float v = 1e9f;
    for (const glm::vec2& uv : m.uvs) v = std::min(v, uv.y);
    return v;
}
float maxV(const engine::Mesh& m) {
    float v = -1e9f;
    for (const glm::vec2& uv : m.uvs) v = std::max(v, uv.y);
    return v;
}

}  // namespace

TEST(RigPartMeshes, EachNameGivesItsShapeAtTheSizeAndOffsetOfThePiece) {
    struct Case {
        const char* name;
        glm::vec3 size, offset, min, max;
    } cases[] = {
        {"Box", {1, 2, 3}, {0, 0, 0}, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"NoSuchMesh", {1, 1, 1}, {0, 0, 0}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Ball", {0.24f, 0.24f, 0.24f}, {0, 0, 0}, {-0.12f, -0.12f, -0.12f}, {0.12f, 0.12f, 0.12f}},
        // The floor: flat, as wide and long as asked (its long side along z).
        {"Court", {21, 0, 34}, {0, 0, 0}, {-10.5f, 0, -17}, {10.5f, 0, 17}},
        // The post stands on its base at the object.
        {"Stand", {0.2f, 5.6f, 0.2f}, {0, 0, 0}, {-0.1f, 0, -0.1f}, {0.1f, 5.6f, 0.1f}},
        {"Limb", {0.1f, 0.3f, 0.1f}, {0, -0.15f, 0}, {-0.05f, -0.3f, -0.05f}, {0.05f, 0, 0.05f}},
        {"Head", {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0}, {-0.1f, 0, -0.11f}, {0.1f, 0.24f, 0.11f}},
    };
    for (const Case& c : cases) {
        engine::MeshRef m = buildPartMesh(c.name, c.size, c.offset);
        ASSERT_GT(m->triangleCount(), 0u) << c.name;
        const engine::Bounds& b = m->bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min[k], c.min[k], 2e-3f) << c.name << " axis " << k;
            EXPECT_NEAR(b.max[k], c.max[k], 2e-3f) << c.name << " axis " << k;
        }
    }
    // The rim lies flat: wide in x and z, thin in y.
    const engine::Bounds rim = buildPartMesh("Rim", {0.46f, 0.02f, 0.46f}, glm::vec3(0))->bounds();
    EXPECT_GT(rim.size().x, 0.46f);
    EXPECT_LT(rim.size().y, 0.05f);
}

TEST(RigPartMeshes, ShirtAndShortsUseTheirOwnPartsOfTheKitTexture) {
    engine::MeshRef shirt = buildPartMesh("Shirt", glm::vec3(1), glm::vec3(0));
    engine::MeshRef shorts = buildPartMesh("Shorts", glm::vec3(1), glm::vec3(0));
    EXPECT_GT(minV(*shirt), rig_part_meshes::kShortsShare);
    EXPECT_FLOAT_EQ(maxV(*shirt), 1.0f);
    EXPECT_FLOAT_EQ(minV(*shorts), 0.0f);
    EXPECT_LT(maxV(*shorts), rig_part_meshes::kShortsShare);
}

TEST(RigPartMeshes, BadSizesAreLoggedAndStillGiveAMesh) {
    engine::LogCapture log;
    for (const char* name : {"Box", "Ball", "Limb", "Head", "Court", "Stand", "Shirt", "Rim", "Marker"}) {
        engine::MeshRef m = buildPartMesh(name, {-1.0f, NAN, 2.0f}, {0.0f, INFINITY, 0.0f});
        ASSERT_TRUE(m) << name;
        for (const glm::vec3& p : m->positions) EXPECT_TRUE(std::isfinite(p.x + p.y + p.z)) << name;
    }
    EXPECT_TRUE(log.contains("bad size"));
    EXPECT_TRUE(log.contains("bad offset"));
}

TEST(RigPartMeshes, EveryPieceGetsOneRendererWithItsOwnMaterialAndAlikePiecesShareAMesh) {
    engine::World world;
    PlayerRigLook look{engine::makeMaterial("Diffuse"), engine::makeMaterial("Diffuse"),
                       engine::makeMaterial("Diffuse")};
    engine::GameObject& a = world.createObject("A");
    engine::GameObject& b = world.createObject("B");
    buildPlayerRig(a, look);
    buildPlayerRig(b, look);
    b.SetActive(false);  // pieces of inactive objects are drawn once they come back

    const int pieces = static_cast<int>(a.getComponentsInChildren<RigPart>().size());
    ASSERT_GT(pieces, 10);
    EXPECT_EQ(rig_part_meshes::addRigPartRenderers(world), 2 * pieces);
    EXPECT_EQ(rig_part_meshes::addRigPartRenderers(world), 0);  // a second call adds nothing

    for (RigPart* part : a.getComponentsInChildren<RigPart>()) {
        auto* r = part->gameObject().getComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->material, part->material) << part->gameObject().name();
    }
    // The same bone of two players draws the one mesh.
    auto meshOf = [](engine::GameObject& player, const std::string& bone) {
        for (RigPart* p : player.getComponentsInChildren<RigPart>())
            if (p->gameObject().name() == bone) return p->gameObject().getComponent<engine::MeshRenderer>()->mesh;
        return engine::MeshRef();
    };
    for (const char* bone : {"Bip001 Head", "Bip001 Spine1", "Bip001 L Calf"}) {
        ASSERT_TRUE(meshOf(a, bone)) << bone;
        EXPECT_EQ(meshOf(a, bone), meshOf(b, bone)) << bone;
    }
}
