#pragma once
// Handing memory the program has freed back to the system. The C library keeps freed heap
// pages for reuse, so after a scene is replaced the old scene's memory would stay resident, a
// few MB more at every load. Where the library cannot do this, it does nothing.

namespace engine {

void returnFreedMemory();

// From now on every block of 4 MiB or more (the largest textures, and the driver's copies of
// them) is mapped on its own and goes back to the system the moment it is freed. Left alone, the
// C library raises that limit to the size of the largest block it has seen freed, so from the
// second scene on such blocks are carved out of the heap, and the holes they leave kept a later
// match about 3-4 MB higher. Call it once, at start-up.
void returnLargeBlocksWhenFreed();

}  // namespace engine
