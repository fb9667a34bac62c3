#pragma once
// The knockout's three-step ladder "Menus/KnockoutLevelsMenu": first round, semi final and
// final, three flags with the ones reached uncovered and an arrow at the current step. The menu
// scene opens it when it loads in the knockout with the pre-match state. Like the main menu's
// handler, the back key quits the game while it is shown.
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "menus/screens/main_menu.h"

namespace engine {
class World;
}

inline constexpr const char* kKnockoutLevelsMenuPath = "Menus/KnockoutLevelsMenu";

class KnockoutLevelsMenuManager : public MainMenuListener {
public:
    engine::Ref<engine::GameObject> arrowPointingCurrentMatch, menuItemsWidget;
    engine::Ref<engine::Label> matchTitleLabel;
    std::vector<engine::Ref<engine::Sprite>> arrayOfFlags;

    void Awake() override {}
    void Start() override;

    void nextButtonClicked();
    void backButtonClicked();
};

engine::GameObject& buildKnockoutLevelsMenu(engine::World& world);
void registerKnockoutLevelsMenu(engine::World& world);
