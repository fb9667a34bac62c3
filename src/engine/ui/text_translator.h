#pragma once
// What the UI pass shows for a text. The game may put a translator into the world as a service;
// every label and 3D text is then drawn through it, by its localisation key when it has one and by
// its own text otherwise, so screens set their texts once and the language can change while they
// are open. Without a translator the texts are drawn as set.
#include <string>

namespace engine {

class Label;
class TextMesh;
class World;

class TextTranslator {
public:
    virtual ~TextTranslator() = default;
    // The text to draw for `text` (with its localisation key `key`, empty when it has none).
    virtual std::string translate(const std::string& text, const std::string& key) = 0;
};

// The text `label` shows in `world` as the UI pass draws it.
std::string shownText(const World& world, const Label& label);
std::string shownText(const World& world, const TextMesh& text);
// A text with no key of its own as the UI pass would draw it (for text put together piece by piece).
std::string shownText(const World& world, const std::string& text);

}  // namespace engine
