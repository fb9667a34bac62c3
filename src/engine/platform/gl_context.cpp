#include "engine/platform/gl_context.h"

namespace engine {

namespace {
// The game draws from one thread with at most one window; these need no locking.
std::uint64_t gLive = 0;
std::uint64_t gNext = 0;
}  // namespace

std::uint64_t liveGlContext() { return gLive; }
void setLiveGlContext(std::uint64_t id) { gLive = id; }
std::uint64_t newGlContextId() { return ++gNext; }

}  // namespace engine
