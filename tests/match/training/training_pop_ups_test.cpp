// The training tutorial on the real match scene, headless: its set-up, each step and its errors,
// the nagging when the ball is dropped, and the end that returns to the menus.
#include <gtest/gtest.h>

#include "../match_scene_fixture.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "match/presentation/hud/hudmanager_script.h"
#include "match/rules/scorer_time_hud.h"
#include "match/training/training_pop_ups.h"
#include "profile/keys.h"

using namespace match_scene_test;
using TS = TutorialState;

namespace {

// Plays the tutorial in the match scene by moving the ball between hands, floor and ring and
// ticking past the waits, then reads the tutorial's state, its texts and the HUD buttons. The
// steps build on each other in the order pass, shot, dunk, camera, so reach() replays the earlier
// ones to arrive at a later one. The set-up cases look at the scene before any step is done. The
// nagging and error cases disturb a step and check what the texts say.
struct Training {
    // Both additions are needed before the tutorial runs: the buttons pulse through tweens, and
    // the ending loads MainMenuScene by its name. One object is enough for that scene, because
    // only its name is checked.
    MatchScene m{7, GameMode::TRAINING, [](MatchScene& s) {
                     s.world.addSystem(std::make_unique<engine::TweenSystem>());
                     s.world.registerScene("MainMenuScene", 1, [](engine::World& w) { w.createObject("MainMenu"); });
                 }};
    Training() { m.tick(3); }  // the ball falls free at the centre first

    TrainingPopUps& popUps() { return *m.world.findObjectOfType<TrainingPopUps>(); }
    TS state() { return TrainingHooks::of(m.world).state; }
    std::string message() { return popUps().message->text; }
    std::string errors() { return popUps().errors->text; }
    // Returns null for a child the HUD doesn't have. The HUD object itself must exist, since the
    // tag lookup is used without a check.
    engine::GameObject* hud(const char* name) {
        engine::Transform* t = m.world.findWithTag("HUD")->transform().find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing button counts as not shown, so expecting false here can't tell a hidden button
    // from one that isn't there.
    bool shown(const char* name) { return hud(name) && hud(name)->activeInHierarchy(); }
    std::vector<Player*> humans() {
        std::vector<Player*> out;
        for (Player* p : m.team("PlayerTeam")) out.push_back(p);
        return out;
    }
    // The ball in `p`'s hands, as a pick-up leaves it.
    void give(Player& p) {
        Sphere& b = m.ball();
        b.owner = &p.gameObject();
        // While held, the ball must not be moved by physics; drop() turns this back so that it can
        // fall.
        b.setKinematic(true);
        p.state = Player::Player_State::CONTROLLING;
        // One tick lets the tutorial notice the new owner before the caller goes on.
        m.tick();
    }
    void drop() {
        m.ball().owner.reset();
        m.ball().setKinematic(false);
    }
    // A basket on the attacked ring: the ball comes down on it from close by.
    void basket(bool dunk = false) {
        Sphere& b = m.ball();
        // reach() comes here with the ball still in a player's hands from give(), so the hold has
        // to end first.
        b.owner.reset();
        b.distThrowed = 2.0f;
        b.isdunkShoot = dunk;
        engine::GameObject& ring = m.ringObject("OponentRing");
        b.transform().setPosition(ring.transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
        // Reports the ball to the ring directly instead of waiting for it to fall through.
        m.ring("OponentRing").ballTouched(b.gameObject());
        m.tickSeconds(1.1f);  // the points and the tutorial's word come 1 s into the scoring
    }
    // Straight to a step, as the steps before it leave the tutorial.
    void reach(TS step) {
        give(*humans()[0]);
        if (step == TS::PASS) return;
        // Reports the pass without a throw. The ball is still in the first player's hands, so
        // someone holds it when the tutorial looks for a receiver.
        popUps().passPerformed();
        m.tickSeconds(3.1f);
        if (step == TS::SHOOT) return;
        basket();
        m.tickSeconds(2.1f);
        if (step == TS::DUNK) return;
        // CAMERA has no return of its own: a step beyond DUNK runs through to the end, and the
        // second basket leads there.
        basket(true);
        m.tickSeconds(3.1f);
    }
};

}  // namespace

TEST(TrainingSetUp, TwoHumansNoOpponentsNoClockForgivingStrengthAndNoAutoReplay) {
    // Seeded with auto replay on and no team chosen, so the values read below must have been
    // written by the training set-up.
    MatchScene m(7, GameMode::TRAINING, [](MatchScene& s) {
        s.store.setInt(keys::AutoReplay, 1);
        s.ctx.constants.mySelectedTeam.clear();
    });
    m.tick(3);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(m.store.getInt(keys::AutoReplay, -1), 0) << "training switches auto replay off";
    EXPECT_EQ(m.ctx.constants.mySelectedTeam, "USA") << "a team to train with";
    Training t;
    int active = 0;
    // Adds up only the active objects, so team members that exist but are switched off don't
    // count.
    for (Player* p : t.humans()) active += p->gameObject().activeInHierarchy();
    EXPECT_EQ(active, 2);
    EXPECT_TRUE(t.m.world.findGameObjectsWithTag("OponentTeam").empty());
    EXPECT_FALSE(t.m.world.findWithTag("Timer")) << "no clock in training";
    EXPECT_FALSE(t.m.world.findWithTag("blockButton"));
    TeamManagementScript& teams = TeamManagementScript::of(t.m.world);
    EXPECT_EQ(teams.PLAYER_QUICKNESS_VALUE, 5.0f);
    EXPECT_EQ(teams.PLAYER_ACCURACY_VALUE, 90.0f);
    EXPECT_EQ(t.state(), TS::NO_OWNER);
    for (const char* b : {"passButton", "shootButton", "dunkButton", "cameraButton"}) EXPECT_FALSE(t.shown(b)) << b;
    EXPECT_EQ(t.message(), "捡球传球") << "the ball lies free from the start";
}

TEST(TrainingSetUp, OutsideTrainingThePopUpHidesAndTheMatchKeepsItsClock) {
    MatchScene m(7, GameMode::QUICK_MATCH);
    EXPECT_FALSE(m.world.find("TrainingPopUps"));
    EXPECT_TRUE(m.world.findWithTag("Timer"));
    EXPECT_TRUE(m.world.findGameObjectsWithTag("OponentTeam").size() == 5);
}

TEST(TrainingSetUp, ASecondPopUpDestroysItself) {
    Training t;
    engine::LogCapture log;
    auto& extra = t.m.world.createObject("Extra").addComponent<TrainingPopUps>();
    // The tick destroys the object. A Ref then reads as empty, where a plain pointer would dangle;
    // `extra` must not be used after that tick either.
    engine::Ref<engine::GameObject> extraObject(&extra.gameObject());
    t.m.tick();
    EXPECT_TRUE(log.contains("DESTROY"));
    EXPECT_FALSE(extraObject);
    EXPECT_TRUE(t.m.world.findObjectOfType<TrainingPopUps>());
}

TEST(TrainingSteps, PickUpShowsAndPulsesThePassButton) {
    Training t;
    t.give(*t.humans()[0]);
    t.m.tick();
    EXPECT_EQ(t.state(), TS::PASS);
    EXPECT_EQ(t.message(), "按下传递按钮传递最近的球员");
    EXPECT_TRUE(t.shown("passButton"));
    EXPECT_TRUE(engine::Tween::isTweening(*t.hud("passButton")));
}

TEST(TrainingSteps, ACaughtPassLeadsToTheShotAndAPassNobodyHoldsDoesNot) {
    Training t;
    Player& passer = *t.humans()[0];
    Player& mate = *t.humans()[1];
    t.give(passer);
    t.m.tick();
    ASSERT_EQ(t.state(), TS::PASS);

    // Nobody has the ball a second after the pass: still the pass step.
    passer._EventPass();
    t.drop();
    // Goes past the check that comes one second after the pass. It finds the ball without a
    // holder, so the step stays open for another try.
    t.m.tickSeconds(1.2f);
    EXPECT_EQ(t.state(), TS::PASS);

    // Caught this time.
    t.give(passer);
    passer._EventPass();
    // The team-mate has the ball before the second is up, so this time the check finds a holder.
    t.give(mate);
    t.m.tickSeconds(1.1f);
    EXPECT_EQ(t.message(), "传的好 ");
    EXPECT_FALSE(t.shown("passButton"));
    EXPECT_FALSE(engine::Tween::isTweening(*t.hud("passButton")));
    t.m.tickSeconds(3.0f);
    EXPECT_EQ(t.state(), TS::SHOOT);
    EXPECT_EQ(t.message(), "移动到左边&按下投篮按钮");
    EXPECT_TRUE(t.shown("shootButton"));
}

TEST(TrainingSteps, BasketThenDunkThenThreeCountedCameraPressesFinishAndReturnToTheMenus) {
    Training t;
    t.reach(TS::SHOOT);
    ASSERT_EQ(t.state(), TS::SHOOT);
    t.basket();
    EXPECT_EQ(t.state(), TS::SHOOT_PERFORMED);
    EXPECT_EQ(t.message(), "好投篮");
    EXPECT_FALSE(t.shown("shootButton"));
    // Headless there is no replay to watch: the dunk step follows.
    t.m.tickSeconds(2.1f);
    EXPECT_EQ(t.state(), TS::DUNK);
    EXPECT_TRUE(t.m.world.find("dunkArea"));

    // Any basket completes the dunk step, a plain shot too.
    t.basket(false);
    EXPECT_EQ(t.message(), "好扣篮");
    for (const char* b : {"passButton", "shootButton", "dunkButton"}) EXPECT_TRUE(t.shown(b)) << b;
    EXPECT_FALSE(t.m.world.find("dunkArea"));
    t.m.tickSeconds(3.1f);
    EXPECT_EQ(t.state(), TS::CAMERA);
    EXPECT_FALSE(t.shown("cameraButton")) << "the ball still lies free: pick it up first";
    t.give(*t.humans()[0]);
    t.m.tick();
    EXPECT_TRUE(t.shown("cameraButton"));

    HudmanagerScript& hud = *t.m.world.findObjectOfType<HudmanagerScript>();
    // Three presses give only two counted ones, so the step must hold. The fourth goes from 1 to 2
    // again and is the third that counts.
    for (int i = 0; i < 3; ++i) hud.changeCameraAngle();  // 2, 3, then back to 1 (not counted)
    t.m.tick(2);
    EXPECT_EQ(t.state(), TS::CAMERA);
    hud.changeCameraAngle();
    t.m.tick(2);
    EXPECT_EQ(t.state(), TS::FINISHED);
    EXPECT_EQ(t.message(), "干得好.");
    EXPECT_EQ(t.m.store.getInt(keys::HowToPlay, 0), 0) << "remembered only at the very end";

    t.m.tickSeconds(2.1f);
    EXPECT_EQ(t.message(), "干得好。你的训练已经结束了.");
    t.m.tickSeconds(3.5f);
    // The text is only required to differ, because the label is being filled letter by letter at
    // this moment.
    EXPECT_NE(t.message(), "干得好。你的训练已经结束了.") << "the last words type on";
    t.m.tickSeconds(3.0f);
    EXPECT_EQ(t.m.store.getInt(keys::HowToPlay, 0), 1);
    EXPECT_EQ(t.m.store.getInt(keys::AutoReplay, -1), 0);
    EXPECT_EQ(t.m.world.activeSceneName(), "MainMenuScene");
}

TEST(TrainingSteps, TheHudTakesTheDunkButtonOverOnlyOnceTheTutorialIsDone) {
    Training t;
    t.reach(TS::DUNK);
    ASSERT_EQ(t.state(), TS::DUNK);
    // Far from the ring the tutorial hides the dunk button and shows the zone; the HUD keeps out.
    Player& p = *t.humans()[0];
    t.m.holdBall(p, {0.0f, 0.0f, -2.0f});
    t.m.tick(2);
    EXPECT_FALSE(t.shown("dunkButton"));
    EXPECT_EQ(t.message(), "把球移到扣篮线内");
    // In reach of the ring: the dunk button and its instruction.
    t.m.holdBall(p, {0.0f, 0.0f, 8.0f});
    t.m.tick(2);
    EXPECT_TRUE(t.shown("dunkButton"));
    EXPECT_EQ(t.message(), "按住扣篮按钮进行扣篮");
}

// `limit` is how long the ball may lie free before the step complains, `nag` the complaint and
// `again` the instruction that must return once someone holds the ball.
TEST(TrainingNagging, EachStepNagsAfterItsOwnWaitAndThePickUpShowsTheStepAgain) {
    struct Case {
        TS step;
        float limit;
        const char* nag;
        const char* again;
    };
    const Case cases[] = {
        {TS::PASS, 1.0f, "先捡球", "按下传递按钮传递最近的球员"},
        {TS::SHOOT, 3.0f, "先捡球，再投.", "移动到左边&按下投篮按钮"},
        {TS::DUNK, 2.0f, "挑球扣篮", "把球移到扣篮线内"},
        {TS::CAMERA, 2.0f, "捡起球，从不同的角度看", "按摄像键查看其他2个摄像角度."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        Training t;
        t.reach(c.step);
        ASSERT_EQ(t.state(), c.step);
        const std::string before = t.message();
        t.drop();
        // Checks on both sides of the limit. For SHOOT with 3.0 s, the old text must still stand
        // after 2.8 s and the complaint must be there after 3.2 s.
        t.m.tickSeconds(c.limit - 0.2f);
        EXPECT_EQ(t.message(), before) << "not yet";
        t.m.tickSeconds(0.4f);
        EXPECT_EQ(t.message(), c.nag);
        if (c.step == TS::CAMERA) {
            EXPECT_FALSE(t.shown("cameraButton"));
        }
        // The other player picks it up: the step doesn't care which of the two holds the ball.
        t.give(*t.humans()[1]);
        t.m.tick(2);
        EXPECT_EQ(t.state(), c.step);
        // The dunk instruction depends on how far the holder is from the ring, as the case above
        // shows, and this player's place isn't set here.
        if (c.step != TS::DUNK) {
            EXPECT_EQ(t.message(), c.again);
        }
        EXPECT_FALSE(t.popUps().callMethod);
    }
}

TEST(TrainingErrors, TouchingTheBoundaryShowsTheErrorResetsPositionsAndClearsItTwoSecondsLater) {
    Training t;
    Player& p = *t.humans()[0];
    engine::GameObject* wall = t.m.world.find("1");
    ASSERT_TRUE(wall);
    // Puts the player against the wall and lets the ticks find the contact, so the scene's own
    // collision path is covered and not just the handler.
    p.transform().setPosition(wall->transform().position() + glm::vec3(0.0f, -1.5f, 0.3f));
    t.m.tick(3);
    EXPECT_EQ(t.errors(), "球员出界");
    EXPECT_NEAR(p.transform().position().z, p.initialTransform.z, 1e-3f) << "back to its place";
    t.m.tickSeconds(2.1f);
    EXPECT_EQ(t.errors(), "");
}
