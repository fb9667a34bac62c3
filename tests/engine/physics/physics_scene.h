#pragma once
// Small scenes for the physics tests: a world with the physics service, and builders for the usual
// bodies, plus a component that records the contact and trigger callbacks it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;  // one tick of this length makes exactly one fixed step

struct Contact {
    bool enter = true;
    bool trigger = false;
    Collider* other = nullptr;
    Collision collision;
};

// Records every contact and trigger callback; optional hooks run inside the callback.
class ContactLog : public Component {
public:
    std::vector<Contact> contacts;
    std::function<void(const Collision&)> onEnter;
    std::function<void(Collider&)> onTriggerEnter;
    int* tally = nullptr;  // counts every callback; outlives the component when it is destroyed

    void OnCollisionEnter(const Collision& c) override {
        note({true, false, c.collider, c});
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(const Collision& c) override { note({false, false, c.collider, c}); }
    void OnTriggerEnter(Collider& other) override {
        note({true, true, &other, {}});
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { note({false, true, &other, {}}); }

    int count(bool enter, bool trigger, const Collider* other = nullptr) const {
        int n = 0;
        for (const auto& c : contacts) {
            if (c.enter == enter && c.trigger == trigger && (!other || c.other == other)) ++n;
        }
        return n;
    }
    void note(const Contact& c) {
        contacts.push_back(c);
        if (tally) ++*tally;
    }
    int enters(const Collider* other = nullptr) const { return count(true, false, other); }
    int exits(const Collider* other = nullptr) const { return count(false, false, other); }
    int triggerEnters(const Collider* other = nullptr) const { return count(true, true, other); }
    int triggerExits(const Collider* other = nullptr) const { return count(false, true, other); }
};

class PhysicsScene : public ::testing::Test {
protected:
    World world{7};
    PhysicsWorld* physics = nullptr;

    PhysicsScene() { physics = &world.addSystem(std::make_unique<PhysicsWorld>()); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.tick(kStep);
    }

    GameObject& floor(const std::string& name = "Floor") {
        GameObject& g = world.createObject(name);
        g.addComponent<PlaneCollider>();
        return g;
    }

    GameObject& ball(const glm::vec3& pos, float radius = 0.12f, const std::string& name = "Ball") {
        GameObject& g = world.createObject(name);
        g.transform().setPosition(pos);
        g.addComponent<SphereCollider>().radius = radius;
        g.addComponent<Rigidbody>();
        return g;
    }

    GameObject& box(const glm::vec3& pos, const glm::vec3& size, const std::string& name = "Box") {
        GameObject& g = world.createObject(name);
        g.transform().setPosition(pos);
        g.addComponent<BoxCollider>().size = size;
        return g;
    }
};

}  // namespace physics_test
