/*
 * Derives story progress and the open or closed state of stories and levels from nothing but the
 * won flags, so no lock state is stored here.
 */
#include "competitions/story/story_rules.h"

#include <cmath>

#include "profile/map_progress.h"

namespace story_rules {

namespace {
constexpr float kFull = 10.0f;
constexpr float kAlmostFull = 9.0f;
}  // namespace

float progressSum(const StoryModeConstants& stories, int story) {
    if (story < 0 || story >= StoryModeConstants::kStoryCount) return 0.0f;
    const float step = kFull / static_cast<float>(StoryModeConstants::region_teamCounts[static_cast<size_t>(story)]);
    float sum = 0.0f;
    // As many level keys as there are stories: every list has at most five levels.
    for (int level = 0; level < StoryModeConstants::kStoryCount; ++level)
        if (stories.isLevelWon(story, level)) sum += step;
    // Float steps need not add up to exactly 10 (three levels add 10 / 3 three times), and
    // isStoryOpen compares for equality. Four wins of five give 8 and stay 8.
    return sum > kAlmostFull ? kFull : sum;
}

std::string progressText(float sum) { return std::to_string(static_cast<long long>(std::lround(sum * 10.0f))) + " %"; }

bool isStoryOpen(const StoryModeConstants& stories, int story) {
    if (story <= 0) return story == 0;
    return progressSum(stories, story - 1) / kFull == 1.0f;
}

bool isLevelOpen(const StoryModeConstants& stories, int story, int level) {
    return level == 0 || (level > 0 && stories.isLevelWon(story, level - 1));
}

}  // namespace story_rules
