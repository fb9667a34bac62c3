#pragma once
// The half-time panel: its start button runs the match again and closes the panel.
#include "engine/core/component.h"

class HalfTimeMenuListener : public engine::Component {
public:
    void startButtonClicked();
};
