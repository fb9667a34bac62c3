#pragma once
// The settings overlay "SubMenus/SettingsMenu", opened over the main menu: the team's flag, four
// on / off switches (music, sharing, replay recording, automatic replays), changing the team,
// resetting the knockout series or the tournament, and the tutorial pages.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kSettingsMenuPath = "SubMenus/SettingsMenu";

class SettingsMenuListener : public engine::Component {
public:
    inline static const char* const kKnockoutResetText = "你将失去所有的进步 ? ";
    inline static const char* const kTournamentResetText = "你将失去所有的进步 ?";

    // Each switch's sprite ("BtnOn" / "BtnOff") is the switch's displayed state.
    engine::Ref<engine::Sprite> musicStatus;
    engine::Ref<engine::Sprite> everyPlayStatus;
    engine::Ref<engine::Sprite> shareStatus;
    engine::Ref<engine::Sprite> autoReplayStatus;
    engine::Ref<engine::Sprite> selectedTeam;  // the flag
    engine::Ref<engine::GameObject> hand;      // stays hidden
    bool isKnockoutAlertDialog = false;
    engine::Ref<engine::Label> languageLabel;  // the language the texts are in

    void Start() override;
    void OnDestroy() override;

    void MusicStatus();
    void facebookShareStatus();
    void EveryPlayStatus();
    void AutoEveryPlayReplayStatus();
    void ChangeTeam();
    void ResetKnockout();
    void ResetTournament();
    void AlertDialogConfirmButtonClicked();
    void OpenTutorial();
    void CloseDialog();
    // Switches the texts to the other language, at once, and keeps the choice.
    void LanguageButtonClicked();

    // Opens the overlay over the current screen.
    static engine::Ref<engine::GameObject> open(engine::World& world);

private:
    void askToReset(bool knockout);
    void showLanguage();
};

engine::GameObject& buildSettingsMenu(engine::World& world);
void registerSettingsMenu(engine::World& world);
