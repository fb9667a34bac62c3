// Whole matches played headless by the autopilot always finish, and the ball never stays dead:
// no state of the match may wait for something that can never happen.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/simulate_command.h"
#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/sphere.h"

namespace {

// The longest the ball may go without changing hands (a pass, a shot, a steal, a throw-in, a
// ball let go) before the match counts as stuck. In sound matches the longest such stretch is
// under 6 s (a carrier's possession, or a throw-in with its wait for the receiver).
constexpr std::int64_t kLongestDeadBallFrames = 30 * 60;

struct LivenessCase {
    std::uint64_t seed;
    int strengthRow;
    int timeSetting;  // 1 is the shortest clock
};

void PrintTo(const LivenessCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " row " << c.strengthRow << " time setting " << c.timeSetting;
}

class MatchLiveness : public testing::TestWithParam<LivenessCase> {};

TEST_P(MatchLiveness, FinishesAndTheBallNeverStaysDead) {
    const LivenessCase c = GetParam();
    SimulateOptions options;
    options.mode = "quick";
    options.strength = c.strengthRow;
    options.timeSetting = c.timeSetting;
    HeadlessMatch match(options, c.seed);

    engine::Ref<engine::GameObject> lastOwner;
    std::int64_t lastChange = 0;
    std::int64_t longest = 0;
    std::string stuckIn;
    while (match.report().frames < options.frameLimit && match.step()) {
        const std::int64_t frame = match.report().frames;
        engine::GameObject* camera = match.world().findWithTag("MainCamera");
        InGameState* game = camera ? camera->getComponent<InGameState>() : nullptr;
        Sphere* ball = game ? game->sphere.get() : nullptr;
        if (!ball) continue;
        if (!(ball->owner == lastOwner)) {
            lastOwner = ball->owner;
            lastChange = frame;
        }
        longest = std::max(longest, frame - lastChange);
        if (frame - lastChange > kLongestDeadBallFrames) {
            stuckIn = "state " + std::to_string(static_cast<int>(game->state));
            const glm::vec3 b = ball->transform().position();
            stuckIn += " owner " + (ball->owner ? ball->owner->name() : std::string("-")) + " ball " +
                       std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.z);
            break;
        }
    }
    EXPECT_TRUE(stuckIn.empty()) << "the ball stayed with the same owner for " << kLongestDeadBallFrames / 60
                                 << " s from frame " << lastChange << ", match in " << stuckIn;
    EXPECT_TRUE(match.report().finished) << matchReportJson(match.report());
    RecordProperty("longest_dead_ball_frames", static_cast<int>(longest));
}

// The matches that once stood still at a computer throw-in, on the clock they were played with,
// then a spread of seeds over every row of the strength table on the shortest clock.
const LivenessCase kReported[] = {{1003, 1, 3}, {1003, 3, 3}, {1003, 4, 3}, {1003, 5, 3}, {1083, 11, 3}};
INSTANTIATE_TEST_SUITE_P(Reported, MatchLiveness, testing::ValuesIn(kReported));

std::vector<LivenessCase> everyRow() {
    std::vector<LivenessCase> cases;
    for (int row = 0; row < 14; ++row) cases.push_back({static_cast<std::uint64_t>(2000 + 37 * row), row, 1});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(EveryRow, MatchLiveness, testing::ValuesIn(everyRow()));

}  // namespace
