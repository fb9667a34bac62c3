// One animate pass over ten player rigs of 20 bones, each blending two looping clips.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/world.h"

namespace {

// Two clips are built once and added to every rig, which plays both on separate layers. boneName
// supplies the names for the clips' keys and for the bone objects, so the two sides have to keep
// using it together. The timed loop calls animate on the system directly, leaving the other work
// of a world tick out of the figure.
constexpr int kRigs = 10;
constexpr int kBones = 20;

std::string boneName(int i) { return "Bip001 Bone" + std::to_string(i); }

std::shared_ptr<engine::AnimationClip> makeClip(const std::string& name, float amplitude) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 1.0f, engine::WrapMode::Loop);
    for (int b = 0; b < kBones; ++b) {
        for (int k = 0; k <= 8; ++k) {
            const float t = k / 8.0f;
            // With amplitude 40, bone 3 goes from (0, 40, 3) at k = 0 through (20, 20, 3) at k = 4
            // to (40, 0, 3) at k = 8.
            clip->rotationKey(boneName(b), t, glm::vec3(amplitude * t, amplitude * (1 - t), b));
            if (b == 0) clip->positionKey(boneName(b), t, glm::vec3(0, 1 + 0.1f * t, 0));
        }
    }
    clip->event(0.5f, "_EventStep");
    return clip;
}

void BM_AnimateTenRigsTwoClips(benchmark::State& state) {
    engine::World world(1);
    world.addSystem(std::make_unique<engine::AnimationSystem>());
    auto walk = makeClip("walk", 40.0f);
    auto dribble = makeClip("walk_control_ball", -25.0f);
    for (int r = 0; r < kRigs; ++r) {
        engine::GameObject& root = world.createObject("Player" + std::to_string(r));
        engine::Transform* parent = &root.transform();
        // A chain of bones, as deep as a real arm or spine.
        for (int b = 0; b < kBones; ++b) parent = &world.createObject(boneName(b), parent).transform();
        auto& anim = root.addComponent<engine::Animation>();
        root.addComponent<engine::Component>().onMessage("_EventStep", [](const engine::MessageArg&) {});
        anim.addClip(walk);
        anim.addClip(dribble);
        anim.state("walk_control_ball")->layer = 1;
        // A different speed keeps the two clips from staying in phase, so their key times differ
        // from frame to frame.
        anim.state("walk_control_ball")->speed = 1.3f;
        anim.Play("walk");
        anim.Play("walk_control_ball");
        anim.state("walk_control_ball")->weight = 0.5f;
    }
    auto* system = world.system<engine::AnimationSystem>();
    world.tick(1.0f / 60.0f);  // bind bones before measuring
    for (auto _ : state) {
        system->animate(world, 1.0f / 60.0f);
    }
    // Items are rigs, so the reported rate is rigs animated per second.
    state.SetItemsProcessed(state.iterations() * kRigs);
}
BENCHMARK(BM_AnimateTenRigsTwoClips);

}  // namespace
