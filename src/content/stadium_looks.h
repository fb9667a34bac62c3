#pragma once
// What each court a player can choose looks like: its name on the stadium screen, the
// background and floor it is played on, and the tints that set its time of day. Court 0 keeps
// the rotation of the five city looks (a different background and floor each match); the others
// always look the same.
#include <string>

#include <glm/glm.hpp>

#include "profile/stadium_choice.h"

namespace stadium_looks {

struct StadiumLook {
    const char* name;
    int backdrop;              // "Textures/N"; 0: the match draws one of the five
    std::string floorTexture;  // empty with backdrop 0: the floor that goes with the drawn one
    glm::vec4 backdropTint;
    glm::vec4 surroundings;  // the ground between the floor and the background
    glm::vec4 sky;           // the camera's clear colour
    // What the stadium screen shows for it.
    std::string previewBackdrop;
    std::string previewFloor;
};

// The look of court `stadium`; an unknown number gives court 0's.
const StadiumLook& look(int stadium);
// True when the court keeps the rotation of the city looks.
inline bool drawsItsLook(const StadiumLook& l) { return l.backdrop == 0; }

}  // namespace stadium_looks
