#include "engine/platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/heap_hole.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(OC_HEAP_HOLE_TESTS)
using heap_hole::allocate;
using heap_hole::release;

// Bytes held in blocks mapped on their own.
std::size_t mappedBytes() { return mallinfo2().hblkhd; }

// A block written to, so that it is really there.
void* touched(std::size_t bytes) {
    void* p = allocate(bytes);
    if (p) std::memset(p, 1, bytes);
    return p;
}

TEST(FreedMemoryTest, ALargeBlockIsMappedAloneEvenAfterOneWasFreed) {
    engine::returnLargeBlocksWhenFreed();
    constexpr std::size_t kBlock = 6u << 20;
    // Without the fixed limit the library would take this free as a hint to carve the next block
    // of this size out of the heap.
    release(touched(kBlock));
    const std::size_t before = mappedBytes();
    void* again = touched(kBlock);
    ASSERT_NE(again, nullptr);
    EXPECT_GE(mappedBytes(), before + kBlock);
    release(again);
    EXPECT_LT(mappedBytes(), before + kBlock);  // and it went back at once
}
#endif

}  // namespace
