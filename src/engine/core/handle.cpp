/*
 * Gives objects numbered slots and reuses freed ones, last freed first; raising a slot's
 * generation on removal makes older handles to it stop matching.
 */
#include "engine/core/handle.h"

namespace engine {

Handle HandleTable::add(Object* target) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return Handle{index, slots_[index].generation};
}

void HandleTable::remove(Handle h) {
    if (h.generation == 0 || h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    if (s.generation != h.generation) return;
    s.target = nullptr;
    // Wrapping past 4294967295 skips 0, the generation an empty handle carries.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(h.index);
}

}  // namespace engine
