#pragma once
// SoundEffectManager: the match sounds (crowd, goal, whistle, tackle). One instance per match;
// a second one logs "DESTROY" and removes itself. Every sound plays only while sound is on in the
// settings; stopping the crowd works regardless. Headless the audio system is silent, so all of
// this is bookkeeping on the sources.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "match/rules/match_cues.h"

namespace engine {
class World;
}

class SoundEffectManager : public engine::Component, public MatchCueListener {
public:
    std::vector<std::shared_ptr<const engine::AudioClip>> goalSoundClip;  // the last is never drawn
    std::shared_ptr<const engine::AudioClip> whistleSoundClip;
    std::shared_ptr<const engine::AudioClip> playerTackleSound;
    engine::Ref<engine::AudioSource> InMatchCrowdSoundPlayer;
    engine::Ref<engine::AudioSource> QuickModeSoundPlayer;

    // The live instance of this world (mInstance), or nullptr when there is none.
    static SoundEffectManager* instance(engine::World& world);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The whistle, the tackle, the goal and the crowd's silence come from the play's cues.
    void onMatchCue(MatchCue cue) override;

    void playCrowdSound();
    void stopCrowdSound();
    void playGoalSound();
    void playWhistleSound();
    void playTackleSound();

    // Where the one-shot sounds play: an AudioSource on this object (added at creation if missing).
    engine::AudioSource* effectsSource() const;

private:
    bool soundOn();
    engine::AudioSource* crowdSource();
    bool isInstance_ = false;
};
