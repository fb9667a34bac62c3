#pragma once
// The real match scene, headless: physics, animation and silent audio, a fixed seed and the fixed
// frame time 1/60. Helpers put one court player on the spot with the ball and watch what the ball
// does at the rings.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/storage/settings_store.h"
#include "match/basket_match_scene.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/ring.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

namespace match_scene_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Sits on the ball and remembers each time it starts touching a ring's collider. The ball hears of
// its contacts before the ring does, so it sees the touch as the ring judges it.
class RingProbe : public engine::Component {
public:
    struct Touch {
        std::string ringTag;
        glm::vec3 ballInRing{0.0f};  // ball centre in the ring's frame: y > 0 from above
        glm::vec3 velocity{0.0f};
        double time = 0.0;
    };
    std::vector<Touch> touches;
    int touchesOf(const std::string& tag) const {
        int n = 0;
        for (const Touch& t : touches) n += t.ringTag == tag;
        return n;
    }
    const Touch* first(const std::string& tag) const {
        for (const Touch& t : touches) {
            if (t.ringTag == tag) return &t;
        }
        return nullptr;
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!c.gameObject || !c.gameObject->getComponent<Ring>()) return;
        const glm::vec3 local = c.gameObject->transform().InverseTransformPoint(transform().position());
        glm::vec3 v(0.0f);
        if (auto* body = gameObject().getComponent<engine::Rigidbody>()) v = body->velocity();
        touches.push_back({c.gameObject->tag(), local, v, world().time().time});
    }
};

// Sits on a court player and records the ball as each release event leaves it.
class ReleaseProbe : public engine::Component {
public:
    struct Release {
        std::string event;
        glm::vec3 ballPosition{0.0f};
        glm::vec3 velocity{0.0f};
        float distThrowed = 0.0f;
        bool stillOwned = false;
    };
    std::vector<Release> releases;
    engine::Ref<Sphere> ball;
    void Awake() override {
        for (const char* e : {"_EventThrow", "_EventDunkThrow", "_EventPass"}) {
            onMessage(e, [this, e](const engine::MessageArg&) {
                Sphere* s = ball.get();
                if (!s) return;
                releases.push_back(
                    {e, s->transform().position(), s->velocity(), s->distThrowed, s->owner.get() == &gameObject()});
            });
        }
    }
};

struct MatchScene {
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx{store, world.random()};

    // `beforeLoad` runs once the systems are in, before the scene loads (stored keys, devices).
    explicit MatchScene(std::uint64_t seed = 7, GameMode mode = GameMode::NONE,
                        const std::function<void(MatchScene&)>& beforeLoad = {})
        : world(seed) {
        world.setService<GameContext>(&ctx);
        ctx.modes.mode = mode;
        world.addSystem(std::make_unique<engine::PhysicsWorld>());
        world.addSystem(std::make_unique<engine::AnimationSystem>());
        world.addSystem(std::make_unique<engine::AudioSystem>());
        if (beforeLoad) beforeLoad(*this);
        Player::playerSpeedFactor = 0.0f;
        Player::enemySpeedFactor = 0.0f;
        registerBasketMatchScene(world);
        world.loadScene(basket_match::kSceneName);
        tick(2);  // built at the end of the first frame, started in the second
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    void tickSeconds(float s) { tick(static_cast<int>(s / kFrame + 0.5f)); }
    // Ticks until `done` or `seconds` pass; true when `done` came true.
    template <class F>
    bool tickUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world.tick(kFrame);
        }
        return done();
    }

    InGameState& game() { return *world.findWithTag("MainCamera")->getComponent<InGameState>(); }
    Sphere& ball() { return *world.findWithTag("Ball")->getComponent<Sphere>(); }
    engine::GameObject& ringObject(const std::string& tag) { return *world.findWithTag(tag); }
    Ring& ring(const std::string& tag) { return *ringObject(tag).getComponent<Ring>(); }
    std::vector<Player*> team(const std::string& tag) {
        std::vector<Player*> out;
        for (engine::GameObject* g : world.findGameObjectsWithTag(tag)) out.push_back(g->getComponent<Player>());
        return out;
    }
    RingProbe& probe() {
        engine::GameObject& b = ball().gameObject();
        if (auto* p = b.getComponent<RingProbe>()) return *p;
        return b.addComponent<RingProbe>();
    }

    // Only `keep` stays on the court, so nobody steals or blocks.
    void clearCourtBut(Player& keep) {
        for (const char* tag : {"PlayerTeam", "OponentTeam"}) {
            for (Player* p : team(tag)) {
                if (p != &keep) p->gameObject().SetActive(false);
            }
        }
    }

    // `p` stands at `at` facing its target, holding the ball as the contact rule leaves it.
    void holdBall(Player& p, const glm::vec3& at) {
        engine::Transform& t = p.transform();
        t.setPosition(at);
        glm::vec3 aim = p.dunkTransformation->transform().position();
        aim.y = at.y;
        t.LookAt(aim);
        Sphere& s = ball();
        s.owner = &p.gameObject();
        s.setKinematic(true);
        s.setVelocity(glm::vec3(0.0f));
        game().lastTouched = &p.gameObject();
        p.nodeAnimationBall->transform().setPosition(t.position() + glm::vec3(0, 1, 0) + 0.5f * t.forward());
        s.transform().setPosition(p.nodeAnimationBall->transform().position());
    }

    // Starts `clip` as the shot logic does: the player is SHOOTING until the clip ends.
    void release(Player& p, const std::string& clip, bool dunk = false) {
        ball().isdunkShoot = dunk;
        p.state = Player::Player_State::SHOOTING;
        p.temporallyUnselectable = true;
        p.timeToBeSelectable = 2.0f;
        p.animation()->CrossFade(clip, 0.05f);
    }

    ReleaseProbe& releaseProbe(Player& p) {
        if (auto* r = p.gameObject().getComponent<ReleaseProbe>()) return *r;
        auto& r = p.gameObject().addComponent<ReleaseProbe>();
        r.ball = &ball();
        return r;
    }
};

}  // namespace match_scene_test
