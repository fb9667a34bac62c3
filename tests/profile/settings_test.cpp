// Settings and profile operations over the store: defaults, flags, flushes, the sound toggle.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profile/keys.h"
#include "profile_world.h"

namespace {

// Defaults belong to the getters, not to the store: a missing key makes the getter answer with its
// own value, such as 200 coins or sound on, while auto replay and the rating flag start as false.
TEST(ProfileSettings, FreshInstallReadsEveryDefault) {
    ProfileWorld w;
    ControllerScript& c = w.ctx.controller;
    GameConstants& g = w.ctx.constants;

    EXPECT_EQ(g.getCoins(), 200);
    EXPECT_TRUE(c.isSoundOn());
    EXPECT_TRUE(c.isFacebookSharingEnabled());
    EXPECT_TRUE(c.isEveryPlayOn());
    EXPECT_FALSE(c.isAutoReplayEnabled());
    EXPECT_FALSE(c.hasUserRatedApp());
    EXPECT_EQ(c.getGamePlayTimeFactor(), 3);
    EXPECT_EQ(c.totalNumberOfMatchesPlayed(), 0);
    EXPECT_EQ(c.totalNumberOfMatchesWon(), 0);
    EXPECT_EQ(g.getMyUniform(), 1);
    EXPECT_EQ(g.getPlayerAge(), 1);
    EXPECT_EQ(g.getPlayerName(), "");
    EXPECT_FALSE(g.isTournamentUnlock());
    EXPECT_FALSE(g.isWorldcupUnlocked());

    // The result is left in PLAYER_PERFORMANCE_VALUE, so this call has to come before the field is
    // checked.
    g.getPerformance();
    EXPECT_FLOAT_EQ(g.PLAYER_PERFORMANCE_VALUE, 0.5f);

    // Reading defaults must not create keys: a later full reset has nothing to undo.
    EXPECT_TRUE(w.store.values().empty());
}

// Flags are compared with 1 rather than tested for being non-zero, so 2, -1 and 100 all read as
// false. The stored 0 matters for keys whose default is true, such as soundEnabled: it shows that
// a stored value wins over the default.
TEST(ProfileSettings, OnlyAStoredOneReadsAsSet) {
    struct Reader {
        const char* key;
        // Takes the whole world because some readers live on the controller and others on the
        // constants.
        std::function<bool(ProfileWorld&)> read;
    };
    const std::vector<Reader> readers = {
        {keys::soundEnabled, [](ProfileWorld& w) { return w.ctx.controller.isSoundOn(); }},
        {keys::FacebookSharing, [](ProfileWorld& w) { return w.ctx.controller.isFacebookSharingEnabled(); }},
        {keys::EveryPlay, [](ProfileWorld& w) { return w.ctx.controller.isEveryPlayOn(); }},
        {keys::EveryPlay, [](ProfileWorld& w) { return w.ctx.controller.isEveryPlayOnOffEnabled(); }},
        {keys::AutoReplay, [](ProfileWorld& w) { return w.ctx.controller.isAutoReplayEnabled(); }},
        {keys::isRatesUS, [](ProfileWorld& w) { return w.ctx.controller.hasUserRatedApp(); }},
        {keys::TOURNAMENT, [](ProfileWorld& w) { return w.ctx.constants.isTournamentUnlock(); }},
        {keys::WORLDCUP, [](ProfileWorld& w) { return w.ctx.constants.isWorldcupUnlocked(); }},
        {"Africa_0", [](ProfileWorld& w) { return w.ctx.constants.isItemUnlocked("Africa_0"); }},
    };
    for (const Reader& r : readers) {
        for (int stored : {1, 0, 2, -1, 100}) {
            // A new world for each stored value, so nine readers and five values make 45
            // independent checks.
            ProfileWorld w;
            w.store.setInt(r.key, stored);
            EXPECT_EQ(r.read(w), stored == 1) << r.key << " holding " << stored;
        }
    }
}

TEST(ProfileSettings, IntegerTogglesStoreTheGivenValue) {
    ProfileWorld w;
    ControllerScript& c = w.ctx.controller;

    // These three take a number and store it unchanged; nothing turns it into 0 or 1. A caller
    // passing 2 therefore ends up with a stored 2 that reads back as off.
    c.toggleFacebookSharingOnOff(2);
    c.EveryPlayOnOff(2);
    c.AutoReplayOnOff(2);
    EXPECT_EQ(w.store.getInt(keys::FacebookSharing), 2);
    EXPECT_EQ(w.store.getInt(keys::EveryPlay), 2);
    EXPECT_EQ(w.store.getInt(keys::AutoReplay), 2);
    EXPECT_FALSE(c.isFacebookSharingEnabled());
    EXPECT_FALSE(c.isEveryPlayOn());
    EXPECT_FALSE(c.isAutoReplayEnabled());

    // Of the values tried here only 1 reads as on; 0 and the earlier 2 both read as off.
    c.toggleFacebookSharingOnOff(0);
    c.AutoReplayOnOff(1);
    EXPECT_FALSE(c.isFacebookSharingEnabled());
    EXPECT_TRUE(c.isAutoReplayEnabled());
}

TEST(ProfileSettings, EachOperationFlushesOrNotAsDocumented) {
    struct Case {
        const char* name;
        std::function<void(GameContext&)> op;
        // True when the operation saves the store itself. False means that the new value stays
        // pending and the store remains dirty, so the caller has to save it, as with
        // setPerformance, setMyUniformTexture and saveMySelectedTeam.
        bool flushes;
    };
    const std::vector<Case> cases = {
        {"toggleSoundOnOff", [](GameContext& c) { c.controller.toggleSoundOnOff(false); }, true},
        {"toggleFacebookSharingOnOff", [](GameContext& c) { c.controller.toggleFacebookSharingOnOff(0); }, true},
        {"EveryPlayOnOff", [](GameContext& c) { c.controller.EveryPlayOnOff(0); }, true},
        {"AutoReplayOnOff", [](GameContext& c) { c.controller.AutoReplayOnOff(1); }, true},
        {"userHasRatedApp", [](GameContext& c) { c.controller.userHasRatedApp(); }, true},
        {"userHasViewedTutorial", [](GameContext& c) { c.controller.userHasViewedTutorial(); }, true},
        {"recordAMatchComplete", [](GameContext& c) { c.controller.recordAMatchComplete(); }, true},
        {"recordAMatchWon", [](GameContext& c) { c.controller.recordAMatchWon(); }, true},
        {"setGamePlayTimeFactor", [](GameContext& c) { c.controller.setGamePlayTimeFactor(5); }, true},
        {"playedFirstTime", [](GameContext& c) { c.controller.playedFirstTime(); }, true},
        {"updateCoins", [](GameContext& c) { c.constants.updateCoins(10); }, true},
        {"AddCoins", [](GameContext& c) { c.constants.AddCoins(10); }, true},
        {"unlockPlayers", [](GameContext& c) { c.constants.unlockPlayers(); }, true},
        {"unlockItem", [](GameContext& c) { c.constants.unlockItem("Asia"); }, true},
        {"unLockTournament", [](GameContext& c) { c.constants.unLockTournament(); }, true},
        {"LockTournament", [](GameContext& c) { c.constants.LockTournament(); }, true},
        {"unlockKnockout", [](GameContext& c) { c.constants.unlockKnockout(); }, true},
        {"lockKnockout", [](GameContext& c) { c.constants.lockKnockout(); }, true},
        {"unlockWorldCup", [](GameContext& c) { c.constants.unlockWorldCup(); }, true},
        {"lockWorldCup", [](GameContext& c) { c.constants.lockWorldCup(); }, true},
        {"unlockTutorial", [](GameContext& c) { c.constants.unlockTutorial("HowToPlay"); }, true},
        {"setPerformance", [](GameContext& c) { c.constants.setPerformance(); }, false},
        {"setMyUniformTexture", [](GameContext& c) { c.constants.setMyUniformTexture(4); }, false},
        {"saveMySelectedTeam", [](GameContext& c) { c.constants.saveMySelectedTeam("Asia", 1); }, false},
    };
    for (const Case& tc : cases) {
        // The store starts clean for each case, so its dirty state afterwards is the work of this
        // one operation.
        ProfileWorld w;
        tc.op(w.ctx);
        // Without this check an operation that wrote nothing would leave the store clean and pass
        // as one that flushes.
        EXPECT_FALSE(w.store.values().empty()) << tc.name << " wrote nothing";
        // For updateCoins flushes is true, so the store must be clean; for setPerformance it is
        // false, so the store must still be dirty.
        EXPECT_EQ(w.store.dirty(), !tc.flushes) << tc.name;
    }
}

TEST(ProfileSettings, MatchCountersAddOneToTheStoredCount) {
    ProfileWorld w;
    ControllerScript& c = w.ctx.controller;
    // Only the played counter gets a starting value; the won counter has no key yet and counts up
    // from 0.
    w.store.setInt(keys::MatchedPlayed, 41);

    c.recordAMatchComplete();
    c.recordAMatchComplete();
    c.recordAMatchWon();

    // 41 plus two completed matches is 43. Recording a win does not count as a played match as
    // well, or this would be 44, so a won match needs both calls.
    EXPECT_EQ(w.store.getInt(keys::MatchedPlayed), 43);
    EXPECT_EQ(w.store.getInt(keys::MatchedWon), 1);
    EXPECT_EQ(c.totalNumberOfMatchesWon(), 1);
}

TEST(ProfileSettings, PlayingFirstTimeStaysTrueAfterTheFirstMatch) {
    ProfileWorld w;
    w.ctx.controller.playedFirstTime();
    EXPECT_EQ(w.store.getInt(keys::FirstMatch), 1);
    EXPECT_TRUE(w.ctx.controller.isPlayingFirstTime());
}

// The sound toggle: which audio hooks run, in which order, and that each hook already sees the
// new value in the store but not yet flushed.
TEST(ProfileSettings, SoundToggleCallsTheSceneAudioInOrderAfterWriting) {
    struct Case {
        const char* scene;
        bool on;
        // Compared as a whole, so order and repeats both count: switching sound off in
        // MainMenuScene is expected to call stopMenuMusic twice.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"Basket_Match", true, {"startCrowdSound"}},
        {"Basket_Match", false, {"stopMenuMusic", "stopCrowdSound"}},
        {"MainMenuScene", true, {"playMenuMusic"}},
        {"MainMenuScene", false, {"stopMenuMusic", "stopMenuMusic"}},
    };
    for (const Case& tc : cases) {
        ProfileWorld w;
        // Starts from the opposite value, so the toggle makes a real change that the hooks can
        // observe.
        w.store.setInt(keys::soundEnabled, tc.on ? 0 : 1);
        // Leaves the store clean, so a dirty store seen inside a hook can only come from the
        // toggle's own write.
        w.store.save();
        const int expectedValue = tc.on ? 1 : 0;

        std::vector<std::string> calls;
        auto hook = [&](const char* name) {
            // The name is captured by value because it is a parameter of the outer lambda and is
            // gone by the time the hook runs. The rest is captured by reference and outlives the
            // toggle call.
            return [&, name] {
                calls.push_back(name);
                // The fallback of -1 keeps a missing key apart from a stored 0, which is the
                // expected value when sound goes off.
                EXPECT_EQ(w.store.getInt(keys::soundEnabled, -1), expectedValue) << name << " ran before the write";
                EXPECT_TRUE(w.store.dirty()) << name << " ran after the flush";
            };
        };
        SceneAudioHooks& audio = w.ctx.audio;
        const std::string scene = tc.scene;
        audio.activeSceneName = [scene] { return scene; };
        audio.playMenuMusic = hook("playMenuMusic");
        audio.stopMenuMusic = hook("stopMenuMusic");
        audio.startCrowdSound = hook("startCrowdSound");
        audio.stopCrowdSound = hook("stopCrowdSound");

        // The order being fixed is write, audio hooks, flush. A hook that reads the setting relies
        // on the write coming first.
        w.ctx.controller.toggleSoundOnOff(tc.on);

        EXPECT_EQ(calls, tc.expected) << tc.scene << (tc.on ? " on" : " off");
        EXPECT_EQ(w.ctx.controller.isSoundOn(), tc.on);
        // Together with the dirty check inside the hooks, this places the flush after the last
        // audio call.
        EXPECT_FALSE(w.store.dirty()) << "no flush after the audio calls";
    }
}

TEST(ProfileSettings, SoundToggleWithoutAudioStillWritesAndFlushes) {
    ProfileWorld w;  // no hooks, no scene name: as headless as it gets
    // Hooks that were not set are skipped, and neither the write nor the flush depends on them.
    w.ctx.controller.toggleSoundOnOff(false);
    EXPECT_FALSE(w.ctx.controller.isSoundOn());
    EXPECT_FALSE(w.store.dirty());
    w.ctx.controller.toggleSoundOnOff(true);
    EXPECT_TRUE(w.ctx.controller.isSoundOn());
}

// These strings name values in the store, so a change in spelling would make anything saved under
// the old key read as its default. Note the double underscore in the story key.
TEST(ProfileSettings, KeysAreBuiltExactly) {
    EXPECT_EQ(keys::Players(0), "Players0");
    EXPECT_EQ(keys::Players(14), "Players14");
    EXPECT_EQ(keys::knockoutPlayingTeams(2), "knockoutPlayingTeams2");
    EXPECT_EQ(keys::continentCountry("Africa", 0), "Africa_0");
    EXPECT_EQ(keys::HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_(3), "HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_3");
    EXPECT_EQ(keys::STARS_("BRA"), "STARS_BRA");
    EXPECT_EQ(keys::storyLevel(2, 10), "Story_2__Level_10");

    // The analytics key really ends in a space; the name without it is another key.
    ProfileWorld w;
    // Written through the constant and read back through literals: the one ending in a space finds
    // 7, the other finds no key and gets the fallback 0.
    w.store.setInt(keys::initialMaximumLevelPlayed, 7);
    EXPECT_EQ(w.store.getInt("initialMaximumLevelPlayed ", 0), 7);
    EXPECT_EQ(w.store.getInt("initialMaximumLevelPlayed", 0), 0);
}

}  // namespace
