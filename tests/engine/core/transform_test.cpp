/*
 * Checks rotation conventions, parent and child composition, and child lookup by path. Each test
 * poses transforms in a fresh World through the setters, then compares the derived world values
 * with ones worked out by hand, within a small tolerance. Angles are in degrees, and an unrotated
 * transform faces +z with +x to its right.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/world.h"

using namespace engine;

namespace {
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}  // namespace

TEST(TransformMath, PositiveYawTurnsForwardTowardRight) {
    World w;
    Transform& t = w.createObject("t").transform();
    t.setEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, -1}));
    t.setEulerAngles({90, 0, 0});  // positive pitch looks down
    EXPECT_TRUE(near(t.forward(), {0, -1, 0}));
}

TEST(TransformMath, HierarchyComposesAndInverts) {
    World w;
    Transform& parent = w.createObject("p").transform();
    Transform& child = w.createObject("c", &parent).transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 180, 0});
    parent.setLocalScale({2, 2, 2});
    child.setLocalPosition({0, 1, 1});
    // Scale first: (0, 1, 1) becomes (0, 2, 2). The half turn about y makes it (0, 2, -2), and the
    // parent's position then gives (10, 2, -2).
    EXPECT_TRUE(near(child.position(), {10, 2, -2}));
    EXPECT_TRUE(near(parent.InverseTransformPoint(child.position()), {0, 1, 1}));
    child.setPosition({0, 0, 0});
    EXPECT_TRUE(near(child.position(), {0, 0, 0}));
    // Re-parenting keeps the world pose.
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.position(), {0, 0, 0}));
    // The child's own scale was 1, so after detaching it has to take over the parent's 2 to look
    // the same.
    EXPECT_TRUE(near(child.lossyScale(), {2, 2, 2}));
}

TEST(TransformMath, EulerRoundTripAndLookAt) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(350, 45, 5)}) {
        const glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
        const glm::quat a = Transform::fromEuler(e), b = Transform::fromEuler(back);
        // Different Euler angles can describe one rotation, so the quaternions are compared
        // instead. q and -q are also the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    World w;
    Transform& t = w.createObject("t").transform();
    t.setPosition({1, 0, 1});
    t.LookAt({1, 0, 5});
    EXPECT_TRUE(near(t.forward(), {0, 0, 1}));
    // From (1, 0, 1) the target lies at an offset of (-4, 0, 0), which normalises to -x.
    t.LookAt({-3, 0, 1});
    EXPECT_TRUE(near(t.forward(), {-1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, 1, 0}));
}

TEST(TransformMath, FindByNameAndPathIncludesInactiveChildren) {
    World w;
    GameObject& root = w.createObject("Bip001");
    GameObject& spine = w.createObject("Bip001 Spine", &root.transform());
    GameObject& arm = w.createObject("Bip001 L Forearm", &spine.transform());
    arm.SetActive(false);
    EXPECT_EQ(root.transform().find("Bip001 Spine/Bip001 L Forearm"), &arm.transform());
    EXPECT_EQ(root.transform().find("Bip001 L Forearm"), nullptr) << "a direct child only";
    // Each segment is matched one level down, so a wrong first name fails even though the last one
    // exists deeper in the tree.
    EXPECT_EQ(root.transform().find("Nope/Bip001 L Forearm"), nullptr);
}
