#pragma once
// The team screen "Menus/TeamSelectMenu": the player's flag and name, a row of flags to switch
// it, the kit (twelve kit buttons and up / down arrows, stored as "MyUniform" at once), a
// confirmed change of team that abandons the running competitions, and the way on to the
// friendly-match picker. TeamSelectionMenuListener on the root answers the buttons.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"

namespace engine {
class World;
}

inline constexpr const char* kChangeTeamText = "你将失去所有的进步 ?";

class TeamSelectionMenuListener : public engine::Component {
public:
    static constexpr int kKitCount = 12;

    engine::Ref<engine::Sprite> team1Logo;
    std::vector<std::string> arrayOfTeamLogo;
    std::string prevSelectedTeam;
    engine::Ref<engine::Label> teamName;
    engine::Ref<engine::Label> uniformNo;
    int buttonIndex = 1;
    engine::Ref<engine::UiTexture> myUniform;
    engine::Ref<engine::GameObject> current;  // marker on the chosen kit button

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // With a kit button: that kit; without one (null): the stored kit, marker hidden.
    void UniformButton(engine::GameObject* index);
    void UniformUpButton();
    void UniformDownButton();
    void sliderFlagButtonClicked(engine::GameObject& flag);
    void backButtonClicked();
    void nextButtonClicked();
    // Asks to confirm the change of team (the confirm dialog answers AlertDialogConfirmButtonClicked).
    void changeTeamButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void AlertDialogCancelButtonClicked();
    void OpenSelectionMenu();
    void friendlyMatchButtonClicked();

private:
    void showKit(int number);
    void leave();
};

engine::GameObject& buildTeamSelectMenu(engine::World& world);
void registerTeamSelectMenu(engine::World& world);
