#pragma once
// Everything the game keeps for the whole run: the shared fields that screens and the match hand
// to each other, and the services they reach. The running game owns exactly one; a test builds a
// fresh one, so no state leaks between test worlds.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/analytic_constants.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/storage/file_system_ops.h"
#include "engine/storage/settings_store.h"
#include "profile/competition_constants.h"
#include "profile/competition_rewards.h"
#include "profile/controller_script.h"
#include "profile/dialog_fields.h"
#include "profile/game_constants.h"
#include "profile/game_mode.h"
#include "profile/game_stats.h"
#include "profile/map_progress.h"
#include "profile/menu_state.h"
#include "profile/pending_achievements.h"

// The audio the settings reach into. Any hook may be left empty; it then does nothing.
struct SceneAudioHooks {
    std::function<std::string()> activeSceneName;
    std::function<void()> playMenuMusic;
    std::function<void()> stopMenuMusic;
    std::function<void()> startCrowdSound;
    std::function<void()> stopCrowdSound;

    std::string sceneName() const { return activeSceneName ? activeSceneName() : std::string(); }
    static void call(const std::function<void()>& hook) {
        if (hook) hook();
    }
};

class GameContext {
public:
    GameContext(engine::SettingsStore& store_, engine::Random& random_);
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The context of the game running in `world` (registered with world.setService). A world
    // without one gets a private in-memory context and one error line, so a misbuilt test or
    // tool runs on defaults instead of crashing.
    static GameContext& of(engine::World& world);

    engine::SettingsStore& store;
    engine::Random& random;
    SceneAudioHooks audio;
    // Where the save files live: the settings store's directory by default. Empty (an in-memory
    // store) means no save files: each read or write logs one line and does nothing.
    std::filesystem::path dataDir;
    // The file operations the save files use; null means the real file system (tests inject
    // failures here).
    engine::FileSystemOps* fileOps = nullptr;
    engine::FileSystemOps& files() const { return fileOps ? *fileOps : engine::realFileSystemOps(); }

    ControllerScript controller;
    GameConstants constants;
    wcGameConstants wc;
    koGameConstants ko;
    GameStatsScript stats;
    GameModeManager modes;
    MenuManagerState menu;
    AlertDialogFields alertDialog;
    CoinsAlertFields coinsAlert;
    AnalyticConstants analytics;
    // Map and story progress (the world map's country screens, the five stories).
    LevelSelectionManager levelSelection;
    StoryModeConstants story;
    // Earned in the last match, for its result screen to announce.
    PendingAchievements pendingAchievements;
    // Which match the competitions' result screens last paid and scored (each once per match).
    ResultLedger resultLedger;
    // The world cup's qualifiers as the group stage last showed them (a1, b1, c1, d1, a2, b2, c2,
    // d2); for the run only.
    std::vector<std::string> wcQualifierNames;
};
