// The closing line types on in the language shown: in English the letters of the English line
// appear one by one, not the Chinese line that is then swapped whole.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/text_translator.h"
#include "match/training/typewriter_effect.h"

namespace {

class ToEnglish : public engine::TextTranslator {
public:
    std::string translate(const std::string& text, const std::string&) override {
        return text == "再来一次" ? "Again" : text;
    }
};

TEST(TypewriterEffect, TypesTheTranslatedLine) {
    engine::World world{4};
    ToEnglish english;
    world.setService<engine::TextTranslator>(&english);
    engine::GameObject& g = world.createObject("Closing");
    engine::Label& label = g.addComponent<engine::Label>();
    TypewriterEffect& typer = g.addComponent<TypewriterEffect>();
    typer.charactersPerSecond = 60.0f;  // one letter a frame
    world.tick(1.0f / 60.0f);
    typer.type(label, "再来一次");
    for (int frame = 0; frame < 20 && typer.typing(); ++frame) {
        world.tick(1.0f / 60.0f);
        EXPECT_EQ(std::string("Again").rfind(label.text, 0), 0u) << "a beginning of the English line: " << label.text;
    }
    EXPECT_EQ(label.text, "Again");
}

}  // namespace
