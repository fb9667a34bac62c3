// The SDL_mixer device, on SDL's dummy audio driver (this machine has no sound card).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied into a string because the setenv below may make the pointer from getenv invalid.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was not set before is removed again, not left as an empty string, since
        // the two can mean different things to a reader.
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was unset, which is kept apart from a variable set to an empty
    // string.
    std::optional<std::string> old_;
};

// Makes a mono sine at half amplitude. The sample count is cut to a whole number: 0.5 s gives
// 11025 samples, and 0.05 s gives 1102.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds, float hz = 440.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / 22050.0f);
    return AudioClip::fromSamples(name, std::move(s), 22050);
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SdlMixerBackend::open();
        // Skipping in SetUp also keeps the test body from running, so the tests can use device
        // without checking it for null.
        if (!device) GTEST_SKIP() << "no dummy audio driver here";
    }
    // Declared before device, so it is destroyed after it: the driver name stays in place until
    // the device has closed.
    AudioDriver driver{"dummy"};
    std::unique_ptr<SdlMixerBackend> device;
};

TEST(MixerNoDevice, OneLogLineAndTheGameRunsSilent) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    // An unknown driver makes the open fail, and the caller still gets a usable object, the null
    // backend, instead of a null pointer.
    std::unique_ptr<AudioBackend> backend = openAudioBackend();
    ASSERT_TRUE(backend);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("runs silent"));
    // And the silent device takes every call.
    backend->play(1, *tone("t", 0.1f), true, 1.0f, 0.0f);
    backend->stop(1);
}

TEST(MixerFormatTest, RunsAtTheRateAndSpeakersAskedForAndPlaysAClipStartedPartWay) {
    AudioDriver driver("dummy");
    LogCapture log;
    // Opened by hand rather than through the fixture, because the rate and speaker count differ
    // from the default.
    auto device = SdlMixerBackend::open(SdlMixerBackend::kChannels, MixerFormat{22050, 1});
    if (!device) GTEST_SKIP() << "no dummy audio driver here";
    EXPECT_EQ(log.count("Audio: 22050 Hz, 1 speaker, 32 channels"), 1);
    const auto music = tone("music", 2.0f);
    device->play(1, *music, true, 1.0f, 0.0f);
    device->play(2, *music, false, 1.0f, 1.5f);  // half a second left to play
    EXPECT_EQ(device->soundingChannels(1), 1);
    EXPECT_EQ(device->soundingChannels(2), 1);
    device->play(3, *music, false, 1.0f, 2.5f);  // past the end
    // A start at 2.5 s in a 2.0 s clip takes no channel.
    EXPECT_EQ(device->soundingChannels(3), 0);
    // Three plays share one converted clip, whatever their start time or loop flag.
    EXPECT_EQ(device->cachedClips(), 1u);
}

TEST_F(MixerTest, PlaysLoopsAndOneShotsPerSourceAndStopsThemAll) {
    const auto crowd = tone("crowd", 0.5f);
    const auto whistle = tone("whistle", 0.5f, 2900.0f);
    device->play(1, *crowd, true, 0.8f, 0.0f);
    device->oneShot(1, *whistle, 1.0f);
    device->oneShot(2, *whistle, 1.0f);
    // The loop and the one-shot sound together on separate channels, both counted under source 1.
    EXPECT_EQ(device->soundingChannels(1), 2);
    EXPECT_EQ(device->soundingChannels(2), 1);
    EXPECT_EQ(device->cachedClips(), 2u);  // the whistle converted once

    // Ends the main clip and the one-shots of this source with a single call.
    device->stop(1);
    EXPECT_EQ(device->soundingChannels(1), 0);
    EXPECT_EQ(device->soundingChannels(2), 1);  // another source's sound goes on
}

TEST_F(MixerTest, PauseHoldsAndPlayResumes) {
    const auto music = tone("music", 2.0f);
    device->play(7, *music, true, 1.0f, 0.0f);
    device->pause(7);
    // A paused channel does not count as sounding, though the source can still resume.
    EXPECT_EQ(device->soundingChannels(7), 0);
    // On a paused source, play with a later start time means resume, matching what AudioSource
    // sends after Pause.
    device->play(7, *music, true, 1.0f, 0.4f);
    EXPECT_EQ(device->soundingChannels(7), 1);
    // Playing again from the start replaces the main clip rather than adding a second one.
    device->play(7, *music, true, 1.0f, 0.0f);
    EXPECT_EQ(device->soundingChannels(7), 1);
}

// After a scene change the converted clips nothing plays are let go; the playing and the
// paused ones stay, and a paused one still resumes where it was.
TEST_F(MixerTest, ReleasingUnusedClipsKeepsThePlayingAndPausedOnes) {
    const auto menuMusic = tone("menu music", 1.0f);
    const auto crowd = tone("crowd", 1.0f, 300.0f);
    const auto halfTime = tone("half time", 1.0f, 600.0f);
    device->play(1, *menuMusic, true, 1.0f, 0.0f);
    // Stopping ends the sound but keeps the converted clip, so all three are still cached at the
    // check below.
    device->stop(1);
    device->play(2, *crowd, true, 1.0f, 0.3f);
    device->play(3, *halfTime, true, 1.0f, 0.0f);
    device->pause(3);
    ASSERT_EQ(device->cachedClips(), 3u);

    device->releaseUnused();
    // Of the three clips, one is stopped, one playing and one paused. Only the first may go, as
    // the paused channel still needs its converted clip.
    EXPECT_EQ(device->cachedClips(), 2u) << "only the stopped music goes";
    EXPECT_EQ(device->soundingChannels(2), 1);
    device->play(3, *halfTime, true, 1.0f, 0.5f);
    EXPECT_EQ(device->soundingChannels(3), 1);
    EXPECT_EQ(device->cachedClips(), 2u) << "resumed, not converted again";

    device->play(1, *menuMusic, true, 1.0f, 0.0f);  // prepared again when played again
    EXPECT_EQ(device->soundingChannels(1), 1);
    // The menu music was dropped, so playing it again adds it back: 2 + 1.
    EXPECT_EQ(device->cachedClips(), 3u);
}

TEST_F(MixerTest, ClipsWithoutSamplesAndStartsPastTheEndAreSilent) {
    device->play(3, *AudioClip::silent("headless", 2.0f), false, 1.0f, 0.0f);
    EXPECT_EQ(device->soundingChannels(3), 0);
    device->play(3, *tone("short", 0.2f), false, 1.0f, 5.0f);
    EXPECT_EQ(device->soundingChannels(3), 0);
    // The silent clip has no samples and adds nothing to the cache. The short tone is converted
    // even though its start at 5.0 s lies past its 0.2 s end, hence 1.
    EXPECT_EQ(device->cachedClips(), 1u);
}

TEST_F(MixerTest, AOneTimeClipEndsByItself) {
    device->oneShot(4, *tone("click", 0.05f), 1.0f);
    // The device plays in real time on its own, so the test polls every 10 ms instead of ticking a
    // world. The 5 s limit turns a sound that never ends into a failure rather than a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->soundingChannels(4) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(device->soundingChannels(4), 0);
}

TEST_F(MixerTest, MoreSoundsThanChannelsDropTheExtraWithALogLine) {
    const auto clip = tone("crowd", 1.0f);
    const int channels = device->channelCount();
    // Each play uses a different id, from 100 up, because a second play on the same source would
    // replace its clip instead of taking another channel. Looping keeps every channel busy while
    // the test runs.
    for (int i = 0; i < channels; ++i) device->play(static_cast<AudioSourceId>(100 + i), *clip, true, 1.0f, 0.0f);
    // Capture starts after the channels are filled, so the count covers only the dropped sound.
    LogCapture log;
    device->oneShot(1, *clip, 1.0f);
    EXPECT_EQ(device->soundingChannels(1), 0);
    EXPECT_EQ(log.count("channels busy"), 1);
}

TEST_F(MixerTest, ASecondDeviceIsRefused) {
    LogCapture log;
    // The fixture already holds an open device, so this second open returns null and logs why.
    EXPECT_EQ(SdlMixerBackend::open(), nullptr);
    EXPECT_EQ(log.count("already open"), 1);
}

TEST_F(MixerTest, AudioSourcesPlayThroughIt) {
    World world;
    AudioSystem& audio = world.addSystem(std::make_unique<AudioSystem>());
    // The move below empties device, so the test keeps a plain pointer. It stays valid while the
    // audio system owns the backend, and must not be used after the backend is replaced or the
    // world ends.
    SdlMixerBackend* raw = device.get();
    audio.setBackend(std::move(device));
    GameObject& o = world.createObject("Crowd");
    AudioSource& source = o.addComponent<AudioSource>();
    source.clip = tone("crowd", 1.0f);
    source.loop = true;
    source.Play();
    // The source's id is the key the device counts channels under, so the component and the device
    // can be checked against each other.
    EXPECT_EQ(raw->soundingChannels(source.id()), 1);
    audio.setMuted(true);  // still playing, just not heard
    EXPECT_EQ(raw->soundingChannels(source.id()), 1);
    source.Stop();
    // Stop gives the channel back even while the sound is muted.
    EXPECT_EQ(raw->soundingChannels(source.id()), 0);
}

}  // namespace
