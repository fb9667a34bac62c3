// Simulated bodies: resting, bouncing, kinematic following, teleporting, shapes that change size,
// scale, compound bodies, continuous collision and determinism.
#include <cmath>
#include <cstring>

#include "physics_scene.h"

using namespace physics_test;

namespace {

class PhysicsBodies : public PhysicsScene {};

// Resting means the centre sits one radius above the plane, at 0.12. The tight limit on x catches
// a ball that drifts sideways although nothing pushes it.
TEST_F(PhysicsBodies, BallDroppedOnPlaneComesToRestAtItsRadius) {
    floor();
    GameObject& b = ball({0, 2, 0}, 0.12f);
    steps(300);
    EXPECT_NEAR(b.transform().position().y, 0.12f, 0.01f);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 1e-4f);
    EXPECT_LT(glm::length(b.getComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsBodies, BouncinessDecidesHowHighTheBallComesBack) {
    struct Case {
        float bounciness;
        float minRebound, maxRebound;
    };
    // Each case gets a world of its own, so the second ball cannot meet the first. Heights are of
    // the ball's centre, which rests at 0.12: with no bounce it may reach 0.15 at most, and with
    // 0.8 it must come back to at least 0.8 but not above its drop height of 2.
    for (const Case c : {Case{0.0f, 0.0f, 0.15f}, Case{0.8f, 0.8f, 2.0f}}) {
        World w;
        w.addSystem(std::make_unique<PhysicsWorld>());
        w.createObject("Floor").addComponent<PlaneCollider>();
        GameObject& b = w.createObject("Ball");
        b.transform().setPosition({0, 2, 0});
        b.addComponent<SphereCollider>().radius = 0.12f;
        b.getComponent<SphereCollider>()->bounciness = c.bounciness;
        b.addComponent<Rigidbody>();
        // Fall to the floor (the fall ends when it stops going down), then keep the highest point
        // reached after that.
        bool landed = false;
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            w.tick(kStep);
            const float y = b.transform().position().y;
            // Gravity makes the velocity negative from the first step, so the first value that is
            // not negative marks the contact with the floor. Without this flag the drop height of
            // 2 would count as the highest rebound.
            if (!landed && b.getComponent<Rigidbody>()->velocity().y >= 0.0f) landed = true;
            if (landed) highest = std::max(highest, y);
        }
        ASSERT_TRUE(landed) << "bounciness " << c.bounciness;
        EXPECT_GE(highest, c.minRebound) << "bounciness " << c.bounciness;
        EXPECT_LE(highest, c.maxRebound) << "bounciness " << c.bounciness;
    }
}

// The pusher is 0.4 wide and moves 0.04 per step, so after 50 steps its centre is at -1 + 2 = 1
// and its leading face at 1.2. The ray and the ball are both checked against that face.
TEST_F(PhysicsBodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    floor();
    GameObject& pusher = box({-1, 0.5f, 0}, {0.4f, 1, 1}, "Pusher");
    Rigidbody& prb = pusher.addComponent<Rigidbody>();
    prb.setKinematic(true);
    GameObject& b = ball({0, 0.12f, 0});
    // Lets the ball settle on the floor before the pusher starts.
    steps(5);
    for (int i = 0; i < 50; ++i) {
        pusher.transform().setPosition({-1 + 0.04f * float(i + 1), 0.5f, 0});
        steps(1);
    }
    // The kinematic box is where its transform says (the transform is not overwritten).
    EXPECT_FLOAT_EQ(pusher.transform().position().x, 1.0f);
    EXPECT_NEAR(pusher.getComponent<BoxCollider>()->bounds().center().x, 1.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({3, 0.5f, 0}, {-1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, pusher.getComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.x, 1.2f, 0.01f);
    // And the ball it ran into was pushed ahead of it.
    EXPECT_GT(b.transform().position().x, 1.2f);
}

// A step lasts 0.02 s, so 1 m/s gives 0.2 after ten steps. Setting the transform must move the
// body and keep its velocity: one step later it is at 10 + 0.02, and after movePosition at -3 +
// 0.02. With gravity off, y stays where it was put.
TEST_F(PhysicsBodies, DynamicBodyMovedByGameCodeContinuesFromThere) {
    GameObject& b = ball({0, 0, 0});
    Rigidbody& rb = *b.getComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({1, 0, 0});
    steps(10);
    EXPECT_NEAR(b.transform().position().x, 0.2f, 1e-4f);
    b.transform().setPosition({10, 5, 0});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
    // movePosition is the same move through the body.
    rb.movePosition({-3, 1, 0});
    steps(1);
    EXPECT_NEAR(b.transform().position().x, -2.98f, 1e-4f);
}

// The last carried position is x = 0.1 * 19 = 1.9. Carrying moves the ball 0.1 per step, or 5 m/s,
// and none of that may remain after the release: x stays at 1.9, while the given 2 m/s moves z by
// 2 * 0.02 * 10 = 0.4.
TEST_F(PhysicsBodies, KinematicWhileHeldThenReleasedFallsFromWhereItWasCarried) {
    floor();
    GameObject& b = ball({0, 1, 0});
    Rigidbody& rb = *b.getComponent<Rigidbody>();
    rb.setKinematic(true);
    for (int i = 0; i < 20; ++i) {
        b.transform().setPosition({0.1f * float(i), 1.5f, 0});
        steps(1);
    }
    EXPECT_NEAR(b.transform().position().y, 1.5f, 1e-6f);  // gravity does not act on it
    rb.setKinematic(false);
    rb.setVelocity({0, 0, 2});
    steps(10);
    EXPECT_LT(b.transform().position().y, 1.5f);
    EXPECT_NEAR(b.transform().position().x, 1.9f, 1e-3f);
    EXPECT_NEAR(b.transform().position().z, 0.4f, 0.01f);
}

// The height includes the round ends, so a capsule 2 tall centred at 1 has its top at 2, and the
// ball's centre rests at 2 + 0.12.
TEST_F(PhysicsBodies, CapsuleHeightChangeAtRunTimeTakesEffect) {
    GameObject& player = world.createObject("Player");
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 2.0f;
    capsule.center = {0, 1, 0};
    player.addComponent<Rigidbody>().setKinematic(true);
    GameObject& b = ball({0, 2.2f, 0}, 0.12f);  // balanced on the top of the capsule
    steps(50);
    EXPECT_NEAR(b.transform().position().y, 2.12f, 0.02f);
    EXPECT_NEAR(capsule.bounds().max.y, 2.0f, 0.01f);

    // The centre is always set to half the height, which keeps the foot at 0 and moves just the
    // top. The ball should then rest at 2.1 + 0.12 = 2.22.
    capsule.height = 2.1f;  // grows under the ball: it is lifted
    capsule.center = {0, 1.05f, 0};
    steps(50);
    EXPECT_NEAR(capsule.bounds().max.y, 2.1f, 0.01f);
    EXPECT_NEAR(b.transform().position().y, 2.22f, 0.02f);

    capsule.height = 1.8f;  // shrinks: the ball drops onto the new top
    capsule.center = {0, 0.9f, 0};
    // The ball has 0.3 to fall this time, so it gets more steps to settle.
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 1.92f, 0.02f);
    RaycastHit hit;
    // Queries must see the resized shape as well; the ray meets the side of the capsule at half
    // its height.
    ASSERT_TRUE(physics->raycast({0, 0.9f, 2}, {0, 0, -1}, 5, hit));
    EXPECT_EQ(hit.collider, &capsule);
}

TEST_F(PhysicsBodies, ObjectScaleScalesTheCollider) {
    // A player capsule authored at 4.86 units tall on an object scaled 0.42 is 2.04 m tall.
    GameObject& player = world.createObject("Player");
    player.transform().setLocalScale(glm::vec3(0.42f));
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.height = 4.86f;
    capsule.radius = 0.6f;
    capsule.center = {0, 2.43f, 0};
    steps(1);
    // The centre offset scales along with the size: 2.43 * 0.42 is half of the scaled height, so
    // the foot stays at 0. The width is twice the scaled radius, 2 * 0.6 * 0.42 = 0.504.
    EXPECT_NEAR(capsule.bounds().size().y, 2.04f, 0.01f);
    EXPECT_NEAR(capsule.bounds().min.y, 0.0f, 0.01f);
    EXPECT_NEAR(capsule.bounds().size().x, 0.504f, 0.01f);

    // A ball whose parent is scaled 2 rests on its doubled radius; its centre offset scales too.
    floor();
    // The scale sits on the parent, so the collider has to use the combined scale and not just its
    // own object's. The ball is dropped at x = 3, clear of the capsule.
    GameObject& holder = world.createObject("Holder");
    holder.transform().setLocalScale(glm::vec3(2.0f));
    GameObject& b = world.createObject("Ball", &holder.transform());
    b.transform().setPosition({3, 2, 0});
    auto& sphere = b.addComponent<SphereCollider>();
    sphere.radius = 0.1f;
    sphere.center = {0, 0.1f, 0};
    b.addComponent<Rigidbody>();
    steps(200);
    EXPECT_NEAR(sphere.bounds().min.y, 0.0f, 0.01f);
    EXPECT_NEAR(sphere.bounds().size().y, 0.4f, 0.01f);
    EXPECT_NEAR(b.transform().position().y, 0.0f, 0.01f);  // object origin 0.2 below the sphere centre
}

// The two spheres mirror each other, so the dumbbell lands level and its origin rests one radius,
// 0.2, above the floor. Both colliders belong to one body, yet contacts are counted per collider,
// which gives two enters. A collider with no Rigidbody reports none attached.
TEST_F(PhysicsBodies, SeveralCollidersOnOneRigidbodyMakeOneBodyAndReportPerCollider) {
    GameObject& ground = floor();
    GameObject& dumbbell = world.createObject("Dumbbell");
    dumbbell.transform().setPosition({0, 1, 0});
    auto& left = dumbbell.addComponent<SphereCollider>();
    left.radius = 0.2f;
    left.center = {-0.5f, 0, 0};
    auto& right = dumbbell.addComponent<SphereCollider>();
    right.radius = 0.2f;
    right.center = {0.5f, 0, 0};
    dumbbell.addComponent<Rigidbody>();
    auto& log = dumbbell.addComponent<ContactLog>();
    steps(150);
    EXPECT_EQ(physics->bodyCount(), 2);  // the floor and the dumbbell
    EXPECT_NEAR(dumbbell.transform().position().y, 0.2f, 0.01f);
    EXPECT_NEAR(left.bounds().center().x, -0.5f, 0.01f);
    // One enter per touching collider pair, both naming the floor.
    EXPECT_EQ(log.enters(ground.getComponent<PlaneCollider>()), 2);
    EXPECT_EQ(log.exits(), 0);
    EXPECT_EQ(ground.getComponent<PlaneCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(left.attachedRigidbody(), dumbbell.getComponent<Rigidbody>());
}

// Without continuous collision the centre would go 0, 0.8, 1.6, 2.4. At 1.6 the ball reaches 1.72,
// short of the wall, and at 2.4 it is wholly past it, so no step would find the two touching.
TEST_F(PhysicsBodies, FastBallWithContinuousCollisionDoesNotPassThinGeometry) {
    struct Case {
        const char* name;
        bool mesh;
    };
    for (const Case c : {Case{"thin box", false}, Case{"single-sided mesh", true}}) {
        World w;
        PhysicsWorld& pw = w.addSystem(std::make_unique<PhysicsWorld>());
        GameObject& wall = w.createObject("Wall");
        wall.transform().setPosition({2, 0, 0});
        if (c.mesh) {
            // A square in the x = 2 plane, as thin as a ring's rim gets.
            wall.addComponent<MeshCollider>().setMesh({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}},
                                                      {0, 1, 2, 0, 2, 3});
        } else {
            wall.addComponent<BoxCollider>().size = {0.02f, 2, 2};
        }
        GameObject& b = w.createObject("Ball");
        b.addComponent<SphereCollider>().radius = 0.12f;
        Rigidbody& rb = b.addComponent<Rigidbody>();
        rb.useGravity = false;
        rb.setContinuousCollision(true);
        rb.setVelocity({40, 0, 0});  // 0.8 m per step: far more than the ball's size
        auto& log = b.addComponent<ContactLog>();
        // The farthest point is kept, not just the last one, because a ball that passed the wall
        // and came back would look right at the end.
        float farthest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            w.tick(kStep);
            farthest = std::max(farthest, b.transform().position().x);
        }
        EXPECT_LT(farthest, 2.0f) << c.name;
        EXPECT_GE(log.enters(), 1) << c.name;
        EXPECT_LE(rb.velocity().x, 0.5f) << c.name;
        EXPECT_EQ(pw.bodyCount(), 2) << c.name;
    }
}

// Builds a busy little scene, runs it and returns every body's final pose.
std::vector<float> runScene() {
    // Builds its own world on every call, so nothing carries over from one run to the next.
    World w(3);
    w.addSystem(std::make_unique<PhysicsWorld>());
    w.createObject("Floor").addComponent<PlaneCollider>();
    std::vector<GameObject*> moving;
    for (int i = 0; i < 6; ++i) {
        GameObject& b = w.createObject("Ball" + std::to_string(i));
        // Neighbours start about 0.3 apart, more than their 0.24 diameter, so they do not overlap
        // at first but fall almost on top of each other and collide.
        b.transform().setPosition({0.05f * float(i), 1.0f + 0.3f * float(i), 0.02f * float(i)});
        auto& s = b.addComponent<SphereCollider>();
        s.radius = 0.12f;
        s.bounciness = 0.6f;
        b.addComponent<Rigidbody>().setVelocity({0.3f * float(i % 3), 0, -0.2f});
        moving.push_back(&b);
    }
    GameObject& crate = w.createObject("Crate");
    crate.transform().setPosition({0.2f, 3, 0.1f});
    crate.transform().setEulerAngles({10, 20, 30});
    crate.addComponent<BoxCollider>().size = {0.5f, 0.3f, 0.4f};
    crate.addComponent<Rigidbody>().mass = 3;
    moving.push_back(&crate);
    GameObject& post = w.createObject("Post");
    auto& cap = post.addComponent<CapsuleCollider>();
    cap.center = {0, 1, 0};
    // The post's path depends on the step number and not on a clock, since real time would make
    // two runs differ.
    for (int i = 0; i < 300; ++i) {
        post.transform().setPosition({0.5f * std::sin(0.05f * float(i)), 0, 0});
        w.tick(kStep);
    }
    std::vector<float> out;
    for (GameObject* g : moving) {
        const glm::vec3 p = g->transform().position();
        const glm::quat q = g->transform().rotation();
        // Seven floats for each moving body, position then rotation; the order is fixed by the
        // list.
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

// memcmp compares the bytes, so even a difference in the last bit or between 0 and -0 fails. The
// sizes are asserted first, as memcmp would otherwise read past the shorter result.
TEST_F(PhysicsBodies, SameSceneRunTwiceEndsBitForBitTheSame) {
    const std::vector<float> first = runScene();
    const std::vector<float> second = runScene();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
