#pragma once
// Reading widgets by object path ("StoryModeMenu/Stories/0/progressBar"), for screens whose
// objects share names (numbered slots).
#include <string>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace screen_test {

inline std::string textAt(engine::World& w, const std::string& path) {
    engine::GameObject* g = w.find(path);
    auto* l = g ? g->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<no label at " + path + ">";
}

inline float sliderAt(engine::World& w, const std::string& path) {
    engine::GameObject* g = w.find(path);
    auto* s = g ? g->getComponent<engine::Slider>() : nullptr;
    return s ? s->value() : -1.0f;
}

}  // namespace screen_test
