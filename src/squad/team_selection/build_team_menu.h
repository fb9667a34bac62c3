#pragma once
// The team-building introduction "Menus/BuildTeamMenu", played once on a fresh profile after the
// team is chosen: the team manager greets the player, a build button fills a progress bar in
// random steps while a status line names the stage, the manager congratulates, and the next tap
// returns to the main menu. It marks the level map's first level completed.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace engine {
class World;
}

class BuildTeamScript : public engine::Component {
public:
    // The status line for a bar value.
    static const char* statusFor(float value);

    engine::Ref<engine::Slider> buildProgressBar;
    int check = 0;
    engine::Ref<engine::GameObject> TeamManager;
    engine::Ref<engine::GameObject> buildButton;
    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> dialogBox;
    engine::Ref<engine::Label> status;
    engine::Ref<engine::Label> advice;

    void Start() override;
    void buildTeamButtonCLicked();
    void hidemanager();

    void managerAdvices();
    void onSuccessfulTeamBuild();
    void loadingProgress();

private:
    float barValue() const;
    void popDialog(float delay);
};

engine::GameObject& buildBuildTeamMenu(engine::World& world);
void registerBuildTeamMenu(engine::World& world);
