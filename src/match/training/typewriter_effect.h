#pragma once
// Reveals a label's text one character at a time, as if typed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

class TypewriterEffect : public engine::Component {
public:
    float charactersPerSecond = 24.0f;

    // Starts typing `text` into `label` from the first character.
    void type(engine::Label& label, const std::string& text);
    bool typing() const { return shown_ < total_; }
    void Update() override;

private:
    engine::Ref<engine::Label> label_;
    std::string text_;
    float elapsed_ = 0.0f;
    std::size_t shown_ = 0;  // code points shown
    std::size_t total_ = 0;
};
