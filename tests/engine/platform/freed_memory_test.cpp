#include "engine/platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Bytes held in blocks mapped on their own.
std::size_t mappedBytes() { return mallinfo2().hblkhd; }

// Called through volatile pointers so that the compiler cannot drop an allocation it sees freed.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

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
