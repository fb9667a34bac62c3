// The rules' cues reach the match camera of the object tagged "MainCamera" and nobody else, and
// a destroyed listener is forgotten rather than called.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "match/presentation/camera/camera_game.h"
#include "match/rules/match_cues.h"

namespace {

// A world with cameras added by name and tag, so a test can put the tagged camera beside another
// one and see which of them a cue reaches.
struct Cameras {
    engine::World world{4};
    Camera_Game& make(const std::string& name, const std::string& tag) {
        engine::GameObject& g = world.createObject(name);
        g.setTag(tag);
        return g.addComponent<Camera_Game>();
    }
};

TEST(MatchCues, OnlyTheMainCameraTakesTheShotPassAndBasketFlags) {
    Cameras c;
    Camera_Game& main = c.make("Main", "MainCamera");
    Camera_Game& other = c.make("Other", "Untagged");
    // Both flags are cleared first, so a true seen later can come only from the cue.
    main.isShooting = other.isShooting = false;
    MatchCues& cues = MatchCues::of(c.world);

    cues.send(MatchCue::ShotTaken);
    EXPECT_TRUE(main.isShooting);
    EXPECT_FALSE(other.isShooting);

    // A released pass also ends the shot: the camera must not hold both flags at once.
    cues.send(MatchCue::PassReleased);
    EXPECT_TRUE(main.isPassing);
    EXPECT_FALSE(main.isShooting);
    cues.send(MatchCue::PassEnded);
    EXPECT_FALSE(main.isPassing);

    cues.send(MatchCue::BasketScored);
    EXPECT_TRUE(main.isScored);
    cues.send(MatchCue::ScoreShown);
    EXPECT_FALSE(main.isScored);
    EXPECT_FALSE(other.isScored);

    EXPECT_FALSE(cues.cameraIsBehind());
    // The other camera is turned first, so the answer must stay false although some camera in the
    // world is behind.
    other.state = Camera_Game::CameraState::BEHIND;
    EXPECT_FALSE(cues.cameraIsBehind()) << "only the main camera's view turns the throw-in";
    main.state = Camera_Game::CameraState::BEHIND;
    EXPECT_TRUE(cues.cameraIsBehind());
}

TEST(MatchCues, ADestroyedCameraIsNoLongerAsked) {
    Cameras c;
    Camera_Game& main = c.make("Main", "MainCamera");
    main.state = Camera_Game::CameraState::BEHIND;
    MatchCues& cues = MatchCues::of(c.world);
    // Confirms that the camera was being asked before it is destroyed; otherwise the false at the
    // end would prove nothing.
    ASSERT_TRUE(cues.cameraIsBehind());
    c.world.destroy(main.gameObject());
    // The destruction is given one tick to complete before the cues are used again.
    c.world.tick(1.0f / 60.0f);
    EXPECT_FALSE(cues.cameraIsBehind());
    cues.send(MatchCue::ShotTaken);  // nobody to call; must not touch the destroyed camera
}

}  // namespace
