/*
 * Looks up the world's translator service and passes a text through it; the three shownText
 * overloads differ only in the key they hand on.
 */
#include "engine/ui/text_translator.h"

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/text_mesh.h"

namespace engine {

namespace {
std::string through(const World& world, const std::string& text, const std::string& key) {
    TextTranslator* translator = world.service<TextTranslator>();
    // An empty label that has a key still goes to the translator; only text and key both empty
    // skip it.
    if (!translator || (text.empty() && key.empty())) return text;
    return translator->translate(text, key);
}
}  // namespace

std::string shownText(const World& world, const Label& label) {
    return through(world, label.text, label.localisationKey);
}

std::string shownText(const World& world, const TextMesh& text) { return through(world, text.text, {}); }

std::string shownText(const World& world, const std::string& text) { return through(world, text, {}); }

}  // namespace engine
