// The presentation around play on the real match scene, headless: the dancers, the bursts, the
// praise on a basket and the match sounds as they reach the audio device.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "match/match_scene_fixture.h"
#include "match/presentation/camera/camera_game.h"
#include "match/presentation/scenery/court_dancers.h"
#include "match/presentation/scenery/dancing_girls_manager.h"
#include "match/presentation/scenery/praise_pop.h"
#include "profile/keys.h"

using match_scene_test::MatchScene;

namespace {

// ---- dancers

TEST(CourtDancers, AllDanceTheOneDrawnRoutineWhereTheCameraLooks) {
    // Each seed may draw any of the clips; only the set over all eight seeds is checked, so the
    // test needs every one of the three to come up at least once and no other name to appear.
    std::set<std::string> drawn;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        MatchScene m(seed);
        engine::GameObject* group = m.world.find("DancingGirls");
        ASSERT_NE(group, nullptr);
        const std::string clip = group->getComponent<DancingGirlsManager>()->danceClip();
        drawn.insert(clip);
        ASSERT_EQ(group->transform().childCount(), court_dancers::kCount);
        const engine::Transform& cam = m.world.findWithTag("MainCamera")->transform();
        for (engine::Transform* d : group->transform().children()) {
            auto* anim = d->gameObject().getComponent<engine::Animation>();
            ASSERT_NE(anim, nullptr);
            EXPECT_TRUE(anim->IsPlaying(clip)) << d->gameObject().name() << " " << clip;
            const glm::vec3 at = d->position();
            EXPECT_GT(at.x, 8.5f) << "beyond the far side boards";
            const glm::vec3 toDancer = glm::normalize(at - cam.position());
            // With both vectors of unit length the dot product is the cosine of the angle between
            // them. Above cos 30°, about 0.866, the dancer stands within 30 degrees of the
            // camera's axis: a cone round the view, not a test of the picture's edges.
            EXPECT_GT(glm::dot(toDancer, cam.forward()), std::cos(glm::radians(30.0f))) << "in the normal view";
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"dance_1", "dance_2", "dance_3"}));
}

TEST(CourtDancers, ArmsMoveAndNothingOfThemCanTouchTheBall) {
    MatchScene m;
    engine::GameObject* group = m.world.find("DancingGirls");
    ASSERT_NE(group, nullptr);
    engine::Transform* arm = engine::findBone(group->transform().child(0)->gameObject(), "Bip001 R UpperArm");
    ASSERT_NE(arm, nullptr);
    const glm::quat before = arm->localRotation();
    m.tickSeconds(0.35f);
    // The dot product of two unit quaternions is 1 for the same rotation and the cosine of half
    // the angle between them otherwise, so a gap of 1e-4 asks for a turn of about 1.6 degrees.
    EXPECT_GT(std::fabs(glm::dot(before, arm->localRotation()) - 1.0f), 1e-4f) << "the routine moves the arm";
    // Colliders may be on the dancers as long as they are switched off; the bursts below are held
    // to more and may have none.
    for (engine::Collider* c : group->getComponentsInChildren<engine::Collider>()) EXPECT_FALSE(c->enabled());
}

// ---- bursts

TEST(EffectBursts, BrightPiecesFlyOutAndEveryPartRemovesItself) {
    for (const char* path : {"Prefabs/ExplosionBolt", "Prefabs/BlockExplosion", "Prefabs/BlockExplosive"}) {
        SCOPED_TRACE(path);
        MatchScene m;
        const glm::vec3 at{0.0f, 3.05f, 12.8f};
        // The burst is held through a Ref because it removes itself during the test: the Ref can
        // still be asked whether it is alive, where a plain pointer would dangle.
        engine::Ref<engine::GameObject> burst = m.world.instantiate(path);
        ASSERT_TRUE(burst.alive());
        burst->transform().setPosition(at);
        EXPECT_TRUE(burst->getComponentsInChildren<engine::Collider>().empty()) << "no colliders to touch the ball";
        const auto renderers = burst->getComponentsInChildren<engine::MeshRenderer>();
        ASSERT_GE(renderers.size(), 5u);
        // The three waits add up to 0.3, 1.3 and 5.3 seconds after the burst appears: pieces in
        // flight, pieces gone, whole burst gone.
        m.tickSeconds(0.3f);
        int outward = 0;
        for (engine::Transform* piece : burst->transform().children()) {
            // Only the distance from the burst's centre counts, in whichever direction; the
            // comparison adds 1 for a piece more than 0.5 away. Children with other names, such as
            // the light, are passed over.
            if (piece->gameObject().name() == "Piece") outward += glm::length(piece->position() - at) > 0.5f;
        }
        EXPECT_GE(outward, 5) << "the pieces fly out";
        m.tickSeconds(1.0f);
        int piecesLeft = 0;
        for (engine::Transform* piece : burst->transform().children())
            piecesLeft += piece->gameObject().name() == "Piece";
        EXPECT_EQ(piecesLeft, 0) << "each piece goes after its short life";
        m.tickSeconds(4.0f);
        EXPECT_FALSE(burst.alive()) << "the burst itself is gone after 5 s";
    }
}

TEST(EffectBursts, TheDunkFlashGoesAfterThreeSeconds) {
    MatchScene m;
    engine::Ref<engine::GameObject> burst = m.world.instantiate("Prefabs/ExplosionBolt");
    engine::Transform* flash = burst->transform().find("Light");
    ASSERT_NE(flash, nullptr);
    // A Ref replaces the raw pointer before time runs, since the light is destroyed while the test
    // still asks about it.
    engine::Ref<engine::GameObject> light = &flash->gameObject();
    m.tickSeconds(2.9f);
    EXPECT_TRUE(light.alive());
    // This brings the time to 3.1 seconds. Together with the check at 2.9 it pins the light's end
    // to three seconds, while the burst around it lives on.
    m.tickSeconds(0.2f);
    EXPECT_FALSE(light.alive());
    EXPECT_TRUE(burst.alive());
}

// ---- the praise and the sounds of a basket

class RecordingBackend : public engine::AudioBackend {
public:
    // Not owned, and used without a null check: it must be set before the first sound and point to
    // a map that outlives the device.
    std::map<std::string, int>* heard = nullptr;
    // Sounds started here and those sent through oneShot share one count per clip name, so a test
    // need not know which way a sound is played.
    void play(engine::AudioSourceId, const engine::AudioClip& c, bool, float, float) override { ++(*heard)[c.name]; }
    void pause(engine::AudioSourceId) override {}
    void stop(engine::AudioSourceId) override {}
    void oneShot(engine::AudioSourceId, const engine::AudioClip& c, float) override { ++(*heard)[c.name]; }
    void setVolume(engine::AudioSourceId, float) override {}
    void setMasterMute(bool) override {}
};

// The device is in and the setting stored before the match starts: its first whistle counts.
std::function<void(MatchScene&)> listenWith(std::map<std::string, int>& heard, bool soundOn) {
    return [&heard, soundOn](MatchScene& m) {
        m.store.setInt(keys::soundEnabled, soundOn ? 1 : 0);
        auto device = std::make_unique<RecordingBackend>();
        // Set before the move below, after which the audio system owns the device and a test sees
        // only the map.
        device->heard = &heard;
        m.world.system<engine::AudioSystem>()->setBackend(std::move(device));
    };
}

// A base class of its own so that the map exists before the match does. Bases are built in the
// order they are listed and destroyed in reverse.
struct Heard {
    std::map<std::string, int> clips;  // by clip name
};

// Heard has to stay ahead of MatchScene: the listening setup is handed to the MatchScene
// constructor, and sounds from the match's start are counted straight into clips. With the bases
// swapped they would go into a map not yet built.
struct HeardMatch : Heard, MatchScene {
    std::map<std::string, int>& heard = clips;

    // Passes clips rather than heard, because the reference member is bound only after both bases
    // are built.
    explicit HeardMatch(bool soundOn) : MatchScene(7, GameMode::NONE, listenWith(clips, soundOn)) {}
    // A two-pointer by the human team on the ring at +z.
    void scoreBasket() {
        // No throw is played out: the ball is freed, given the last toucher and throw distance
        // that a throw would leave, set just above the ring, and the ring is told of the touch
        // directly.
        Player& shooter = *team("PlayerTeam").front();
        Sphere& b = ball();
        b.owner.reset();
        game().lastTouched = &shooter.gameObject();
        b.distThrowed = 2.0f;
        b.transform().setPosition(ringObject("OponentRing").transform().position() + glm::vec3(0.0f, 0.1f, 0.0f));
        ring("OponentRing").ballTouched(b.gameObject());
    }
    // The ball thrown straight at the board behind the ring at +z.
    void throwAtBoard() {
        Sphere& b = ball();
        b.owner.reset();
        // The ball must be a dynamic body before it gets its velocity, as a kinematic one is not
        // carried along by the physics.
        b.setKinematic(false);
        b.transform().setPosition({0.0f, 4.2f, 11.5f});
        // At 12 units a second for 0.4 seconds the ball could cover 4.8 units from z = 11.5, so it
        // meets the board well within the wait.
        b.setVelocity({0.0f, 0.0f, 12.0f});
        tickSeconds(0.4f);
    }
    int heardOf(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the very start, so "goal" counts a
        // clip "goal_2" but not "own_goal".
        for (const auto& [name, count] : heard) n += name.rfind(prefix, 0) == 0 ? count : 0;
        return n;
    }
};

TEST(MatchSounds, WhistleCrowdGoalAndBoardReachTheDevice) {
    HeardMatch m(true);
    m.tickSeconds(1.0f);
    EXPECT_GT(m.heardOf("crowd"), 0);
    EXPECT_GT(m.heardOf("whistle"), 0) << "the match starts with a whistle";
    m.scoreBasket();
    m.tick(2);
    EXPECT_GT(m.heardOf("goal"), 0);
    m.throwAtBoard();
    EXPECT_GT(m.heardOf("board"), 0);
}

TEST(MatchSounds, WithSoundOffNoneReachesTheDevice) {
    // The recording device is put in here too, so an empty map means the setting kept the sounds
    // back, not that nobody was listening.
    HeardMatch m(false);
    m.tickSeconds(1.0f);
    m.scoreBasket();
    m.tick(2);
    m.throwAtBoard();
    std::string names;
    for (const auto& [name, count] : m.heard) names += name + " ";
    EXPECT_TRUE(m.heard.empty()) << names;
}

TEST(Praise, ABasketPopsTheChinesePraiseAndTheRingHidesIt) {
    HeardMatch m(true);
    engine::GameObject* status = m.world.find("ScoreStatus");
    ASSERT_NE(status, nullptr);
    auto* pop = status->getComponent<PraisePop>();
    ASSERT_NE(pop, nullptr);
    const engine::Label& label = *status->getComponent<engine::Label>();
    m.scoreBasket();
    // The label is held by reference, so the condition sees its text change as the match ticks.
    ASSERT_TRUE(m.tickUntil([&] { return !label.text.empty(); }, 2.0f));
    const auto& praises = m.ring("OponentRing").smallShoot;
    EXPECT_NE(std::find(praises.begin(), praises.end(), label.text), praises.end()) << label.text;
    m.tick(1);
    EXPECT_TRUE(pop->popping());
    EXPECT_GT(status->transform().position().y, 100.0f) << "in the upper half of the screen";
    // The comparison with zero is exact on purpose: a scale that merely shrinks towards zero does
    // not count as hidden.
    ASSERT_TRUE(m.tickUntil([&] { return status->transform().localScale().x == 0.0f; }, 3.0f));
    m.tick(2);
    EXPECT_EQ(status->transform().localScale().x, 0.0f) << "hidden stays hidden";
}

}  // namespace
