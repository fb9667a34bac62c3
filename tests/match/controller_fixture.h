/*
 * Builds a match that a test steps frame by frame. The constructor registers the systems and
 * services, creates the tagged objects and the teams, and adds the controller last with its
 * references filled in. A test then calls start() once, writes the ball's flags or the players'
 * fields, and advances with frame(), frames() or seconds(). clockAtRoundEnd() and closeSummary()
 * jump to the two moments between rounds, so no test has to play a round through. All of it lives
 * in one ControllerWorld, whose raw pointers lead to objects the world owns.
 */
#pragma once
// A small match without a court: the controller on a camera, the clock, a ball, two rings, the
// spots and two teams of players whose own behaviour is switched off, so a test drives exactly
// the rules of the controller and sees their effects on plain data.
#include <memory>
#include <string>
#include <vector>

#include "ads/host_bridge.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/host/recording_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/label.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/scorer_time_hud.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

namespace match_test {

using RecordingHost = engine_test::RecordingHost;

// No motion is added: the clip has just a name to be played by and a length in seconds.
inline std::shared_ptr<engine::AnimationClip> clip(const std::string& name, float length) {
    return std::make_shared<engine::AnimationClip>(name, length);
}

// Member order matters: the context is built from the store and the world's random source, and the
// bridge from the host, so these come first. The world is handed pointers to the context and the
// bridge, so a ControllerWorld must not be copied or moved.
struct ControllerWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    // The fixed seed makes every run draw the same random numbers.
    engine::World world{11};
    engine::SettingsStore store;
    GameContext ctx{store, world.random()};
    RecordingHost host;
    HostBridge bridge{host};

    // These pointers are set by the constructor and stay valid only while the world keeps their
    // objects.
    InGameState* game = nullptr;
    ScorerTimeHUD* clock = nullptr;
    Sphere* ball = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* playerRing = nullptr;    // starts tagged "PlayerRing"
    engine::GameObject* opponentRing = nullptr;  // starts tagged "OponentRing"
    engine::GameObject* dunkPlayer = nullptr;
    engine::GameObject* dunkOpponent = nullptr;
    engine::GameObject* playerParent = nullptr;
    engine::GameObject* opponentParent = nullptr;
    // Both lists are in order of creation, so humans[i] and computers[i] start opposite each other
    // at the same x.
    std::vector<Player*> humans;
    std::vector<Player*> computers;

    explicit ControllerWorld(GameMode mode = GameMode::TOURNAMENT, int playersPerTeam = 3) {
        world.addSystem(std::make_unique<engine::PhysicsWorld>());
        world.addSystem(std::make_unique<engine::AnimationSystem>());
        world.addSystem(std::make_unique<engine::AudioSystem>());
        world.setService<GameContext>(&ctx);
        world.setService<HostBridge>(&bridge);
        // Set before the controller exists, so it finds the mode in place whenever it first looks.
        ctx.modes.mode = mode;

        camera = &world.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->transform().setPosition({-18.0f, 17.0f, 0.0f});
        camera->transform().LookAt({0.0f, 0.0f, 0.0f});

        auto& timer = world.createObject("Timer");
        timer.setTag("Timer");
        timer.addComponent<engine::Label>();
        clock = &timer.addComponent<ScorerTimeHUD>();

        auto& ballObject = world.createObject("Ball");
        ballObject.setTag("Ball");
        ball = &ballObject.addComponent<Sphere>();
        ball->setEnabled(false);  // the controller reads its flags; the tests write them

        playerRing = &world.createObject("RingA");
        playerRing->setTag("PlayerRing");
        playerRing->transform().setPosition({0.0f, 3.05f, -12.8f});
        opponentRing = &world.createObject("RingB");
        opponentRing->setTag("OponentRing");
        opponentRing->transform().setPosition({0.0f, 3.05f, 12.8f});
        dunkPlayer = &world.createObject("dunkPlayer");
        dunkPlayer->setTag("dunkPlayer");
        dunkOpponent = &world.createObject("dunkOpponent");
        dunkOpponent->setTag("dunkOpponent");

        // The two throw spots lie just beyond the rings, at 13.5 from the middle against the
        // rings' 12.8, each on its own team's side.
        auto& throwPlayer = world.createObject("throwPlayer");
        throwPlayer.transform().setPosition({2.0f, 0.0f, -13.5f});
        auto& throwOponent = world.createObject("throwOponent");
        throwOponent.transform().setPosition({-2.0f, 0.0f, 13.5f});
        auto& center = world.createObject("center");
        center.transform().setPosition({0.0f, 1.5f, 0.0f});

        playerParent = &world.createObject("PlayerTeam");
        opponentParent = &world.createObject("OponentTeam");
        for (int i = 0; i < playersPerTeam; ++i) {
            // The players stand 3 apart from x = -3: three of them get -3, 0 and 3, and a fourth
            // would stand at 6. Humans start at z = -4, on the side of playerRing, and computers
            // at z = 4.
            humans.push_back(&makePlayer("Human" + std::to_string(i), "PlayerTeam", *playerParent,
                                         {-3.0f + 3.0f * static_cast<float>(i), 0.0f, -4.0f}));
            computers.push_back(&makePlayer("Computer" + std::to_string(i), "OponentTeam", *opponentParent,
                                            {-3.0f + 3.0f * static_cast<float>(i), 0.0f, 4.0f}));
        }

        // Added once the tagged objects and the players exist. Its references are filled in below
        // before any tick, because its Start runs on the first frame.
        game = &camera->addComponent<InGameState>();
        game->sphere = ball;
        game->playerBucket = playerRing;
        game->opponentBucket = opponentRing;
        game->playerParent = playerParent;
        game->opponentParent = opponentParent;
        game->throwPlayer = &throwPlayer;
        game->throwOponent = &throwOponent;
        game->center = &center;
        game->visitMaterial = std::make_shared<engine::Material>();
        game->courtFloorMaterial = std::make_shared<engine::Material>();
        // The link goes both ways: the controller holds the ball and the ball holds the
        // controller.
        ball->inGame = game;
    }

    // Makes one player with the clips and child objects set up here. It does not add the player to
    // humans or computers; a test that calls it directly has to do that itself if it wants the
    // player listed.
    Player& makePlayer(const std::string& name, const std::string& tag, engine::GameObject& parent,
                       const glm::vec3& at) {
        auto& o = world.createObject(name, &parent.transform());
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& anim = o.addComponent<engine::Animation>();
        anim.addClip(clip("idle", 1.0f));
        anim.addClip(clip("pass", 1.0f));
        anim.addClip(clip("block", 1.0f));
        auto& arm = world.createObject("Bip001 L Forearm", &o.transform());
        arm.transform().setLocalPosition({-0.5f, 1.2f, 0.0f});
        // The forearm's collider starts switched off, so a test can tell when a rule has switched
        // it on.
        arm.addComponent<engine::BoxCollider>().setEnabled(false);
        auto& hand = world.createObject("BallNode", &o.transform());
        hand.transform().setLocalPosition({0.0f, 1.0f, 0.5f});
        Player& p = o.addComponent<Player>();
        p.setEnabled(false);  // plain data: only the controller acts in these tests
        // The ball's place in the hands: 1 up and 0.5 forward of the player, in the player's own
        // space.
        p.nodeAnimationBall = &hand;
        // Both remembered positions are written by hand to the starting spot, since the disabled
        // player is not relied on to fill them in.
        p.initialTransform = at;
        p.resetPosition = at;
        p.temporallyUnselectable = false;
        return p;
    }

    // Starts the controller and the clock (their Start runs on the first frame).
    void start() { frame(); }
    void frame() { world.tick(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one. seconds(0.5) runs 30 frames, and anything under half a frame runs none.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // The clock as it stands when the live time of round `round` (1..4) has run out.
    void clockAtRoundEnd(int round) {
        // Each round is worth 2400 on the match clock, so the end of round 3 is 7200.
        clock->timeMatch = 2400.0f * static_cast<float>(round);
        clock->refresh();
        // Stopped after refresh, so the clock stands still whatever refresh does with the flag.
        clock->isTimeRunning = false;
        game->currentRoundNumber = round;
    }

    // What the round summary's continue button does.
    void closeSummary() {
        // Time runs at its normal rate again before the sides are swapped, so frames stepped
        // afterwards advance the match in full.
        world.setTimeScale(1.0f);
        game->swapPositions();
    }

    // Gives the players' objects in the team's order, in the reference type the engine uses; an
    // empty team gives an empty list.
    std::vector<engine::Ref<engine::GameObject>> refs(const std::vector<Player*>& team) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (Player* p : team) out.emplace_back(&p->gameObject());
        return out;
    }
};

}  // namespace match_test
