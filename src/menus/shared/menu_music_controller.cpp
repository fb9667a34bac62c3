#include "menus/shared/menu_music_controller.h"

#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/game_context.h"

void MenuMusicController::Awake() {
    if (!world().claimSingleton(*this)) {
        engine::logInfo("DESTROY");
        world().destroy(gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
    world().instantiate("SubMenus/LoadingMenu");
}

MenuMusicController* MenuMusicController::instance(engine::World& world) {
    return world.singleton<MenuMusicController>();
}

engine::AudioSource* MenuMusicController::source() { return gameObject().getComponent<engine::AudioSource>(); }

void MenuMusicController::play() {
    if (!GameContext::of(world()).controller.isSoundOn()) return;
    engine::AudioSource* audio = source();
    if (!audio) return;
    // A slot a track; a track is made when it is first drawn and let go at the next stop. Making
    // only the one that plays keeps 1.3 MB of samples out of the menus.
    if (menuMusicLoop.empty()) menuMusicLoop.resize(sounds::kMenuMusicTracks);
    const int index = world().cosmeticRandom().Range(0, static_cast<int>(menuMusicLoop.size()));
    if (audio->isPlaying()) return;  // the draw is discarded: the track plays on
    auto& track = menuMusicLoop[static_cast<size_t>(index)];
    if (!track) track = sounds::makeMenuMusicTrack(index);
    audio->clip = track;
    audio->Play();
}

void MenuMusicController::stop() {
    // The tracks are a few MB of samples; a match has no use for them, and play() makes them again.
    if (engine::AudioSource* audio = source()) {
        audio->Stop();
        audio->clip.reset();
    }
    menuMusicLoop.clear();
}
