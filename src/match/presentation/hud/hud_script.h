#pragma once
// HudScript: on the HUD's pause button (object "PauseButton"). It fills the team-name labels when
// the match starts and opens the pause menu when the pause button, the game pad's start button
// or a lost window focus asks for it while the match runs.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

inline constexpr const char* kPauseMenuPath = "SubMenus/PauseMenu";

class HudScript : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Opens "SubMenus/PauseMenu" and requests the "PauseAD" placement; only while the match is
    // not frozen (time scale above 0), so a second press or a pause during the round summary
    // does nothing. The menu freezes the match on its first frame, so until it is gone a
    // second request (a tap and a lost focus in one frame) opens nothing more.
    void PauseButtonClicked();

    // The first three characters (code points) of `name`, upper-cased; shorter names whole.
    static std::string shortTeamName(const std::string& name);
    // ASCII letters upper-cased; other characters (Chinese names) kept.
    static std::string upperCased(std::string name);

private:
    void fillTeamLabels();
    engine::Ref<engine::GameObject> openMenu_;
};
