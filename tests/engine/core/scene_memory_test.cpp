// Memory freed before and during a scene load goes back to the system.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/heap_hole.h"

namespace {

#if defined(OC_HEAP_HOLE_TESTS)
namespace hh = heap_hole;

// Asked for a load that waits a frame (under a loading overlay), the world hands back at once
// what the screens closed before it left; the load itself hands back what the old scene held.
TEST(SceneMemory, ALoadHandsBackFreedMemoryWhenAskedForAndWhenItHappens) {
    engine::World world;
    world.registerScene("Court", 1, [](engine::World&) {});
    {
        const hh::HeapHole hole;  // as a result screen closed just before Restart
        const long before = hh::residentBytes();
        ASSERT_TRUE(world.loadSceneAsync("Court"));
        EXPECT_LT(hh::residentBytes(), before - hh::kHoleBytes / 2) << "handed back when the load is asked for";
    }
    world.tick(1.0f / 60.0f);  // the overlay's frame
    const hh::HeapHole hole;   // as the old scene's objects
    const long before = hh::residentBytes();
    world.tick(1.0f / 60.0f);
    ASSERT_EQ(world.activeSceneName(), "Court");
    EXPECT_LT(hh::residentBytes(), before - hh::kHoleBytes / 2) << "handed back once the scene is loaded";
}
#endif

}  // namespace
