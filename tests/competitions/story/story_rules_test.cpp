// The story mode's progress: a story's share of levels won, a complete story opening the next one
// (and only that one), and levels opening one by one.
#include <gtest/gtest.h>

#include "competitions/story/story_rules.h"
#include "profile/profile_world.h"

namespace {

// Checks how won levels add up to a story's progress and which stories and levels they open.
// winLevels first selects the story, because unlockLevel works on the selected one, and then wins
// levels from 0 upwards. The rules take the story as an argument instead, so a test can win levels
// in one story and ask about another.
void winLevels(StoryModeConstants& stories, int story, int count) {
    stories.storyNumber = story;
    for (int level = 0; level < count; ++level) stories.unlockLevel(level);
}

TEST(StoryRules, ProgressIsTheShareOfLevelsWon) {
    struct Case {
        int story, won;
        float sum;
        const char* text;
    };
    // A complete story sums to 10. Story 0 has five levels worth 2 each, stories 1 and 2 have four
    // worth 2.5, so three wins in story 1 give 7.5 and 75 %.
    const Case cases[] = {
        {0, 0, 0.0f, "0 %"},  {0, 1, 2.0f, "20 %"}, {0, 4, 8.0f, "80 %"},   {0, 5, 10.0f, "100 %"},
        {1, 1, 2.5f, "25 %"}, {1, 3, 7.5f, "75 %"}, {1, 4, 10.0f, "100 %"}, {2, 4, 10.0f, "100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story) + ", " + std::to_string(c.won) + " won");
        ProfileWorld p;
        winLevels(p.ctx.story, c.story, c.won);
        const float sum = story_rules::progressSum(p.ctx.story, c.story);
        EXPECT_FLOAT_EQ(sum, c.sum);
        EXPECT_EQ(story_rules::progressText(sum), c.text);
    }
}

TEST(StoryRules, ACompleteStoryOpensTheNextAndNotTheOneAfter) {
    ProfileWorld p;
    StoryModeConstants& stories = p.ctx.story;
    EXPECT_TRUE(story_rules::isStoryOpen(stories, 0));
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 1));

    winLevels(stories, 0, 4);  // 80 %
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 1));
    // Wins levels 0 to 3 a second time along with the missing fifth, which completes the story.
    winLevels(stories, 0, 5);
    EXPECT_TRUE(story_rules::isStoryOpen(stories, 1));
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 2));
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 3));

    // Story 2 depends on story 1 only: completing it opens 2 and leaves 3 and 4 shut.
    winLevels(stories, 1, 4);
    EXPECT_TRUE(story_rules::isStoryOpen(stories, 2));
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 3));
    EXPECT_FALSE(story_rules::isStoryOpen(stories, 4));
}

TEST(StoryRules, ALevelOpensOnceTheOneBeforeIsWon) {
    ProfileWorld p;
    StoryModeConstants& stories = p.ctx.story;
    // Level 0 has no level before it, so it is open from the start.
    EXPECT_TRUE(story_rules::isLevelOpen(stories, 3, 0));
    EXPECT_FALSE(story_rules::isLevelOpen(stories, 3, 1));
    stories.storyNumber = 3;
    stories.unlockLevel(0);
    EXPECT_TRUE(story_rules::isLevelOpen(stories, 3, 1));
    EXPECT_FALSE(story_rules::isLevelOpen(stories, 3, 2));
    EXPECT_FALSE(story_rules::isLevelOpen(stories, 2, 1)) << "another story's level stays shut";
    // A negative level is shut, even though it has no level before it either.
    EXPECT_FALSE(story_rules::isLevelOpen(stories, 3, -1));
}

}  // namespace
