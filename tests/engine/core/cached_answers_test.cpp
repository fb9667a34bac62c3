// The world remembers answers (world poses, activity, component and tag lookups, who overrides a
// per-frame callback) for speed; each must change the moment what it depends on changes.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Asks for an answer so that the world remembers it, changes something the answer rests on, then
// asks again; a stale memory shows up as a wrong value. Poses have a second witness, the pose
// stamp, which rises above an earlier reading of the global stamp when a change reaches a
// transform. The small component and system types give the lookups something to find, miss or
// skip. Poses are mostly compared within a tolerance, and exactly where nothing may have changed.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Writes its name on each Update, so the log shows the update order. The log pointer starts null
// and must be set before the first tick.
struct Counter : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Update() override { log->push_back(name); }
};
// Overrides no callback, so the world has no per-frame work to do for it.
struct Plain : Component {};
struct Marker : Component {};

}  // namespace

TEST(CachedAnswers, WorldPoseFollowsEveryChangeAboveIt) {
    World w;
    // Three levels, so a change to the root has to pass through a transform that did not itself
    // change before it reaches the leaf.
    Transform& root = w.createObject("root").transform();
    Transform& mid = w.createObject("mid", &root).transform();
    Transform& leaf = w.createObject("leaf", &mid).transform();
    leaf.setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(leaf.position(), {0, 0, 1}));  // now cached

    // Marks the present moment: a stamp at or below it is older than the next change, and one
    // above it is newer.
    const std::uint64_t seen = Transform::poseStampNow();
    EXPECT_LE(leaf.poseStamp(), seen);
    root.setPosition({5, 0, 0});
    EXPECT_GT(leaf.poseStamp(), seen) << "a grandparent's move stamps the leaf";
    EXPECT_TRUE(near(leaf.position(), {5, 0, 1}));
    // A quarter turn about y carries the leaf's offset from +z to +x, so its position goes from
    // (5,0,1) to (6,0,0).
    mid.setLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(leaf.position(), {6, 0, 0}));
    EXPECT_TRUE(near(leaf.forward(), {1, 0, 0}));
    // Scaling the root doubles the leaf's offset from 1 to 2, giving x = 5 + 2.
    root.setLocalScale({2, 2, 2});
    EXPECT_TRUE(near(leaf.position(), {7, 0, 0}));
    EXPECT_TRUE(near(leaf.lossyScale(), {2, 2, 2}));
    // Going back into mid's space undoes both the turn and the scale, which returns the leaf's
    // local offset.
    EXPECT_TRUE(near(mid.InverseTransformPoint(leaf.position()), {0, 0, 1}));

    // A new parent, world pose kept or not.
    Transform& other = w.createObject("other").transform();
    other.setPosition({0, 10, 0});
    // With false the local offset (0,0,1) is kept, so the leaf jumps to the new parent at
    // (0,10,0).
    leaf.setParent(&other, false);
    EXPECT_TRUE(near(leaf.position(), {0, 10, 1}));
    // With true the world position stays and the local pose is worked out again under the moved,
    // scaled root.
    leaf.setParent(&root, true);
    EXPECT_TRUE(near(leaf.position(), {0, 10, 1}));
    // The root goes from x = 5 to x = 0, and the leaf moves with it by -5.
    root.setPosition({0, 0, 0});
    EXPECT_TRUE(near(leaf.position(), {-5, 10, 1}));
}

// Setting a value a transform already holds, bit for bit, changes nothing and keeps the caches
// below it; any other bits (0 against -0 too) are a change the subtree must see.
TEST(CachedAnswers, SettingTheSameBitsIsNoChangeButOtherBitsAre) {
    World w;
    Transform& root = w.createObject("root").transform();
    Transform& leaf = w.createObject("leaf", &root).transform();
    root.setLocalPosition({1, 0, 0});
    // The order is w, x, y, z, so this turns about y. At unit length, normalising it would leave
    // its bits alone.
    const glm::quat turned(0, 0, 1, 0);  // half a turn, of length exactly 1
    root.setLocalRotation(turned);
    leaf.setLocalPosition({0, 0, 1});
    struct Case {
        const char* what;
        std::function<void()> set;
        // Whether the setter should raise the leaf's stamp.
        bool change;
    };
    // The setters act on the same root, one after another, so order matters: the cases that expect
    // no change rely on the values set above and must come before those that alter them.
    const Case cases[] = {
        {"same local position",
         [&] {
             root.setLocalPosition({1, 0, 0});
         },
         false},
        {"same local rotation", [&] { root.setLocalRotation(turned); }, false},
        {"same local scale",
         [&] {
             root.setLocalScale({1, 1, 1});
         },
         false},
        {"same world position", [&] { root.setPosition(root.position()); }, false},
        {"same pose restored", [&] { root.restoreLocal(root.localPosition(), root.localRotation()); }, false},
        {"-0 for 0",
         [&] {
             // The two zeros are equal under ==, so only a comparison of bits sees this as a
             // change.
             root.setLocalPosition({1, -0.0f, 0});
         },
         true},
        {"other position",
         [&] {
             root.setLocalPosition({2, 0, 0});
         },
         true},
        {"other rotation",
         [&] {
             root.setLocalEulerAngles({0, 45, 0});
         },
         true},
        {"other scale",
         [&] {
             root.setLocalScale({1, 2, 1});
         },
         true},
    };
    for (const Case& c : cases) {
        const glm::vec3 before = leaf.position();  // caches the leaf's pose
        const std::uint64_t seen = Transform::poseStampNow();
        c.set();
        if (c.change) {
            EXPECT_GT(leaf.poseStamp(), seen) << c.what;
            // The expected value is computed from the root and the leaf's fixed offset, not from
            // the leaf's own cache.
            EXPECT_TRUE(near(leaf.position(), root.TransformPoint({0, 0, 1}))) << c.what;
        } else {
            EXPECT_LE(leaf.poseStamp(), seen) << c.what;
            // Compared exactly, since an untouched cache must return the very same floats.
            EXPECT_EQ(leaf.position(), before) << c.what;
        }
    }
}

TEST(CachedAnswers, ActivityFollowsSetActiveAndReparenting) {
    World w;
    GameObject& a = w.createObject("a");
    GameObject& b = w.createObject("b", &a.transform());
    GameObject& c = w.createObject("c", &b.transform());
    EXPECT_TRUE(c.activeInHierarchy());
    a.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_FALSE(b.activeInHierarchy());
    // Leaving the parent has to refresh the answer, although no SetActive was called on c or on
    // anything above it at this moment.
    c.transform().setParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy()) << "out from under the inactive root";
    c.transform().setParent(&b.transform());
    EXPECT_FALSE(c.activeInHierarchy());
    a.SetActive(true);
    // Now the root is active and the middle object is not, so c depends on each object above it,
    // not just the top one.
    b.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    b.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST(CachedAnswers, ComponentLookupSeesAddsAndRemovals) {
    World w;
    GameObject& g = w.createObject("g");
    EXPECT_EQ(g.getComponent<Marker>(), nullptr);  // "none" is remembered too
    Marker& m = g.addComponent<Marker>();
    EXPECT_EQ(g.getComponent<Marker>(), &m);
    // Every component is a Component, so a lookup by the base type gives the first one in the
    // list.
    EXPECT_EQ(g.getComponent<Component>(), g.components().front().get());
    w.destroy(m);
    // Destruction waits for the end of the frame, so the lookup is checked after a tick.
    w.tick(1.0f / 60);
    EXPECT_EQ(g.getComponent<Marker>(), nullptr);
}

TEST(CachedAnswers, TagLookupFollowsRetaggingInCreationOrder) {
    World w;
    GameObject& first = w.createObject("first");
    GameObject& second = w.createObject("second");
    // The later object is tagged first on purpose, so that tagging order and creation order give
    // different results.
    second.setTag("Ball");
    EXPECT_EQ(w.findWithTag("Ball"), &second);
    first.setTag("Ball");
    EXPECT_EQ(w.findWithTag("Ball"), &first) << "creation order, not tagging order";
    EXPECT_EQ(w.findGameObjectsWithTag("Ball"), (std::vector<GameObject*>{&first, &second}));
    first.setTag("Untagged");
    EXPECT_EQ(w.findWithTag("Ball"), &second);
    w.destroy(second);
    w.tick(1.0f / 60);
    // The first object was retagged and the second is gone, so neither may still be found under
    // the old tag.
    EXPECT_EQ(w.findWithTag("Ball"), nullptr);
}

TEST(CachedAnswers, ComponentsWithoutUpdateLeaveTheListAndTheRestKeepOrder) {
    World w;
    std::vector<std::string> log;
    GameObject& g = w.createObject("g");
    auto& one = g.addComponent<Counter>();
    // Placed between the two counters, so that dropping it from the update list would show if it
    // skipped or reordered its neighbours.
    g.addComponent<Plain>();
    auto& two = g.addComponent<Counter>();
    one.log = two.log = &log;
    one.name = "one";
    two.name = "two";
    for (int i = 0; i < 3; ++i) w.tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "one", "two", "one", "two"}));
    log.clear();
    one.setEnabled(false);
    w.tick(1.0f / 60);
    // Once enabled again, the component returns to its old place ahead of "two" instead of joining
    // at the end.
    one.setEnabled(true);
    w.tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"two", "one", "two"}));
}

namespace {
// These systems are empty because only their types matter: a base, a system derived from it, and
// one unrelated to both.
struct Stepper : EngineSystem {};
struct FasterStepper : Stepper {};
struct Drawer : EngineSystem {};
}  // namespace

TEST(CachedAnswers, SystemLookupSeesSystemsAddedAfterAMissedAsk) {
    World w;
    EXPECT_EQ(w.system<Stepper>(), nullptr);
    EXPECT_EQ(w.system<Stepper>(), nullptr) << "a remembered miss";
    // Adding a system must clear the remembered miss, also for the base type that was asked for.
    auto& faster = w.addSystem(std::make_unique<FasterStepper>());
    EXPECT_EQ(w.system<Stepper>(), &faster) << "a derived system answers for its base";
    EXPECT_EQ(w.system<FasterStepper>(), &faster);
    EXPECT_EQ(w.system<Drawer>(), nullptr);
    auto& drawer = w.addSystem(std::make_unique<Drawer>());
    EXPECT_EQ(w.system<Drawer>(), &drawer);
    // An exact Stepper added later does not displace the derived one.
    w.addSystem(std::make_unique<Stepper>());
    EXPECT_EQ(w.system<Stepper>(), &faster) << "still the first one added";
    // Drawer was just found in w, so an answer shared between worlds by type would show up here.
    World other;
    EXPECT_EQ(other.system<Drawer>(), nullptr) << "each world has its own answers";
}
