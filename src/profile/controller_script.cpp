/*
 * Keeps the player's settings and match counters in the store and starts the scene changes. The
 * settings and counters have no cached copy in the object: each getter reads its key, and each
 * setter writes its key and flushes at once, so a change is visible to the next read. The fields
 * for teams and last result are different, as nothing here stores them. The scene functions are
 * static and need only the world.
 */
#include "profile/controller_script.h"

#include <algorithm>

#include "engine/core/world.h"

#include "engine/core/log.h"
#include "profile/flags.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {
// Used both to load the match and to recognise it when the sound is switched, so the two cannot
// drift apart.
constexpr const char* kMatchScene = "Basket_Match";
}

std::string ControllerScript::getTeamNameInt(int TeamNumber) const {
    const std::string& region = ctx_.constants.selectedContinent;
    auto teams = catalogue::regionTeams(region);
    if (!teams) return "";
    // An index equal to the size is already outside: in a list of 8 teams, 7 is the last valid
    // one. Only this case is logged; an unknown region returns "" silently.
    if (TeamNumber < 0 || static_cast<std::size_t>(TeamNumber) >= teams->size()) {
        engine::logWarning("getTeamNameInt: team " + std::to_string(TeamNumber) + " is out of range for region \"" +
                           region + "\" (" + std::to_string(teams->size()) + " teams)");
        return "";
    }
    return std::string((*teams)[static_cast<std::size_t>(TeamNumber)]);
}

bool ControllerScript::isSoundOn() const { return isFlagSet(ctx_.store, keys::soundEnabled, 1); }

void ControllerScript::toggleSoundOnOff(bool shouldSoundEnabled) {
    // The value goes in first: starting the menu music returns at once while sound reads off.
    const SceneAudioHooks& audio = ctx_.audio;
    // Every scene other than the match counts as a menu here and gets the menu music.
    const bool inMatch = audio.sceneName() == kMatchScene;
    if (shouldSoundEnabled) {
        ctx_.store.setInt(keys::soundEnabled, 1);
        if (inMatch) {
            SceneAudioHooks::call(audio.startCrowdSound);
        } else {
            SceneAudioHooks::call(audio.playMenuMusic);
        }
    } else {
        // Written before the sounds are stopped, so a hook that asks for the setting already finds
        // it off.
        ctx_.store.setInt(keys::soundEnabled, 0);
        SceneAudioHooks::call(audio.stopMenuMusic);
        if (inMatch) {
            SceneAudioHooks::call(audio.stopCrowdSound);
        } else {
            SceneAudioHooks::call(audio.stopMenuMusic);
        }
    }
    ctx_.store.save();
}

bool ControllerScript::isFacebookSharingEnabled() const { return isFlagSet(ctx_.store, keys::FacebookSharing, 1); }

void ControllerScript::toggleFacebookSharingOnOff(int flag) {
    ctx_.store.setInt(keys::FacebookSharing, flag);
    ctx_.store.save();
}

bool ControllerScript::isEveryPlayOnOffEnabled() const { return isFlagSet(ctx_.store, keys::EveryPlay, 1); }

bool ControllerScript::isEveryPlayOn() const { return isEveryPlayOnOffEnabled(); }

void ControllerScript::EveryPlayOnOff(int flag) {
    ctx_.store.setInt(keys::EveryPlay, flag);
    ctx_.store.save();
}

bool ControllerScript::isAutoReplayEnabled() const { return isFlagSet(ctx_.store, keys::AutoReplay, 0); }

void ControllerScript::AutoReplayOnOff(int flag) {
    ctx_.store.setInt(keys::AutoReplay, flag);
    ctx_.store.save();
}

void ControllerScript::userHasRatedApp() {
    ctx_.store.setInt(keys::isRatesUS, 1);
    ctx_.store.save();
}

bool ControllerScript::hasUserRatedApp() const { return isFlagSet(ctx_.store, keys::isRatesUS, 0); }

void ControllerScript::userHasViewedTutorial() {
    ctx_.store.setInt(keys::ViewedTutorial, 1);
    ctx_.store.save();
}

int ControllerScript::totalNumberOfMatchesPlayed() const { return ctx_.store.getInt(keys::MatchedPlayed, 0); }

void ControllerScript::recordAMatchComplete() {
    // This count is also how the rewards tell matches apart. It must rise once per match: a second
    // call for the same match would make its result look new and let it be paid again.
    ctx_.store.setInt(keys::MatchedPlayed, totalNumberOfMatchesPlayed() + 1);
    ctx_.store.save();
}

int ControllerScript::totalNumberOfMatchesWon() const { return ctx_.store.getInt(keys::MatchedWon, 0); }

void ControllerScript::recordAMatchWon() {
    ctx_.store.setInt(keys::MatchedWon, totalNumberOfMatchesWon() + 1);
    ctx_.store.save();
}

int ControllerScript::recordWinRun(bool won) {
    // A win adds one to the stored run, so 4 becomes 5; anything else gives 0. The inner max
    // treats a negative stored value as 0, so -2 followed by a win gives 1.
    const int run = won ? std::max(ctx_.store.getInt(keys::ConsecutiveWins, 0), 0) + 1 : 0;
    ctx_.store.setInt(keys::ConsecutiveWins, run);
    ctx_.store.save();
    return run;
}

void ControllerScript::setGamePlayTimeFactor(int factor) {
    ctx_.store.setInt(keys::GamePlayTimeCounter, factor);
    ctx_.store.save();
}

// A store without the key gives 3. The timeFactor field, which starts at 1, is separate and is not
// changed by this pair.
int ControllerScript::getGamePlayTimeFactor() const { return ctx_.store.getInt(keys::GamePlayTimeCounter, 3); }

void ControllerScript::playedFirstTime() {
    ctx_.store.setInt(keys::FirstMatch, 1);
    ctx_.store.save();
}

void ControllerScript::LoadMenuScene(engine::World& world) { world.loadScene("MainMenuScene"); }

void ControllerScript::LoadGamePlayScene(engine::World& world) {
    // The overlay is created before the load is requested, so that it is there while the match
    // scene loads.
    world.instantiate("SubMenus/LoadingMenu");
    world.loadSceneAsync(kMatchScene);
}
