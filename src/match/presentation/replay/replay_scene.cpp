/*
 * Builds the replay objects of a match and wires them together. One object carries both the
 * recorder and the director, which get references to each other. The overlay is built after the
 * director because its tap area is bound to the director's skip, and the thumbnail corner is added
 * only when a HUD is found.
 */
#include "match/presentation/replay/replay_scene.h"

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_key_navigation.h"
#include "match/presentation/replay/replay_director.h"
#include "match/presentation/replay/replay_recorder.h"

using engine::GameObject;

namespace {

const glm::vec4 kReplayRed{0.9f, 0.12f, 0.12f, 1.0f};

// Over the whole screen while a replay plays: the mark top left, a hint at the bottom, and a
// tap anywhere skips.
GameObject& buildMark(engine::World& w, ReplayDirector& director) {
    GameObject& mark = ui_kit::uiObject(w, "ReplayMark", nullptr, glm::vec2(0.0f));
    mark.addComponent<engine::UiKeyIgnore>();
    ui_kit::clickable(mark, {1920.0f, 1080.0f}).bind("skip", ui_kit::call(director, &ReplayDirector::skip));

    // Offsets run from the parent's middle with y up: in a 1920 by 1080 area the left edge is -960
    // and the top 540, so (-700, 440) is near the top left.
    GameObject& badge = ui_kit::uiObject(w, "ReplayBadge", &mark, {-700.0f, 440.0f});
    ui_kit::panel(badge, {380.0f, 110.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    ui_kit::addSprite(ui_kit::uiObject(w, "ReplayDot", &badge, {-130.0f, 0.0f}), "HudCircle", glm::vec2(44.0f),
                      kReplayRed);
    engine::Label& label = ui_kit::childLabel(w, "ReplayLabel", badge, {30.0f, 0.0f}, "REPLAY", 64);
    label.effect = engine::Label::Effect::Outline;

    GameObject& hint = ui_kit::uiObject(w, "ReplayHint", &mark, {0.0f, -470.0f});
    ui_kit::panel(hint, {420.0f, 70.0f}, {0.0f, 0.0f, 0.0f, 0.45f});
    ui_kit::childLabel(w, "ReplayHintLabel", hint, glm::vec2(0.0f), "TAP TO SKIP", 34);
    // Hidden from the start, as its tap area covers the whole screen.
    mark.SetActive(false);
    return mark;
}

}  // namespace

void addReplaysToMatch(engine::World& w) {
    GameObject& replays = w.createObject("Replays");
    auto& recorder = replays.addComponent<ReplayRecorder>();
    auto& director = replays.addComponent<ReplayDirector>();
    director.recorder = &recorder;
    recorder.director = &director;
    director.mark = &buildMark(w, director);
    // Without a HUD thumbnailParent stays empty, and the rest is still set up.
    if (GameObject* hud = w.findWithTag("HUD")) {
        // A dark frame that the thumbnail sits in, shown once there is a replay to picture.
        GameObject& corner = ui_kit::uiObject(w, "LastReplay", hud, {-790.0f, 320.0f});
        ui_kit::panel(corner, {212.0f, 128.0f}, {0.0f, 0.0f, 0.0f, 0.7f});
        ui_kit::childLabel(w, "LastReplayCaption", corner, {0.0f, -88.0f}, "REPLAY", 26);
        corner.SetActive(false);
        director.thumbnailParent = &corner;
    }
}
