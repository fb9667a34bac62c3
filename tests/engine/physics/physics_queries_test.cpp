// Ray casts, collision layers, and what happens without a physics service or with bad settings.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "physics_scene.h"

using namespace physics_test;

namespace {

// The PhysicsScene constructor has already added the PhysicsWorld, so SetUp can build objects
// straight away. The boxes get no Rigidbody, and the queries here run without a single world tick.
class PhysicsQueries : public PhysicsScene {
protected:
    // Three boxes along +x at 2, 4 and 6; the middle one on layer 3; a trigger at 1.
    void SetUp() override {
        // Each box is 0.5 wide, so its faces lie 0.25 either side of its centre. Seen from the
        // origin, the front faces are at x = 1.75, 3.75 and 5.75, which is where the expected
        // distances come from.
        near_ = &box({2, 0, 0}, {0.5f, 0.5f, 0.5f}, "Near");
        middle_ = &box({4, 0, 0}, {0.5f, 0.5f, 0.5f}, "Middle");
        middle_->setLayer(3);
        far_ = &box({6, 0, 0}, {0.5f, 0.5f, 0.5f}, "Far");
        // The trigger's front face is at x = 0.75, ahead of Near, so a query that counted triggers
        // by default would report it first. Tests identify it by name, so no pointer is kept.
        box({1, 0, 0}, {0.5f, 0.5f, 0.5f}, "Zone").getComponent<BoxCollider>()->isTrigger = true;
    }
    // Non-owning pointers to objects created in the world, set afresh by SetUp for each test.
    GameObject* near_ = nullptr;
    GameObject* middle_ = nullptr;
    GameObject* far_ = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestHitThatTheMaskAllows) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // The shift 1u << 3 selects Middle's layer alone, while ~1u clears bit 0 and so removes Near
    // and Far. A length of 1.7 stops 0.05 short of Near's face at 1.75.
    const Case cases[] = {
        {"everything", kAllLayers, 100, "Near", 1.75f},
        {"only layer 3", 1u << 3, 100, "Middle", 3.75f},
        {"all but layer 0", ~1u, 100, "Middle", 3.75f},
        {"nothing", 0, 100, nullptr, 0},
        {"too short", kAllLayers, 1.7f, nullptr, 0},
        {"infinite length", kAllLayers, std::numeric_limits<float>::infinity(), "Near", 1.75f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units.
        // Measured in multiples of the direction, Near would be at 0.875 instead of 1.75.
        const bool got = physics->raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, hit, c.mask);
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        // A miss has no collider to read and no expected name to compare with.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The ray starts at the origin and runs along +x, so the hit point's x equals the
        // distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsQueries, RaycastAllReturnsEveryColliderNearestFirst) {
    // Reduces the hits to names, so that one comparison checks both which colliders were found and
    // their order.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    };
    // From beyond the far box, looking back: the order is by distance, not by creation.
    auto hits = physics->raycastAll({10, 0, 0}, {-1, 0, 0}, 100);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Far", "Middle", "Near"}));
    ASSERT_EQ(hits.size(), 3u);
    // From x = 10 the ray meets the right-hand faces: Far's at 6.25 gives 3.75, and Near's at 2.25
    // gives 7.75.
    EXPECT_NEAR(hits[0].distance, 3.75f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 7.75f, 1e-3f);
    EXPECT_EQ(names(physics->raycastAll({0, 0, 0}, {1, 0, 0}, 100, kAllLayers, true)),
              (std::vector<std::string>{"Zone", "Near", "Middle", "Far"}));
    EXPECT_EQ(names(physics->raycastAll({0, 0, 0}, {1, 0, 0}, 100, ~(1u << 3))),
              (std::vector<std::string>{"Near", "Far"}));
    EXPECT_TRUE(physics->raycastAll({0, 5, 0}, {1, 0, 0}, 100).empty());

    // An ignored object takes its colliders and those below it out of the ray, not its parent's.
    GameObject& sensor = ball({-2, 0, 0}, 0.3f, "Sensor");
    GameObject& part = box({-1.4f, 0, 0}, {0.2f, 0.2f, 0.2f}, "Part");
    // The expected order relies on Part keeping its world position when it gets a parent. If -1.4
    // became an offset from Sensor, Part would land at x = -3.4, behind the start of the rays cast
    // from -3.
    part.transform().setParent(&sensor.transform());
    struct Case {
        const Transform* ignored;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, {"Sensor", "Part", "Zone", "Near", "Middle", "Far"}},
        {&sensor.transform(), {"Zone", "Near", "Middle", "Far"}},
        {&part.transform(), {"Sensor", "Zone", "Near", "Middle", "Far"}},
        {&near_->transform(), {"Sensor", "Part", "Zone", "Middle", "Far"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(physics->raycastAll({-3, 0, 0}, {1, 0, 0}, 100, kAllLayers, true, c.ignored)), c.expected);
}

// The world is never ticked here, so each query has to pick up the moved transform, the edited
// size and the disabled collider by itself.
TEST_F(PhysicsQueries, RaycastSeesChangesMadeSinceTheLastStep) {
    RaycastHit hit;
    near_->transform().setPosition({2, 10, 0});  // moved away by game code, no step yet
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Middle");
    // Near is still centred at y = 10, so a height of 30 makes it span -5 to 25 and cross the ray
    // at y = 0.
    near_->getComponent<BoxCollider>()->size = {0.5f, 30, 0.5f};  // grown back into the ray
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    far_->getComponent<BoxCollider>()->setEnabled(false);
    // Near and Middle remain; Zone is a trigger and is skipped by default.
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {1, 0, 0}, 100).size(), 2u);
}

TEST_F(PhysicsQueries, BadRaysHitNothingWithALogLine) {
    LogCapture capture;
    RaycastHit hit;
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {1, 0, 0}, std::nanf(""), hit));
    EXPECT_TRUE(physics->raycastAll({std::nanf(""), 0, 0}, {1, 0, 0}, 100).empty());
    // One line for each bad argument: a zero direction, a NaN length and a NaN origin. An infinite
    // length, by contrast, is accepted.
    EXPECT_EQ(capture.count("ray cast with an unusable"), 3);
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {1, 0, 0}, -5, hit));  // no length: quietly nothing
}

TEST(PhysicsLayers, IgnoredLayerPairsPassThroughEachOtherAndCanBeRestored) {
    World world;
    PhysicsWorld& physics = world.addSystem(std::make_unique<PhysicsWorld>());
    GameObject& ground = world.createObject("Floor");
    ground.setLayer(9);
    ground.addComponent<PlaneCollider>();
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& ball = world.createObject("Ball");
    ball.setLayer(8);
    ball.transform().setPosition({0, 0.13f, 0});
    ball.addComponent<SphereCollider>().radius = 0.12f;
    ball.addComponent<Rigidbody>();
    for (int i = 0; i < 20; ++i) world.tick(kStep);
    ASSERT_EQ(groundLog.enters(), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);

    // The layers are given as 9, 8 and queried as 8, 9: the order within a pair must not matter.
    physics.ignoreLayerCollision(9, 8);
    EXPECT_TRUE(physics.layerCollisionIgnored(8, 9));
    for (int i = 0; i < 20; ++i) world.tick(kStep);
    EXPECT_LT(ball.transform().position().y, -0.5f);  // falls through
    EXPECT_EQ(groundLog.exits(), 1);                  // the touch ended because the rule changed

    physics.ignoreLayerCollision(8, 9, false);
    // The ball is below the plane and still falling, so it is put back above the floor and its
    // speed cleared before the restored rule is tested.
    ball.transform().setPosition({0, 0.5f, 0});
    ball.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    for (int i = 0; i < 60; ++i) world.tick(kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);
    EXPECT_EQ(groundLog.enters(), 2);

    // Changing an object's layer at run time applies too.
    ball.setLayer(4);
    // Layers 8 and 9 collide again by now, so only the new 4 and 9 rule, applied to the ball's new
    // layer, can let it fall.
    physics.ignoreLayerCollision(4, 9);
    for (int i = 0; i < 20; ++i) world.tick(kStep);
    EXPECT_LT(ball.transform().position().y, -0.5f);

    LogCapture capture;
    // Layer masks have 32 bits, so 31 is the last valid layer and 32 is the first one out of
    // range.
    physics.ignoreLayerCollision(32, 1);
    EXPECT_TRUE(capture.contains("outside 0..31"));
}

TEST(PhysicsWithoutService, CollidersAndRigidbodiesLogOnceAndDoNothing) {
    LogCapture capture;
    World world;
    GameObject& ball = world.createObject("Ball");
    ball.addComponent<SphereCollider>();
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    world.createObject("Floor").addComponent<PlaneCollider>();
    rb.setVelocity({1, 2, 3});
    // VelocityChange adds straight to the velocity, without a step: (1, 2, 3) plus (0, 1, 0) gives
    // the (1, 3, 3) expected below. The position stays at zero because nothing integrates it.
    rb.addForce({0, 1, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) world.tick(kStep);
    // Three physics components and ten ticks share a single line.
    EXPECT_EQ(capture.count("without a PhysicsWorld"), 1);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 3, 3));
    EXPECT_FALSE(rb.sleeping());
    EXPECT_EQ(PhysicsWorld::of(world), nullptr);
    // A second world is told again: the note belongs to the world.
    World other;
    other.createObject("Box").addComponent<BoxCollider>();
    // The same capture is still counting, so this is one line from each world.
    EXPECT_EQ(capture.count("without a PhysicsWorld"), 2);
}

TEST(PhysicsBadSettings, UnusableShapesAndMassGetALogLineAndASafeDefault) {
    LogCapture capture;
    World world;
    PhysicsWorld& physics = world.addSystem(std::make_unique<PhysicsWorld>());
    world.createObject("Floor").addComponent<PlaneCollider>();
    GameObject& ghost = world.createObject("Ghost");
    ghost.transform().setPosition({0, 1, 0});
    ghost.addComponent<SphereCollider>().radius = -1.0f;
    GameObject& mesh = world.createObject("Ring");
    // There are only two vertices, so the triangle 0, 1, 2 refers to one that does not exist and
    // is dropped. The trailing 0, 1 is too short to form another, which leaves the mesh empty.
    mesh.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2, 0, 1});
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({3, 1, 0});
    ball.addComponent<SphereCollider>().radius = 0.12f;
    Rigidbody& rb = ball.addComponent<Rigidbody>();
    rb.mass = 0.0f;
    rb.setVelocity({std::nanf(""), 0, 0});
    // The counts of 1 below also show that a bad setting is reported once, not again on each of
    // these 100 ticks.
    for (int i = 0; i < 100; ++i) world.tick(kStep);
    EXPECT_EQ(capture.count("SphereCollider on \"Ghost\""), 1);
    EXPECT_EQ(capture.count("MeshCollider: dropped 1 triangle"), 1);
    EXPECT_EQ(capture.count("MeshCollider on \"Ring\": it has no triangles"), 1);
    EXPECT_EQ(capture.count("mass 0"), 1);
    EXPECT_TRUE(capture.contains("velocity must be finite"));
    // Ghost and Ring have no usable shape, so neither counts as a body.
    EXPECT_EQ(physics.bodyCount(), 2);                         // the floor and the ball
    EXPECT_NEAR(ball.transform().position().y, 0.12f, 0.01f);  // simulated with mass 1
    // Fixing the radius brings the collider in.
    ghost.getComponent<SphereCollider>()->radius = 0.5f;
    // The radius is a plain field, so the edit takes effect when the tick looks at the collider
    // again, raising the count from 2 to 3.
    world.tick(kStep);
    EXPECT_EQ(physics.bodyCount(), 3);
}

}  // namespace
