#include "match/presentation/sound/sound_effect_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/game_context.h"

SoundEffectManager* SoundEffectManager::instance(engine::World& world) { return world.singleton<SoundEffectManager>(); }

void SoundEffectManager::Awake() {
    if (!world().claimSingleton(*this)) {
        engine::logInfo("DESTROY");
        world().destroy(gameObject());
        return;
    }
    isInstance_ = true;
    MatchCues::of(world()).listen(*this);
    if (!gameObject().getComponent<engine::AudioSource>()) gameObject().addComponent<engine::AudioSource>();
    // The settings menu and the match controller start and stop the crowd through the shared
    // audio hooks; a weak handle keeps a hook harmless once this match is gone.
    GameContext& ctx = GameContext::of(world());
    engine::Ref<SoundEffectManager> self(this);
    ctx.audio.startCrowdSound = [self] {
        if (SoundEffectManager* s = self.get()) s->playCrowdSound();
    };
    ctx.audio.stopCrowdSound = [self] {
        if (SoundEffectManager* s = self.get()) s->stopCrowdSound();
    };
}

void SoundEffectManager::Start() {
    if (isInstance_) playCrowdSound();
}

void SoundEffectManager::OnDestroy() {}

void SoundEffectManager::onMatchCue(MatchCue cue) {
    if (instance(world()) != this) return;
    switch (cue) {
        case MatchCue::Whistle: playWhistleSound(); break;
        case MatchCue::CrowdStop: stopCrowdSound(); break;
        case MatchCue::Tackle: playTackleSound(); break;
        case MatchCue::BasketScored: playGoalSound(); break;
        default: break;
    }
}

bool SoundEffectManager::soundOn() { return GameContext::of(world()).controller.isSoundOn(); }

engine::AudioSource* SoundEffectManager::crowdSource() {
    const bool quick = GameContext::of(world()).modes.mode == GameMode::QUICK_MATCH;
    return quick ? QuickModeSoundPlayer.get() : InMatchCrowdSoundPlayer.get();
}

engine::AudioSource* SoundEffectManager::effectsSource() const {
    return gameObject().getComponent<engine::AudioSource>();
}

void SoundEffectManager::playCrowdSound() {
    if (!soundOn()) return;
    if (engine::AudioSource* crowd = crowdSource()) crowd->Play();
}

void SoundEffectManager::stopCrowdSound() {
    if (engine::AudioSource* crowd = crowdSource()) crowd->Stop();
}

void SoundEffectManager::playGoalSound() {
    if (!soundOn() || goalSoundClip.empty()) return;
    // The last clip of the list is never drawn (a list of one still plays its only clip). The
    // draw is cosmetic: the sound setting must not shift the draws that decide play.
    const int index = world().cosmeticRandom().Range(0, static_cast<int>(goalSoundClip.size()) - 1);
    if (engine::AudioSource* fx = effectsSource()) fx->PlayOneShot(goalSoundClip[static_cast<size_t>(index)]);
}

void SoundEffectManager::playWhistleSound() {
    if (!soundOn() || !whistleSoundClip) return;
    if (engine::AudioSource* fx = effectsSource()) fx->PlayOneShot(whistleSoundClip);
}

void SoundEffectManager::playTackleSound() {
    if (!soundOn() || !playerTackleSound) return;
    if (engine::AudioSource* fx = effectsSource()) fx->PlayOneShot(playerTackleSound);
}
