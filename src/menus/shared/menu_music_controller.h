#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
class World;
}  // namespace engine

// The menu music: one live instance for the whole run, kept across scene loads. A new random
// track is chosen only when playback had stopped, so the music runs on through menu changes.
// Stopped (a match begins), it lets go of its tracks; the next play() makes them again.
class MenuMusicController : public engine::Component {
public:
    // One slot a track; a slot is empty until its track is first drawn to play.
    std::vector<std::shared_ptr<const engine::AudioClip>> menuMusicLoop;

    void Awake() override;
    void play();
    void stop();

    // The live instance, or nullptr before the first one woke.
    static MenuMusicController* instance(engine::World& world);

private:
    engine::AudioSource* source();
};
