#pragma once
// Widgets the map, story and team-choice screens share: a team's flag with its name under it as
// one button, a lock over a slot, a row of three stars and a captioned progress bar.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class Label;
class Slider;
class World;
}  // namespace engine

namespace map_widgets {

// A handler that calls `fn(object)` on `target` while both still exist: the buttons whose object
// carries their value (a continent's name, a slot's number).
template <class T>
std::function<void()> callWith(T& target, engine::GameObject& object, void (T::*fn)(engine::GameObject&)) {
    engine::Ref<T> ref(&target);
    engine::Ref<engine::GameObject> obj(&object);
    return [ref, obj, fn] {
        T* t = ref.get();
        engine::GameObject* o = obj.get();
        if (t && o) (t->*fn)(*o);
    };
}

// The whole of `name` as a decimal number ("7"); nullopt for anything else ("7a", "").
std::optional<int> numberIn(const std::string& name);

inline const glm::vec4 kSlotColour{0.08f, 0.12f, 0.22f, 0.88f};
inline const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
inline const glm::vec4 kLockedTint{0.35f, 0.35f, 0.4f, 1.0f};

struct FlagButton {
    engine::GameObject* root;
    engine::Sprite* flag;  // the sprite named after the team (the button's target)
    engine::Label* label;  // the team's name
    engine::Button* button;
};

// A slot named `name` under `parent`: a panel, the flag of `team` and its name; a press runs
// `handler`, bound under `handlerName` (an empty handler binds nothing: the caller binds its own).
FlagButton flagButton(engine::World& w, engine::GameObject& parent, const std::string& name, glm::vec2 at,
                      glm::vec2 size, const std::string& team, const std::string& handlerName,
                      std::function<void()> handler);
// Shows `team` on a flag button: its sprite, the button's normal and disabled sprites and the label.
void showTeam(const FlagButton& b, const std::string& team);
void showTeam(engine::GameObject& slot, const std::string& team);

// Draws a flag button's flag dimmed while it cannot be played.
void showPlayable(engine::GameObject& slot, bool playable);

// A padlock named "Lock" over a slot.
engine::GameObject& lockOver(engine::World& w, engine::GameObject& slot, glm::vec2 at, float size = 70.0f);

// Three stars named "Star1".."Star3" under `parent`; showStars lights the first `count`.
engine::GameObject& starRow(engine::World& w, engine::GameObject& parent, glm::vec2 at, float starSize = 36.0f);
void showStars(engine::GameObject& row, int count);

// The screen's title along the top, under the header bar.
engine::Label& screenTitle(engine::World& w, engine::GameObject& root, const std::string& text);
// The back button in the bottom left corner, bound to `handler` as "backButtonClicked".
engine::Button& backButton(engine::World& w, engine::GameObject& root, std::function<void()> handler);

// A track with a fill (a Slider) and a label beside or below it.
struct Bar {
    engine::Slider* slider;
    engine::Label* label;
};
Bar progressBar(engine::World& w, engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                glm::vec4 fill);

}  // namespace map_widgets
