// A real shot from each distance band, on the real scene: the clip's release event throws the ball
// and the physics carries it to the ring's collider.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/match_scene_fixture.h"

using namespace match_scene_test;

namespace {

struct ReachCase {
    const char* team;
    float distance;  // from the ring's dunk target, along the court
};

class ShotReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ShotReach, ShotFromTheBandReachesTheRingCollider) {
    const ReachCase& c = GetParam();
    MatchScene m;
    Player& p = *m.team(c.team)[0];
    m.clearCourtBut(p);
    const bool human = std::string(c.team) == "PlayerTeam";
    const std::string ringTag = human ? "OponentRing" : "PlayerRing";
    const glm::vec3 aim = p.dunkTransformation->transform().position();
    const float towardsCentre = aim.z > 0.0f ? -1.0f : 1.0f;
    m.holdBall(p, {0.0f, 0.0f, aim.z + towardsCentre * c.distance});
    RingProbe& probe = m.probe();
    ReleaseProbe& released = m.releaseProbe(p);

    m.release(p, "shoot");
    const bool reached = m.tickUntil([&] { return probe.touchesOf(ringTag) > 0; }, 4.0f);

    ASSERT_EQ(released.releases.size(), 1u) << "the shot clip fires one release event";
    EXPECT_EQ(released.releases[0].event, "_EventThrow");
    EXPECT_FALSE(released.releases[0].stillOwned);
    EXPECT_TRUE(reached) << c.team << " from " << c.distance << " never touched " << ringTag;
    EXPECT_EQ(probe.touchesOf(human ? "PlayerRing" : "OponentRing"), 0) << "the shot went to its own ring";
}

// One distance inside each band of the throw table: under 4.5, 4.5 to 7, 7 to 9, and beyond.
INSTANTIATE_TEST_SUITE_P(Bands, ShotReach,
                         ::testing::Values(ReachCase{"PlayerTeam", 2.5f}, ReachCase{"PlayerTeam", 5.5f},
                                           ReachCase{"PlayerTeam", 8.0f}, ReachCase{"PlayerTeam", 10.0f},
                                           ReachCase{"OponentTeam", 2.5f}, ReachCase{"OponentTeam", 5.5f},
                                           ReachCase{"OponentTeam", 8.0f}, ReachCase{"OponentTeam", 10.0f}),
                         [](const auto& info) {
                             return std::string(info.param.team) + "_" +
                                    std::to_string(static_cast<int>(info.param.distance * 10));
                         });

}  // namespace
