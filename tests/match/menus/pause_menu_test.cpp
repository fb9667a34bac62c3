// The pause menu over the real match: opening it freezes the match and puts the stick away,
// resuming gives both back with the crowd, the toggles store the settings, and ending the match
// does what the competition allows.
#include <gtest/gtest.h>

#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "match/hud_fixture.h"
#include "match/menus/pause_menu.h"
#include "match/presentation/sound/sound_effect_manager.h"
#include "profile/keys.h"

namespace {

using hud_test::HudScene;

// Registers an empty "MainMenuScene", so a test that ends the match can let the load finish and
// read the active scene's name without building the real menus.
struct PauseScene : HudScene {
    explicit PauseScene(GameMode mode = GameMode::QUICK_MATCH) : HudScene(mode) {
        world.registerScene("MainMenuScene", 1, [](engine::World&) {});
    }
    // Counts root objects instead of looking one up by name, so a second menu on top of the first
    // shows as 2.
    int menusOpen() {
        int n = 0;
        for (engine::GameObject* g : world.rootObjects()) n += g->name() == "PauseMenu";
        return n;
    }
    // Presses the pause button and lets the menu start.
    void pause() {
        // A failed assertion returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(ui.click(*object("PauseButton")));
        tick();
    }
    // Plays no frame, so whatever a test checks right after a click is the click's immediate
    // effect. The named object must exist, as it is dereferenced before the assertion.
    void click(const std::string& name) { ASSERT_TRUE(ui.click(*object(name))) << name; }
    std::string sprite(const std::string& name) { return object(name)->getComponent<engine::Sprite>()->spriteName; }
    // Also false when there is no sound manager, so a test that expects silence first asserts that
    // the crowd was playing.
    bool crowdPlaying() {
        SoundEffectManager* fx = SoundEffectManager::instance(world);
        return fx && fx->QuickModeSoundPlayer->isPlaying();
    }
};

TEST(PauseMenu, TheKeyboardPausesAndTheBackKeyResumes) {
    PauseScene s;
    // Holds the key for one frame and releases it in the next, so each press plays two frames.
    const auto press = [&s](engine::Key k) {
        s.withHands([k](engine::InputState& in) { in.setKey(k, true); });
        s.withHands([k](engine::InputState& in) { in.setKey(k, false); });
    };
    // Escape both opens and closes the menu, so its first round would catch one press doing both.
    for (engine::Key pauseKey : {engine::Key::Escape, engine::Key::P}) {
        press(pauseKey);
        EXPECT_EQ(s.menusOpen(), 1) << "the press that opens the menu does not also close it";
        EXPECT_EQ(s.world.timeScale(), 0.0f);
        press(engine::Key::Escape);
        // One more frame for the closed menu to leave the root objects before they are counted.
        s.tick();
        EXPECT_EQ(s.menusOpen(), 0);
        EXPECT_EQ(s.world.timeScale(), 1.0f);
        EXPECT_TRUE(s.shown("MobileJoystick"));
    }
}

TEST(PauseMenu, PauseFreezesAndHidesTheStickResumeGivesBothBackWithTheCrowd) {
    PauseScene s;
    ASSERT_TRUE(s.crowdPlaying());
    s.pause();
    EXPECT_EQ(s.menusOpen(), 1);
    EXPECT_EQ(s.world.timeScale(), 0.0f);
    EXPECT_FALSE(s.shown("MobileJoystick"));
    EXPECT_FALSE(s.crowdPlaying());

    // Frozen: the pause button, the pad's start button and a lost focus open nothing more.
    s.pause();
    // Both triggers arrive in the same frame, on top of the click just made, and the count must
    // still be 1.
    s.withHands([](engine::InputState& in) {
        in.setPadButton(engine::PadButton::Pause, true);
        in.setFocusLost();
    });
    EXPECT_EQ(s.menusOpen(), 1);

    // Capturing starts before the click, because the line may be logged by the click itself or by
    // the frame after it.
    engine::LogCapture log;
    s.click("ResumeButton");
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_TRUE(s.shown("MobileJoystick"));
    EXPECT_TRUE(s.crowdPlaying());
    s.tick();
    EXPECT_EQ(s.menusOpen(), 0);
    EXPECT_TRUE(log.contains("Removed From Listener"));
}

TEST(PauseMenu, PadStartAndLostFocusOpenIt) {
    // A new scene for each trigger, since the first one leaves its match frozen and a frozen match
    // opens no menu.
    for (const bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "pad start" : "focus lost");
        PauseScene s;
        s.withHands([byPad](engine::InputState& in) {
            if (byPad)
                in.setPadButton(engine::PadButton::Pause, true);
            else
                in.setFocusLost();
        });
        s.tick();
        EXPECT_EQ(s.menusOpen(), 1);
        EXPECT_EQ(s.world.timeScale(), 0.0f);
    }
}

TEST(PauseMenu, ATapAndALostFocusInOneFrameOpenOneMenu) {
    PauseScene s;
    const glm::vec2 at = s.uiPosition("PauseButton");
    s.touch(engine::Touch::Began, at);
    // Same conversion as touch(): from the centre with y up to pixels with y down, so UI (100,
    // 200) becomes (1060, 340). touch() can't be used for the release, because it plays a frame of
    // its own and the lost focus has to fall in the same frame.
    const glm::vec2 screen{960.0f + at.x, 540.0f - at.y};
    s.withHands([screen](engine::InputState& in) {
        in.setTouches({engine::Touch{1, screen, engine::Touch::Ended}});
        in.setFocusLost();
    });
    s.tick();
    EXPECT_EQ(s.menusOpen(), 1);
}

TEST(PauseMenu, OpensWithThePauseAdAndNotWhileTheMatchIsFrozen) {
    PauseScene s;
    hud_test::RecordingHost host;
    HostBridge bridge(host);
    s.world.setService<HostBridge>(&bridge);
    // Frozen with no menu open, so it is the time scale that must refuse the click, not a menu
    // already there.
    s.world.setTimeScale(0.0f);  // the round summary is up
    s.click("PauseButton");
    s.tick();
    EXPECT_EQ(s.menusOpen(), 0);
    EXPECT_TRUE(host.calls.empty());

    s.world.setTimeScale(1.0f);
    s.pause();
    EXPECT_EQ(s.menusOpen(), 1);
    // The whole list is compared: one ad for the menu that opened and none for the refused click.
    EXPECT_EQ(host.calls, std::vector<std::string>{"PauseAD"});
}

TEST(PauseMenu, RestartOnlyInAQuickMatch) {
    for (const GameMode mode : {GameMode::QUICK_MATCH, GameMode::TOURNAMENT, GameMode::KNOCKOUT, GameMode::TRAINING}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PauseScene s(mode);
        s.pause();
        // shown() is false for a missing button as well as a hidden one, so either way of
        // withholding it passes.
        EXPECT_EQ(s.shown("RestartButton"), mode == GameMode::QUICK_MATCH);
    }
}

TEST(PauseMenu, RestartRunsTheGameAndReloadsTheMatch) {
    PauseScene s;
    s.pause();
    s.click("RestartButton");
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_TRUE(s.shown("MobileJoystick"));
    // No frame has run since the click, so the reload is requested but not yet done.
    EXPECT_TRUE(s.world.sceneLoadPending());
}

TEST(PauseMenu, TogglesShowAndFlipTheStoredSettings) {
    PauseScene s;
    ControllerScript& settings = s.ctx.controller;
    // The sprites and flips below are written for these starting values: sound on, auto replay
    // off.
    ASSERT_TRUE(settings.isSoundOn());
    ASSERT_FALSE(settings.isAutoReplayEnabled());
    s.pause();
    EXPECT_EQ(s.sprite("MusicStatus"), "BtnOn");
    EXPECT_EQ(s.sprite("AutoEveryPlayReplayStatus"), "BtnOff");

    s.click("MusicStatus");
    EXPECT_EQ(s.sprite("MusicStatus"), "BtnOff");
    EXPECT_FALSE(settings.isSoundOn());
    s.click("MusicStatus");
    EXPECT_EQ(s.sprite("MusicStatus"), "BtnOn");
    EXPECT_TRUE(settings.isSoundOn());

    s.click("AutoEveryPlayReplayStatus");
    EXPECT_EQ(s.sprite("AutoEveryPlayReplayStatus"), "BtnOn");
    EXPECT_TRUE(settings.isAutoReplayEnabled());
}

TEST(PauseMenu, NoAutoReplayOptionWithoutTheReplayService) {
    PauseScene s;
    // Stored after the match has loaded, so the menu has to look at the key when it opens.
    s.ctx.store.setInt(keys::EveryPlay, 0);
    s.pause();
    s.tick();
    // The lookup finds inactive objects too, so null means the option was not built, not that it
    // is hidden. The music option proves the menu itself is there.
    EXPECT_EQ(s.object("AutoReplayOption"), nullptr);
    EXPECT_NE(s.object("MusicOption"), nullptr);
}

TEST(PauseMenu, EndMatchByMode) {
    struct Case {
        GameMode mode;
        bool leaves;     // the menu scene loads, the game runs again
        bool forfeited;  // the opponent is recorded as the winner
    };
    // Three outcomes: leave with no winner recorded, leave with a forfeit, or stay in the frozen
    // match.
    const Case cases[] = {
        {GameMode::QUICK_MATCH, true, false}, {GameMode::TRAINING, true, false},     {GameMode::STORY, true, false},
        {GameMode::KNOCKOUT, true, false},    {GameMode::TOURNAMENT, true, false},   {GameMode::WORLDCUP, true, true},
        {GameMode::QUARTERFINAL, true, true}, {GameMode::SUDDENDEATH, false, false}, {GameMode::FINAL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PauseScene s(c.mode);
        // Set by hand so that both results can be told apart: changed to MAIN_MENU on leaving,
        // untouched on staying.
        s.ctx.menu.state = MenuState::HUD_MENU;
        s.pause();
        s.click("EndMatchButton");
        // Checked before the tick below, which carries out the pending load.
        EXPECT_EQ(s.world.sceneLoadPending(), c.leaves);
        // Leaving from a frozen match must not carry the freeze into the menus and the next match.
        EXPECT_EQ(s.world.timeScale(), c.leaves ? 1.0f : 0.0f);
        EXPECT_EQ(s.ctx.menu.state, c.leaves ? MenuState::MAIN_MENU : MenuState::HUD_MENU);
        if (c.forfeited) {
            EXPECT_EQ(s.ctx.controller.winningTeam, s.ctx.controller.team2Name);
        } else {
            EXPECT_FALSE(s.ctx.controller.winningTeam.has_value());
        }
        s.tick();
        EXPECT_EQ(s.world.activeSceneName(), c.leaves ? "MainMenuScene" : "Basket_Match");
    }
}

TEST(PauseMenu, DialogAnswersLeaveWithTheCompetitionSavedOrQuit) {
    PauseScene s(GameMode::KNOCKOUT);
    s.ctx.constants.knockoutSave = 1;
    s.pause();
    engine::LogCapture log;
    // Calls the dialog's confirm handler directly, without raising a dialog. The menu must be
    // open, since the listener sits on it.
    auto& listener = *s.object("PauseMenu")->getComponent<PauseMenuListener>();
    listener.AlertDialogConfirmButtonClicked();
    EXPECT_TRUE(log.contains("onclick Event recieved in button listener"));
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_TRUE(s.world.sceneLoadPending());
}

}  // namespace
