// Cost of one physics step of a match-sized scene: twelve player capsules moved by game code, the
// ball, the floor and two ring meshes; and of the ray casts the game makes around the rings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// A torus in the xz plane: the rim of a ring.
void ringMesh(float radius, float tube, int segments, int sides, std::vector<glm::vec3>& v,
              std::vector<std::uint32_t>& idx) {
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * float(i) / float(segments);
        for (int j = 0; j < sides; ++j) {
            const float b = 6.2831853f * float(j) / float(sides);
            // Distance from the ring's axis: 0.22 to 0.24 for radius 0.23 and tube 0.01.
            const float r = radius + tube * std::cos(b);
            v.push_back({r * std::cos(a), tube * std::sin(b), r * std::sin(a)});
        }
    }
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            // Index of a vertex in the order pushed above, wrapping both ways to close the torus:
            // with 24 segments of 6 sides, at(24, 0) is 0 and at(23, 6) is 138. Indices count from
            // 0, so v must be empty on entry.
            const auto at = [&](int s, int t) {
                return std::uint32_t(((s + segments) % segments) * sides + (t + sides) % sides);
            };
            // Two triangles per quad, split along the same diagonal.
            idx.insert(idx.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
}

struct MatchScene {
    World world{11};
    PhysicsWorld* physics = nullptr;
    std::vector<GameObject*> players;
    GameObject* ball = nullptr;
    int frame = 0;

    MatchScene() {
        physics = &world.addSystem(std::make_unique<PhysicsWorld>());
        world.createObject("Floor").addComponent<PlaneCollider>();
        std::vector<glm::vec3> v;
        std::vector<std::uint32_t> idx;
        ringMesh(0.23f, 0.01f, 24, 6, v, idx);
        for (float z : {-12.0f, 12.0f}) {
            GameObject& ring = world.createObject("Ring");
            ring.transform().setPosition({0, 3.05f, z});
            ring.addComponent<MeshCollider>().setMesh(v, idx);
        }
        for (int i = 0; i < 12; ++i) {
            GameObject& p = world.createObject("Player" + std::to_string(i));
            p.transform().setLocalScale(glm::vec3(0.42f));
            auto& capsule = p.addComponent<CapsuleCollider>();
            capsule.height = 4.86f;
            capsule.radius = 0.6f;
            // Half the height, so the capsule's bottom rests at y = 0; scaled by 0.42 it stands
            // about 2.04 tall.
            capsule.center = {0, 2.43f, 0};
            p.addComponent<Rigidbody>().setKinematic(true);
            players.push_back(&p);
        }
        ball = &world.createObject("Ball");
        ball->addComponent<SphereCollider>().radius = 0.12f;
        ball->getComponent<SphereCollider>()->bounciness = 0.7f;
        // Launched at about 9.2 units a second, the ball covers some 0.18 in a step of 0.02, far
        // more than the rim's thickness of 0.02, and could otherwise pass it between steps.
        ball->addComponent<Rigidbody>().setContinuousCollision(true);
        launch();
        for (int i = 0; i < 10; ++i) step();
    }

    void launch() {
        ball->transform().setPosition({0, 2, 6});
        ball->getComponent<Rigidbody>()->setVelocity({0.1f, 6, 7});
    }

    // Poses are set before fixedStep so that the step works on this frame's positions. The path
    // depends only on the frame count, which makes runs repeatable.
    void step() {
        ++frame;
        for (size_t i = 0; i < players.size(); ++i) {
            // Players sit one radian apart in phase, which spreads them over the floor.
            const float a = 0.02f * float(frame) + float(i);
            players[i]->transform().setPosition({4 * std::cos(a), 0, 8 * std::sin(a * 0.7f)});
            players[i]->transform().setEulerAngles({0, 10.0f * float(frame % 36), 0});
        }
        // A relaunch every 120 steps, 2.4 simulated seconds, keeps the ball from settling and
        // making later steps cheaper.
        if (frame % 120 == 0) launch();
        physics->fixedStep(world, 0.02f);
    }
};

void BM_PhysicsStepMatchScene(benchmark::State& state) {
    MatchScene scene;
    for (auto _ : state) scene.step();
    state.counters["bodies"] = scene.physics->bodyCount();
}
BENCHMARK(BM_PhysicsStepMatchScene);

void BM_PhysicsRaycastTowardRing(benchmark::State& state) {
    MatchScene scene;
    RaycastHit hit;
    for (auto _ : state) {
        // The scene stays as the constructor left it. The ray runs at rim height from z = 8 to 18
        // and points at the near rim of the ring at z = 12, about 3.76 away.
        benchmark::DoNotOptimize(scene.physics->raycast({0, 3.05f, 8}, {0, 0, 1}, 10, hit));
    }
}
BENCHMARK(BM_PhysicsRaycastTowardRing);

}  // namespace
