// The match scene's look, headless: every piece is drawn with the material the rules change, the
// background and floor carry the names other parts of the game find them by, and the scenery
// adds nothing the ball or the players can touch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/player_rig.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "match/match_scene_fixture.h"
#include "match/presentation/scenery/match_scenery.h"

using match_scene_test::MatchScene;

namespace {

engine::MeshRenderer* rendererOf(engine::World& w, const std::string& name) {
    engine::GameObject* g = w.find(name);
    return g ? g->getComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

TEST(MatchScenery, EveryPieceIsDrawnWithTheMaterialTheRulesChange) {
    MatchScene s;
    int pieces = 0;
    for (engine::GameObject* root : s.world.rootObjects()) {
        for (RigPart* part : root->getComponentsInChildren<RigPart>()) {
            auto* r = part->gameObject().getComponent<engine::MeshRenderer>();
            ASSERT_TRUE(r) << part->gameObject().name();
            ASSERT_TRUE(r->mesh) << part->gameObject().name();
            EXPECT_EQ(r->material, part->material) << part->gameObject().name();
            ++pieces;
        }
    }
    EXPECT_GT(pieces, 150);  // ten players of many pieces, the ball, the hoops, the floor

    // The match start gave the visitors a kit of their own and the court a floor: the drawn
    // shirts and floor show them.
    InGameState& game = s.game();
    const std::string visitKit = game.visitMaterial->mainTexture;
    EXPECT_NE(visitKit, "Textures/Uniform/" + std::to_string(s.ctx.constants.getMyUniform()));
    for (engine::GameObject* p : s.world.findGameObjectsWithTag("OponentTeam")) {
        int shirts = 0;
        for (RigPart* part : p->getComponentsInChildren<RigPart>()) {
            if (part->mesh != "Shirt") continue;
            EXPECT_EQ(part->gameObject().getComponent<engine::MeshRenderer>()->material->mainTexture, visitKit);
            ++shirts;
        }
        EXPECT_GT(shirts, 0) << p->name();
    }
    engine::MeshRenderer* floor = rendererOf(s.world, "Plane");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->material->name, "CourtFloor");
    EXPECT_EQ(floor->material->mainTexture, game.courtFloorMaterial->mainTexture);
    // The floor lies along the court: longer in z than in x, covering the lines.
    const engine::Bounds b = floor->worldBounds();
    EXPECT_GT(b.size().z, basket_match::kCourtLength);
    EXPECT_GT(b.size().x, basket_match::kCourtWidth);
    EXPECT_LT(b.size().x, b.size().z);
}

TEST(MatchScenery, BackgroundCameraAndSunAreThere) {
    MatchScene s;
    engine::MeshRenderer* bg = rendererOf(s.world, "Background");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->material->name, "Background");
    // The match's first frame picks one of the five backgrounds for it.
    EXPECT_THAT(bg->material->mainTexture,
                ::testing::AnyOf("Textures/1", "Textures/2", "Textures/3", "Textures/4", "Textures/5"));
    for (const char* name : {"Scenery", "NetFar", "NetNear", "Surroundings"})
        EXPECT_TRUE(rendererOf(s.world, name)) << name;
    EXPECT_EQ(rendererOf(s.world, "NetFar")->material->shader, "Transparent/Diffuse");

    engine::Camera* cam = engine::Camera::main(s.world);
    ASSERT_TRUE(cam);
    EXPECT_EQ(&cam->gameObject(), s.world.findWithTag("MainCamera"));
    EXPECT_FLOAT_EQ(cam->fieldOfView, match_scenery::kCameraFieldOfView);
    // From the normal view the whole court width and the attacked ring are in the picture.
    const glm::vec3 ring = s.ringObject("OponentRing").transform().position();
    const glm::vec3 seen = cam->worldToViewportPoint(ring, 16.0f / 9.0f);
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f) << seen.x << ", " << seen.y;
    EXPECT_TRUE(engine::Light::main(s.world));
}

TEST(MatchScenery, TheScenerySetsNoColliderInThePlay) {
    // Everything the scenery adds is a renderer only: no collider, trigger or body.
    MatchScene s;
    for (const char* name : {"Background", "Surroundings", "Scenery", "NetFar", "NetNear", "Directional Light"}) {
        engine::GameObject* g = s.world.find(name);
        ASSERT_TRUE(g) << name;
        EXPECT_FALSE(g->getComponentInChildren<engine::Collider>()) << name;
        EXPECT_FALSE(g->getComponentInChildren<engine::Rigidbody>()) << name;
    }
}
