#include "competitions/results/skip_menu_listener.h"

#include "engine/core/game_object.h"

void SkipMenuListener::skipButtonClicked() {
    if (gameObject().name() == "btnSkip") gameObject().SetActive(false);
}
