#include "engine/ui/text_input.h"

#include "engine/text/utf8.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

// The longest prefix of `text` with at most `limit` code points (0: no limit).
std::string cut(const std::string& text, int limit) {
    if (limit <= 0) return text;
    std::size_t i = 0;
    for (int n = 0; n < limit && i < text.size(); ++n) utf8::next(text, i);
    return text.substr(0, i);
}

}  // namespace

void TextInput::setText(std::string text) {
    text = cut(utf8::sanitize(text), maxLength);
    if (text == text_) return;
    text_ = std::move(text);
    if (Label* l = label.get()) l->text = text_;
    const auto handlers = onChange;
    for (const auto& h : handlers) {
        if (h) h(text_);
    }
}

void TextInput::insertText(const std::string& utf8) { setText(text_ + utf8::sanitize(utf8)); }

void TextInput::backspace() {
    if (text_.empty()) return;
    setText(text_.substr(0, utf8::lastCodePointStart(text_)));
}

void TextInput::submit() {
    const std::string submitted = text_;
    setSelected(false);
    const auto handlers = onSubmit;
    for (const auto& h : handlers) {
        if (h) h(submitted);
    }
}

void TextInput::setSelected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    const auto handlers = onSelect;
    for (const auto& h : handlers) {
        if (h) h(on);
    }
}

void TextInput::LateUpdate() {
    // The label may have been filled by game code before editing (the stored name): take it.
    if (Label* l = label.get()) {
        if (!selected_ && l->text != text_) text_ = cut(utf8::sanitize(l->text), maxLength);
    }
}

}  // namespace engine
