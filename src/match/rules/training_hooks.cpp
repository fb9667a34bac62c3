/*
 * Forwards match events to whichever tutorial last registered through listen(), and drops them
 * when that tutorial is gone. Each event goes through live(), which consults the engine handle
 * before the raw pointer is used.
 */
#include "match/rules/training_hooks.h"

#include <memory>

#include "engine/core/world.h"

TrainingHooks& TrainingHooks::of(engine::World& world) {
    if (TrainingHooks* hooks = world.system<TrainingHooks>()) return *hooks;
    return world.addSystem(std::make_unique<TrainingHooks>());
}

// listener_ is a plain pointer that would dangle after the tutorial's destruction, so alive_
// decides whether it may be handed out.
TrainingListener* TrainingHooks::live() { return alive_ ? listener_ : nullptr; }

void TrainingHooks::passPerformed() {
    if (TrainingListener* l = live()) l->passPerformed();
}

void TrainingHooks::shootPerformed() {
    if (TrainingListener* l = live()) l->shootPerformed();
}

void TrainingHooks::dunkPerformed() {
    if (TrainingListener* l = live()) l->dunkPerformed();
}

void TrainingHooks::playerOutOfBounds() {
    if (TrainingListener* l = live()) l->playerOutOfBounds();
}

void TrainingHooks::resetTrainingErrors() {
    if (TrainingListener* l = live()) l->resetTrainingErrors();
}
