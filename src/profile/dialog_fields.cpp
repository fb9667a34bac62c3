/*
 * Keeps callbacks tagged with their owner's handle, which removal and lookup compare, and runs
 * those whose owner is still alive.
 */
#include "profile/dialog_fields.h"

#include <algorithm>
#include <utility>

void OnClickEvent::subscribe(engine::Component& owner, Handler handler) {
    handlers_.push_back(Entry{owner.handle(), engine::Ref<engine::Component>(&owner), std::move(handler)});
}

void OnClickEvent::unsubscribe(const engine::Component& owner) {
    const engine::Handle h = owner.handle();
    std::erase_if(handlers_, [h](const Entry& e) { return e.owner == h; });
}

bool OnClickEvent::isSubscribed(const engine::Component& owner) const {
    const engine::Handle h = owner.handle();
    return std::any_of(handlers_.begin(), handlers_.end(), [h](const Entry& e) { return e.owner == h; });
}

void OnClickEvent::invoke() {
    // The loop walks a copy because a handler that subscribes or unsubscribes would otherwise
    // invalidate its iterators.
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now) {
        if (e.alive.alive() && e.handler) e.handler();
    }
}
