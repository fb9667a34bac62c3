#pragma once
// SoundDetection: a backboard. The ball striking it makes the board sound, and any touch
// applies the backboard streak rule to the shooters' random inaccuracy switches.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

class Ring;
class InGameState;

class SoundDetection : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> hitSoundClip;  // set in the scene
    engine::Ref<Ring> ring;                                 // the Ring of the object tagged "PlayerRing"
    engine::Ref<InGameState> ingame;                        // from the object tagged "MainCamera"

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
