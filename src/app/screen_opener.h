#pragma once
// `--open PATH`: once the menu scene is up, opens one screen resource over it (for automation
// scripts that test a screen no menu leads to yet). The line-up screen opens as after a match.
#include <string>

#include "engine/core/component.h"

class ScreenOpener : public engine::Component {
public:
    std::string path;
    void Update() override;
};

namespace engine {
class World;
}
// Adds the opener, kept across scene loads until it has opened `path`.
void openScreenWhenMenuIsUp(engine::World& world, const std::string& path);
