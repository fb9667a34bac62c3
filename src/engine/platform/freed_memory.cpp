#include "engine/platform/freed_memory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Smaller limits (the library's first 128 KiB) also map the buffers a software driver takes
    // and gives back every frame, and cost 5-25 % more processor time a drawn frame; at 4 MiB nothing per frame
    // is that large.
    constexpr int kLargeBlock = 4 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace engine
