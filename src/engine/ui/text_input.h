#pragma once
// An editable one-line text field (the player's name). A click on its UiCollider selects it;
// while selected, typed text arrives through insertText (UiEventSystem forwards the window's
// text input), Return submits and Escape deselects. The text is limited to `maxLength`
// characters (UTF-8 code points; 0: no limit) and shown in `label` when one is set.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widget.h"

namespace engine {

class Label;

class TextInput : public Component, public PointerTarget {
public:
    int maxLength = 0;
    Ref<Label> label;
    std::vector<std::function<void(const std::string&)>> onChange;
    std::vector<std::function<void(const std::string&)>> onSubmit;
    std::vector<std::function<void(bool)>> onSelect;  // true when editing starts, false when it ends

    const std::string& text() const { return text_; }
    // Sets the text (cut to maxLength); runs onChange when it changed.
    void setText(std::string text);
    // Appends typed text at the end, as far as maxLength allows; invalid UTF-8 is dropped.
    void insertText(const std::string& utf8);
    // Removes the last character (a whole UTF-8 code point).
    void backspace();
    // Runs onSubmit with the text and ends editing.
    void submit();

    bool isSelected() const { return selected_; }
    void setSelected(bool on);

    void LateUpdate() override;
    void OnPointerClick(const PointerEvent&) override { setSelected(true); }

private:
    std::string text_;
    bool selected_ = false;
};

}  // namespace engine
