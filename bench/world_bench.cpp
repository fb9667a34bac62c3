// One engine frame with 1,000 objects of three components each, no rendering.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "engine/core/world.h"

namespace {

struct Mover : engine::Component {
    glm::vec3 velocity{0.1f, 0.0f, 0.2f};
    void Update() override {
        transform().setLocalPosition(transform().localPosition() + velocity * world().time().deltaTime);
    }
};
struct Spinner : engine::Component {
    void FixedUpdate() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};
struct Watcher : engine::Component {
    float seen = 0;
    void LateUpdate() override { seen += transform().position().x; }
};

void BM_WorldFrame1000Objects(benchmark::State& state) {
    engine::World world(1);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& g = world.createObject("obj" + std::to_string(i));
        g.addComponent<Mover>();
        g.addComponent<Spinner>();
        g.addComponent<Watcher>();
    }
    world.tick(1.0f / 60.0f);  // every Start runs once, outside the measurement
    for (auto _ : state) {
        // 0.02 s frames: exactly one fixed step each, as at 50 Hz physics.
        world.tick(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_WorldFrame1000Objects);

}  // namespace
