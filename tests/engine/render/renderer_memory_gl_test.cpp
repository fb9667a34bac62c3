// Memory freed while the game draws goes back to the system, not only at a scene load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "gl_fixture.h"

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
using namespace engine;

// Resident bytes of this process.
long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

// Called through volatile pointers so that the compiler cannot drop an allocation it sees freed.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

constexpr std::size_t kBlock = 64u << 10;  // well under the size the library maps on its own
constexpr int kBlocks = 320;               // 20 MiB
constexpr long kHole = static_cast<long>(kBlock) * kBlocks;

// Blocks written to and then freed, below one still held: a hole in the middle of the heap that
// the library keeps resident for reuse until it is asked to hand it back.
struct HeapHole {
    void* pin = nullptr;
    HeapHole() {
        std::vector<void*> blocks;
        for (int i = 0; i <= kBlocks; ++i) {
            void* p = allocate(kBlock);
            if (p) std::memset(p, 1, kBlock);
            blocks.push_back(p);
        }
        pin = blocks.back();  // the last, above the others: the heap's end cannot shrink past it
        blocks.pop_back();
        for (void* p : blocks) release(p);
    }
    ~HeapHole() { release(pin); }
    HeapHole(const HeapHole&) = delete;
    HeapHole& operator=(const HeapHole&) = delete;
};

class RendererMemory : public render_test::GlWindowTest {};

TEST_F(RendererMemory, MemoryFreedDuringPlayGoesBackWithinTenSecondsOfDrawing) {
    World world;
    Renderer& renderer = world.addSystem(std::make_unique<Renderer>(window()));
    renderer.setPresent(false);
    world.tick(1.0f / 60.0f);

    const HeapHole hole;
    const long before = residentBytes();
    world.tick(1.0f / 60.0f);
    EXPECT_GT(residentBytes(), before - kHole / 2) << "one frame does not hand the hole back";
    for (int i = 0; i < 600; ++i) world.tick(1.0f / 60.0f);
    EXPECT_LT(residentBytes(), before - kHole / 2) << "ten seconds of drawing do";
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
    EXPECT_LT(residentBytes(), before - kHole / 2);
}
#endif

}  // namespace
