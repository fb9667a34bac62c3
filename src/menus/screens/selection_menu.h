#pragma once
// The competition selection "Menus/SelectionMenu": quick match, knockout, tournament, world cup,
// world map and training. The tournament and the world cup cost a one-time entry fee (the world
// map shares the world cup's: one unlock opens both): with enough coins a confirm dialog asks
// first, with too few the not-enough-coins dialog opens and nothing changes.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "menus/screens/main_menu.h"

namespace engine {
class World;
}

inline constexpr const char* kSelectionMenuPath = "Menus/SelectionMenu";

class SelectionMenuListener : public MainMenuListener {
public:
    bool isTournmaentGoingToUnlock = false;
    bool isWorldcupGoingToUnlock = false;
    bool isWorldMapGoingToUnlock = false;
    engine::Ref<engine::GameObject> knockoutLock;
    engine::Ref<engine::GameObject> tournamentLock;
    engine::Ref<engine::GameObject> worldcupLock;
    engine::Ref<engine::GameObject> worldmapLock;
    engine::Ref<engine::GameObject> menuItemsWidget;
    inline static std::string centerObject;

    // Creating the selection does none of the main menu's start-up.
    void Awake() override {}
    void Start() override;
    void OnDestroy() override;

    void OpenQucikGame();
    void OpenKnockout();
    void Opentournament();
    void OpenWorldCup();
    void OpenWorldMap();
    void startKnockout();
    void startTournament();
    void startWorldCup();
    void startWorldMap();
    void OpenTraningMatch();
    void OpenRateUsDialog();
    void BackButtonClicked();
    void AlertDialogConfirmButtonClicked();

    // One competition behind an entry fee.
    struct EntryFee;

private:
    void applyEntryFee(const EntryFee& fee);
    // startTournament, giving the ladder it opened.
    engine::Ref<engine::GameObject> openTournament();
    void refreshHeader();
};

engine::GameObject& buildSelectionMenu(engine::World& world);
void registerSelectionMenu(engine::World& world);
