// The synthesised sounds: all there, audible, of sensible length, loop seams without a click,
// and the same samples every time they are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sounds.h"
#include "engine/core/log.h"

namespace {

// Checks a bank of generated clips against one table of expected names, length ranges and loop
// flags. Tests walk that table and read clips from a single bank built on first use, so the sounds
// are generated once for them all; the repeatability test builds a second bank to compare with it.
// The loop flag picks the rule for the end of a clip: loops are judged on their seam, the others
// on their last sample. A new sound needs a row here, because the number of names in the bank must
// equal the number of rows.
struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};

const Expected kSounds[] = {
    {sounds::kWhistle, 0.3f, 1.5f, false},
    {sounds::kCrowdLoop, 2.0f, 10.0f, true},
    {sounds::kCrowdQuickMatch, 2.0f, 10.0f, true},
    {sounds::kGoalCheer1, 1.0f, 4.0f, false},
    {sounds::kGoalCheer2, 1.0f, 4.0f, false},
    {sounds::kGoalCheer3, 1.0f, 4.0f, false},
    {sounds::kBallBounce, 0.05f, 0.5f, false},
    {sounds::kBoardHit, 0.1f, 0.8f, false},
    {sounds::kRimHit, 0.1f, 1.2f, false},
    {sounds::kTackle, 0.1f, 0.8f, false},
    {sounds::kSwish, 0.1f, 0.8f, false},
    {sounds::kButtonClick, 0.02f, 0.2f, false},
    {sounds::kCoin, 0.1f, 0.8f, false},
    {sounds::kMenuMusic1, 6.0f, 30.0f, true},
    {sounds::kMenuMusic2, 6.0f, 30.0f, true},
};

const SoundBank& bank() {
    static const SoundBank b;
    return b;
}

// Sums in double so that many tiny squares are not lost against a large total. An empty clip gives
// 0, which then fails the loudness check instead of dividing by zero.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(Sounds, EveryNamedSoundIsThereAudibleAndClean) {
    EXPECT_EQ(bank().names().size(), std::size(kSounds));
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(bank().has(e.name));
        const auto clip = bank().get(e.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, e.name);
        EXPECT_EQ(clip->sampleRate, sounds::kSampleRate);
        EXPECT_GE(clip->length, e.minSeconds);
        EXPECT_LE(clip->length, e.maxSeconds);
        EXPECT_FLOAT_EQ(clip->length, static_cast<float>(clip->samples.size()) / sounds::kSampleRate);
        EXPECT_GT(rms(clip->samples), 0.02f);
        const bool clean = std::all_of(clip->samples.begin(), clip->samples.end(),
                                       [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.0f; });
        EXPECT_TRUE(clean) << "samples outside -1..1 or not numbers";
    }
}

TEST(Sounds, LoopsJoinWithoutAClick) {
    for (const Expected& e : kSounds) {
        if (!e.loops) continue;
        SCOPED_TRACE(e.name);
        const std::vector<float>& s = bank().get(e.name)->samples;
        ASSERT_GT(s.size(), 2u);
        float largestStep = 0.0f;
        // The seam is measured against the clip's own steepest step between neighbours: if that is
        // 0.2, a jump of 0.2 from the last sample to the first passes and 0.21 does not.
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    }
}

TEST(Sounds, OneShotsFadeToSilenceAtTheirEnd) {
    for (const Expected& e : kSounds) {
        if (e.loops) continue;
        const std::vector<float>& s = bank().get(e.name)->samples;
        EXPECT_LT(std::fabs(s.back()), 0.05f) << e.name;
    }
}

TEST(Sounds, SameSamplesEveryTime) {
    const SoundBank again;
    for (const Expected& e : kSounds) {
        EXPECT_EQ(again.get(e.name)->samples, bank().get(e.name)->samples) << e.name;
    }
}

TEST(Sounds, UnknownNameLogsOnceAndGivesSilence) {
    engine::LogCapture log;
    const auto a = bank().get("Trumpet");
    const auto b = bank().get("Trumpet");
    ASSERT_TRUE(a);
    // These are pointers, so the second lookup has to hand back the very same silent clip, not
    // another one like it.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->samples.empty());
    // The silent clip has no samples yet reports a length above zero, so the length formula
    // checked for named sounds does not hold for it.
    EXPECT_GT(a->length, 0.0f);
    EXPECT_EQ(log.count("Trumpet"), 1);
}

TEST(Sounds, CheersMusicAndTheCoinMadeAloneAreTheBanks) {
    const auto cheers = bank().goalCheers();
    ASSERT_EQ(cheers.size(), 3u);
    EXPECT_NE(cheers[0], cheers[1]);
    EXPECT_NE(cheers[1], cheers[2]);
    EXPECT_EQ(cheers[2]->name, sounds::kGoalCheer3);
    const auto music = bank().menuMusic();
    ASSERT_EQ(music.size(), 2u);
    EXPECT_NE(music[0]->samples, music[1]->samples);
    // The menu makes its tracks on its own, and they are the bank's to the sample.
    const auto made = sounds::makeMenuMusic();
    // Has to stop the test on a mismatch, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(made.size(), music.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->name, music[i]->name);
        EXPECT_EQ(made[i]->samples, music[i]->samples);
        EXPECT_EQ(made[i]->sampleRate, music[i]->sampleRate);
    }
    const auto coin = sounds::makeCoin();
    EXPECT_EQ(coin->name, sounds::kCoin);
    EXPECT_EQ(coin->samples, bank().get(sounds::kCoin)->samples);
}

}  // namespace
