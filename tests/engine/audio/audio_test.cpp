// Headless audio bookkeeping and what reaches the device, through a recording backend.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Plays silent clips on AudioSource components in a World and checks two records against each
// other: the state a source reports, such as isPlaying and time, and the text lines the recording
// backend writes into a shared vector. Tests move time by ticking the world, either in 1/60 s
// frames or in steps of 0.125 s, which floats add without rounding. The system sits between source
// and backend, so a call that changes nothing should leave no line. The last test builds its own
// world without that system.
constexpr float kFrame = 1.0f / 60.0f;

// Writes each call as one line, so tests compare the exact sequence.
class RecordingBackend : public AudioBackend {
public:
    // Keeps a reference to the caller's vector, so the vector must live longer than the backend
    // that writes to it.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void play(AudioSourceId id, const AudioClip& clip, bool loop, float volume, float startTime) override {
        // Two decimals hide float noise, so 0.8 times 0.5 reads as 0.40 in the expected lines.
        note("play %u %s loop=%d vol=%.2f at=%.2f", id, clip.name.c_str(), loop ? 1 : 0, volume, startTime);
    }
    void pause(AudioSourceId id) override { note("pause %u", id); }
    void stop(AudioSourceId id) override { note("stop %u", id); }
    void oneShot(AudioSourceId id, const AudioClip& clip, float volume) override {
        note("oneShot %u %s vol=%.2f", id, clip.name.c_str(), volume);
    }
    void setVolume(AudioSourceId id, float volume) override { note("volume %u %.2f", id, volume); }
    void setMasterMute(bool muted) override { note("master %d", muted ? 1 : 0); }

private:
    // The arguments go straight to snprintf, so they must be types it accepts: c_str() rather than
    // a std::string, and floats, which arrive as doubles. A line over 159 characters would be cut.
    template <class... A>
    void note(const char* fmt, A... a) {
        char buf[160];
        std::snprintf(buf, sizeof buf, fmt, a...);
        calls_.emplace_back(buf);
    }
    std::vector<std::string>& calls_;
};

class AudioTest : public ::testing::Test {
protected:
    // Runs after every member is built, so the vector handed to the backend already exists and the
    // null default of audio does not overwrite the pointer set here. The world owns the system;
    // audio only points at it.
    AudioTest() { audio = &world.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingBackend>(calls))); }
    AudioSource& source(const std::string& name, std::shared_ptr<const AudioClip> clip = nullptr) {
        AudioSource& s = world.createObject(name).addComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    void run(float seconds, float dt = kFrame) {
        // Adding 0.5 before the cast rounds to the nearest frame count. If 0.1 s over 1/60 came
        // out as 5.9999, a plain cast would run 5 frames instead of 6.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) world.tick(dt);
    }
    std::vector<std::string> calls;  // outlives the world
    World world;
    AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(AudioTest, NonLoopingClipStopsOnceItsTimePassesTheLength) {
    AudioSource& s = source("Whistle", AudioClip::silent("whistle", 0.5f));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    run(0.25f, 0.125f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 1e-5f);
    run(0.125f, 0.125f);
    EXPECT_TRUE(s.isPlaying());
    // The fourth step brings the time to exactly 0.5, the clip's length. Reaching the length is
    // enough to end it, and the time goes back to 0.
    run(0.125f, 0.125f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);

    // One-shots alone keep the source "playing" for their own length.
    auto tackle = AudioClip::silent("tackle", 0.3f);
    // Both shots use the same clip and still count as two, since each keeps its own remaining
    // time.
    s.PlayOneShot(tackle);
    s.PlayOneShot(tackle, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.activeOneShots(), 2);
    run(0.25f);
    EXPECT_TRUE(s.isPlaying());
    // 15 frames gave 0.25 s, short of the 0.3 s length; 6 more make 0.35 s and end both shots.
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.activeOneShots(), 0);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& s = source("Crowd", AudioClip::silent("crowd", 0.5f));
    s.loop = true;
    s.Play();
    // 13 steps of 0.125 s pass the 0.5 s length three times: 1.625 - 1.5 leaves 0.125.
    run(1.625f, 0.125f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.125f, 1e-5f);
}

TEST_F(AudioTest, StopPauseAndPlayReachTheBackendInOrder) {
    AudioSource& s = source("Music", AudioClip::silent("menu", 10.0f));
    auto blip = AudioClip::silent("blip", 0.1f);
    s.loop = true;
    s.volume = 0.8f;
    s.Play();
    // A one-shot's volume is multiplied by the source's own: 0.5 times 0.8 is sent as 0.40.
    s.PlayOneShot(blip, 0.5f);
    run(0.5f, 0.125f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    run(0.5f, 0.125f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-5f) << "a paused clip holds its time";
    // There is no separate resume call for the device. It gets another play whose start time is
    // the held 0.50.
    s.Play();  // resumes
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.Stop();  // nothing sounds: no second stop
    s.Play();  // from the top

    const unsigned id = s.id();
    ASSERT_NE(id, 0u);
    // Puts the id first among the arguments, so each format must begin its placeholders with %u.
    auto line = [&](const char* fmt, auto... a) {
        char buf[160];
        std::snprintf(buf, sizeof buf, fmt, id, a...);
        return std::string(buf);
    };
    const std::vector<std::string> expected = {
        line("play %u menu loop=1 vol=0.80 at=0.00"),
        line("oneShot %u blip vol=0.40"),
        line("pause %u"),
        line("play %u menu loop=1 vol=0.80 at=0.50"),
        line("stop %u"),
        line("play %u menu loop=1 vol=0.80 at=0.00"),
    };
    // Comparing the whole vector also proves what was not sent: the four paused frames and the
    // second Stop add no line.
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, MuteSilencesWithoutStoppingTheBookkeeping) {
    AudioSource& s = source("Crowd", AudioClip::silent("crowd", 1.0f));
    s.loop = true;
    s.volume = 1.5f;  // clamped when sent
    s.Play();
    s.mute = true;
    // Setting mute only changes the source; the tick compares volumes and sends the new one. Each
    // change needs its own tick here to give its own line.
    world.tick(kFrame);
    s.mute = false;
    world.tick(kFrame);
    world.tick(kFrame);  // unchanged volume: nothing sent
    audio->setMuted(true);
    // The repeated call must not reach the device, so just one "master 1" is expected.
    audio->setMuted(true);
    EXPECT_TRUE(audio->muted());
    run(0.5f);
    EXPECT_TRUE(s.isPlaying()) << "a muted game still keeps time";
    audio->setMuted(false);

    const std::string id = std::to_string(s.id());
    const std::vector<std::string> expected = {
        "play " + id + " crowd loop=1 vol=1.00 at=0.00",
        "volume " + id + " 0.00",
        "volume " + id + " 1.00",
        "master 1",
        "master 0",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, RunsOnRealTimeUnlessAskedToFollowTheGameClock) {
    AudioSource& menu = source("Menu", AudioClip::silent("click", 0.25f));
    AudioSource& game = source("Game", AudioClip::silent("dribble", 0.25f));
    game.useScaledTime = true;
    menu.Play();
    game.Play();
    world.setTimeScale(0.0f);  // the pause menu
    // 30 frames are 0.5 s of real time, twice the clip length, but no scaled time at all, so only
    // the menu sound runs out.
    run(0.5f);
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(game.isPlaying());
    EXPECT_FLOAT_EQ(game.time(), 0.0f);
}

TEST_F(AudioTest, BadInputIsLoggedAndNothingPlays) {
    AudioSource& s = source("Empty");
    LogCapture log;
    s.Play();
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    // Play without a clip and PlayOneShot with null each log one line naming the object.
    EXPECT_EQ(log.count("Empty"), 2);
    EXPECT_TRUE(calls.empty());

    // A clip from samples gets its length from the rate; a bad rate gives a silent empty clip.
    auto clip = AudioClip::fromSamples("beep", std::vector<float>(22050, 0.1f), 44100);
    // 22050 samples at 44100 per second last 0.5 s.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    // No length can be worked out from a rate of 0, so the samples are dropped and the length
    // stays 0.
    auto bad = AudioClip::fromSamples("bad", std::vector<float>(100, 0.1f), 0);
    EXPECT_FLOAT_EQ(bad->length, 0.0f);
    EXPECT_TRUE(bad->samples.empty());
    EXPECT_EQ(log.count("bad"), 1);

    // A zero-length clip ends on the next frame instead of hanging.
    s.clip = bad;
    s.Play();
    world.tick(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsAtTheFirstFrameAndDisableOrDestroyStops) {
    AudioSource& s = source("Crowd", AudioClip::silent("crowd", 5.0f));
    s.playOnAwake = true;
    s.loop = true;
    EXPECT_FALSE(s.isPlaying());
    // playOnAwake is set after the component was added, so it has to be read at the first frame,
    // by which time the clip and loop are set too.
    world.tick(kFrame);
    EXPECT_TRUE(s.isPlaying());
    const std::string id = std::to_string(s.id());

    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Enabling starts the sound again at once, without a tick and from 0.00 rather than from where
    // it was cut off.
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());

    // The handle can be asked whether the object is gone. The references s and its object must not
    // be used after the tick below, which is why the id was copied earlier.
    const Ref<GameObject> obj(&s.gameObject());
    world.destroy(s.gameObject());
    world.tick(kFrame);
    EXPECT_FALSE(obj.alive());
    EXPECT_EQ(audio->sourceCount(), 0u);
    const std::vector<std::string> expected = {
        "play " + id + " crowd loop=1 vol=1.00 at=0.00",
        "stop " + id,
        "play " + id + " crowd loop=1 vol=1.00 at=0.00",
        "stop " + id,
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(AudioTest, NewBackendHearsWhatIsPlayingNow) {
    AudioSource& s = source("Crowd", AudioClip::silent("crowd", 5.0f));
    s.loop = true;
    s.Play();
    run(0.5f, 0.125f);
    audio->setMuted(true);
    std::vector<std::string> second;
    audio->setBackend(std::make_unique<RecordingBackend>(second));
    const std::string id = std::to_string(s.id());
    // The mute goes first, so the new device is already silent when the clip starts. The clip
    // joins at 0.50, after four steps of 0.125 s.
    EXPECT_EQ(second, (std::vector<std::string>{"master 1", "play " + id + " crowd loop=1 vol=1.00 at=0.50"}));
    // This also lets go of the recorder before `second` leaves scope; the fixture's world lives
    // longer than this local vector.
    audio->setBackend(nullptr);  // back to silence, no crash
    s.Stop();
}

TEST(AudioSystemPresence, WithoutTheSystemSourcesKeepStateAndWarnOnce) {
    World world;
    LogCapture log;
    AudioSource& s = world.createObject("Lonely").addComponent<AudioSource>();
    s.clip = AudioClip::silent("x", 0.1f);
    s.Play();
    s.PlayOneShot(s.clip);
    // Three frames are 0.05 s, under the clip's 0.1 s, so the source should still be playing.
    // Play, PlayOneShot and these ticks together may warn only once.
    for (int i = 0; i < 3; ++i) world.tick(kFrame);
    EXPECT_EQ(log.count("AudioSystem"), 1);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}
