#pragma once
// The kit screen "Menus/TeamKitMenu": the twelve kits as cards, the one the team wears marked
// and shown large, a click on a card dresses the team in it at once (stored as "MyUniform"), and
// back (or the back key) returns to the main menu.
#include <array>

#include "content/kit_textures.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"

namespace engine {
class World;
}

inline constexpr const char* kTeamKitMenuPath = "Menus/TeamKitMenu";

class TeamKitMenuListener : public engine::Component {
public:
    static constexpr int kKitCount = kit_textures::kKitCount;

    // The cards' panels, tinted to mark the kit worn; index 0 is kit 1.
    std::array<engine::Ref<engine::Sprite>, kKitCount> kitPanels;
    engine::Ref<engine::UiTexture> preview;
    engine::Ref<engine::Label> uniformNo;
    int buttonIndex = 1;

    // Shows the stored kit; a stored number that is no kit shows kit 1 (and keeps the stored
    // value until the player picks one).
    void Start() override;
    void Update() override;

    // Dresses the team in kit `number` (1..12) and stores it; another number is ignored.
    void UniformButton(int number);
    void backButtonClicked();

private:
    void showKit(int number);
};

engine::GameObject& buildTeamKitMenu(engine::World& world);
void registerTeamKitMenu(engine::World& world);
