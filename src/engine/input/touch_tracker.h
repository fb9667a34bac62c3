#pragma once
// Turns down / move / up reports of fingers (and the mouse) into the per-frame touch list that
// InputState publishes: Began in the first frame, then Moved or Stationary, then Ended (or
// Canceled) once, then gone. A touch that begins and ends between two frames still shows
// Began in one frame and Ended in the next, so a quick tap is never lost.
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

class TouchTracker {
public:
    // A second down for a touch already down is taken as a move.
    void down(int id, glm::vec2 screenPos);
    // Moves of unknown touches are ignored.
    void move(int id, glm::vec2 screenPos);
    void up(int id, glm::vec2 screenPos);
    void cancel(int id);
    void cancelAll();
    bool isDown(int id) const;

    // This frame's touches, in the order they began. Call once per frame.
    std::vector<Touch> frame();

private:
    struct Tracked {
        int id = 0;
        glm::vec2 pos{0.0f};
        bool reported = false;  // Began was published
        bool moved = false;     // since the last frame
        bool ended = false;
        bool canceled = false;
        bool published = false;  // its end was reported: gone after this frame
    };
    Tracked* find(int id);
    const Tracked* find(int id) const;
    std::vector<Tracked> touches_;
};

}  // namespace engine
