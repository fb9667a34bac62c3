#pragma once
// Which GL context is alive. GPU objects remember the context they were made in and only delete
// their names while that context still exists: calling GL without a context would abort.
#include <cstdint>

namespace engine {

// 0 when no window context exists; a new number for every context the window creates.
std::uint64_t liveGlContext();
void setLiveGlContext(std::uint64_t id);
std::uint64_t newGlContextId();

}  // namespace engine
