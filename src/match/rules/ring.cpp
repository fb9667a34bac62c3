/*
 * Turns ball contact with the hoop into a basket or a miss and carries the result through to the
 * score. OnCollisionEnter passes the contact to ballTouched, which makes a draw based on the throw
 * distance and calls basket or miss. A basket switches the collider off and starts
 * SetRingColliderAgain, a timed routine that reports the goal to the controller, re-enables the
 * collider and only then adds points. Miss counters and two accuracy flags link one shot to the
 * next. Update deals separately with a ball that stays on the rim.
 */
#include "match/rules/ring.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "match/rules/in_game_state.h"
#include "match/rules/match_cues.h"
#include "match/rules/sphere.h"
#include "match/rules/training_hooks.h"
#include "profile/game_context.h"

using engine::GameObject;

void Ring::Start() {
    engine::World& w = world();
    if (!meshCollider) meshCollider = gameObject().getComponent<engine::Collider>();
    if (!sphere) {
        if (GameObject* ball = w.findWithTag("Ball")) sphere = ball->getComponent<Sphere>();
    }
    if (!inGame) {
        if (GameObject* cam = w.findWithTag("MainCamera")) inGame = cam->getComponent<InGameState>();
    }
    if (!replayButton) replayButton = w.findWithTag("replayButton");
    goalRing.clear();
    for (GameObject* g : w.findGameObjectsWithTag("GoalRings")) goalRing.emplace_back(g);
    if (!meshCollider) engine::logWarning("Ring '" + gameObject().name() + "': no collider; it can never be scored on");
}

bool Ring::isPlayerRing() const { return gameObject().compareTag("PlayerRing"); }

void Ring::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (collision.gameObject->compareTag("Ball")) {
        ballOnRing_ = true;
        ballOnRingSeconds_ = 0.0f;
    }
    ballTouched(*collision.gameObject);
}

// Only the flag drops here; the seconds may keep an old value, since Update ignores them while the
// flag is down and the next contact zeroes them.
void Ring::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Ball")) ballOnRing_ = false;
}

void Ring::Update() {
    Sphere* s = sphere.get();
    if (!ballOnRing_ || !s) return;
    const engine::Collider* c = meshCollider.get();
    // (Not held in a hand; the owner may still be set, by a team-mates' contact far away.)
    const engine::Rigidbody* body = s->body();
    // All conditions must hold in the same frame. The enabled test leaves out a ball falling
    // through after a basket, when the collider is off, and the distance test covers a contact
    // flag still set after the ball has moved away.
    const bool onTheRim = body && !body->isKinematic() && c && c->enabled() &&
                          glm::distance(s->transform().position(), transform().position()) < kLodgedReach;
    const glm::vec3 v = s->velocity();
    if (!onTheRim || glm::length(v) >= kLodgedSpeed) {
        ballOnRingSeconds_ = 0.0f;
        return;
    }
    ballOnRingSeconds_ += world().time().deltaTime;
    if (ballOnRingSeconds_ < kLodgedSeconds) return;
    ballOnRingSeconds_ = 0.0f;
    s->setVelocity({v.x + 3.0f, v.y - 1.0f, 0.0f});
}

void Ring::ballTouched(GameObject& ball) {
    if (!ball.compareTag("Ball")) return;
    if (!sphere) sphere = ball.getComponent<Sphere>();
    Sphere* s = sphere.get();
    if (!s) return;
    // One touch in n counts, n growing with the throw distance; below 4 every touch from above.
    const int n = static_cast<int>(s->distThrowed * 0.5f);
    // A throw distance of 9 gives n = 4, so r is 0 to 3 and one touch in four passes; 3.9 gives n
    // = 1 and no draw. A touch from below uses up a random number too, so moving the draw behind
    // the height test would shift later draws.
    const int r = n > 1 ? world().random().Range(0, n) : 0;
    // Measured in the ring's own space, so a touch from below or level with its origin is a miss
    // whatever the draw.
    const bool fromAbove = transform().InverseTransformPoint(ball.transform().position()).y > 0.0f;
    if (r == 0 && fromAbove)
        basket();
    else
        miss();
}

// Needs a live sphere handle, which ballTouched has checked. Points are not added here: the
// routine started at the end awards them about a second later and still reads isdunkShoot then.
void Ring::basket() {
    Sphere& s = *sphere;
    MatchCues::of(world()).send(MatchCue::BasketScored);
    setRingColliderEnabled(false);  // the ball drops through
    count = 0;
    s.setVelocity({0.0f, -1.0f, 0.0f});
    if (s.isdunkShoot) {
        if (InGameState* g = inGame.get()) {
            if (isPlayerRing())
                g->totalEnemyDunks -= 1;
            else
                g->totalPlayerDunks -= 1;
        }
        invoke("specialDunkEffects", 0.3f, [this] { specialDunkEffects(); });
    }
    startRoutine(SetRingColliderAgain());
}

void Ring::miss() {
    Sphere& s = *sphere;
    const glm::vec3 v = s.velocity();
    count += 1;
    engine::Random& random = world().random();
    // q is 0, 1 or 2. The first miss (count 1) bounces out for 0 or 1; on a 2 the ball drops back,
    // and a second miss (count 2) is bound to bounce out. Bounce-outs return early, so they leave
    // the streak counters alone.
    const int q = random.Range(0, 3);
    if (count >= q) {
        // Bounce out, always along +x.
        s.setVelocity({v.x + 3.0f, v.y - 1.0f, 0.0f});
        count = 0;
        return;
    }
    // Dropped back onto the ring; the streak rules decide whether the shooters stay inaccurate.
    InGameState* g = inGame.get();
    if (isPlayerRing()) {
        aiShootCount += 1;
        s.setVelocity({0.0f, v.y - 0.5f * static_cast<float>(aiShootCount), 0.0f});
        const int q2 = random.Range(0, 3);
        const bool computerFarAhead = g && g->score_visiting - g->score_local > 6;
        // The inaccuracy survives only with a lead above 6 and a high enough draw: at aiShootCount
        // 1 a q2 of 1 or 2 keeps it, at 2 only a 2 does, and from 3 on it goes regardless. Without
        // a controller the flag is cleared.
        if (!(q2 >= aiShootCount && computerFarAhead)) isAccuracyFactorAdded = false;
    } else {
        playerShootCount += 1;
        s.setVelocity({0.0f, v.y - 0.5f * static_cast<float>(playerShootCount), 0.0f});
        const int q2 = random.Range(0, 3);
        const bool humanNotFarAhead = !g || g->score_local - g->score_visiting < 5;
        // This flag lives on the controller rather than on the ring, hence the check of g. It
        // stays set only with a lead of 5 or more and q2 at or above the count.
        if ((q2 < playerShootCount || humanNotFarAhead) && g) g->shouldPlayerAccuracyFactorAdded = false;
    }
}

// Handles are fetched again after the waits, since the ball or label may be gone by the time a
// later step runs.
engine::Routine Ring::SetRingColliderAgain() {
    // 0: hand the basket to the controller; the ball goes through the middle of the ring.
    if (InGameState* g = inGame.get(); g && g->HasOponents()) {
        g->scoredBy = gameObject().tag();
        g->hasGoal = true;
        g->state = InGameState::GameState::SCORED;
    }
    if (Sphere* s = sphere.get()) {
        const glm::vec3 at = meshCollider ? meshCollider->transform().position() : transform().position();
        if (engine::Rigidbody* body = s->body())
            body->movePosition(at);
        else
            s->transform().setPosition(at);
    }
    co_await engine::waitSeconds(0.5f);

    // 1: the ring can be scored on again.
    setRingColliderEnabled(true);
    co_await engine::waitSeconds(0.5f);

    // 2: points and praise.
    addPoints();
    GameContext& ctx = GameContext::of(world());
    if (ctx.constants.isEveryPlayVideoSupported) {
        co_await engine::waitSeconds(0.6f);
        co_await engine::waitSeconds(0.2f);  // 3
        // 4: offer the replay unless replays run by themselves.
        if (!ctx.controller.isAutoReplayEnabled() && replayButton) replayButton->SetActive(true);
        MatchCues::of(world()).send(MatchCue::ScoreShown);
        co_await engine::waitSeconds(1.0f);
    } else {
        MatchCues::of(world()).send(MatchCue::ScoreShown);
        co_await engine::waitSeconds(1.0f);
    }

    // 5: the praise shrinks away.
    if (engine::Label* label = scoreStatus.get()) label->transform().setLocalScale(glm::vec3(0.0f));
    co_await engine::waitSeconds(1.0f);

    // 6: ready for the next praise.
    if (engine::Label* label = scoreStatus.get()) {
        // The text goes before the size comes back, or the old praise would reappear.
        label->text.clear();
        label->transform().setLocalScale(glm::vec3(1.0f));
    }
    // Cleared last, so the next ordinary shot is not scored as a dunk.
    if (Sphere* s = sphere.get()) s->isdunkShoot = false;
}

// A basket also switches on the scoring side's inaccuracy and zeroes its miss streak, the opposite
// of what a run of drop-backs in miss does. A dunk is worth two points whatever distThrowed holds,
// and shows no praise.
void Ring::addPoints() {
    InGameState* g = inGame.get();
    Sphere* s = sphere.get();
    if (!g || !s) return;
    const bool dunk = s->isdunkShoot;
    const float d = s->distThrowed;
    if (isPlayerRing()) {
        g->scoredbyPlayer = false;
        g->scoredbyOponent = true;
        isAccuracyFactorAdded = true;
        aiShootCount = 0;
        if (dunk) {
            g->score_visiting += 2;
        } else if (d >= 8.0f) {
            g->score_visiting += 3;
            showPraise(bigShoot[praiseIndex()]);
        } else {
            g->score_visiting += 2;
            showPraise(smallShoot[praiseIndex()]);
        }
    } else {
        tellTutorialOfBasket();
        g->scoredbyPlayer = true;
        g->scoredbyOponent = false;
        g->shouldPlayerAccuracyFactorAdded = true;
        playerShootCount = 0;
        if (dunk) {
            g->score_local += 2;
        } else if (d > 8.0f) {
            g->score_local += 3;
            showPraise(bigShoot[praiseIndex()]);
        } else {
            g->score_local += 2;
            showPraise(smallShoot[praiseIndex()]);
        }
    }
}

// Which praise shows is cosmetic; it must not shift the draws that decide play.
size_t Ring::praiseIndex() { return static_cast<size_t>(world().cosmeticRandom().Range(0, 4)); }

void Ring::showPraise(const std::string& text) {
    engine::Label* label = scoreStatus.get();
    if (!label) return;
    label->text = text;
    // The scale is set as well because the scoring sequence shrinks the label to zero.
    label->transform().setLocalScale(glm::vec3(1.0f));
}

// In training a basket on the attacked ring completes the shot step, or the dunk step (any
// basket does there, a plain shot too).
void Ring::tellTutorialOfBasket() {
    if (GameContext::of(world()).modes.mode != GameMode::TRAINING) return;
    TrainingHooks& tutorial = TrainingHooks::of(world());
    if (tutorial.state == TutorialState::SHOOT)
        tutorial.shootPerformed();
    else if (tutorial.state == TutorialState::DUNK)
        tutorial.dunkPerformed();
}

void Ring::setRingColliderEnabled(bool on) {
    if (engine::Collider* c = meshCollider.get()) c->setEnabled(on);
}

void Ring::specialDunkEffects() {
    engine::Ref<GameObject> bolt = world().instantiate("Prefabs/ExplosionBolt");
    if (GameObject* b = bolt.get()) b->transform().setPosition(transform().position());
}

void Ring::hideReplayButton() {
    if (GameObject* b = replayButton.get()) b->SetActive(false);
}
