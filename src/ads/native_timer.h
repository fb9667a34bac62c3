#pragma once
// NativeTimer: asks for the timed ad "AutoAD" every `interval` seconds of game time (a paused
// match pauses it too), optionally showing a panel with each one. One timer per run, kept across
// scene loads: the menu scene makes one each time it is built, and every one after the first
// removes itself when it starts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

class NativeTimer : public engine::Component {
public:
    int interval = 30;  // seconds of game time between timed ads
    // Resource path of a panel shown with each timed ad; empty: none.
    std::string panelTemplate;
    engine::Ref<engine::GameObject> panelShowing;

    // A timer is already running in this world. Kept with the world, not the process, so every
    // world (each test's included) starts without one.
    static bool existTimer(engine::World& world);

    void Start() override;
    // The timed ad: requests AutoAD, shows the panel and schedules the next one.
    void Show();

private:
    void showPanel();
    void scheduleNext();
};
