// Clip playback on a small rig: where a wrong blend, a rewind, a missed or doubled event or a
// dangling state would show.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Drives animation clips through worlds ticked by hand and checks clip times, bone poses and
// events after a known number of frames. A small rig of nested objects carries the animation on
// its root, next to a recorder that notes each watched event. Clips are built in code, mostly
// turning one bone about the y axis, so that a pose can be read back as a single angle. The
// fixture registers the animation system first, because its pass in each tick is what advances
// clips, writes bones and fires events. Tests that need another setup build their own world.
constexpr float kFrame = 1.0f / 60.0f;

// Records the animation events it receives, with the clip time at the moment of the call.
class EventLog : public Component {
public:
    struct Entry {
        std::string name;
        std::string param;
        float clipTime;
        std::int64_t frame;
    };
    // Call once per event name before the clip runs. The clip time is read when the message
    // arrives, so an entry holds the time the state has already reached, which can lie a little
    // past the event's own time.
    void watch(const std::string& event, const std::string& clipName) {
        onMessage(event, [this, event, clipName](const MessageArg& a) {
            auto* anim = gameObject().getComponent<Animation>();
            const AnimationState* s = anim ? anim->states().front().get() : nullptr;
            for (const auto& st : anim->states())
                if (st->name() == clipName) s = st.get();
            entries.push_back({event, messageText(a), s ? s->time() : -1.0f, world().frameCount()});
            // Runs after the entry is stored, so count() already includes the event being handled
            // when the callback acts on the rig.
            if (onEvent) onEvent(event);
        });
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : entries) n += e.name == event;
        return n;
    }
    std::vector<Entry> entries;
    std::function<void(const std::string&)> onEvent;
};

// A player-like rig: Player > Bip001 > Bip001 Spine > Bip001 R Forearm.
struct Rig {
    // The recorder sits on the same object as the Animation, which is where the events arrive.
    // Clips address the bones below by object name, so these names must match the ones used in the
    // keys.
    explicit Rig(World& w, const std::string& name = "Player") {
        root = &w.createObject(name);
        Transform* hips = &w.createObject("Bip001", &root->transform()).transform();
        spine = &w.createObject("Bip001 Spine", hips).transform();
        forearm = &w.createObject("Bip001 R Forearm", spine).transform();
        anim = &root->addComponent<Animation>();
        events = &root->addComponent<EventLog>();
    }
    // Plain pointers to things the world owns: they dangle once the root is destroyed, and a Rig
    // must not be used after its world is gone.
    GameObject* root;
    Transform* spine;
    Transform* forearm;
    Animation* anim;
    EventLog* events;
};

// Puts one key at each end, so the angle grows evenly with time: 0 to 90 degrees over 1 s stands
// at 22.5 after 0.25 s. The turns used here stay at 90 degrees or less, which leaves no doubt
// about the direction of the blend.
std::shared_ptr<AnimationClip> yawClip(const std::string& name, const std::string& bone, float fromDeg, float toDeg,
                                       float length, WrapMode wrap = WrapMode::Once) {
    auto c = std::make_shared<AnimationClip>(name, length, wrap);
    c->rotationKey(bone, 0.0f, glm::vec3(0, fromDeg, 0)).rotationKey(bone, length, glm::vec3(0, toDeg, 0));
    return c;
}

// Folds angles above 180 into negative ones, so 350 reads as -10. A pose that is a hair below zero
// then compares as near 0 and not as near 360.
float yawOf(const Transform& t) {
    float y = Transform::toEuler(t.localRotation()).y;
    return y > 180.0f ? y - 360.0f : y;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { world.addSystem(std::make_unique<AnimationSystem>()); }
    // Rounds the frame count because a quotient such as 0.15 / 0.05 can land just under 3 in
    // floating point, and cutting it off would drop a frame.
    void run(float seconds, float dt = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) world.tick(dt);
    }
    World world;
};

}  // namespace

// ---------------------------------------------------------------- play, stop, wrap

TEST_F(AnimationTest, PlayDoesNotRewindAPlayingClipAndStopsItsLayer) {
    Rig rig(world);
    rig.anim->addClip(yawClip("walk", "Bip001 Spine", 0, 90, 1.0f, WrapMode::Loop));
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 10, 1.0f, WrapMode::Loop));
    rig.anim->addClip(yawClip("wave", "Bip001 R Forearm", 0, 10, 1.0f, WrapMode::Loop));
    // Set before anything plays: Play stops the other clips of its own layer, so on the default
    // layer "wave" would have stopped "walk".
    rig.anim->state("wave")->layer = 1;

    ASSERT_TRUE(rig.anim->Play("walk"));
    ASSERT_TRUE(rig.anim->Play("wave"));
    run(0.25f);
    const float before = rig.anim->state("walk")->time();
    EXPECT_NEAR(before, 0.25f, 1e-4f);
    EXPECT_TRUE(rig.anim->Play("walk"));
    EXPECT_FLOAT_EQ(rig.anim->state("walk")->time(), before);

    ASSERT_TRUE(rig.anim->Play("idle"));
    EXPECT_FALSE(rig.anim->IsPlaying("walk"));
    EXPECT_TRUE(rig.anim->IsPlaying("idle"));
    EXPECT_TRUE(rig.anim->IsPlaying("wave")) << "another layer is left alone";

    // Playing a stopped clip again starts it from the beginning.
    run(0.1f);
    rig.anim->Play("walk");
    // Exactly 0, since no tick runs between Play and this check.
    EXPECT_FLOAT_EQ(rig.anim->state("walk")->time(), 0.0f);
}

TEST_F(AnimationTest, UnknownClipIsOneLogLineAndNoEffect) {
    Rig rig(world);
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 10, 1.0f));
    rig.anim->Play("idle");
    // Captures only from here on, so that lines logged while the rig was set up cannot disturb the
    // count.
    LogCapture log;
    EXPECT_FALSE(rig.anim->Play("jump"));
    EXPECT_FALSE(rig.anim->CrossFade("jump"));
    // Two failed calls, one line each: Play and CrossFade both report the name they could not
    // find.
    EXPECT_EQ(log.count("jump"), 2);
    EXPECT_TRUE(rig.anim->IsPlaying("idle"));
    EXPECT_FALSE(rig.anim->IsPlaying("jump"));
    rig.anim->Stop("jump");  // quietly nothing
    // An unknown name gives a null state, so callers that are not sure of a clip must check before
    // they use the pointer.
    EXPECT_EQ(rig.anim->state("jump"), nullptr);
}

TEST_F(AnimationTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        WrapMode wrap;
        bool playingAfter;
        float timeAfter;  // after 1.25 s of a 1 s clip
    };
    const Case cases[] = {
        {WrapMode::Once, false, 1.0f},
        {WrapMode::ClampForever, true, 1.0f},
        {WrapMode::Loop, true, 0.25f},
    };
    for (const Case& c : cases) {
        World w;
        w.addSystem(std::make_unique<AnimationSystem>());
        Rig rig(w);
        rig.anim->addClip(yawClip("turn", "Bip001 Spine", 0, 80, 1.0f, c.wrap));
        rig.anim->Play("turn");
        // Five steps of 0.25 s, exact in binary, make 1.25 s. Once and ClampForever end at 1.0,
        // while Loop wraps to 0.25.
        for (int i = 0; i < 5; ++i) w.tick(0.25f);
        SCOPED_TRACE(static_cast<int>(c.wrap));
        EXPECT_EQ(rig.anim->IsPlaying("turn"), c.playingAfter);
        EXPECT_EQ(rig.anim->isPlaying(), c.playingAfter);
        EXPECT_NEAR(rig.anim->state("turn")->time(), c.timeAfter, 1e-4f);
        // The looping clip is a quarter of the way through its turn, 80 * 0.25 = 20 degrees. The
        // other two hold the last key at 80, whether or not they still count as playing.
        EXPECT_NEAR(yawOf(*rig.spine), c.wrap == WrapMode::Loop ? 20.0f : 80.0f, 0.05f);
    }
}

TEST_F(AnimationTest, OnceClipStopsInTheFrameItReachesItsLengthHoldingTheLastPose) {
    Rig rig(world);
    rig.anim->addClip(yawClip("shoot", "Bip001 Spine", 0, 60, 0.5f));
    rig.anim->Play("shoot");
    int frames = 0;
    // The cap keeps a clip that never stops from hanging the test; it would show up as a wrong
    // frame count below.
    while (rig.anim->IsPlaying("shoot") && frames < 100) {
        world.tick(0.125f);
        ++frames;
    }
    // 0.5 s in steps of 0.125 s is exactly four frames, so the clip must stop in the frame that
    // reaches its length and not one later.
    EXPECT_EQ(frames, 4);
    EXPECT_NEAR(yawOf(*rig.spine), 60.0f, 0.05f);
    // Nothing writes the bone once the clip stopped.
    rig.spine->setLocalRotation(glm::quat(1, 0, 0, 0));
    world.tick(0.125f);
    EXPECT_NEAR(yawOf(*rig.spine), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- blending

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFadeAndThenStopsTheOldClip) {
    Rig rig(world);
    // Two still poses so the blend is easy to read.
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop);
    // A single key holds for the whole clip, so the measured angle depends on the weights alone
    // and not on the clip times.
    walk->rotationKey("Bip001 Spine", 0.0f, glm::vec3(0, 0, 0));
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop);
    idle->rotationKey("Bip001 Spine", 0.0f, glm::vec3(0, 80, 0));
    rig.anim->addClip(walk);
    rig.anim->addClip(idle);
    rig.anim->Play("walk");
    world.tick(0.05f);

    ASSERT_TRUE(rig.anim->CrossFade("idle"));  // default 0.3 s
    EXPECT_TRUE(rig.anim->IsPlaying("walk"));
    // Three frames of 0.05 s are half of the 0.3 s fade. Both weights stand at 0.5, and the spine
    // at 0.5 * 0 + 0.5 * 80 = 40 degrees.
    run(0.15f, 0.05f);
    EXPECT_NEAR(rig.anim->state("idle")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(rig.anim->state("walk")->weight, 0.5f, 1e-4f);
    EXPECT_NEAR(yawOf(*rig.spine), 40.0f, 0.1f);
    EXPECT_TRUE(rig.anim->IsPlaying("walk")) << "still fading out";

    run(0.15f, 0.05f);
    EXPECT_NEAR(rig.anim->state("idle")->weight, 1.0f, 1e-4f);
    EXPECT_FALSE(rig.anim->IsPlaying("walk"));
    EXPECT_NEAR(yawOf(*rig.spine), 80.0f, 0.1f);

    // Cross-fading to the clip that already plays in full changes nothing.
    const float t = rig.anim->state("idle")->time();
    rig.anim->CrossFade("idle");
    EXPECT_FLOAT_EQ(rig.anim->state("idle")->time(), t);
    EXPECT_FLOAT_EQ(rig.anim->state("idle")->weight, 1.0f);
}

TEST_F(AnimationTest, CrossFadeRepeatedEveryFrameStillArrivesInTime) {
    // Player logic cross-fades to its current clip each frame.
    Rig rig(world);
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 10, 1.0f, WrapMode::Loop));
    rig.anim->addClip(yawClip("walk", "Bip001 Spine", 0, 10, 1.0f, WrapMode::Loop));
    rig.anim->Play("idle");
    // Seven frames of 0.05 s make 0.35 s, one frame more than the fade needs, so rounding cannot
    // leave it just short. If each call restarted the fade, the weight would never get to 1.
    for (int i = 0; i < 7; ++i) {
        rig.anim->CrossFade("walk", 0.3f);
        world.tick(0.05f);
    }
    EXPECT_FLOAT_EQ(rig.anim->state("walk")->weight, 1.0f);
    EXPECT_FALSE(rig.anim->IsPlaying("idle"));
    EXPECT_NEAR(rig.anim->state("walk")->time(), 0.35f, 1e-4f) << "repeated calls do not rewind";
}

TEST_F(AnimationTest, HigherLayerOverridesOnlyTheBonesItAnimates) {
    Rig rig(world);
    auto base = std::make_shared<AnimationClip>("run", 1.0f, WrapMode::Loop);
    base->rotationKey("Bip001 Spine", 0.0f, glm::vec3(0, 10, 0))
        .rotationKey("Bip001 R Forearm", 0.0f, glm::vec3(0, 20, 0));
    auto over = std::make_shared<AnimationClip>("block", 1.0f, WrapMode::Loop);
    over->rotationKey("Bip001 R Forearm", 0.0f, glm::vec3(0, 70, 0));
    rig.anim->addClip(base);
    rig.anim->addClip(over);
    // Has to come before the Play calls, as both clips would otherwise share a layer and "block"
    // would stop "run".
    rig.anim->state("block")->layer = 2;
    rig.anim->Play("run");
    rig.anim->Play("block");
    EXPECT_TRUE(rig.anim->IsPlaying("run")) << "a different layer does not stop it";
    world.tick(kFrame);
    EXPECT_NEAR(yawOf(*rig.spine), 10.0f, 0.05f);
    // At full weight the upper layer takes the forearm completely, 70 and not a mix with the 20
    // below. The spine keeps its 10 because "block" has no curve for it.
    EXPECT_NEAR(yawOf(*rig.forearm), 70.0f, 0.05f);

    // At half weight the upper layer leaves the other half to the lower one.
    rig.anim->state("block")->weight = 0.5f;
    world.tick(kFrame);
    // 0.5 * 70 from the upper layer plus 0.5 * 20 from the lower one gives 45.
    EXPECT_NEAR(yawOf(*rig.forearm), 45.0f, 0.1f);
}

// A clip posing alone takes a shorter way through the blend; its bones must come out with the
// very bits the full blend gives them, whatever the weight (fading in, over 1, tiny) and time.
TEST_F(AnimationTest, AClipAloneGivesTheBitsOfTheFullBlend) {
    auto clipOn = [](const std::string& name, const std::string& bone) {
        auto c = std::make_shared<AnimationClip>(name, 1.0f, WrapMode::Loop);
        c->rotationKey(bone, 0.0f, glm::vec3(10, -20, 5))
            .rotationKey(bone, 0.3f, glm::vec3(-170, 40, 0))
            .rotationKey(bone, 1.0f, glm::vec3(30, 200, -60))
            .positionKey(bone, 0.0f, glm::vec3(0.1f, -0.3f, 0.7f))
            .positionKey(bone, 0.7f, glm::vec3(-1.3f, 2.9f, 0.2f));
        return c;
    };
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // With `company` a clip on a lower layer poses another bone, which takes the full blend.
    auto poseAt = [&](float weight, float time, bool company) {
        World w;
        w.addSystem(std::make_unique<AnimationSystem>());
        Rig rig(w);
        rig.anim->addClip(clipOn("swing", "Bip001 R Forearm"));
        rig.anim->addClip(clipOn("sway", "Bip001 Spine"));
        // Puts "swing" above "sway", so starting the second clip does not stop the first.
        rig.anim->state("swing")->layer = 1;
        rig.anim->Play("swing");
        if (company) rig.anim->Play("sway");
        rig.anim->state("swing")->weight = weight;
        rig.anim->state("swing")->setTime(time);
        // Samples directly without a tick, so the weight and time are used as set and no frame
        // step is added to them.
        rig.anim->samplePose();
        return Pose{rig.forearm->localPosition(), rig.forearm->localRotation()};
    };
    // Covers a full weight, partial ones, one above 1, and one so small that its square underflows
    // to zero in a float, where a division by the summed weight or a skipped normalisation could
    // differ between the two ways.
    for (const float weight : {1.0f, 0.37f, 0.8125f, 1.6f, 1e-3f, 3e-30f}) {
        for (const float time : {0.0f, 0.13f, 0.3f, 0.55f, 0.91f, 1.0f}) {
            const Pose alone = poseAt(weight, time, false);
            const Pose blended = poseAt(weight, time, true);
            // Compares raw bytes because == would let 0 and -0 pass as equal. The vector and the
            // quaternion are compared apart, so padding between them in Pose cannot matter.
            EXPECT_EQ(std::memcmp(&alone.position, &blended.position, sizeof(glm::vec3)), 0)
                << "weight " << weight << " time " << time;
            EXPECT_EQ(std::memcmp(&alone.rotation, &blended.rotation, sizeof(glm::quat)), 0)
                << "weight " << weight << " time " << time;
        }
    }
}

// Clips are found by name among many, names sharing their first bytes or one the start of another.
TEST_F(AnimationTest, ClipsAreFoundByTheirWholeNameAmongMany) {
    Rig rig(world);
    // Picks names that a shortened comparison would confuse: one that is the start of another, two
    // that differ only in their last letter, and the empty name, which is a valid key here.
    std::vector<std::string> names = {"dunk",
                                      "dunk2_",
                                      "dunk3_",
                                      "shoot",
                                      "",
                                      "a",
                                      "Bip001 dunk long name",
                                      "Bip001 dunk long nama",
                                      "Bip001 dunk long name 2",
                                      "Bip001 d"};
    for (int i = 0; i < 40; ++i) names.push_back("clip" + std::to_string(i));
    // The second argument is the name the state is filed under; the clip7 step below passes one
    // that differs from the clip's own name.
    for (const std::string& n : names) rig.anim->addClip(std::make_shared<AnimationClip>(n, 1.0f), n);
    EXPECT_EQ(rig.anim->clipCount(), static_cast<int>(names.size()));
    for (const std::string& n : names) {
        ASSERT_TRUE(rig.anim->hasClip(n)) << "'" << n << "'";
        EXPECT_EQ(rig.anim->state(n)->name(), n);
    }
    // Near misses that must not match: a known name cut short, one with another last letter, and
    // the number just after the last one added.
    for (const char* unknown :
         {"dunk2", "dunk4_", "Bip001 dunk long namb", "Bip001 dunk long name 3", "Bip001 dunk long nam", "clip40", "b"})
        EXPECT_FALSE(rig.anim->hasClip(unknown)) << unknown;

    // The same name again replaces the clip in its state.
    AnimationState* before = rig.anim->state("clip7");
    rig.anim->addClip(std::make_shared<AnimationClip>("other", 2.0f), "clip7");
    // The state object stays the same when its clip is swapped, so a pointer held to it still
    // works and now reports the new clip's length.
    EXPECT_EQ(rig.anim->state("clip7"), before);
    EXPECT_FLOAT_EQ(before->length(), 2.0f);
    EXPECT_EQ(rig.anim->clipCount(), static_cast<int>(names.size()));
}

TEST(AnimationClipSampling, InterpolatesBetweenKeysAndClampsOutside) {
    AnimationClip c("reach", 2.0f);
    c.rotationKey("Hand", 0.0f, glm::vec3(0, 0, 0))
        .rotationKey("Hand", 2.0f, glm::vec3(0, 90, 0))
        .positionKey("Hand", 0.0f, glm::vec3(0, 0, 0))
        .positionKey("Hand", 1.0f, glm::vec3(2, 4, -6));
    const BoneCurve* curve = c.curve("Hand");
    ASSERT_NE(curve, nullptr);
    // A bone the clip has no keys for gives null, not an empty curve.
    EXPECT_EQ(c.curve("Foot"), nullptr);

    const glm::quat mid = curve->sampleRotation(1.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(mid)), 45.0f, 0.01f);
    EXPECT_NEAR(Transform::toEuler(mid).y, 45.0f, 0.01f);
    // Three quarters of the way from 0 to 90 degrees: 1.5 / 2 * 90 = 67.5.
    EXPECT_NEAR(Transform::toEuler(curve->sampleRotation(1.5f)).y, 67.5f, 0.01f);
    // Positions have their own key times, ending at 1 s while the rotations run to 2 s, so 0.5 s
    // is the middle here: half of (2, 4, -6).
    const glm::vec3 p = curve->samplePosition(0.5f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, -3.0f, 1e-5f);
    // Outside the keys the nearest key holds.
    EXPECT_NEAR(curve->samplePosition(1.7f).x, 2.0f, 1e-5f);
    EXPECT_NEAR(curve->samplePosition(-1.0f).x, 0.0f, 1e-5f);
    EXPECT_NEAR(Transform::toEuler(curve->sampleRotation(5.0f)).y, 90.0f, 0.01f);

    // Keys given out of order are sorted; re-keying a time replaces it.
    AnimationClip d("d", 1.0f);
    d.positionKey("Hand", 1.0f, glm::vec3(10, 0, 0)).positionKey("Hand", 0.0f, glm::vec3(0, 0, 0));
    // Same time as an earlier key, so 4 takes the place of 10. The midpoint below is then 2; had
    // the first key survived, it would be 5.
    d.positionKey("Hand", 1.0f, glm::vec3(4, 0, 0));
    ASSERT_EQ(d.curve("Hand")->positions.size(), 2u);
    EXPECT_NEAR(d.curve("Hand")->samplePosition(0.5f).x, 2.0f, 1e-5f);
}

// The slerp constants kept per pair of keys must not move a single bit of the result, whatever
// the pair: the long way round, keys so close slerp blends them linearly, keys edited afterwards.
TEST(AnimationClipSampling, PreparedSpansSampleTheSameBitsAsPlainSlerp) {
    AnimationClip c("swing", 2.0f);
    c.rotationKey("Arm", 0.0f, glm::vec3(0, 0, 0))
        .rotationKey("Arm", 0.4f, glm::vec3(-170, 20, 5))
        .rotationKey("Arm", 0.9f, glm::vec3(175, -30, 60))       // more than half a turn from the last
        .rotationKey("Arm", 1.3f, glm::vec3(175, -30, 60.001f))  // all but the same: linear
        .rotationKey("Arm", 2.0f, glm::vec3(10, 300, -45));
    // Works on a copy, because the keys are edited below and the clip's own curve should stay as
    // it was.
    BoneCurve prepared = *c.curve("Arm");
    // One span for each pair of neighbouring keys, so five keys give four spans.
    ASSERT_EQ(prepared.rotationSpans.size(), 4u);
    // One key changed after the spans were made: its two spans no longer apply.
    prepared.rotations[2].value = glm::normalize(glm::quat(0.3f, -0.5f, 0.7f, 0.1f));
    BoneCurve plain = prepared;
    // Without spans the curve has nothing prepared to use, which makes it the reference for the
    // other two.
    plain.rotationSpans.clear();
    BoneCurve fresh = prepared;
    // Rebuilds the spans from the edited keys, so all three curves hold the same keys and differ
    // only in what was prepared.
    fresh.prepareRotations();

    // Turns the four floats into integers so that a difference in the last bit, or between 0 and
    // -0, counts as a mismatch.
    auto bits = [](const glm::quat& q) {
        std::array<std::uint32_t, 4> b{};
        std::memcpy(b.data(), &q, sizeof(q));
        return b;
    };
    for (int i = 0; i <= 400; ++i) {
        // The small extra shift, 0 to 0.0006, moves most samples off the even 0.005 grid. The last
        // one, i = 400, lands at about 2.0001 and so also covers a time past the final key.
        const float t = 0.005f * static_cast<float>(i) + 1e-4f * static_cast<float>(i % 7);
        const auto expected = bits(plain.sampleRotation(t));
        EXPECT_EQ(bits(prepared.sampleRotation(t)), expected) << "stale spans at t=" << t;
        EXPECT_EQ(bits(fresh.sampleRotation(t)), expected) << "t=" << t;
    }
}

TEST_F(AnimationTest, PoseWritesBoneTransformsAtTheClipTime) {
    Rig rig(world);
    auto c = std::make_shared<AnimationClip>("lift", 1.0f);
    c->positionKey("Bip001 R Forearm", 0.0f, glm::vec3(0, 1, 0))
        .positionKey("Bip001 R Forearm", 1.0f, glm::vec3(0, 3, 0));
    c->rotationKey("Bip001 Spine", 0.0f, glm::vec3(0, 0, 0)).rotationKey("Bip001 Spine", 1.0f, glm::vec3(0, 90, 0));
    rig.anim->addClip(c);
    // Gives the forearm a rotation and the spine a position that "lift" has no keys for, so the
    // checks below can tell a channel left alone from one reset to a default.
    rig.forearm->setLocalRotation(Transform::fromEuler(glm::vec3(0, 33, 0)));
    rig.spine->setLocalPosition(glm::vec3(5, 6, 7));

    rig.anim->Play("lift");
    // Half of the 1 s clip: the forearm is midway between 1 and 3, and the spine midway between 0
    // and 90 degrees.
    rig.anim->state("lift")->setNormalizedTime(0.5f);
    rig.anim->samplePose();
    EXPECT_NEAR(rig.forearm->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(yawOf(*rig.spine), 45.0f, 0.01f);
    // Channels no clip animates keep what they had.
    EXPECT_NEAR(yawOf(*rig.forearm), 33.0f, 0.01f);
    EXPECT_EQ(rig.spine->localPosition(), glm::vec3(5, 6, 7));
}

// A rig culled BasedOnRenderers in a headless world keeps time and events but is not posed;
// anywhere else, or culled AlwaysAnimate, it is posed as usual.
TEST_F(AnimationTest, CulledRigInAHeadlessWorldKeepsTimeAndEventsButIsNotPosed) {
    struct Case {
        AnimationCulling culling;
        bool headless;
        bool posed;
    };
    for (const Case& c :
         {Case{AnimationCulling::BasedOnRenderers, true, false}, Case{AnimationCulling::BasedOnRenderers, false, true},
          Case{AnimationCulling::AlwaysAnimate, true, true}}) {
        World w;
        w.addSystem(std::make_unique<AnimationSystem>()).setHeadless(c.headless);
        Rig rig(w);
        auto clip = yawClip("dance", "Bip001 Spine", 0, 90, 1.0f, WrapMode::Loop);
        clip->event(0.25f, "_EventBeat");
        rig.anim->addClip(clip);
        rig.anim->cullingType = c.culling;
        rig.events->watch("_EventBeat", "dance");
        rig.anim->Play("dance");
        // Thirty frames are 0.5 s, which passes the beat at 0.25 s once. A posed spine stands near
        // 45 degrees by then.
        for (int i = 0; i < 30; ++i) w.tick(kFrame);

        const std::string what = std::string(c.headless ? "headless" : "drawn") +
                                 (c.culling == AnimationCulling::AlwaysAnimate ? ", always" : ", culled");
        EXPECT_NEAR(rig.anim->state("dance")->time(), 0.5f, 1e-4f) << what;
        EXPECT_EQ(rig.events->count("_EventBeat"), 1) << what;
        // Compares in both directions: a culled rig must still be at its starting angle, and a
        // posed one must have moved.
        EXPECT_EQ(std::fabs(yawOf(*rig.spine)) > 1.0f, c.posed) << what;
    }
}

// ---------------------------------------------------------------- time

TEST_F(AnimationTest, SpeedScalesAndZeroFreezesTimeAndEvents) {
    Rig rig(world);
    auto c = yawClip("pass", "Bip001 Spine", 0, 90, 1.0f);
    c->event(0.0f, "_EventStart").event(0.35f, "_EventPass");
    rig.anim->addClip(c);
    rig.events->watch("_EventStart", "pass");
    rig.events->watch("_EventPass", "pass");

    rig.anim->Play("pass");
    AnimationState* s = rig.anim->state("pass");
    s->speed = 0.0f;
    // Jumps past the event at 0, which therefore must not fire later either, but stays short of
    // the one at 0.35.
    s->setNormalizedTime(0.3f);
    run(1.0f);
    EXPECT_FLOAT_EQ(s->normalizedTime(), 0.3f);
    // A speed of zero holds the clip without stopping it, so it still counts as playing.
    EXPECT_TRUE(rig.anim->IsPlaying("pass"));
    EXPECT_TRUE(rig.events->entries.empty());

    s->speed = 2.0f;
    world.tick(0.05f);
    // 0.05 s at double speed adds 0.1 to 0.3, and the step from 0.3 to 0.4 crosses the event at
    // 0.35.
    EXPECT_NEAR(s->time(), 0.4f, 1e-5f);
    ASSERT_EQ(rig.events->entries.size(), 1u) << "the jump skipped the start event";
    EXPECT_EQ(rig.events->entries[0].name, "_EventPass");
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsUnlessUnscaled) {
    Rig game(world, "Player");
    Rig menu(world, "MenuModel");
    menu.anim->useUnscaledTime = true;
    for (Rig* r : {&game, &menu}) {
        r->anim->addClip(yawClip("idle", "Bip001 Spine", 0, 90, 2.0f, WrapMode::Loop));
        r->anim->Play("idle");
    }
    // Both rigs live in one world, so the same ticks feed them and only useUnscaledTime can make
    // their clip times differ.
    world.setTimeScale(0.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(game.anim->state("idle")->time(), 0.0f);
    EXPECT_NEAR(menu.anim->state("idle")->time(), 0.5f, 1e-4f);
    world.setTimeScale(0.5f);
    run(0.5f);
    // 0.5 s of ticks at a time scale of 0.5 adds 0.25 s to the scaled clip, which had stood at 0
    // until now.
    EXPECT_NEAR(game.anim->state("idle")->time(), 0.25f, 1e-4f);
}

TEST_F(AnimationTest, SettingNormalizedTimeJumpsWithoutFiringSkippedEvents) {
    Rig rig(world);
    auto c = yawClip("dunk", "Bip001 Spine", 0, 90, 2.0f);
    c->event(0.4f, "a").event(0.8f, "b").event(1.2f, "c");
    rig.anim->addClip(c);
    for (const char* e : {"a", "b", "c"}) rig.events->watch(e, "dunk");
    rig.anim->Play("dunk");
    world.tick(0.1f);
    rig.anim->state("dunk")->setNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(rig.anim->state("dunk")->time(), 1.0f);
    // Half of the 2 s clip is 1.0 s, and five frames of 0.1 s carry it to 1.5 s. Only "c" at 1.2 s
    // lies in that stretch; "a" and "b" were jumped over.
    run(0.5f, 0.1f);
    ASSERT_EQ(rig.events->entries.size(), 1u);
    EXPECT_EQ(rig.events->entries[0].name, "c");

    // Ending a Once clip by hand: it stops on the next pass, without the events it skipped.
    rig.events->entries.clear();
    // Needed before the next Play, which would otherwise leave the clip at its present time
    // because it is still playing.
    rig.anim->Stop();
    rig.anim->Play("dunk");
    rig.anim->state("dunk")->setNormalizedTime(1.0f);
    // Setting the time does not stop the clip; that is left to the system's next pass, so callers
    // see it as playing until the tick.
    EXPECT_TRUE(rig.anim->IsPlaying("dunk"));
    world.tick(kFrame);
    EXPECT_FALSE(rig.anim->IsPlaying("dunk"));
    EXPECT_TRUE(rig.events->entries.empty());
}

// ---------------------------------------------------------------- events

TEST_F(AnimationTest, EventFiresOnceInTheFrameItsTimeIsCrossed) {
    Rig rig(world);
    auto c = yawClip("shoot", "Bip001 Spine", 0, 90, 1.0f);
    c->event(0.5f, "_EventThrow", "jump").event(0.0f, "_EventStart");
    rig.anim->addClip(c);
    rig.events->watch("_EventThrow", "shoot");
    rig.events->watch("_EventStart", "shoot");
    rig.anim->Play("shoot");

    std::vector<float> timesBeforeFrame;
    // 120 frames are 2 s, twice the clip's length, so an event that fired again after the end
    // would show in the counts.
    for (int i = 0; i < 120; ++i) {
        // Kept before the tick, so index i holds the time before frame i + 1. That is why the
        // lookup further down uses the recorded frame number minus one.
        timesBeforeFrame.push_back(rig.anim->state("shoot")->time());
        world.tick(kFrame);
    }
    ASSERT_EQ(rig.events->count("_EventThrow"), 1);
    ASSERT_EQ(rig.events->count("_EventStart"), 1) << "an event at 0 fires when the clip starts from 0";
    const auto& start = rig.events->entries[0];
    EXPECT_EQ(start.name, "_EventStart");
    EXPECT_EQ(start.frame, 1);

    const auto& e = rig.events->entries[1];
    EXPECT_EQ(e.param, "jump");
    // The clip time reached 0.5 in that frame and was below it before.
    EXPECT_GE(e.clipTime, 0.5f);
    EXPECT_LT(timesBeforeFrame[e.frame - 1], 0.5f);
    // The handler sees the time after the whole step, so it can be past the event, but by no more
    // than one frame.
    EXPECT_NEAR(e.clipTime, 0.5f, kFrame);
}

TEST_F(AnimationTest, EventsInOneFrameFireInTimeOrder) {
    Rig rig(world);
    auto c = std::make_shared<AnimationClip>("combo", 1.0f);
    c->events.push_back({0.3f, "third", ""});  // listed out of order on purpose
    c->events.push_back({0.1f, "first", ""});
    c->events.push_back({0.2f, "second", ""});
    rig.anim->addClip(c);
    for (const char* e : {"first", "second", "third"}) rig.events->watch(e, "combo");
    rig.anim->Play("combo");
    // A single step that crosses all three times, the last of them right at its end, so the order
    // can come only from sorting by time and not from separate frames.
    world.tick(0.3f);
    ASSERT_EQ(rig.events->entries.size(), 3u);
    EXPECT_EQ(rig.events->entries[0].name, "first");
    EXPECT_EQ(rig.events->entries[1].name, "second");
    EXPECT_EQ(rig.events->entries[2].name, "third");
}

TEST_F(AnimationTest, LoopFiresEventsOnEveryLoopIncludingTheLoopPoint) {
    Rig rig(world);
    auto c = yawClip("dribble", "Bip001 R Forearm", 0, 30, 0.5f, WrapMode::Loop);
    c->event(0.0f, "_EventBounce").event(0.25f, "_EventBallGroundedSound");
    rig.anim->addClip(c);
    rig.events->watch("_EventBounce", "dribble");
    rig.events->watch("_EventBallGroundedSound", "dribble");
    rig.anim->Play("dribble");
    // 0.125 s frames land exactly on the loop point.
    run(1.875f, 0.125f);
    EXPECT_EQ(rig.events->count("_EventBounce"), 4);  // 0, 0.5, 1.0, 1.5
    EXPECT_EQ(rig.events->count("_EventBallGroundedSound"), 4);
    EXPECT_NEAR(rig.anim->state("dribble")->time(), 0.375f, 1e-5f);

    // One long frame over several loops fires each crossing.
    World w;
    w.addSystem(std::make_unique<AnimationSystem>());
    Rig fast(w);
    auto quick = std::make_shared<AnimationClip>("spin", 0.1f, WrapMode::Loop);
    quick->event(0.05f, "_Tick");
    fast.anim->addClip(quick);
    fast.events->watch("_Tick", "spin");
    fast.anim->Play("spin");
    // 0.3 s over a 0.1 s loop passes the event at 0.05, 0.15 and 0.25, three times within one
    // frame.
    w.tick(0.3f);
    EXPECT_EQ(fast.events->count("_Tick"), 3);
}

TEST_F(AnimationTest, HandlerMayStopPlayOrDestroyDuringAnEvent) {
    Rig rig(world);
    auto pass = std::make_shared<AnimationClip>("pass", 1.0f);
    pass->event(0.1f, "_EventPass").event(0.15f, "_EventEndPass");
    rig.anim->addClip(pass);
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 10, 1.0f, WrapMode::Loop));
    rig.events->watch("_EventPass", "pass");
    rig.events->watch("_EventEndPass", "pass");

    // Stopping the clip from its own event ends the pass: the later event does not fire.
    rig.events->onEvent = [&](const std::string&) { rig.anim->Stop("pass"); };
    rig.anim->Play("pass");
    // The step to 0.2 s crosses both events in one pass, so the second is already due when the
    // first handler stops the clip. The system must look at the clip again after each handler.
    world.tick(0.2f);
    EXPECT_EQ(rig.events->count("_EventPass"), 1);
    EXPECT_EQ(rig.events->count("_EventEndPass"), 0);
    EXPECT_FALSE(rig.anim->IsPlaying("pass"));

    // Playing another clip of the layer from the event.
    rig.events->entries.clear();
    rig.events->onEvent = [&](const std::string&) { rig.anim->Play("idle"); };
    rig.anim->Play("pass");
    // Play("idle") stops "pass" because they share a layer, which has to drop the remaining event
    // just as an explicit Stop does.
    world.tick(0.2f);
    EXPECT_EQ(rig.events->count("_EventPass"), 1);
    EXPECT_EQ(rig.events->count("_EventEndPass"), 0);
    EXPECT_TRUE(rig.anim->IsPlaying("idle"));

    // Destroying the animated object and adding a clip from the event.
    const Ref<GameObject> root(rig.root);
    int calls = 0;  // the log dies with the object
    rig.events->onEvent = [&](const std::string&) {
        ++calls;
        // Adds a state while the system is in the middle of its pass, so the pass must cope with
        // the list of states changing under it. The second call finds "late" already there and
        // only replaces its clip.
        rig.anim->addClip(std::make_shared<AnimationClip>("late", 1.0f));
        world.destroy(*rig.root);
    };
    rig.anim->Play("pass");
    world.tick(0.2f);
    EXPECT_EQ(calls, 2) << "destruction waits for the frame end; the clip plays on until then";
    EXPECT_FALSE(root.alive());
    world.tick(0.2f);  // the system forgets the destroyed animation
    // The rig was the only animated object in this world, so nothing may remain registered after
    // it.
    EXPECT_EQ(world.system<AnimationSystem>()->animationCount(), 0u);
}

TEST_F(AnimationTest, EventWithoutReceiverIsLoggedOnce) {
    Rig rig(world);
    auto c = std::make_shared<AnimationClip>("idle", 0.25f, WrapMode::Loop);
    c->event(0.1f, "_EventNobodyHears");
    rig.anim->addClip(c);
    rig.anim->Play("idle");
    LogCapture log;
    // Eight frames of 0.125 s run the 0.25 s clip through four loops. The unheard event comes up
    // in each of them but is reported once.
    run(1.0f, 0.125f);
    EXPECT_EQ(log.count("_EventNobodyHears"), 1);
}

// ---------------------------------------------------------------- rig and system

TEST(AnimationBones, FindBoneSearchesDepthFirstIncludingTheRoot) {
    World world;
    GameObject& root = world.createObject("Player");
    GameObject& a = world.createObject("A", &root.transform());
    GameObject& deep = world.createObject("Hand", &a.transform());
    world.createObject("Hand", &root.transform());  // shallower, but in a later branch
    // The search finishes the branch under "A" before it turns to the root's next child, so the
    // deeper hand wins over the shallower one. Duplicate names therefore resolve by child order,
    // not by depth.
    EXPECT_EQ(findBone(root, "Hand"), &deep.transform());
    EXPECT_EQ(findBone(root, "Player"), &root.transform());
    EXPECT_EQ(findBone(root, "Foot"), nullptr);
}

TEST_F(AnimationTest, MissingBoneIsLoggedOnceAndTheRestStillPoses) {
    Rig rig(world);
    auto c = std::make_shared<AnimationClip>("wave", 1.0f, WrapMode::Loop);
    c->rotationKey("Bip001 L Hand", 0.0f, glm::vec3(0, 50, 0)).rotationKey("Bip001 Spine", 0.0f, glm::vec3(0, 25, 0));
    rig.anim->addClip(c);
    rig.anim->Play("wave");
    LogCapture log;
    run(0.5f);
    // Thirty frames pose the clip with the bone missing, yet it is reported a single time.
    EXPECT_EQ(log.count("Bip001 L Hand"), 1);
    EXPECT_NEAR(yawOf(*rig.spine), 25.0f, 0.05f);
    // A bone that appears later is picked up.
    Transform& hand = world.createObject("Bip001 L Hand", rig.spine).transform();
    world.tick(kFrame);
    EXPECT_NEAR(yawOf(hand), 50.0f, 0.05f);
}

TEST(AnimationSystemPresence, WithoutTheSystemClipsDoNotAdvanceAndOneWarningIsLogged) {
    // A bare world without the fixture, as the fixture would add the system this test leaves out.
    World world;
    // Starts before the rig is built, so a warning given while the Animation is added would be
    // counted as well.
    LogCapture log;
    Rig rig(world);
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 90, 1.0f));
    rig.anim->Play("idle");
    // Switching the object off and on gives the warning another chance to appear; it must still be
    // logged just once.
    rig.root->SetActive(false);
    rig.root->SetActive(true);
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    EXPECT_EQ(log.count("AnimationSystem"), 1);
    EXPECT_FLOAT_EQ(rig.anim->state("idle")->time(), 0.0f);
}

TEST_F(AnimationTest, InactiveObjectsDoNotAdvanceAndResumeWhenActiveAgain) {
    Rig rig(world);
    rig.anim->addClip(yawClip("idle", "Bip001 Spine", 0, 90, 2.0f, WrapMode::Loop));
    // With this set, the rig needs no Play call: the named default clip starts with the object's
    // first tick.
    rig.anim->playAutomatically = true;
    rig.anim->defaultClip = "idle";
    world.tick(0.25f);  // Start plays the default clip, before this frame's animate pass
    ASSERT_TRUE(rig.anim->IsPlaying("idle"));
    EXPECT_NEAR(rig.anim->state("idle")->time(), 0.25f, 1e-4f);
    rig.root->SetActive(false);
    world.tick(0.25f);
    world.tick(0.25f);
    // The 0.5 s spent inactive are not made up afterwards. The clip waits at 0.25 and goes on from
    // there to 0.5 with the next active frame.
    EXPECT_NEAR(rig.anim->state("idle")->time(), 0.25f, 1e-4f);
    rig.root->SetActive(true);
    world.tick(0.25f);
    EXPECT_NEAR(rig.anim->state("idle")->time(), 0.5f, 1e-4f);
}
