#pragma once
// Handing memory the program has freed back to the system. The C library keeps freed heap
// pages for reuse, so after a scene is replaced the old scene's memory would stay resident, a
// few MB more at every load. Where the library cannot do this, it does nothing.

namespace engine {

void returnFreedMemory();

}  // namespace engine
