#pragma once
// Every sound of the match and the menus, synthesised at start-up (no audio files ship with the
// game): mono float clips at 22050 Hz, the same samples on every run. Looked up by name; an
// unknown name logs one line and gives a short silent clip, so a caller never holds nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sounds {
inline constexpr const char* kWhistle = "Whistle";
inline constexpr const char* kCrowdLoop = "CrowdLoop";              // in-match crowd, loops
inline constexpr const char* kCrowdQuickMatch = "CrowdQuickMatch";  // quick match crowd, loops
inline constexpr const char* kGoalCheer1 = "GoalCheer1";
inline constexpr const char* kGoalCheer2 = "GoalCheer2";
inline constexpr const char* kGoalCheer3 = "GoalCheer3";
inline constexpr const char* kBallBounce = "BallBounce";
inline constexpr const char* kBoardHit = "BoardHit";
inline constexpr const char* kRimHit = "RimHit";
inline constexpr const char* kTackle = "Tackle";
inline constexpr const char* kSwish = "Swish";
inline constexpr const char* kButtonClick = "ButtonClick";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kMenuMusic1 = "MenuMusic1";  // loops
inline constexpr const char* kMenuMusic2 = "MenuMusic2";  // loops
inline constexpr int kSampleRate = 22050;

// The menu's music loops alone (the same samples as the bank's), made anew on each call: the
// menu scene holds them while it lasts, so a match does not keep a whole bank for its music.
inline constexpr int kMenuMusicTracks = 2;
std::vector<std::shared_ptr<const engine::AudioClip>> makeMenuMusic();
// One of them (0 or 1; another index gives the last): the menu makes only the track it plays.
std::shared_ptr<const engine::AudioClip> makeMenuMusicTrack(int index);
// The coin's tick alone (the bank's samples), for a screen that needs no other sound.
std::shared_ptr<const engine::AudioClip> makeCoin();
}  // namespace sounds

class SoundBank {
public:
    // Synthesises every sound (a few milliseconds of work).
    SoundBank();

    // The clip of that name; unknown: one log line per name and a silent clip of 0.1 s.
    std::shared_ptr<const engine::AudioClip> get(const std::string& name) const;
    bool has(const std::string& name) const { return clips_.count(name) != 0; }
    // Every name, sorted.
    std::vector<std::string> names() const;

    // The match's goal cheers, in the order SoundEffectManager's list expects.
    std::vector<std::shared_ptr<const engine::AudioClip>> goalCheers() const;
    std::vector<std::shared_ptr<const engine::AudioClip>> menuMusic() const;

private:
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips_;
    mutable std::map<std::string, std::shared_ptr<const engine::AudioClip>> missing_;
};
