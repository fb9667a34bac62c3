/*
 * Assembles UI widgets by layering: one builder creates a placed object, others attach a sprite,
 * label or collider and button to it, and the composite builders chain these into captioned
 * buttons and switch rows. The builders return references to what they made, so a caller can
 * adjust it afterwards. Nothing is stored here; a switch's state lives solely in its sprite name,
 * which is read back when it flips.
 */
#include "content/ui_kit.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_collider.h"

namespace ui_kit {

using engine::GameObject;

GameObject& uiObject(engine::World& w, const std::string& name, GameObject* parent, glm::vec2 at,
                     const std::string& tag) {
    // The parent is given at creation, so the position set next is an offset from it; without a
    // parent it is relative to the world's root level.
    GameObject& g = w.createObject(name, parent ? &parent->transform() : nullptr);
    g.transform().setLocalPosition(glm::vec3(at, 0.0f));
    // An empty tag leaves the new object's tag as it was created.
    if (!tag.empty()) g.setTag(tag);
    return g;
}

engine::Sprite& addSprite(GameObject& g, const std::string& spriteName, glm::vec2 size, glm::vec4 color,
                          engine::Sprite::Type type) {
    auto& s = g.addComponent<engine::Sprite>();
    s.spriteName = spriteName;
    s.size = size;
    s.color = color;
    s.type = type;
    return s;
}

engine::Label& addLabel(GameObject& g, const std::string& text, int fontSize, glm::vec4 color) {
    auto& l = g.addComponent<engine::Label>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.effect = engine::Label::Effect::Shadow;
    return l;
}

engine::Label& childLabel(engine::World& w, const std::string& name, GameObject& parent, glm::vec2 at,
                          const std::string& text, int fontSize, glm::vec4 color) {
    return addLabel(uiObject(w, name, &parent, at), text, fontSize, color);
}

engine::Sprite& panel(GameObject& g, glm::vec2 size, glm::vec4 color) {
    return addSprite(g, kPanelSprite, size, color, engine::Sprite::Type::Sliced);
}

engine::Button& clickable(GameObject& g, glm::vec2 size) {
    g.addComponent<engine::UiCollider>().size = size;
    return g.addComponent<engine::Button>();
}

engine::Button& textButton(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           const std::string& caption, glm::vec4 color, const std::string& handlerName,
                           std::function<void()> handler, int fontSize) {
    GameObject& g = uiObject(w, name, &parent, at);
    panel(g, size, color);
    // The caption sits on its own child object, named after the button, so "Play" gets
    // "PlayLabel".
    childLabel(w, name + "Label", g, glm::vec2(0.0f), caption, fontSize);
    engine::Button& b = clickable(g, size);
    b.bind(handlerName, std::move(handler));
    return b;
}

bool flipToggle(engine::Sprite& toggle) {
    // The new state is worked out before the name is overwritten: "BtnOff" gives true and becomes
    // "BtnOn".
    const bool on = toggle.spriteName != kToggleOn;
    toggle.spriteName = toggleSprite(on);
    return on;
}

engine::Sprite& toggleRow(engine::World& w, GameObject& parent, const std::string& rowName,
                          const std::string& toggleName, glm::vec2 at, const std::string& text,
                          std::function<void()> handler) {
    GameObject& row = uiObject(w, rowName, &parent, at);
    engine::Label& l = childLabel(w, rowName + "Label", row, {-210.0f, 0.0f}, text, 38);
    l.alignment = engine::Label::Alignment::Left;
    GameObject& toggle = uiObject(w, toggleName, &row, {150.0f, 0.0f});
    // The switch starts as on whatever the setting is, so a caller whose setting is off must
    // change the returned sprite.
    engine::Sprite& s = addSprite(toggle, kToggleOn, {140.0f, 70.0f}, kWhite);
    // The handler is bound as given, without flipping the sprite; it can call flipToggle for that.
    clickable(toggle, s.size).bind(toggleName, std::move(handler));
    return s;
}

}  // namespace ui_kit
