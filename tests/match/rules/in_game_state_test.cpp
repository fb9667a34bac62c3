// The match controller: clock, round breaks and extra time, round ends and the exchange of ends,
// the result it records, and the throw factors it rolls.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "match/controller_fixture.h"
#include "profile/keys.h"

namespace {

using match_test::ControllerWorld;
using GS = InGameState::GameState;
using PS = Player::Player_State;

// Heading of an object about the vertical axis, in degrees: 0 faces +z, 90 faces +x. A half turn
// can come out as 180 or -180, because atan2 takes its sign from a tiny rounding error in f.x, so
// the callers compare the absolute value.
float yawOf(engine::GameObject& o) {
    const glm::vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// ---------------------------------------------------------------------------------------------
// Clock

TEST(MatchClock, StopsExactlyAtTwentyMinutesAndStaysThere) {
    ControllerWorld w;
    w.start();
    int frames = 0;
    // The frame cap turns a clock that does not stop into a failed assertion below instead of a
    // test that hangs. At 60 frames a second, 160 s of play is 9600 frames, so 20000 leaves ample
    // room.
    while (w.clock->isTimeRunning && frames < 20000) {
        w.frame();
        ++frames;
    }
    ASSERT_FALSE(w.clock->isTimeRunning);
    // Setting 3 and TRANSFORM_TIME 25: 15 clock units a second, 160 s of play for 2400 units.
    EXPECT_NEAR(frames, 9600, 2);
    // minutes and seconds count the time played, while the label counts what is left of the 80
    // minutes the match starts with: 80 - 20 gives 60:00.
    EXPECT_EQ(w.clock->minutes, 20);
    EXPECT_EQ(w.clock->seconds, 0);
    EXPECT_EQ(w.clock->label->text, "60:00");
    EXPECT_EQ(w.game->currentRoundNumber, 1);

    // Compared exactly afterwards: a stopped clock must not gain even a fraction of a unit while
    // play goes on for another five seconds.
    const float stoppedAt = w.clock->timeMatch;
    w.seconds(5.0f);  // extra time: play goes on, the clock does not
    EXPECT_EQ(w.clock->timeMatch, stoppedAt);
    EXPECT_EQ(w.clock->minutes, 20);
}

TEST(MatchClock, LabelCountsTheTimeLeftDownSecondBySecond) {
    // Two clock units are one clock second, 120 one clock minute.
    struct Case {
        int tempFactor;
        float timeMatch;
        const char* text;
    };
    // Worked through: 94 units are 47 s, and 80:00 less 0:47 is 79:13. 4799 units are 2399.5 s;
    // the half second is dropped, so 39:59 has gone and 40:01 is left. With 40 minutes, 4800 units
    // use up the time exactly, and 4802 must hold at 00:00 and not go negative.
    const Case cases[] = {
        {80, 0.0f, "80:00"},    {80, 2.0f, "79:59"},    {80, 94.0f, "79:13"},   {80, 118.0f, "79:01"},
        {80, 120.0f, "79:00"},  {80, 122.0f, "78:59"},  {80, 2400.0f, "60:00"}, {80, 4799.0f, "40:01"},
        {80, 9600.0f, "00:00"}, {40, 4800.0f, "00:00"}, {40, 4802.0f, "00:00"}, {40, 2.0f, "39:59"},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.start();
        // Both values are written after start(), which picks a tempFactor of its own, and
        // refresh() then rebuilds the label from them without a frame passing. No clock time is
        // added between setting timeMatch and reading the text.
        w.clock->tempFactor = c.tempFactor;
        w.clock->timeMatch = c.timeMatch;
        w.clock->refresh();
        EXPECT_EQ(w.clock->label->text, c.text) << c.tempFactor << " " << c.timeMatch;
    }
}

TEST(MatchClock, GameTimeSettingSlowsTheClockFiveFoldFromOneToFive) {
    struct Case {
        int setting;
        float unitsAfterTenSeconds;
        bool complains;
    };
    // Ten seconds of play give 250, 150 and 50 units for settings 1, 3 and 5, that is 25, 15 and 5
    // units a second. A setting outside 1 to 5 runs at the rate of setting 3 and leaves a message
    // in the log.
    const Case cases[] = {{1, 250.0f, false}, {3, 150.0f, false}, {5, 50.0f, false},
                          {0, 150.0f, true},  {6, 150.0f, true},  {-4, 150.0f, true}};
    for (const Case& c : cases) {
        ControllerWorld w;
        w.ctx.controller.setGamePlayTimeFactor(c.setting);
        // The capture begins after the setter has been called, so the expected complaint has to
        // come from the start of the match or the play after it, not from setGamePlayTimeFactor()
        // itself.
        engine::LogCapture log;
        w.start();
        w.seconds(10.0f);
        EXPECT_NEAR(w.clock->timeMatch, c.unitsAfterTenSeconds, 0.5f) << c.setting;
        EXPECT_EQ(log.contains("outside 1..5"), c.complains) << c.setting;
    }
}

TEST(MatchClock, RunsOnlyInLivePlayAndQuickMatchShowsItsOwnLength) {
    ControllerWorld w(GameMode::QUICK_MATCH);
    // The round count has to be in place before start(), which derives the match length from it:
    // two rounds of 20 minutes give a tempFactor of 40 and a label of 40:00.
    TeamManagementScript::of(w.world).NUMBER_OF_ROUNDS = 2.0f;
    w.start();
    EXPECT_EQ(w.clock->tempFactor, 40);
    EXPECT_EQ(w.clock->label->text, "40:00");

    w.game->setEnabled(false);  // hold the controller in one state
    // The clock component keeps ticking while the controller is disabled, so the state written by
    // hand is what decides whether time is added. Each of these four states must leave timeMatch
    // exactly as it was.
    const float before = w.clock->timeMatch;
    for (GS s : {GS::SCORED, GS::PREPARE_TO_KICK_OFF, GS::THROW_IN_CHASING, GS::THROW_IN_DOING}) {
        w.game->state = s;
        w.seconds(2.0f);
        EXPECT_EQ(w.clock->timeMatch, before) << static_cast<int>(s);
    }
    w.game->state = GS::PLAYING;
    w.seconds(2.0f);
    // Two seconds at the default 15 units a second are 30 units. This also shows that the clock
    // was able to run all along, so the unchanged readings above come from the states.
    EXPECT_NEAR(w.clock->timeMatch - before, 30.0f, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// Extra time

TEST(ExtraTime, RoundEndsTenSecondsAfterTheClockStopsWithTheClockShownRed) {
    ControllerWorld w;
    auto& widget = w.world.createObject("ExtraTime");
    // The countdown text sits on a child of the widget. The label is added before start() so that
    // the controller finds it when it shows the extra time.
    auto& widgetText = w.world.createObject("Text", &widget.transform());
    widgetText.addComponent<engine::Label>();
    w.game->extraTimeWidget = &widget;
    w.start();
    EXPECT_FALSE(widget.activeSelf());

    w.clockAtRoundEnd(1);
    // The two waits bracket the ten second limit: after 9.8 s play is still on, and after 10.2 s
    // the round is over. The 0.2 s on either side absorbs frame rounding.
    w.seconds(9.8f);
    EXPECT_EQ(w.world.timeScale(), 1.0f);
    EXPECT_TRUE(widget.activeSelf());
    EXPECT_EQ(widgetText.getComponent<engine::Label>()->text.substr(0, 2), "9.");
    EXPECT_EQ(w.clock->label->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(w.clock->scaleTweenEnabled);

    w.seconds(0.4f);
    // A time scale of 0 is the sign of a round end used throughout these tests, since the round
    // end freezes the world until the summary is closed.
    EXPECT_EQ(w.world.timeScale(), 0.0f);
    EXPECT_EQ(w.ctx.constants.CURRENT_ROUND_NUMBER, 2);
    EXPECT_FALSE(widget.activeSelf());
    EXPECT_EQ(w.clock->label->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(w.clock->scaleTweenEnabled);
    EXPECT_TRUE(w.clock->isTimeRunning);
    // The extra time counter has to return to zero and the clock has to run again here. A leftover
    // ten seconds would end the next round as soon as its clock stopped.
    EXPECT_EQ(w.game->timeAfterRoundBreak, 0.0f);
}

TEST(ExtraTime, BasketLateInTheExtraTimeGoesBackToPlayWithoutThrowIn) {
    ControllerWorld w;
    w.start();
    w.clockAtRoundEnd(1);
    // At 8.5 s the basket comes too late for a throw-in, so after the wait the match returns to
    // PLAYING. The next test takes 5.0 s, where the throw-in is still given.
    w.game->timeAfterRoundBreak = 8.5f;
    w.game->state = GS::SCORED;  // as the ring leaves it
    w.game->scoredBy = "OponentRing";
    w.game->hasGoal = true;
    w.game->scoredbyPlayer = true;
    w.game->scoredbyOponent = false;

    std::set<GS> seen;
    int frames = 0;
    // Every state seen at the end of a frame is collected, so the checks after the loop can tell
    // which path was taken from the basket to the round end. The loop ends when the world freezes,
    // or after 600 frames if it does not.
    while (w.world.timeScale() > 0.0f && frames < 600) {
        w.frame();
        seen.insert(w.game->state);
        ++frames;
        if (w.game->state == GS::SCORED) {
            EXPECT_EQ(w.game->timeAfterRoundBreak, 8.5f) << "extra time is frozen after a basket";
        }
    }
    EXPECT_EQ(w.world.timeScale(), 0.0f) << "the round still ends";
    EXPECT_TRUE(seen.count(GS::PLAYING));
    EXPECT_FALSE(seen.count(GS::THROW_IN_CHASING));
    EXPECT_FALSE(seen.count(GS::PREPARE_TO_KICK_OFF));
    // 2 s of waiting after the basket, then the 1.5 s left of the extra time.
    EXPECT_NEAR(frames, 210, 3);
    // Walking back after the human team's basket: everybody not resting heads home.
    EXPECT_EQ(w.humans[0]->state, PS::GO_ORIGIN);
    EXPECT_EQ(w.computers[0]->state, PS::GO_ORIGIN);
}

TEST(ExtraTime, EarlierBasketRestartsWithThrowInAndTheRoundWaitsForIt) {
    ControllerWorld w;
    w.start();
    w.clockAtRoundEnd(1);
    w.game->timeAfterRoundBreak = 5.0f;
    w.game->state = GS::SCORED;
    w.game->scoredBy = "PlayerRing";  // the computer scored: the human team throws in
    w.game->hasGoal = true;
    w.game->scoredbyPlayer = false;
    w.game->scoredbyOponent = true;

    int frames = 0;
    // The wait after a basket takes about 2 s, or 120 frames, so 300 frames are enough to reach
    // the throw-in. The assertion after the loop separates arriving there from running out of
    // frames.
    while (w.game->state != GS::THROW_IN_CHASING && frames < 300) {
        w.frame();
        ++frames;
    }
    ASSERT_EQ(w.game->state, GS::THROW_IN_CHASING);
    EXPECT_TRUE(w.game->baseLine);
    // Only the two one-frame steps between the wait and the throw-in count as extra time.
    EXPECT_NEAR(w.game->timeAfterRoundBreak, 5.0f, 0.05f);

    // However long the thrower aims, the extra time stands still and the round cannot end.
    w.game->timeAfterRoundBreak = 12.0f;
    // Twelve seconds is already past the ten second limit, so the throw-in state alone is holding
    // the round open. Without that hold the round would end on the first of these frames, with the
    // ball still in the thrower's hands.
    w.seconds(3.0f);
    EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING);
    EXPECT_EQ(w.world.timeScale(), 1.0f);

    // Setting the button flag stands in for the player's throw. Two frames are enough for the
    // state to leave the throw-in and for the overdue round end to follow.
    w.ball->bPassButton = true;  // the throw
    w.frames(2);
    EXPECT_EQ(w.world.timeScale(), 0.0f) << "the round ends once the ball is thrown";
    EXPECT_EQ(w.ctx.constants.CURRENT_ROUND_NUMBER, 2);
}

// ---------------------------------------------------------------------------------------------
// Round ends

TEST(RoundEnd, FreezesOpensSummaryAsksForAdExchangesEndsAndResetsPositions) {
    ControllerWorld w;
    int summaries = 0;
    // The factory counts how often the summary is opened, so a round end that opened it twice
    // would be noticed. It has to be registered before the round end asks for the resource.
    w.world.registerResource("Menus/SummaryMenu", [&summaries](engine::World& wl) -> engine::GameObject& {
        ++summaries;
        return wl.createObject("SummaryMenu");
    });
    w.start();
    w.game->score_local = 7;
    w.game->score_visiting = 5;
    // A player, the ball and its owner are moved away from their starting values first, since
    // otherwise the checks on the reset would pass even if nothing had been put back.
    w.humans[1]->transform().setPosition({5.0f, 0.0f, 9.0f});
    w.ball->transform().setPosition({4.0f, 2.0f, 4.0f});
    w.ball->owner = &w.computers[0]->gameObject();

    engine::LogCapture log;
    // The round end is called directly, with the number of the next round as its argument. No
    // clock or extra time is involved, so what follows is the work of this one call.
    w.game->notifyRoundUpInHUD(2);

    EXPECT_EQ(w.world.timeScale(), 0.0f);
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(log.contains("CURRENT_ROUND_NUMBER 2"));
    EXPECT_TRUE(log.contains("SHOWAD"));
    EXPECT_EQ(w.host.calls, (std::vector<std::string>{"GameStartAD", "ShowAD"}))
        << "the match-start placement when the controller was made, then the round break's ad";
    EXPECT_EQ(w.ctx.constants.CURRENT_ROUND_NUMBER, 2);
    EXPECT_EQ(w.ctx.stats.ownTeamGoals, 7);
    EXPECT_EQ(w.ctx.stats.otherTeamGoals, 5);

    // The ends are exchanged by swapping the tags of the two rings; the rings themselves stay
    // where they are. Each team's dunk target has to cross over with them, or players would run to
    // one ring and dunk at the other.
    EXPECT_EQ(w.playerRing->tag(), "OponentRing");
    EXPECT_EQ(w.opponentRing->tag(), "PlayerRing");
    for (Player* p : w.humans) EXPECT_EQ(p->dunkTransformation.get(), w.dunkOpponent);
    for (Player* p : w.computers) EXPECT_EQ(p->dunkTransformation.get(), w.dunkPlayer);

    EXPECT_EQ(w.humans[1]->transform().position(), w.humans[1]->initialTransform);
    EXPECT_FALSE(w.ball->owner);
    EXPECT_EQ(w.ball->transform().position(), w.game->center->transform().position());
    EXPECT_FALSE(log.contains("gamefinished"));
    // A round end in mid-match leaves the state at PLAYING. The last round end, tested further
    // down, leaves PREPARE_TO_KICK_OFF instead.
    EXPECT_EQ(w.game->state, GS::PLAYING);

    // The summary's continue: the teams change ends for the jump ball.
    Player::playerSpeedFactor = 3.0f;
    // Closing the summary mirrors the home spots through the centre line, so z changes sign. The
    // speed factor was raised to 3 above to show that the same step stops the players for the jump
    // ball.
    const float z = w.humans[0]->resetPosition.z;
    w.closeSummary();
    EXPECT_NEAR(std::fabs(yawOf(*w.playerParent)), 180.0f, 0.01f);
    EXPECT_NEAR(std::fabs(yawOf(*w.opponentParent)), 180.0f, 0.01f);
    EXPECT_EQ(w.humans[0]->resetPosition.z, -z);
    EXPECT_EQ(Player::playerSpeedFactor, 0.0f);
    EXPECT_EQ(w.game->roundCount, 2);
}

TEST(RoundEnd, FourRoundMatchCountsRoundsZeroTwoThreeFourFiveAndExchangesEndsEveryTime) {
    ControllerWorld w;
    // At setting 3 the clock runs 15 units a second with a TRANSFORM_TIME of 25, so 2500 gives
    // 1500 a second. The 2400 units of a round then take 1.6 s, or 96 frames.
    w.clock->TRANSFORM_TIME = 2500.0f;         // short rounds: 96 frames of play each
    w.ctx.constants.CURRENT_ROUND_NUMBER = 3;  // left over from an earlier match
    w.start();
    EXPECT_EQ(w.ctx.constants.CURRENT_ROUND_NUMBER, 0);

    engine::LogCapture log;
    std::vector<int> rounds;
    std::vector<std::string> ourRingTag;
    std::vector<float> yawAfterSwap;
    // The loop plays on until the round number reaches 5, the value set by the fourth round end.
    // The frame cap ends it if a round fails to finish, and the list of rounds then comes out
    // short.
    for (int frame = 0; frame < 20000 && w.ctx.constants.CURRENT_ROUND_NUMBER < 5; ++frame) {
        w.frame();
        if (w.world.timeScale() == 0.0f) {
            rounds.push_back(w.ctx.constants.CURRENT_ROUND_NUMBER);
            ourRingTag.push_back(w.playerRing->tag());
            // The summary has to be closed for time to run again. The ring tags are read before
            // this call and the teams' heading after it, because the tags change at the round end
            // and the heading is wanted as it stands once play resumes.
            w.closeSummary();
            yawAfterSwap.push_back(std::fabs(yawOf(*w.playerParent)));
        }
    }
    // The number goes from 0 straight to 2 and then up by one, so four round ends leave 5. With an
    // even number of exchanges, both ring tags and headings are back where they began.
    EXPECT_EQ(rounds, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(ourRingTag, (std::vector<std::string>{"OponentRing", "PlayerRing", "OponentRing", "PlayerRing"}));
    ASSERT_EQ(yawAfterSwap.size(), 4u);
    EXPECT_NEAR(yawAfterSwap[0], 180.0f, 0.01f);
    EXPECT_NEAR(yawAfterSwap[1], 0.0f, 0.01f);
    EXPECT_NEAR(yawAfterSwap[2], 180.0f, 0.01f);
    EXPECT_NEAR(yawAfterSwap[3], 0.0f, 0.01f);
    EXPECT_EQ(log.count("gamefinished"), 1);
    EXPECT_EQ(w.ctx.controller.totalNumberOfMatchesPlayed(), 1);
    EXPECT_EQ(w.game->roundCount, 5);
}

TEST(RoundEnd, FourthRoundEndFinishesTheMatchAndStillOpensTheSummary) {
    ControllerWorld w;
    w.start();
    // Jumps to the last round without playing the first three. The call with 5 is then the fourth
    // round end, the one that finishes the match.
    w.ctx.constants.CURRENT_ROUND_NUMBER = 4;
    engine::LogCapture log;
    w.game->notifyRoundUpInHUD(5);
    EXPECT_EQ(w.game->state, GS::PREPARE_TO_KICK_OFF);
    EXPECT_TRUE(log.contains("gamefinished"));
    EXPECT_TRUE(log.contains("SHOWAD"));
    EXPECT_EQ(w.playerRing->tag(), "OponentRing") << "the ends are exchanged at the last round end too";
    EXPECT_EQ(w.world.timeScale(), 0.0f);
}

TEST(RoundEnd, TrainingHasNoRoundsNoClockAndNoOpponents) {
    ControllerWorld w(GameMode::TRAINING, 4);
    auto& wall = w.world.createObject("TrainingWall");
    // The wall starts switched off, so finding it active later shows that starting a training
    // match turned it on.
    wall.SetActive(false);
    w.game->trainingWall = &wall;
    w.start();
    w.frame();  // the computer team goes at the end of the first frame
    EXPECT_TRUE(wall.activeSelf());
    EXPECT_FALSE(w.game->scorerTime);
    EXPECT_FALSE(w.game->HasOponents());
    EXPECT_TRUE(w.world.findGameObjectsWithTag("OponentTeam").empty());
    EXPECT_TRUE(w.humans[0]->gameObject().activeSelf());
    EXPECT_FALSE(w.humans[1]->gameObject().activeSelf());
    EXPECT_FALSE(w.humans[3]->gameObject().activeSelf());

    // Puts the clock where the first round would end: 2400 units played and stopped. In a match
    // with rounds the ten seconds of extra time would run out within the 12 s that follow; here
    // the world must keep running and the round number stay at 0.
    w.clock->timeMatch = 2400.0f;
    w.clock->isTimeRunning = false;
    w.clock->refresh();
    w.seconds(12.0f);
    EXPECT_EQ(w.world.timeScale(), 1.0f);
    EXPECT_EQ(w.ctx.constants.CURRENT_ROUND_NUMBER, 0);
}

// ---------------------------------------------------------------------------------------------
// Match end

TEST(MatchEnd, TheSideDecidesTheWinnerWhenTheOpponentCarriesThePlayersName) {
    ControllerWorld w;
    w.ctx.constants.selectedContinent = "America";
    w.ctx.controller.team2 = 1;
    // Both teams now carry the same name, so comparing the winner's name with the player's own
    // cannot tell the sides apart. At 1-3 the recorded name matches the player's team, yet
    // winnerIsPlayer has to be false and no win may be counted.
    w.ctx.constants.mySelectedTeam = w.ctx.controller.getTeamNameInt(1);
    w.start();
    w.game->score_local = 1;
    w.game->score_visiting = 3;
    w.game->gamefinished();
    EXPECT_EQ(w.ctx.controller.winningTeam, std::optional<std::string>(w.ctx.constants.mySelectedTeam));
    EXPECT_FALSE(w.ctx.controller.winnerIsPlayer);
    EXPECT_EQ(w.store.getInt(keys::MatchedWon), 0);
}

TEST(MatchEnd, RecordsWinLossAndDrawWithTheirCountersAndScoreAchievements) {
    struct Case {
        int local, visiting;
        std::string winner;
        bool draw;
        int won;
        bool make7, make10, drawAchievement;
        int level;
    };
    // The scores sit on both sides of the limits: 6 and 7 for the first goal achievement, 9 and 10
    // for the second. Only the human team's goals count, so 9-12 earns the first although the
    // match is lost and does not earn the second. The level starts at 1 and rises by one for each
    // achievement: 12-12 earns both and the draw, giving 4.
    const Case cases[] = {
        {3, 1, "MyTeam", false, 1, false, false, false, 1}, {1, 3, "B队", false, 0, false, false, false, 1},
        {5, 5, "", true, 0, false, false, true, 2},         {6, 2, "MyTeam", false, 1, false, false, false, 1},
        {7, 2, "MyTeam", false, 1, true, false, false, 2},  {9, 12, "B队", false, 0, true, false, false, 2},
        {10, 4, "MyTeam", false, 1, true, true, false, 3},  {12, 12, "", true, 0, true, true, true, 4},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.ctx.constants.selectedContinent = "America";
        w.ctx.controller.team2 = 1;
        // Two objects with the tags of the on-screen controls, so the test can see that the end of
        // the match removes them. The lookups come after one more frame, since an object may still
        // be found in the frame that destroys it.
        auto& hud = w.world.createObject("HUD");
        hud.setTag("HUD");
        auto& stick = w.world.createObject("Stick");
        stick.setTag("MobileJoystick");
        w.start();
        w.game->score_local = c.local;
        w.game->score_visiting = c.visiting;

        engine::LogCapture log;
        w.game->gamefinished();
        w.frame();

        const std::string what = std::to_string(c.local) + "-" + std::to_string(c.visiting);
        // A draw records an empty name, which is different from no result at all. The assertion
        // also guards the dereference on the next line.
        ASSERT_TRUE(w.ctx.controller.winningTeam.has_value()) << what;
        EXPECT_EQ(*w.ctx.controller.winningTeam, c.winner) << what;
        EXPECT_EQ(w.ctx.controller.matchDraw, c.draw) << what;
        EXPECT_EQ(w.ctx.controller.winnerIsPlayer, c.won == 1) << what;
        EXPECT_EQ(w.store.getInt(keys::MatchedWon), c.won) << what;
        EXPECT_EQ(w.store.getInt(keys::MatchedPlayed), 1) << what;
        EXPECT_EQ(w.store.getInt(keys::MAKE7GOALS), c.make7 ? 1 : 0) << what;
        EXPECT_EQ(w.store.getInt(keys::MAKE10GOALS), c.make10 ? 1 : 0) << what;
        EXPECT_EQ(w.store.getInt(keys::DRAWAMATCH), c.drawAchievement ? 1 : 0) << what;
        // The default of 1 is the starting level, so a match without achievements reads 1 even if
        // the key has not been written.
        EXPECT_EQ(w.store.getInt(keys::playerLevel, 1), c.level) << what;
        EXPECT_EQ(w.ctx.stats.ownTeamGoals, c.local) << what;
        EXPECT_EQ(w.ctx.stats.otherTeamGoals, c.visiting) << what;
        EXPECT_TRUE(log.contains("gamefinished")) << what;
        EXPECT_TRUE(log.contains("Game Finished")) << what;
        EXPECT_TRUE(w.world.findGameObjectsWithTag("HUD").empty()) << what;
        EXPECT_TRUE(w.world.findGameObjectsWithTag("MobileJoystick").empty()) << what;
        for (Player* p : w.humans) EXPECT_EQ(p->state, PS::GO_ORIGIN) << what;
        for (Player* p : w.computers) EXPECT_EQ(p->state, PS::GO_ORIGIN) << what;
    }
}

TEST(MatchEnd, AchievementsAreEarnedOnceOverTwoMatches) {
    ControllerWorld w;
    w.start();
    // 11-11 meets three conditions in one match: seven goals, ten goals and a draw. The second
    // call meets them again and must add nothing to the unlocked count or the level, while the
    // number of matches played still goes up.
    w.game->score_local = 11;
    w.game->score_visiting = 11;
    w.game->gamefinished();
    w.game->gamefinished();
    EXPECT_EQ(w.store.getInt(keys::NumberOfUnlockedAchievements), 3);
    EXPECT_EQ(w.store.getInt(keys::playerLevel), 4);
    EXPECT_EQ(w.store.getInt(keys::MatchedPlayed), 2);
}

TEST(MatchEnd, FiveWinsInARowAndTenWinsInAllEarnTheirAchievements) {
    ControllerWorld w;
    w.start();
    // Each call finishes another match in the same world. The scores stay below seven goals, so
    // the goal achievements do not mix into the counts checked below.
    const auto finish = [&w](int local, int visiting) {
        w.game->score_local = local;
        w.game->score_visiting = visiting;
        w.game->gamefinished();
    };
    const auto earned = [&w](const char* key) { return w.store.getInt(key, 0) == 1; };
    // Four wins, a draw and a loss break the run twice; then five in a row.
    for (int i = 0; i < 4; ++i) finish(3, 1);
    finish(2, 2);
    finish(3, 1);
    // The wins so far come in runs of four and one. The loss puts the run back to zero, so the
    // next four wins must not reach five with the help of the earlier ones.
    finish(1, 3);
    EXPECT_EQ(w.store.getInt(keys::ConsecutiveWins), 0);
    EXPECT_FALSE(earned(keys::WIN5CONTINOUSMATHCES));
    for (int i = 0; i < 4; ++i) finish(3, 1);
    EXPECT_FALSE(earned(keys::WIN5CONTINOUSMATHCES)) << "four in a row";
    // This win completes both conditions at once: the fifth in a row, and 4 + 1 + 4 + 1 = 10 wins
    // in all.
    finish(3, 1);
    EXPECT_TRUE(earned(keys::WIN5CONTINOUSMATHCES));
    EXPECT_EQ(w.store.getInt(keys::MatchedWon), 10);
    EXPECT_TRUE(earned(keys::WIN10MATCHES)) << "the tenth win";
    EXPECT_EQ(w.store.getInt(keys::NumberOfUnlockedAchievements), 3) << "the draw, five in a row, ten wins";

    // Earned once: more wins raise nothing.
    const int level = w.store.getInt(keys::playerLevel);
    finish(3, 1);
    EXPECT_EQ(w.store.getInt(keys::playerLevel), level);
    EXPECT_TRUE(w.ctx.pendingAchievements.empty());
}

// ---------------------------------------------------------------------------------------------
// Team strength at match start and the throw factors

TEST(MatchStart, SetsComputerFactorsDunkAllowancesClampsQuicknessAndDrawsKitAndFloor) {
    struct Case {
        GameMode mode;
        int expectedPlayerDunks;
    };
    // With the same MAP_DUNKS of 5, a quick match gives the human team all five dunks, while the
    // tournament gives it three.
    for (const Case& c : {Case{GameMode::TOURNAMENT, 3}, Case{GameMode::QUICK_MATCH, 5}}) {
        ControllerWorld w(c.mode);
        TeamManagementScript& t = TeamManagementScript::of(w.world);
        t.MAP_DUNKS = 5;
        // One value lies above the allowed range and one below it, so both ends of the clamp are
        // covered: 9 comes down to 7 and 0 goes up to 4.
        t.ENEMY_QUICKNESS_VALUE = 9.0f;
        t.PLAYER_QUICKNESS_VALUE = 0.0f;  // never read from the store in this run
        w.store.setInt(keys::MyUniform, 4);
        w.start();
        EXPECT_FLOAT_EQ(t.enemySmallThrow, 1.5f);
        EXPECT_FLOAT_EQ(t.enemyMediumThrow, 1.3f);
        EXPECT_FLOAT_EQ(t.enemyLargeThrow, 1.05f);
        EXPECT_FLOAT_EQ(t.enemyxLargeThrow, 1.05f);
        EXPECT_EQ(w.game->totalEnemyDunks, 0) << "the computer's allowance is never set";
        EXPECT_EQ(w.game->totalPlayerDunks, c.expectedPlayerDunks);
        EXPECT_FLOAT_EQ(t.ENEMY_QUICKNESS_VALUE, 7.0f);
        EXPECT_FLOAT_EQ(t.PLAYER_QUICKNESS_VALUE, 4.0f) << "never read from the store in this run: up from 0";
        // The visiting team's kit must differ from the stored number 4, or both teams would look
        // alike. Which kit and floor are drawn is left open; rfind with position 0 checks just
        // that the texture name starts with the expected prefix.
        EXPECT_NE(w.game->visitMaterial->mainTexture, "Textures/Uniform/4");
        EXPECT_EQ(w.game->visitMaterial->mainTexture.rfind("Textures/Uniform/", 0), 0u);
        EXPECT_EQ(w.game->courtFloorMaterial->mainTexture.rfind("Textures/ground_", 0), 0u);
    }
}

TEST(ThrowFactors, HumanOffsetOnlyWhenSwitchedOnAndAccuracyBelowTheDraw) {
    struct Case {
        float accuracy;
        bool streakSwitch;
        double minShare, maxShare;  // share of releases with a non-zero offset
    };
    // Accuracy 50: the offset is drawn in 34 of 40 cases and is non-zero in 4 of 5 of those.
    const Case cases[] = {{50.0f, true, 0.63, 0.73},
                          {50.0f, false, 0.0, 0.0},
                          {84.0f, true, 0.0, 0.0},
                          {100.0f, true, 0.0, 0.0},
                          {0.0f, true, 0.75, 0.85}};
    for (const Case& c : cases) {
        ControllerWorld w;
        w.start();
        TeamManagementScript::of(w.world).setMyTeamAccuracy(c.accuracy);
        w.game->shouldPlayerAccuracyFactorAdded = c.streakSwitch;
        std::map<int, int> offsets;
        const int n = 4000;
        int nonZero = 0;
        for (int i = 0; i < n; ++i) {
            w.game->setMyPlayerAccuracy();
            const ControllerScript& cs = w.ctx.controller;
            // One offset is shared by the four distances. It is recovered from the small one by
            // taking off its base of 1.5, and the other three must show the same value above their
            // own bases.
            const float x = cs.smallDist - 1.5f;
            EXPECT_NEAR(cs.mediumDist - 1.3f, x, 1e-5f);
            EXPECT_NEAR(cs.largeDist - 1.05f, x, 1e-5f);
            EXPECT_NEAR(cs.xlargeDist - 1.005f, x, 1e-5f);
            // Rounding to the nearest step of 0.05 makes the float usable as a map key: a
            // difference of 0.1499 becomes 3, where plain truncation would give 2.
            const int step = static_cast<int>(std::lround(x / 0.05f));
            offsets[step]++;
            if (step != 0) ++nonZero;
        }
        const double share = static_cast<double>(nonZero) / n;
        EXPECT_GE(share, c.minShare) << c.accuracy;
        EXPECT_LE(share, c.maxShare) << c.accuracy;
        for (const auto& [step, count] : offsets) {
            EXPECT_GE(step, -1) << c.accuracy;
            EXPECT_LE(step, 3) << c.accuracy;
        }
        if (c.maxShare > 0) {
            EXPECT_EQ(offsets.size(), 5u) << "every offset -0.05..0.15 occurs";
        }
    }
}

TEST(KickOff, InboundSpotFollowsWhoScoredAndWhichEndIsWhose) {
    struct Case {
        bool byOponent, byPlayer, exchanged;
        const char* spot;  // "throwPlayer" / "throwOponent" / nullptr: stays
        bool lastTouchedHuman;
    };
    // The team that conceded throws in from its own end, and after an exchange of ends the spot
    // moves to the other side of the court. The last touch goes to the side that scored. With
    // neither flag set there is nobody to restart play, so the state must not move on.
    const Case cases[] = {
        {true, false, false, "throwPlayer", false}, {true, false, true, "throwOponent", false},
        {false, true, false, "throwOponent", true}, {false, true, true, "throwPlayer", true},
        {false, false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.start();
        if (c.exchanged) w.game->exchangeCourts();
        // With the controller disabled, the single stateMachineStep() below is the only step
        // taken, and the state it leaves can be read before a later one replaces it.
        w.game->setEnabled(false);
        w.game->scoredbyOponent = c.byOponent;
        w.game->scoredbyPlayer = c.byPlayer;
        w.game->state = GS::PREPARE_TO_KICK_OFF;
        w.game->stateMachineStep();
        if (!c.spot) {
            EXPECT_EQ(w.game->state, GS::PREPARE_TO_KICK_OFF);
            continue;
        }
        EXPECT_EQ(w.game->state, GS::THROW_IN);
        EXPECT_TRUE(w.game->baseLine);
        EXPECT_EQ(w.game->positionSide, w.world.find(c.spot)->transform().position()) << c.spot;
        Player* expected = c.lastTouchedHuman ? w.humans[0] : w.computers[0];
        EXPECT_EQ(w.game->lastTouched.get(), &expected->gameObject());
    }
}

}  // namespace
