#pragma once
// The menus' side of the menu guide: the guide lives on a menu object tagged "TutorGuide" and
// points at one control at a time. A menu that moves the player on tells the guide its next step
// through these hooks; with no guide in the scene they do nothing.
#include <cstdint>

namespace engine {
class World;
}

enum class TutorGuideState : std::int32_t {
    SETTINGS = 0,
    CHANGE_TEAM = 1,
    SELECT_COUNTRY = 2,
    AGE = 3,
    AUTO_REPLAY = 4,
    REPLAY = 5,
    QUICK_MATCH = 6,
    EDIT_PLAYER = 7,
    ACCURACY = 8,
    QUICKNESS = 9,
    BACK = 10,
    FINISHED = 11,
};

inline constexpr const char* kTutorGuideTag = "TutorGuide";
// The messages the guide answers: the new state as an int, and (no argument) a request to
// restrict the controls again for that state.
inline constexpr const char* kSetTutorGuideStateMessage = "SetTutorGuideState";
inline constexpr const char* kCheckTutorGuideControlsMessage = "CheckTutorGuideControls";

// An active object tagged "TutorGuide" exists.
bool tutorGuideExists(engine::World& world);
// Only while a guide exists: hands it `state` and, with `recheck`, asks it to restrict the
// controls again.
void setTutorGuideState(engine::World& world, TutorGuideState state, bool recheck = true);
