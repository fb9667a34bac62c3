// The story list and a story's levels: progress bars from the won levels, a story behind an
// incomplete one locked without a bar, levels opening one by one, and a level's button starting
// the pre-match screen against its opponent with the story's strength row.
#include <gtest/gtest.h>

#include "competitions/setup/versus_menu.h"
#include "competitions/story/story_mode_menu.h"
#include "competitions/story/sub_story_menu.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "menus/screen_fixture.h"
#include "menus/screen_paths_fixture.h"

namespace {

struct StoryScreens : screen_test::ScreenWorld {
    StoryScreens() {
        registerStoryModeMenu(world);
        registerSubStoryMenu(world);
        screen_test::standIn(world, "Menus/VersusMenu");
    }
    void win(int story, int levels) {
        ctx.story.storyNumber = story;
        for (int l = 0; l < levels; ++l) ctx.story.unlockLevel(l);
    }
    bool clickable(const std::string& path) {
        engine::GameObject* g = world.find(path);
        auto* c = g ? g->getComponent<engine::UiCollider>() : nullptr;
        return c && c->enabled();
    }
};

TEST(StoryModeMenu, BarsShowProgressAndAStoryOpensOnceTheOneBeforeIsComplete) {
    StoryScreens s;
    s.win(0, 5);  // 100 %
    s.win(1, 3);  // 75 %
    // Opened under the main menu's spelling: the same screen.
    s.world.instantiate(kStoryModeMenuAltPath);
    s.tick(2);
    EXPECT_FLOAT_EQ(screen_test::sliderAt(s.world, "StoryModeMenu/Stories/0/progressBar"), 1.0f);
    EXPECT_EQ(s.world.find("StoryModeMenu/Stories/0/progressBar/Label")->getComponent<engine::Label>()->text, "100 %");
    EXPECT_FLOAT_EQ(screen_test::sliderAt(s.world, "StoryModeMenu/Stories/1/progressBar"), 0.75f);
    EXPECT_TRUE(s.clickable("StoryModeMenu/Stories/1"));
    EXPECT_EQ(s.world.find("StoryModeMenu/Stories/1/Lock"), nullptr);

    EXPECT_FALSE(s.clickable("StoryModeMenu/Stories/2")) << "story 1 stands at 75 %";
    EXPECT_NE(s.world.find("StoryModeMenu/Stories/2/Lock"), nullptr);
    EXPECT_EQ(s.world.find("StoryModeMenu/Stories/2/progressBar"), nullptr) << "a locked story shows no bar";
    EXPECT_FALSE(s.clickable("StoryModeMenu/Stories/3"));

    ASSERT_TRUE(s.ui.click(*s.world.find("StoryModeMenu/Stories/1")));
    s.tick(2);
    EXPECT_EQ(s.ctx.story.storyNumber, 1);
    EXPECT_NE(s.world.find("SubStoryMenu"), nullptr);
    EXPECT_EQ(s.world.find("StoryModeMenu"), nullptr);
}

TEST(SubStoryMenu, LevelsOpenOneByOneAndALevelStartsItsMatch) {
    StoryScreens s;
    s.win(1, 2);  // levels 0 and 1 of Europe's story
    s.ctx.story.storyNumber = 1;
    s.world.instantiate(kSubStoryMenuPath);
    s.tick(2);
    EXPECT_EQ(screen_test::textAt(s.world, "SubStoryMenu/Levels/0/Name"), "Turkey");
    EXPECT_EQ(s.world.find("SubStoryMenu/Levels/0/tickSprite")->getComponent<engine::Sprite>()->spriteName, "tick");
    EXPECT_EQ(s.world.find("SubStoryMenu/Levels/2/tickSprite")->getComponent<engine::Sprite>()->spriteName,
              "Btn_Cross");
    EXPECT_TRUE(s.clickable("SubStoryMenu/Levels/2"));
    EXPECT_FALSE(s.clickable("SubStoryMenu/Levels/3")) << "level 2 is not won yet";
    EXPECT_EQ(s.world.find("SubStoryMenu/Levels/4"), nullptr) << "a four-team story has no fifth level";

    ASSERT_TRUE(s.ui.click(*s.world.find("SubStoryMenu/Levels/2")));
    s.tick();
    EXPECT_EQ(s.ctx.story.levelNumber, 2);
    EXPECT_EQ(s.ctx.controller.team2Name, "France");
    EXPECT_NE(s.object("VersusMenu"), nullptr);
    EXPECT_EQ(s.world.find("SubStoryMenu"), nullptr);

    // The pre-match screen's row for the story: level 0 plays row 4, level 4 row 0.
    s.ctx.modes.mode = GameMode::STORY;
    for (int level : {0, 2, 4}) {
        s.ctx.story.levelNumber = level;
        EXPECT_EQ(strengthIndexForMode(s.ctx, 0), std::abs(4 - level));
    }
}

}  // namespace
