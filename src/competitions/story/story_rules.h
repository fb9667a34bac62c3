#pragma once
// The story mode's rules: a story's progress is the share of its levels won, a story opens once
// the one before it is complete, and a level opens once the level before it is won.
#include <string>

class StoryModeConstants;

namespace story_rules {

// Progress of `story` on a scale of 10: each won level of the first five adds 10 / the story's
// length; a sum above 9 is the full 10.
float progressSum(const StoryModeConstants& stories, int story);
// "80 %": the sum times 10 with no decimals.
std::string progressText(float sum);
// Story 0 always; story i once story i - 1 stands at 100 %.
bool isStoryOpen(const StoryModeConstants& stories, int story);
// Level 0 always; level i once level i - 1 of the same story is won.
bool isLevelOpen(const StoryModeConstants& stories, int story, int level);

}  // namespace story_rules
