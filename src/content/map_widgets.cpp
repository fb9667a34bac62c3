/*
 * Builds the shared pieces of the map screens from ui_kit objects and updates them later. The
 * builders give child objects fixed names ("Flag", "Name", "Star1" and so on), and the show
 * functions find them again by those names, so a name must change in both places at once. Callers
 * can keep the returned pointers or pass just the slot or row object.
 */
#include "content/map_widgets.h"

#include <charconv>

#include "content/menu_sprites.h"
#include "content/setup_sprites.h"
#include "content/trophy_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

using engine::GameObject;

namespace map_widgets {

namespace {
const glm::vec4 kStarOff{0.25f, 0.25f, 0.3f, 0.9f};

// Gives null when no such child is found, so callers test the result before using it.
template <class T>
T* childComponent(GameObject& parent, const std::string& name) {
    engine::Transform* t = parent.transform().find(name);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}
}  // namespace

// The whole name must be a number that fits an int: "12" gives 12 and "-3" gives -3, but "",
// "12a", "+7" and " 7" give nothing.
std::optional<int> numberIn(const std::string& name) {
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return n;
}

// The parts scale with the slot: at 300 x 200 the flag is 180 x 76, its centre 34 from the slot's
// middle, and the name sits 34 to the other side.
FlagButton flagButton(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                      const std::string& team, const std::string& handlerName, std::function<void()> handler) {
    GameObject& slot = ui_kit::uiObject(w, name, &parent, at);
    ui_kit::panel(slot, size, kSlotColour);
    GameObject& flagObject = ui_kit::uiObject(w, "Flag", &slot, {0.0f, size.y * 0.17f});
    engine::Sprite& flag = ui_kit::addSprite(flagObject, team, {size.x * 0.6f, size.y * 0.38f}, ui_kit::kWhite);
    // The bottom fifth stays free for a row of stars.
    engine::Label& label = ui_kit::childLabel(w, "Name", slot, {0.0f, -size.y * 0.17f}, team, 30);
    engine::Button& button = ui_kit::clickable(slot, size);
    // The button acts on the flag, not on the slot's panel, so its sprites must name the same team
    // as the flag; the showTeam call below sets them.
    button.target = &flag;
    // An empty handler is not bound, so the caller can bind one later.
    if (handler) button.bind(handlerName, std::move(handler));
    FlagButton b{&slot, &flag, &label, &button};
    showTeam(b, team);
    return b;
}

// Parts that are null are skipped, so a slot without a label or button still gets its flag. The
// button's normal and disabled sprites change along with the flag.
void showTeam(const FlagButton& b, const std::string& team) {
    if (b.flag) b.flag->spriteName = team;
    if (b.button) {
        b.button->normalSprite = team;
        b.button->disabledSprite = team;
    }
    if (b.label) b.label->text = team;
}

// For callers that kept only the slot: collects the parts by the names flagButton gave them.
void showTeam(GameObject& slot, const std::string& team) {
    showTeam(FlagButton{&slot, childComponent<engine::Sprite>(slot, "Flag"),
                        childComponent<engine::Label>(slot, "Name"), slot.getComponent<engine::Button>()},
             team);
}

// Changes only the tint; whether the button reacts to clicks is left to the caller.
void showPlayable(GameObject& slot, bool playable) {
    if (auto* flag = childComponent<engine::Sprite>(slot, "Flag"))
        flag->color = playable ? ui_kit::kWhite : kLockedTint;
}

// Adds the picture only and leaves the button as it is; the caller uses the returned object to
// hide or remove it.
GameObject& lockOver(engine::World& w, GameObject& slot, glm::vec2 at, float size) {
    GameObject& lock = ui_kit::uiObject(w, "Lock", &slot, at);
    ui_kit::addSprite(lock, menu_sprites::kLock, {size, size}, ui_kit::kWhite);
    return lock;
}

// Stars stand 1.1 sizes apart around the middle: at size 40 their offsets are -44, 0 and 44. They
// start unlit until showStars is called.
GameObject& starRow(engine::World& w, GameObject& parent, glm::vec2 at, float starSize) {
    GameObject& row = ui_kit::uiObject(w, "Stars", &parent, at);
    for (int i = 0; i < 3; ++i)
        ui_kit::addSprite(ui_kit::uiObject(w, "Star" + std::to_string(i + 1), &row,
                                           {(static_cast<float>(i) - 1.0f) * starSize * 1.1f, 0.0f}),
                          trophy_sprites::kStar, {starSize, starSize}, kStarOff);
    return row;
}

// Expects the row that starRow returned. A count of 2 lights Star1 and Star2; zero or less lights
// none, and 3 or more lights all three.
void showStars(GameObject& row, int count) {
    for (int i = 0; i < 3; ++i) {
        if (engine::Sprite* s = childComponent<engine::Sprite>(row, "Star" + std::to_string(i + 1)))
            s->color = i < count ? kGold : kStarOff;
    }
}

engine::Label& screenTitle(engine::World& w, GameObject& root, const std::string& text) {
    return ui_kit::childLabel(w, "Title", root, {0.0f, 375.0f}, text, 64, kGold);
}

engine::Button& backButton(engine::World& w, GameObject& root, std::function<void()> handler) {
    return ui_kit::textButton(w, root, "backButton", {-800.0f, -470.0f}, {240.0f, 90.0f}, "返回",
                              {0.85f, 0.2f, 0.22f, 1.0f}, "backButtonClicked", std::move(handler), 40);
}

// The slider sits on the track and drives the fill sprite. Nothing here links it to the label, so
// the caller updates the text along with the value.
Bar progressBar(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                glm::vec4 fill) {
    GameObject& track = ui_kit::uiObject(w, name, &parent, at);
    ui_kit::panel(track, size, {0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& front = ui_kit::uiObject(w, name + "Fill", &track, glm::vec2(0.0f));
    // The fill is 8 smaller than the track each way, which leaves a border of 4: a 300 x 40 track
    // holds a 292 x 32 fill.
    engine::Sprite& f = ui_kit::addSprite(front, kSetupBarSprite, size - glm::vec2(8.0f), fill);
    auto& slider = track.addComponent<engine::Slider>();
    slider.foreground = &f;
    engine::Label& label = ui_kit::childLabel(w, "Label", track, glm::vec2(0.0f), "0 %", 28);
    return {&slider, &label};
}

}  // namespace map_widgets
