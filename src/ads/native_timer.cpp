#include "ads/native_timer.h"

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {
constexpr int kDefaultInterval = 30;
}

bool NativeTimer::existTimer(engine::World& world) { return world.singleton<NativeTimer>() != nullptr; }

void NativeTimer::Start() {
    if (!world().claimSingleton(*this)) {
        world().destroy(gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
    if (interval <= 0) {
        engine::logWarning("NativeTimer: interval " + std::to_string(interval) + " s is not positive; using " +
                           std::to_string(kDefaultInterval) + " s");
        interval = kDefaultInterval;
    }
    if (!panelTemplate.empty() && !world().hasResource(panelTemplate)) {
        engine::logWarning("NativeTimer: no panel resource \"" + panelTemplate + "\"; timed ads show no panel");
        panelTemplate.clear();
    }
    scheduleNext();
}

void NativeTimer::Show() {
    ADManager::ShowAD(world(), ADManager::ADName::AutoAD);
    if (!panelTemplate.empty()) showPanel();
    scheduleNext();
}

// The panel is made once and shown again after that; a panel that went with a scene load is
// made anew.
void NativeTimer::showPanel() {
    if (engine::GameObject* panel = panelShowing.get()) {
        panel->SetActive(true);
        return;
    }
    panelShowing = world().instantiate(panelTemplate);
}

void NativeTimer::scheduleNext() {
    // The call belongs to this timer and goes with it.
    invoke("Show", static_cast<float>(interval), [this] { Show(); });
}
