#pragma once
// The skip button: once clicked, the object named "btnSkip" hides itself.
#include "engine/core/component.h"

class SkipMenuListener : public engine::Component {
public:
    void skipButtonClicked();
};
