// The menu scene's entry: which screen opens for which state, and the run-long music controller.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_app.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "menu_fixture.h"
#include "menus/menu_scenes.h"
#include "menus/menu_screens.h"
#include "menus/screens/loading_menu.h"
#include "menus/shared/menu_music_controller.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

namespace {
// Enters the menu scene in a headless world and checks what ends up under UIRoot, in the log and
// in the music controller. The fixture owns the settings, the world and the game context, and a
// registration function handed to its constructor decides which screens exist. A test sets the
// menu state and game mode in the context first, then calls enterMenuScene(), which requests the
// load and runs the two frames it needs. Several tests enter the scene repeatedly in one world,
// because what survives a load and what is rebuilt is the point of them.
constexpr float kFrame = 1.0f / 60.0f;
using MenuState = MenuManagerState::MenuState;
using GameMode = GameModeManager::GameMode;

class MenuSceneTest : public ::testing::Test {
protected:
    // The content to register comes in as a function pointer because a virtual call made in this
    // constructor would not reach a derived fixture's override.
    MenuSceneTest() : MenuSceneTest(registerGameContent) {}
    explicit MenuSceneTest(void (*registerContent)(engine::World&)) : world(3), ctx(store, world.random()) {
        world.setService<GameContext>(&ctx);
        addGameSystems(world);
        registerContent(world);
    }
    void enterMenuScene() {
        ControllerScript::LoadMenuScene(world);
        world.tick(kFrame);  // load
        world.tick(kFrame);  // MenuManager starts
    }
    // Looks directly under UIRoot, so an object of the same name elsewhere in the scene does not
    // count.
    bool screenOpen(const std::string& name) const { return world.find("UIRoot/" + name) != nullptr; }
    bool musicPlaying() {
        auto* m = MenuMusicController::instance(world);
        // False both when no controller exists and when one exists but is silent.
        return m && m->gameObject().getComponent<engine::AudioSource>()->isPlaying();
    }

    // The declaration order matters: members are built in this order, and ctx is constructed from
    // store and from the world's random source.
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx;
};

// The menu scene with its menus but without the competitions' screens (the level map among them),
// as a build that leaves a screen out would be.
void registerMenusWithoutCompetitions(engine::World& world) {
    registerMenuScenes(world);
    world.registerResource("SubMenus/LoadingMenu", buildLoadingMenu);
    registerMenuScreens(world);
}

class MenuSceneTestWithoutCompetitions : public MenuSceneTest {
protected:
    MenuSceneTestWithoutCompetitions() : MenuSceneTest(registerMenusWithoutCompetitions) {}
};
}  // namespace

TEST_F(MenuSceneTest, StateChoosesTheScreenOnEveryEntry) {
    struct Case {
        MenuState state;
        GameMode mode;
        const char* screen;  // nullptr: none
    };
    // VERSUS_MENU appears three times because the game mode picks its screen, and in TOURNAMENT
    // mode it opens none. SETTING_MENU has no screen of its own and lands on the main menu.
    const Case cases[] = {
        {MenuState::MAIN_MENU, GameMode::NONE, "MainMenu"},
        {MenuState::TOURNAMENT_MENU, GameMode::TOURNAMENT, "TournamentLevelsMenu"},
        {MenuState::KNOCKOUT_MENU, GameMode::KNOCKOUT, "SuddenDeathTournament"},
        {MenuState::VERSUS_MENU, GameMode::KNOCKOUT, "KnockoutLevelsMenu"},
        {MenuState::VERSUS_MENU, GameMode::QUICK_MATCH, "TeamSelectMenu"},
        {MenuState::VERSUS_MENU, GameMode::TOURNAMENT, nullptr},
        {MenuState::SETTING_MENU, GameMode::NONE, "MainMenu"},
        {MenuState::STORY_MENU, GameMode::STORY, "StoryModeMenu"},
    };
    // Fills just the paths that have no resource yet, so screens already registered by the game
    // content are still the real ones.
    menu_test::standInForScreensNotBuilt(world);
    for (const Case& c : cases) {
        // State and mode must be set before the entry, since the screen is chosen while the scene
        // starts up.
        ctx.menu.state = c.state;
        ctx.modes.mode = c.mode;
        enterMenuScene();
        int open = 0;
        for (engine::Transform* t : world.find("UIRoot")->transform().children()) {
            ++open;
            if (c.screen) {
                EXPECT_EQ(t->gameObject().name(), c.screen);
            }
        }
        // The count and the name check work together: one child with the right name means nothing
        // else opened and nothing was left over from the previous case, which ran in the same
        // world.
        EXPECT_EQ(open, c.screen ? 1 : 0) << static_cast<int>(c.state);
        EXPECT_TRUE(musicPlaying()) << "music starts on every entry while sound is on";
    }
}

TEST_F(MenuSceneTestWithoutCompetitions, AStateWhoseScreenIsNotInTheGameOpensTheMainMenu) {
    // Guards the premise: if the map menu were registered here, the fallback to the main menu
    // would not be exercised at all.
    ASSERT_FALSE(world.hasResource("Menus/MapMenu"));
    ASSERT_TRUE(world.hasResource("Menus/MainMenu"));
    ctx.menu.state = MenuState::MAP_MENU;
    ctx.modes.mode = GameMode::STORY;
    engine::LogCapture log;
    enterMenuScene();
    EXPECT_TRUE(screenOpen("MainMenu"));
    EXPECT_EQ(world.find("UIRoot")->transform().children().size(), 1u);
    // Exactly one of each message: the missing screen is tried once, and the fallback is reported
    // once.
    EXPECT_EQ(log.count("Resource \"Menus/MapMenu\" is unknown"), 1);
    EXPECT_EQ(log.count("is not available; opening the main menu"), 1);
}

TEST_F(MenuSceneTest, SwitchingToAScreenNotInTheGameKeepsTheCallerOnScreen) {
    enterMenuScene();
    engine::GameObject* menu = world.find("UIRoot/MainMenu");
    ASSERT_NE(menu, nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(screens::switchTo(*menu, "Menus/NoSuchMenu"));
    // Destruction takes effect as a frame runs, so without this tick a menu wrongly marked for
    // removal could still be found.
    world.tick(kFrame);
    EXPECT_TRUE(screenOpen("MainMenu"));
    EXPECT_EQ(log.count("Resource \"Menus/NoSuchMenu\" is unknown"), 1);
}

TEST_F(MenuSceneTest, NoMusicWithSoundOffAndOneControllerForTheRun) {
    store.setInt("soundEnabled", 0);
    engine::LogCapture log;
    enterMenuScene();
    EXPECT_FALSE(musicPlaying());
    enterMenuScene();
    enterMenuScene();
    // Three entries make three controllers; the first stays, and the second and third remove
    // themselves, hence 2.
    EXPECT_EQ(log.count("DESTROY"), 2) << "each later controller destroys itself";
    int controllers = 0;
    // Adds 1 for each root object that carries the controller, as the comparison converts to 0 or
    // 1.
    for (engine::GameObject* g : world.rootObjects()) controllers += g->getComponent<MenuMusicController>() != nullptr;
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(world.find("LoadingMenu"), nullptr) << "the overlay belonged to the first menu scene";
}

TEST_F(MenuSceneTest, MusicKeepsItsTrackAcrossMenuChanges) {
    enterMenuScene();
    auto* m = MenuMusicController::instance(world);
    ASSERT_NE(m, nullptr);
    auto* source = m->gameObject().getComponent<engine::AudioSource>();
    const auto track = source->clip;
    // A fresh draw between two tracks could hit the same one by chance, so a single round would
    // prove little; five rounds, each with a play() and a scene entry, make an unwanted redraw
    // likely to show.
    for (int i = 0; i < 5; ++i) {
        m->play();
        enterMenuScene();
        EXPECT_EQ(source->clip, track);
    }
    m->stop();
    EXPECT_FALSE(source->isPlaying());
    // Stopped, the tracks are let go; played again, they are made again, the same music.
    EXPECT_TRUE(m->menuMusicLoop.empty());
    EXPECT_EQ(source->clip, nullptr);
    m->play();
    // The loop has two slots again, but just the drawn one is filled; together the checks below
    // pin the source's clip to that filled slot.
    ASSERT_EQ(m->menuMusicLoop.size(), 2u);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip == m->menuMusicLoop[0] || source->clip == m->menuMusicLoop[1]);
    EXPECT_FALSE(source->clip->samples.empty());
    EXPECT_TRUE(m->menuMusicLoop[0] == nullptr || m->menuMusicLoop[1] == nullptr) << "the track not drawn is not made";
}

TEST_F(MenuSceneTest, MatchLoadsBehindTheOverlayAndTheFieldsSurviveSceneLoads) {
    enterMenuScene();
    ctx.controller.team2Name = "BUL";
    ctx.controller.winningTeam = "";
    ctx.modes.mode = GameMode::QUICK_MATCH;
    // A one-object match scene is enough here, since the test looks at the overlay, the scene name
    // and the context fields.
    world.registerScene("Basket_Match", 2, [](engine::World& w) { w.createObject("Court"); });
    ControllerScript::LoadGamePlayScene(world);
    world.tick(kFrame);
    EXPECT_NE(world.find("LoadingMenu"), nullptr) << "the overlay shows while the match loads";
    // The load spans two frames: the overlay is visible after the first, and the match scene has
    // replaced it after the second.
    world.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Basket_Match");
    EXPECT_EQ(world.find("LoadingMenu"), nullptr);
    ControllerScript::LoadMenuScene(world);
    world.tick(kFrame);
    EXPECT_EQ(ctx.controller.team2Name, "BUL");
    // Compared as an optional that holds a value, so a field reset to no value during the loads
    // would fail.
    EXPECT_EQ(ctx.controller.winningTeam, std::optional<std::string>(""));
    EXPECT_EQ(ctx.modes.mode, GameMode::QUICK_MATCH);
}

TEST_F(MenuSceneTest, MenuMusicPlaysTheSynthesisedTracksUnderTheHeaderBar) {
    enterMenuScene();
    auto* m = MenuMusicController::instance(world);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->menuMusicLoop.size(), 2u);
    const auto* source = m->gameObject().getComponent<engine::AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_FALSE(source->clip->samples.empty()) << source->clip->name << " is heard, not silent";
    // Stopped and played again until the draw falls on the other slot: both tracks are heard.
    std::set<std::string> heard{source->clip->name};
    // stop() lets the tracks go and play() draws again, so each round may reach the other slot.
    // The limit of 40 ends the loop if the second track never comes, and the set comparison below
    // then fails instead of the test hanging.
    for (int i = 0; i < 40 && heard.size() < 2; ++i) {
        m->stop();
        m->play();
        ASSERT_NE(source->clip, nullptr);
        EXPECT_FALSE(source->clip->samples.empty()) << source->clip->name << " is heard, not silent";
        heard.insert(source->clip->name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{sounds::kMenuMusic1, sounds::kMenuMusic2}));
    EXPECT_NE(world.findWithTag("HeaderMenu"), nullptr);
    enterMenuScene();
    // A second entry must not leave the first scene's header beside the new one.
    EXPECT_EQ(world.findGameObjectsWithTag("HeaderMenu").size(), 1u) << "one header bar per menu scene";
}
