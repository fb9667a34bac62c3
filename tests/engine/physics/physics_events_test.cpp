// Contact and trigger events: once per touch, on both sides, to the rigidbody above a bone, and
// safe when callbacks disable colliders or destroy objects.
#include "physics_scene.h"

using namespace physics_test;

namespace {

class PhysicsEvents : public PhysicsScene {};

TEST_F(PhysicsEvents, RestingBallEntersOnceAndStaysInContactWhileAsleep) {
    GameObject& ground = floor();
    auto& floorLog = ground.addComponent<ContactLog>();
    GameObject& b = ball({0, 1, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(400);  // long enough for the ball to fall asleep
    EXPECT_TRUE(b.getComponent<Rigidbody>()->sleeping());
    EXPECT_EQ(ballLog.enters(), 1);
    EXPECT_EQ(ballLog.exits(), 0);
    EXPECT_EQ(floorLog.enters(), 1);
    EXPECT_EQ(physics->touchingPairCount(), 1);
    // Each side hears about the other, the normal pointing from the other toward itself.
    const Collision& onBall = ballLog.contacts.front().collision;
    EXPECT_EQ(onBall.collider, ground.getComponent<PlaneCollider>());
    EXPECT_EQ(onBall.gameObject, &ground);
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.02f);
    EXPECT_GT(onBall.relativeVelocity.y, 1.0f);  // the floor "comes up" at the falling ball
    const Collision& onFloor = floorLog.contacts.front().collision;
    EXPECT_EQ(onFloor.collider, b.getComponent<SphereCollider>());
    EXPECT_EQ(onFloor.rigidbody, b.getComponent<Rigidbody>());
    EXPECT_NEAR(onFloor.normal.y, -1.0f, 1e-4f);
}

TEST_F(PhysicsEvents, BallRollingAcrossABoxEntersAndExitsItOnce) {
    floor();
    GameObject& slab = box({0, 0.1f, 0}, {2, 0.2f, 1}, "Slab");
    auto& slabLog = slab.addComponent<ContactLog>();
    GameObject& b = ball({-0.8f, 0.32f, 0});
    b.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(150);
    EXPECT_GT(b.transform().position().x, 1.2f);  // it rolled off the far end
    const Collider* slabCollider = slab.getComponent<BoxCollider>();
    EXPECT_EQ(ballLog.enters(slabCollider), 1);
    EXPECT_EQ(ballLog.exits(slabCollider), 1);
    EXPECT_EQ(slabLog.enters(), 1);
    EXPECT_EQ(slabLog.exits(), 1);
    ASSERT_FALSE(ballLog.contacts.empty());
    EXPECT_NEAR(ballLog.contacts.front().collision.normal.y, 1.0f, 0.01f);
    EXPECT_NEAR(ballLog.contacts.front().collision.point.y, 0.2f, 0.02f);
}

TEST_F(PhysicsEvents, TriggerReportsToBothSidesAndDoesNotPush) {
    GameObject& zone = box({2, 0, 0}, {1, 1, 1}, "Zone");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& b = ball({0, 0, 0});
    Rigidbody& rb = *b.getComponent<Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({3, 0, 0});
    auto& ballLog = b.addComponent<ContactLog>();
    std::vector<float> xs;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        xs.push_back(b.transform().position().x);
    }
    EXPECT_NEAR(b.transform().position().x, 3.6f, 1e-3f);  // straight through at full speed
    EXPECT_FLOAT_EQ(rb.velocity().x, 3.0f);
    EXPECT_EQ(ballLog.triggerEnters(zone.getComponent<BoxCollider>()), 1);
    EXPECT_EQ(ballLog.triggerExits(zone.getComponent<BoxCollider>()), 1);
    EXPECT_EQ(zoneLog.triggerEnters(b.getComponent<SphereCollider>()), 1);
    EXPECT_EQ(zoneLog.triggerExits(b.getComponent<SphereCollider>()), 1);
    EXPECT_EQ(ballLog.enters() + zoneLog.enters(), 0);  // no contact events for a trigger
    // Ray casts skip triggers unless asked.
    RaycastHit hit;
    EXPECT_FALSE(physics->raycast({2, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_TRUE(physics->raycast({2, 5, 0}, {0, -1, 0}, 10, hit, kAllLayers, true));
}

TEST_F(PhysicsEvents, BoneColliderReportsToItselfAndToTheRigidbodyAbove) {
    GameObject& player = world.createObject("Player");
    auto& body = player.addComponent<CapsuleCollider>();
    body.center = {0, 1, 0};
    body.radius = 0.3f;
    player.addComponent<Rigidbody>().setKinematic(true);
    auto& playerLog = player.addComponent<ContactLog>();
    // A forearm sticking out of the body, two levels down, overlapping the player's own capsule.
    GameObject& arm = world.createObject("Arm", &player.transform());
    GameObject& forearm = world.createObject("Forearm", &arm.transform());
    forearm.transform().setLocalPosition({0.5f, 1.5f, 0});
    auto& armBox = forearm.addComponent<BoxCollider>();
    armBox.size = {0.8f, 0.15f, 0.15f};
    auto& forearmLog = forearm.addComponent<ContactLog>();
    steps(3);
    EXPECT_EQ(armBox.attachedRigidbody(), player.getComponent<Rigidbody>());
    EXPECT_EQ(forearmLog.contacts.size(), 0u);  // never against its own player
    EXPECT_EQ(playerLog.contacts.size(), 0u);

    // Moving the player moves the bone collider with it.
    player.transform().setPosition({0, 0, 5});
    steps(1);
    EXPECT_NEAR(armBox.bounds().center().z, 5.0f, 1e-4f);

    GameObject& b = ball({0.6f, 3, 5});
    auto& ballLog = b.addComponent<ContactLog>();
    steps(60);
    EXPECT_EQ(forearmLog.enters(b.getComponent<SphereCollider>()), 1);
    EXPECT_EQ(playerLog.enters(b.getComponent<SphereCollider>()), 1);
    ASSERT_EQ(ballLog.enters(&armBox), 1);
    for (const auto& c : ballLog.contacts) {
        if (c.other == &armBox) {
            EXPECT_EQ(c.collision.rigidbody, player.getComponent<Rigidbody>());
        }
    }
}

TEST_F(PhysicsEvents, BodiesMovedByCodeReportTouchingEachOtherAndTriggers) {
    // Players walk by setting their positions: two kinematic capsules and a line trigger.
    auto player = [&](const std::string& name, float x) -> GameObject& {
        GameObject& p = world.createObject(name);
        p.transform().setPosition({x, 0, 0});
        auto& c = p.addComponent<CapsuleCollider>();
        c.radius = 0.3f;
        c.center = {0, 1, 0};
        p.addComponent<Rigidbody>().setKinematic(true);
        return p;
    };
    GameObject& home = player("Home", -2);
    GameObject& away = player("Away", 2);
    auto& homeLog = home.addComponent<ContactLog>();
    GameObject& line = box({0, 0.5f, 3}, {10, 1, 0.2f}, "Side");
    line.getComponent<BoxCollider>()->isTrigger = true;
    auto& lineLog = line.addComponent<ContactLog>();
    for (int i = 1; i <= 36; ++i) {
        home.transform().setPosition({-2 + 0.1f * float(i), 0, 0});  // meets Away at i = 34
        steps(1);
    }
    EXPECT_EQ(homeLog.enters(away.getComponent<CapsuleCollider>()), 1);
    ASSERT_FALSE(homeLog.contacts.empty());
    EXPECT_LT(homeLog.contacts.front().collision.normal.x, -0.9f);  // from Away toward Home
    EXPECT_FLOAT_EQ(away.transform().position().x, 2.0f);           // kinematic: nobody pushes it
    for (int i = 1; i <= 20; ++i) {
        away.transform().setPosition({2, 0, 0.2f * float(i)});  // walks over the line and past it
        steps(1);
    }
    EXPECT_EQ(homeLog.exits(away.getComponent<CapsuleCollider>()), 1);
    EXPECT_EQ(lineLog.triggerEnters(away.getComponent<CapsuleCollider>()), 1);
    EXPECT_EQ(lineLog.triggerExits(away.getComponent<CapsuleCollider>()), 1);
    EXPECT_EQ(lineLog.triggerEnters(), 1);  // Home never reached it
}

TEST_F(PhysicsEvents, DisablingCollidersInsideCallbacksIsSafe) {
    GameObject& ground = floor();
    auto& floorLog = ground.addComponent<ContactLog>();
    GameObject& a = ball({0, 0.5f, 0}, 0.12f, "A");
    GameObject& b = ball({1, 1.5f, 0}, 0.12f, "B");
    auto& aLog = a.addComponent<ContactLog>();
    auto& bLog = b.addComponent<ContactLog>();
    // A takes the floor out the moment it lands; B, landing later, finds no floor.
    aLog.onEnter = [&](const Collision& c) { c.collider->setEnabled(false); };
    steps(80);
    EXPECT_EQ(aLog.enters(), 1);
    EXPECT_FALSE(ground.getComponent<PlaneCollider>()->enabled());
    EXPECT_EQ(bLog.contacts.size(), 0u);
    EXPECT_LT(a.transform().position().y, -1.0f);  // nothing holds them up any more
    EXPECT_LT(b.transform().position().y, -1.0f);
    EXPECT_EQ(aLog.exits() + floorLog.exits(), 0);  // a pair that was dropped sends no exit
    EXPECT_EQ(physics->touchingPairCount(), 0);

    // The floor comes back (it registers again, after B). B switches itself off in its own enter
    // callback: the floor's side of that contact, queued behind it, is not delivered.
    floorLog.contacts.clear();
    a.SetActive(false);  // below the floor: a plane treats everything under it as inside
    ground.getComponent<PlaneCollider>()->setEnabled(true);
    bLog.onEnter = [&](const Collision&) { b.getComponent<SphereCollider>()->setEnabled(false); };
    b.transform().setPosition({1, 0.5f, 0});
    b.getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    steps(60);
    EXPECT_EQ(bLog.enters(), 1);
    EXPECT_EQ(bLog.exits(), 0);
    EXPECT_FALSE(b.getComponent<SphereCollider>()->enabled());
    EXPECT_EQ(floorLog.contacts.size(), 0u);
    EXPECT_EQ(physics->touchingPairCount(), 0);
}

TEST_F(PhysicsEvents, DestroyedObjectsGetNoEvents) {
    GameObject& ground = floor();
    auto& floorLog = ground.addComponent<ContactLog>();
    // "Doomed" is marked for destruction before it lands: nobody hears of its landing.
    GameObject& doomed = ball({0, 0.13f, 0}, 0.12f, "Doomed");
    int doomedHeard = 0;
    doomed.addComponent<ContactLog>().tally = &doomedHeard;
    world.destroy(doomed);
    // "Victim" lands too; the floor destroys it in the floor's callback.
    GameObject& victim = ball({2, 0.13f, 0}, 0.12f, "Victim");
    int victimHeard = 0;
    victim.addComponent<ContactLog>().tally = &victimHeard;
    floorLog.onEnter = [&](const Collision& c) {
        if (c.gameObject->name() == "Victim") world.destroy(*c.gameObject);
    };
    steps(1);  // Doomed goes at the end of this frame
    steps(20);
    EXPECT_EQ(world.find("Doomed"), nullptr);
    EXPECT_EQ(world.find("Victim"), nullptr);
    EXPECT_EQ(floorLog.enters(), 1);  // only Victim's landing, and no exit for it
    EXPECT_EQ(floorLog.exits(), 0);
    EXPECT_EQ(physics->touchingPairCount(), 0);
    EXPECT_EQ(physics->bodyCount(), 1);
    EXPECT_EQ(doomedHeard, 0);
    EXPECT_EQ(victimHeard, 0);  // destroyed by the floor before its own turn
}

TEST_F(PhysicsEvents, DeactivatedObjectLeavesTheWorldAndComesBack) {
    GameObject& ground = floor();
    GameObject& b = ball({0, 0.13f, 0});
    auto& log = b.addComponent<ContactLog>();
    steps(10);
    ASSERT_EQ(log.enters(), 1);
    b.SetActive(false);
    EXPECT_EQ(physics->touchingPairCount(), 0);
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 1, 0}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider, ground.getComponent<PlaneCollider>());  // the ball is not there to hit
    steps(10);
    EXPECT_EQ(log.exits(), 0);
    b.SetActive(true);
    steps(10);
    EXPECT_EQ(log.enters(), 2);
    ASSERT_TRUE(physics->raycast({0, 1, 0}, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider, b.getComponent<SphereCollider>());
}

// Writes its object's name into a shared list on every contact: + on enter, - on exit.
class ContactOrder : public Component {
public:
    std::vector<std::string>* heard = nullptr;
    void OnCollisionEnter(const Collision&) override { heard->push_back("+" + gameObject().name()); }
    void OnCollisionExit(const Collision&) override { heard->push_back("-" + gameObject().name()); }
};

// Few pairs and many (past the size where the pair list is sorted another way): within a step
// exits come before enters, and each in the order the colliders were registered, whatever order
// the broadphase found the pairs in.
TEST_F(PhysicsEvents, ManyPairsInOneStepComeExitsFirstThenInRegistrationOrder) {
    for (int count : {3, 70}) {
        World w{7};
        w.addSystem(std::make_unique<PhysicsWorld>());
        w.createObject("Floor").addComponent<PlaneCollider>();
        std::vector<std::string> heard;
        auto restingBall = [&](int i) -> GameObject& {
            // Apart from each other, and scattered so that broadphase order is not registration order.
            GameObject& g = w.createObject("b" + std::to_string(i));
            g.transform().setPosition({float((i * 37) % 107) * 0.5f, 0.1f, 0.0f});
            g.addComponent<SphereCollider>().radius = 0.1f;
            g.addComponent<Rigidbody>();
            g.addComponent<ContactOrder>().heard = &heard;
            return g;
        };
        std::vector<GameObject*> balls;
        for (int i = 0; i < count; ++i) balls.push_back(&restingBall(i));
        w.tick(kStep);
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) expected.push_back("+b" + std::to_string(i));
        EXPECT_EQ(heard, expected) << count << " balls";

        // In one step: every other ball lifted away, and as many new ones put down.
        heard.clear();
        expected.clear();
        for (int i = 1; i < count; i += 2) {
            balls[i]->transform().setPosition({0.0f, 50.0f + float(i), 0.0f});
            expected.push_back("-b" + std::to_string(i));
        }
        for (int i = count; i < count + count / 2; ++i) {
            restingBall(i);
            expected.push_back("+b" + std::to_string(i));
        }
        w.tick(kStep);
        EXPECT_EQ(heard, expected) << count << " balls";
    }
}

// A visitor moved by code into a trigger and out of it again: it enters once the surfaces are
// within touching distance (not before), lets go only beyond 0.02 m, stays in while deep inside,
// and exits once on the far side.
TEST_F(PhysicsEvents, TriggerEntersAtTouchingDistanceLetsGoFartherAndStaysInWhileDeep) {
    struct Visitor {
        const char* name;
        float halfWidth;  // along x, from the object's position
        std::function<void(GameObject&)> build;
    };
    const Visitor visitors[] = {
        {"capsule", 0.3f,
         [](GameObject& g) {
             auto& c = g.addComponent<CapsuleCollider>();
             c.radius = 0.3f;
             c.height = 1.6f;
             g.addComponent<Rigidbody>().setKinematic(true);
         }},
        {"sphere", 0.25f, [](GameObject& g) { g.addComponent<SphereCollider>().radius = 0.25f; }},
        {"box", 0.2f,
         [](GameObject& g) {
             g.addComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
             g.addComponent<Rigidbody>().setKinematic(true);
         }},
    };
    for (const Visitor& v : visitors) {
        World w{7};
        PhysicsWorld& pw = w.addSystem(std::make_unique<PhysicsWorld>());
        GameObject& zone = w.createObject("Zone");
        auto& volume = zone.addComponent<BoxCollider>();
        volume.size = {2, 2, 2};
        volume.isTrigger = true;
        auto& log = zone.addComponent<ContactLog>();
        GameObject& g = w.createObject(v.name);
        v.build(g);
        auto at = [&](float gap) {  // gap between the visitor's right side and the zone's left face
            g.transform().setPosition({-1.0f - gap - v.halfWidth, 0, 0});
            w.tick(kStep);
        };
        at(1.0f);
        at(0.03f);
        EXPECT_EQ(log.triggerEnters(), 0) << v.name;
        at(0.005f);
        EXPECT_EQ(log.triggerEnters(), 1) << v.name;
        at(0.015f);  // a touching pair holds on until 0.02 m apart: no flicker at the edge
        EXPECT_EQ(log.triggerExits(), 0) << v.name;
        at(0.025f);
        EXPECT_EQ(log.triggerExits(), 1) << v.name;
        at(0.015f);  // not touching: 0.01 m again to enter
        EXPECT_EQ(log.triggerEnters(), 1) << v.name;
        at(0.005f);
        EXPECT_EQ(log.triggerEnters(), 2) << v.name;
        for (float gap = 0.0f; gap > -2.0f - 2.0f * v.halfWidth; gap -= 0.1f) at(gap);  // through, deep inside
        EXPECT_EQ(log.triggerExits(), 1) << v.name;
        EXPECT_EQ(pw.touchingPairCount(), 1) << v.name;
        at(-3.0f - 2.0f * v.halfWidth);  // well out on the far side
        EXPECT_EQ(log.triggerEnters(), 2) << v.name;
        EXPECT_EQ(log.triggerExits(), 2) << v.name;
        EXPECT_EQ(pw.touchingPairCount(), 0) << v.name;
    }
}

}  // namespace
