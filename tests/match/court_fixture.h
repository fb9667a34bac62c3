#pragma once
// A small court for the ball and player rules: a match controller on the main camera (held
// still, so only the rules under test act), a ball, the selection marker, two attack targets
// and court players made on demand with every clip the players use. No physics world: contacts
// are delivered by calling the contact handlers, so each test decides exactly what touches what.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics.h"
#include "engine/storage/settings_store.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

namespace court_test {

// Key changes queued by a test, applied in the input phase of the next frame (after the input
// state has forgotten last frame's edges), as a window's event pump would.
class ScriptedKeys : public engine::EngineSystem {
public:
    explicit ScriptedKeys(engine::InputState& in) : in_(in) {}
    void press(engine::Key k) { pending_.push_back({k, true}); }
    void release(engine::Key k) { pending_.push_back({k, false}); }
    void input(engine::World&) override {
        for (auto& [k, held] : pending_) in_.setKey(k, held);
        pending_.clear();
    }

private:
    engine::InputState& in_;
    std::vector<std::pair<engine::Key, bool>> pending_;
};

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kPlayerScale = 0.42f;

struct Court {
    engine::SettingsStore store;
    engine::World world{11};
    GameContext ctx{store, world.random()};
    engine::InputState* input = nullptr;
    ScriptedKeys* keys = nullptr;
    InGameState* game = nullptr;
    Sphere* ball = nullptr;
    engine::Rigidbody* ballBody = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* humanTarget = nullptr;     // the ring point the human team attacks
    engine::GameObject* computerTarget = nullptr;  // the ring point the computer team attacks

    Court() {
        world.setService<GameContext>(&ctx);
        input = &world.addSystem(std::make_unique<engine::InputState>());
        keys = &world.addSystem(std::make_unique<ScriptedKeys>(*input));
        world.addSystem(std::make_unique<engine::AnimationSystem>());
        Player::playerSpeedFactor = 0.0f;
        Player::enemySpeedFactor = 0.0f;

        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        game = &cam.addComponent<InGameState>();
        game->setEnabled(false);  // the match state machine stays where a test puts it
        game->state = InGameState::GameState::PLAYING;

        engine::GameObject& b = world.createObject("Ball");
        b.setTag("Ball");
        b.transform().setPosition({0.0f, 1.0f, 0.0f});
        ballBody = &b.addComponent<engine::Rigidbody>();
        b.addComponent<engine::SphereCollider>().radius = 0.12f;
        ball = &b.addComponent<Sphere>();
        ball->inGame = game;

        marker = &world.createObject("PlayerSelected");
        marker->setTag("PlayerSelected");

        humanTarget = &world.createObject("dunkPlayer");
        humanTarget->setTag("dunkPlayer");
        humanTarget->transform().setPosition({0.0f, 3.0f, 12.8f});
        computerTarget = &world.createObject("dunkOpponent");
        computerTarget->setTag("dunkOpponent");
        computerTarget->transform().setPosition({0.0f, 3.0f, -12.8f});

        TeamManagementScript& tms = TeamManagementScript::of(world);
        tms.ENEMY_DEFENCE_VALUE = 6.0f;
        tms.ENEMY_QUICKNESS_VALUE = 5.0f;
        tms.PLAYER_QUICKNESS_VALUE = 5.0f;
    }

    static std::shared_ptr<engine::AnimationClip> clip(const std::string& name, float length, engine::WrapMode wrap) {
        auto c = std::make_shared<engine::AnimationClip>(name, length, wrap);
        return c;
    }

    // A court player at `position`, turned by `yawDegrees` (0 faces +z), selectable at once.
    Player& addPlayer(const std::string& tag, const glm::vec3& position, float yawDegrees = 0.0f) {
        engine::GameObject& o = world.createObject(tag == "PlayerTeam" ? "Human" : "Computer");
        o.setTag(tag);
        o.transform().setPosition(position);
        o.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        o.transform().setLocalScale(glm::vec3(kPlayerScale));
        auto& cap = o.addComponent<engine::CapsuleCollider>();
        cap.radius = 1.0f;
        cap.height = 3.0f;
        cap.center = {0.0f, 2.43f, 0.0f};
        world.createObject("Bip001 Head", &o.transform()).transform().setLocalPosition({0.0f, 4.4f, 0.0f});
        world.createObject("Bip001 R Finger0", &o.transform()).transform().setLocalPosition({0.5f, 3.0f, 0.5f});
        world.createObject("nodeAnimationBall", &o.transform());
        auto& anim = o.addComponent<engine::Animation>();
        using engine::WrapMode;
        for (const char* loop : {"idle", "walk", "walk_control_ball", "idle_ball", "idle_ball_2", "guard"}) {
            anim.addClip(clip(loop, 1.0f, WrapMode::Loop));
        }
        for (const char* once : {"pass", "pass_sideline", "shoot", "Shoot_rotate", "jump_with_ball", "block",
                                 "jump_backwards_bucle", "fight"}) {
            anim.addClip(clip(once, 1.0f, WrapMode::Once));
        }
        for (const char* dunk : {"dunk", "dunk2_", "dunk3_"}) anim.addClip(clip(dunk, 1.5f, WrapMode::Once));
        Player& p = o.addComponent<Player>();
        p.dunkTransformation = tag == "PlayerTeam" ? humanTarget : computerTarget;
        p.timeToBeSelectable = -1.0f;
        p.temporallyUnselectable = false;
        return p;
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    void tickSeconds(float s) { tick(static_cast<int>(s / kFrame + 0.5f)); }

    // The ball in `p`'s hands, as the contact rule leaves it.
    void giveBall(Player& p) {
        ball->owner = &p.gameObject();
        if (p.nodeAnimationBall) ball->transform().setPosition(p.nodeAnimationBall->transform().position());
        game->lastTouched = &p.gameObject();
        p.state = p.gameObject().compareTag("PlayerTeam") ? Player::Player_State::CONTROLLING
                                                          : Player::Player_State::OPONENT_ATTACK;
    }

    // Delivers a contact on `self` from `other`.
    static void touch(engine::Component& self, engine::GameObject& other, const glm::vec3& point = glm::vec3(0.0f),
                      const glm::vec3& normal = glm::vec3(0.0f, 0.0f, 1.0f)) {
        engine::Collision c;
        c.gameObject = &other;
        c.collider = other.getComponent<engine::Collider>();
        c.point = point;
        c.normal = normal;
        self.OnCollisionEnter(c);
    }

    engine::AnimationState* clipState(Player& p, const std::string& name) {
        return p.gameObject().getComponent<engine::Animation>()->state(name);
    }
};

}  // namespace court_test
