#include "match/training/typewriter_effect.h"

#include "engine/core/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/text_translator.h"

void TypewriterEffect::type(engine::Label& label, const std::string& text) {
    label_ = &label;
    // Typed in the language shown: the whole line is translated once, and its beginnings (which the
    // table does not hold) are then drawn as they are.
    text_ = engine::shownText(world(), text);
    elapsed_ = 0.0f;
    shown_ = 0;
    total_ = engine::utf8::length(text_);
    label.text.clear();
}

void TypewriterEffect::Update() {
    engine::Label* label = label_.get();
    if (!label || !typing()) return;
    // Real time: the closing words type on even if the match is slowed or frozen.
    elapsed_ += world().time().unscaledDeltaTime;
    const auto due = static_cast<std::size_t>(elapsed_ * charactersPerSecond);
    if (due <= shown_) return;
    shown_ = due < total_ ? due : total_;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < shown_ && pos < text_.size(); ++i) engine::utf8::next(text_, pos);
    label->text = text_.substr(0, pos);
}
