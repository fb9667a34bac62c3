// Memory freed while the game draws goes back to the system, not only at a scene load.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/heap_hole.h"
#include "engine/render/renderer.h"
#include "gl_fixture.h"

namespace {

#if defined(OC_HEAP_HOLE_TESTS)
using namespace engine;
using heap_hole::HeapHole;
using heap_hole::kHoleBytes;
using heap_hole::residentBytes;

class RendererMemory : public render_test::GlWindowTest {};

TEST_F(RendererMemory, MemoryFreedDuringPlayGoesBackWithinTenSecondsOfDrawing) {
    World world;
    Renderer& renderer = world.addSystem(std::make_unique<Renderer>(window()));
    renderer.setPresent(false);
    world.tick(1.0f / 60.0f);

    const HeapHole hole;
    const long before = residentBytes();
    world.tick(1.0f / 60.0f);
    EXPECT_GT(residentBytes(), before - kHoleBytes / 2) << "one frame does not hand the hole back";
    for (int i = 0; i < 600; ++i) world.tick(1.0f / 60.0f);
    EXPECT_LT(residentBytes(), before - kHoleBytes / 2) << "ten seconds of drawing do";
}

TEST_F(RendererMemory, TheFirstPictureOfANewSceneHandsBackWhatItsLoadLeft) {
    World world;
    Renderer& renderer = world.addSystem(std::make_unique<Renderer>(window()));
    renderer.setPresent(false);
    world.registerScene("Court", 1, [](World&) {});
    ASSERT_TRUE(world.loadScene("Court"));
    world.tick(1.0f / 60.0f);  // builds the scene; its first picture waits a frame
    ASSERT_FALSE(renderer.drewLastFrame());

    const HeapHole hole;  // as the textures the first picture paints and lets go
    const long before = residentBytes();
    world.tick(1.0f / 60.0f);
    ASSERT_TRUE(renderer.drewLastFrame());
    EXPECT_LT(residentBytes(), before - kHoleBytes / 2);
}
#endif

}  // namespace
