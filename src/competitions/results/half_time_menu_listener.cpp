#include "competitions/results/half_time_menu_listener.h"

#include "engine/core/world.h"

void HalfTimeMenuListener::startButtonClicked() {
    world().setTimeScale(1.0f);
    world().destroy(gameObject());
}
