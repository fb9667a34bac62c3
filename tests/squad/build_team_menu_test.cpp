// The team-building introduction: it completes the level map's first level, hides the header,
// walks the dialog steps, names the stage by the bar, and the tap after the bar is full opens the
// main menu (with the header back, or without one when there was none).
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "menus/screen_fixture.h"
#include "menus/screen_paths_fixture.h"
#include "profile/level_map_progress.h"
#include "squad/team_selection/build_team_menu.h"

namespace {

TEST(BuildTeamScript, TheStatusNamesTheStageByTheBar) {
    struct Case {
        float value;
        const char* status;
    };
    const Case cases[] = {{0.0f, "hiring team manager"}, {0.39f, "hiring team manager"}, {0.4f, "building a team"},
                          {0.75f, "building a team"},    {0.7501f, "finalizing team"},   {0.99f, "finalizing team"}};
    for (const Case& c : cases) EXPECT_STREQ(BuildTeamScript::statusFor(c.value), c.status) << c.value;
}

struct IntroScreen : screen_test::ScreenWorld {
    IntroScreen(bool withHeader) {
        registerBuildTeamMenu(world);
        if (withHeader) world.createObject("HeaderMenu").setTag("HeaderMenu");
        world.instantiate("Menus/BuildTeamMenu");
        tick(2);
    }
    BuildTeamScript& script() { return *world.findObjectOfType<BuildTeamScript>(); }
    bool shown(const std::string& path) { return world.find(path) != nullptr; }
};

TEST(BuildTeamScript, TheDialogStepsLeadToTheBuildAndHome) {
    IntroScreen s(true);
    EXPECT_TRUE(level_map::isCompleted(s.store, 1));
    EXPECT_EQ(s.world.find("HeaderMenu"), nullptr) << "hidden while the manager speaks";
    EXPECT_FALSE(s.shown("BuildTeamMenu/buildButton"));
    EXPECT_EQ(screen_test::textAt(s.world, "BuildTeamMenu/status"), "招聘团队经理");
    EXPECT_EQ(s.script().check, 1);

    s.script().hidemanager();
    EXPECT_EQ(s.script().check, 2);
    EXPECT_EQ(screen_test::textAt(s.world, "BuildTeamMenu/bg/dialogBox/advice"), "让我们组建我们的团队");
    s.script().hidemanager();
    EXPECT_TRUE(s.shown("BuildTeamMenu/buildButton"));
    EXPECT_FALSE(s.shown("BuildTeamMenu/bg"));

    ASSERT_TRUE(s.ui.click(*s.world.find("BuildTeamMenu/buildButton")));
    EXPECT_FALSE(s.shown("BuildTeamMenu/TeamManager"));
    EXPECT_TRUE(s.shown("BuildTeamMenu/buildProgressBar"));
    // About 49 steps of 0.2 s on average; at most 1000 steps of the smallest increment.
    for (int i = 0; i < 60 * 60 && s.shown("BuildTeamMenu/buildProgressBar"); ++i) s.tick();
    EXPECT_FALSE(s.shown("BuildTeamMenu/buildProgressBar"));
    EXPECT_TRUE(s.shown("BuildTeamMenu/TeamManager"));
    EXPECT_EQ(screen_test::textAt(s.world, "BuildTeamMenu/bg/dialogBox/advice"),
              "祝贺你，我们的建设团队成功了。让我们开始篮球之旅 ");

    s.script().hidemanager();
    s.tick();
    EXPECT_NE(s.object("MainMenu"), nullptr);
    EXPECT_NE(s.world.find("HeaderMenu"), nullptr) << "the header is back";
    EXPECT_EQ(s.world.find("BuildTeamMenu"), nullptr);
}

TEST(BuildTeamScript, WithoutAHeaderLeavingStillOpensTheMainMenu) {
    IntroScreen s(false);
    s.script().buildProgressBar.get()->setValue(1.0f);
    s.script().hidemanager();
    s.tick();
    EXPECT_NE(s.object("MainMenu"), nullptr);
}

}  // namespace
