#pragma once
// MatchCues: the one way the match rules reach the presentation. The rules announce what just
// happened on the court (a whistle, a shot in the air, a basket) and ask one question (is the
// camera behind the player, which turns the throw-in aim); the camera and the match sounds
// listen. The rules include no camera, HUD or sound code, so a rules test with no presentation in
// its world simply has nobody listening.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

enum class MatchCue {
    Whistle,       // a round starts or stops
    CrowdStop,     // the match is over: the crowd falls silent
    Tackle,        // a player took the ball from another
    ShotTaken,     // a shot leaves the shooter's hands
    ShotReset,     // the shooter is back on the ground: the shot framing ends
    PassEnded,     // no pass is in the air any more (a shot left, or the round ended)
    PassReleased,  // a pass is in the air
    BasketScored,  // the ball went through a ring
    ScoreShown,    // the basket's praise is over
};

// A presentation component that reacts to the cues. It registers itself with
// MatchCues::of(world).listen(*this) and is dropped once it is destroyed.
class MatchCueListener {
public:
    virtual void onMatchCue(MatchCue cue) = 0;
    // True when this listener is the match camera and it is in the behind-the-player view.
    virtual bool viewIsBehind() const { return false; }

protected:
    ~MatchCueListener() = default;
};

class MatchCues : public engine::EngineSystem {
public:
    // The world's cues, made on first use.
    static MatchCues& of(engine::World& world);

    template <class T>
    void listen(T& listener) {
        listeners_.push_back({engine::Ref<engine::Component>(&listener), &listener});
    }
    void send(MatchCue cue);
    bool cameraIsBehind();

private:
    struct Entry {
        engine::Ref<engine::Component> alive;  // reads empty once the component is destroyed
        MatchCueListener* listener;            // the same object, used only while `alive` holds
    };
    void dropDestroyed();
    std::vector<Entry> listeners_;
};
