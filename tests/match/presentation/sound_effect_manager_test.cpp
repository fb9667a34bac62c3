// Match sounds: one manager per match, the sound setting, the goal-clip draw and the crowd.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "match/presentation/sound/sound_effect_manager.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {

// Counts what reaches the device, by clip name.
class RecordingBackend : public engine::AudioBackend {
public:
    // Source starts and one-shots go into separate maps, so a test can tell the looping crowd from
    // the cheers, whistle and tackle.
    std::map<std::string, int> oneShots;
    std::map<std::string, int> plays;
    void play(engine::AudioSourceId, const engine::AudioClip& c, bool, float, float) override { ++plays[c.name]; }
    void pause(engine::AudioSourceId) override {}
    void stop(engine::AudioSourceId) override {}
    void oneShot(engine::AudioSourceId, const engine::AudioClip& c, float) override { ++oneShots[c.name]; }
    void setVolume(engine::AudioSourceId, float) override {}
    void setMasterMute(bool) override {}
    // Adds up the counts rather than the entries, because reading oneShots["x"] with the index
    // operator inserts a zero entry that must not count as a sound.
    int totalOneShots() const {
        int n = 0;
        for (const auto& [name, count] : oneShots) n += count;
        return n;
    }
};

struct Sounds {
    engine::SettingsStore store;
    engine::World world{4};
    // Declared after store and world because its initialiser uses both, and members are built in
    // declaration order.
    GameContext ctx{store, world.random()};
    // Not owned: the recorder belongs to the audio system inside world, and this pointer is only
    // for reading its counts.
    RecordingBackend* device = nullptr;
    SoundEffectManager* fx = nullptr;

    explicit Sounds(GameMode mode = GameMode::NONE, bool soundOn = true) {
        // The context, mode and sound setting are in place before the manager is created, so it
        // meets them from its first moment.
        world.setService<GameContext>(&ctx);
        ctx.modes.mode = mode;
        store.setInt(keys::soundEnabled, soundOn ? 1 : 0);
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer has to be taken before the move below, which leaves backend null.
        device = backend.get();
        world.addSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
        fx = &make("SoundEffectManager");
    }
    SoundEffectManager& make(const std::string& name) {
        engine::GameObject& g = world.createObject(name);
        auto& m = g.addComponent<SoundEffectManager>();
        // A manager that is already inactive or disabled once added is returned bare, without
        // clips or crowd sources.
        if (!m.isActiveAndEnabled()) return m;
        m.goalSoundClip = {engine::AudioClip::silent("goal_1", 1.0f), engine::AudioClip::silent("goal_2", 1.0f),
                           engine::AudioClip::silent("goal_3", 1.0f)};
        m.whistleSoundClip = engine::AudioClip::silent("whistle", 0.5f);
        m.playerTackleSound = engine::AudioClip::silent("tackle", 0.2f);
        // Each pair holds a child name and the address of the manager's field, so one loop body
        // can build both crowd sources and store them through slot. The clip takes the child's
        // name, which is how the recorder would list it.
        for (auto [child, slot] : {std::pair{"InMatchCrowd", &m.InMatchCrowdSoundPlayer},
                                   std::pair{"QuickModeCrowd", &m.QuickModeSoundPlayer}}) {
            auto& src = world.createObject(child, &g.transform()).addComponent<engine::AudioSource>();
            src.clip = engine::AudioClip::silent(child, 3.0f);
            src.loop = true;
            *slot = &src;
        }
        return m;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(1.0f / 60.0f);
    }
};

TEST(SoundEffectManager, ASecondManagerLogsDestroyAndRemovesItself) {
    Sounds s;
    engine::LogCapture log;
    s.make("Duplicate");
    s.tick();
    EXPECT_EQ(log.count("DESTROY"), 1);
    // Checked after a frame has run, so the reference that make() returned for the duplicate must
    // not be used from here on.
    EXPECT_EQ(s.world.find("Duplicate"), nullptr);
    EXPECT_EQ(SoundEffectManager::instance(s.world), s.fx);
}

TEST(SoundEffectManager, CrowdStartsOnTheFirstFrameWithTheModesSound) {
    for (const GameMode mode : {GameMode::QUICK_MATCH, GameMode::TOURNAMENT}) {
        // A fresh bench for each mode, because the mode is written before the manager exists.
        Sounds s(mode);
        s.tick();
        const bool quick = mode == GameMode::QUICK_MATCH;
        EXPECT_EQ(s.fx->QuickModeSoundPlayer->isPlaying(), quick);
        EXPECT_EQ(s.fx->InMatchCrowdSoundPlayer->isPlaying(), !quick);
        // The shared hook (used by the settings menu and the match end) stops the same source.
        SceneAudioHooks::call(s.ctx.audio.stopCrowdSound);
        EXPECT_FALSE(s.fx->QuickModeSoundPlayer->isPlaying());
        EXPECT_FALSE(s.fx->InMatchCrowdSoundPlayer->isPlaying());
        SceneAudioHooks::call(s.ctx.audio.startCrowdSound);
        // In tournament mode this expects false: restarting the crowd must not wake the
        // quick-match source.
        EXPECT_EQ(s.fx->QuickModeSoundPlayer->isPlaying(), quick);
    }
}

TEST(SoundEffectManager, GoalSoundNeverDrawsTheLastClip) {
    Sounds s;
    // An even draw between two clips gives about 150 each in 300 tries, so the bound of 100 below
    // leaves wide room for chance.
    for (int i = 0; i < 300; ++i) s.fx->playGoalSound();
    // Uses count() because it looks the name up without inserting it.
    EXPECT_EQ(s.device->oneShots.count("goal_3"), 0u);
    EXPECT_GT(s.device->oneShots["goal_1"], 100);
    EXPECT_GT(s.device->oneShots["goal_2"], 100);

    // Only goal_1 is left, which is now also the last clip, so leaving out the last one has to
    // give way here.
    s.fx->goalSoundClip.resize(1);
    s.device->oneShots.clear();
    for (int i = 0; i < 5; ++i) s.fx->playGoalSound();
    EXPECT_EQ(s.device->oneShots["goal_1"], 5) << "a list of one always plays its clip";

    // Which cheer plays is cosmetic: it leaves the draws that decide play untouched.
    engine::Random before = s.world.random();
    s.fx->playGoalSound();
    // before is a copy of the world's generator taken ahead of the cheer. The two next numbers
    // agree only if the cheer drew nothing from the original.
    EXPECT_EQ(s.world.random().nextU32(), before.nextU32());
}

TEST(SoundEffectManager, WithSoundOffNothingPlaysButTheCrowdStillStops) {
    Sounds s;
    s.tick();
    ASSERT_TRUE(s.fx->InMatchCrowdSoundPlayer->isPlaying());
    // The setting changes while the manager is alive, and the very next calls are expected to obey
    // it.
    s.store.setInt(keys::soundEnabled, 0);
    s.fx->playGoalSound();
    s.fx->playWhistleSound();
    s.fx->playTackleSound();
    EXPECT_EQ(s.device->totalOneShots(), 0);
    // Stopping has to work with sound off, or a crowd loop that was already running would play on
    // after the player turns sound off.
    s.fx->stopCrowdSound();
    EXPECT_FALSE(s.fx->InMatchCrowdSoundPlayer->isPlaying());
    s.fx->playCrowdSound();
    EXPECT_FALSE(s.fx->InMatchCrowdSoundPlayer->isPlaying());

    s.store.setInt(keys::soundEnabled, 1);
    s.fx->playWhistleSound();
    s.fx->playTackleSound();
    // Exactly one shows that the call made while sound was off was dropped, not kept for later.
    EXPECT_EQ(s.device->oneShots["whistle"], 1);
    EXPECT_EQ(s.device->oneShots["tackle"], 1);
}

TEST(SoundEffectManager, SoundOffFromTheStartKeepsTheMatchSilent) {
    Sounds s(GameMode::QUICK_MATCH, false);
    s.tick(10);
    EXPECT_FALSE(s.fx->QuickModeSoundPlayer->isPlaying());
    // Stronger than the check above: no source was started at any time in the ten frames, not
    // merely silent at the end.
    EXPECT_TRUE(s.device->plays.empty());
}

TEST(SoundEffectManager, HooksOutliveTheManagerHarmlessly) {
    Sounds s;
    s.tick();
    s.world.destroy(s.fx->gameObject());
    s.tick();
    EXPECT_EQ(SoundEffectManager::instance(s.world), nullptr);
    // No expectation follows these two calls. Returning from them with the manager gone is the
    // whole check.
    SceneAudioHooks::call(s.ctx.audio.startCrowdSound);
    SceneAudioHooks::call(s.ctx.audio.stopCrowdSound);
}

TEST(SoundEffectManager, MissingClipsAreSilentNotFatal) {
    Sounds s;
    s.fx->goalSoundClip.clear();
    s.fx->whistleSoundClip.reset();
    s.fx->playerTackleSound.reset();
    // The bench runs in mode NONE, where the in-match source is the one that plays, so this is the
    // reference the crowd calls below would need.
    s.fx->InMatchCrowdSoundPlayer.reset();
    s.fx->playGoalSound();
    s.fx->playWhistleSound();
    s.fx->playTackleSound();
    s.fx->playCrowdSound();
    s.fx->stopCrowdSound();
    EXPECT_EQ(s.device->totalOneShots(), 0);
}

}  // namespace
