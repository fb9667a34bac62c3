#pragma once
// Finding scene objects by name in tests, active or not, the whole hierarchy depth first from
// the roots in order (World::find only reaches active objects by path).
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine_test {

inline void collectNamed(engine::GameObject& g, const std::string& name, std::vector<engine::GameObject*>& out) {
    if (g.name() == name) out.push_back(&g);
    for (int i = 0; engine::Transform* c = g.transform().child(i); ++i) collectNamed(c->gameObject(), name, out);
}

// Every object called `name`, in hierarchy order.
inline std::vector<engine::GameObject*> objectsNamed(const engine::World& world, const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : world.rootObjects()) collectNamed(*root, name, out);
    return out;
}

// The first object called `name`; nullptr when there is none.
inline engine::GameObject* firstNamed(const engine::World& world, const std::string& name) {
    const auto all = objectsNamed(world, name);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine_test
