#pragma once
#include "engine/core/component.h"

// Opens the one menu that the menu state names each time the menu scene starts, then the music.
class MenuManager : public engine::Component {
public:
    void Start() override;
};
