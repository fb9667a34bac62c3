#include "engine/ui/ui_key_navigation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/image/image.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// A box this much of the screen or more is a blocker (a dialog's dimmed backdrop), not a control.
constexpr float kBlockerShare = 0.9f;
// Controls whose centres differ by less than this in height read as one row.
constexpr float kRowHeight = 60.0f;
// Sideways distance weighs this much more than distance along the arrow's direction.
constexpr float kSidewaysWeight = 2.5f;
constexpr float kFrameMargin = 14.0f;
constexpr int kFrameDepth = 1000000;
const glm::vec4 kFrameColour{1.0f, 0.86f, 0.25f, 1.0f};

glm::vec2 boxSize(const UiCollider& box) {
    const glm::vec3 s = box.transform().lossyScale();
    return {std::abs(box.size.x * s.x), std::abs(box.size.y * s.y)};
}

bool isBlocker(const UiCollider& box) {
    const glm::vec2 size = boxSize(box);
    return size.x >= UiSpace::kWidth * kBlockerShare && size.y >= UiSpace::kHeight * kBlockerShare;
}

template <typename Mark>
bool marked(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* mark = t->gameObject().getComponent<Mark>(); mark && mark->enabled()) return true;
    }
    return false;
}

bool takesClicks(const GameObject& object) {
    for (Button* b : object.getComponents<Button>()) {
        if (b->enabled() && b->isEnabled) return true;
    }
    const TextInput* field = object.getComponent<TextInput>();
    return field && field->enabled();
}

// A hollow rounded frame, sliced so it keeps its line width at any size.
Image frameImage() {
    constexpr int kSide = 48;
    constexpr float kRadius = 14.0f;
    constexpr float kLine = 5.0f;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distance from the rounded rectangle's edge, inside positive.
            const float px = std::abs(static_cast<float>(x) + 0.5f - kSide * 0.5f);
            const float py = std::abs(static_cast<float>(y) + 0.5f - kSide * 0.5f);
            const float qx = std::max(px - (kSide * 0.5f - kRadius), 0.0f);
            const float qy = std::max(py - (kSide * 0.5f - kRadius), 0.0f);
            const float inside = kRadius - std::sqrt(qx * qx + qy * qy);
            const float alpha = std::clamp(std::min(inside, kLine - inside) + 0.5f, 0.0f, 1.0f);
            if (alpha > 0.0f) image.setPixel(x, y, Rgba8(255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)));
        }
    }
    return image;
}

const GameObject& rootOf(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

int indexOf(const std::vector<UiKeyNavigation::Control>& all, const GameObject* object) {
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].object == object) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::vector<UiKeyNavigation::Control> UiKeyNavigation::controls(World& world) {
    UiTree tree;
    tree.collect(world);
    size_t first = 0;
    for (size_t i = tree.colliders.size(); i-- > 0;) {
        if (isBlocker(*tree.colliders[i].collider)) {
            first = i + 1;
            break;
        }
    }
    std::vector<Control> out;
    std::vector<const GameObject*> screens;  // roots in the order their first box is drawn
    for (size_t i = first; i < tree.colliders.size(); ++i) {
        const UiCollider& box = *tree.colliders[i].collider;
        GameObject& object = box.gameObject();
        const glm::vec2 size = boxSize(box);
        if (size.x < 1.0f || size.y < 1.0f || isBlocker(box)) continue;  // scaling in, or a backdrop
        if (object.destroying() || !takesClicks(object) || marked<UiKeyIgnore>(object)) continue;
        if (indexOf(out, &object) >= 0) continue;
        const glm::vec2 centre = glm::vec2(object.transform().TransformPoint(glm::vec3(box.center, 0.0f)));
        const GameObject* root = &rootOf(object);
        auto screen = std::find(screens.begin(), screens.end(), root);
        if (screen == screens.end()) screen = screens.insert(screens.end(), root);
        out.push_back({&object, centre, size, static_cast<int>(screen - screens.begin()), marked<UiKeyBar>(object)});
    }
    std::stable_sort(out.begin(), out.end(), [](const Control& a, const Control& b) {
        const float rowA = std::round(-a.centre.y / kRowHeight);
        const float rowB = std::round(-b.centre.y / kRowHeight);
        if (rowA != rowB) return rowA < rowB;
        return a.centre.x < b.centre.x;
    });
    return out;
}

int UiKeyNavigation::nearestInDirection(const std::vector<Control>& controls, glm::vec2 from, glm::vec2 step) {
    // The control in focus: the one whose centre is `from`, for the width of its row or column.
    glm::vec2 fromSize{0.0f};
    for (const Control& c : controls) {
        if (c.centre == from) fromSize = c.size;
    }
    const glm::vec2 across{std::abs(step.y), std::abs(step.x)};
    // Controls level with the one in focus (their boxes overlap across the arrow) come first,
    // the nearest of them; only when there is none, the nearest by a weighted distance.
    int best = -1;
    bool bestLevel = false;
    float bestScore = 0.0f;
    for (size_t i = 0; i < controls.size(); ++i) {
        const glm::vec2 v = controls[i].centre - from;
        const float along = glm::dot(v, step);
        if (along < 1.0f) continue;  // behind, level with, or the control itself
        const float sideways = std::abs(glm::dot(v, across));
        const bool level = sideways < 0.5f * glm::dot(controls[i].size + fromSize, across);
        const float score = level ? along : along + kSidewaysWeight * sideways;
        const bool better = best < 0 || (level && !bestLevel) || (level == bestLevel && score < bestScore);
        if (better) {
            best = static_cast<int>(i);
            bestLevel = level;
            bestScore = score;
        }
    }
    return best;
}

int UiKeyNavigation::startingControl(const std::vector<Control>& controls) {
    int best = -1;
    const auto better = [&](const Control& c) {
        const Control& b = controls[static_cast<size_t>(best)];
        if (c.onBar != b.onBar) return !c.onBar;
        return c.screen > b.screen;
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        if (best < 0 || better(controls[i])) best = static_cast<int>(i);
    }
    return best;
}

bool UiKeyNavigation::focus(World& world, GameObject& object) {
    const std::vector<Control> all = controls(world);
    const int i = indexOf(all, &object);
    if (i < 0) return false;
    moveFocus(world, all, i);
    return true;
}

void UiKeyNavigation::input(World& world) {
    InputState* in = world.system<InputState>();
    if (!in) return;
    UiEventSystem* ui = world.system<UiEventSystem>();
    // The keys are typing; and the Return that ends an edit (the event system has just taken it)
    // must not press the field again.
    const bool typing = ui && ui->focusedTextInput();
    const bool editJustEnded = wasTyping_ && !typing;
    wasTyping_ = typing;
    if (typing || editJustEnded) return;
    for (const Touch& t : in->touches()) {
        if (t.phase == Touch::Began) focused_ = {};  // the pointer took over
    }

    glm::vec2 step{0.0f};
    if (in->getKeyRepeat(Key::Left))
        step = {-1.0f, 0.0f};
    else if (in->getKeyRepeat(Key::Right))
        step = {1.0f, 0.0f};
    else if (in->getKeyRepeat(Key::Up))
        step = {0.0f, 1.0f};
    else if (in->getKeyRepeat(Key::Down))
        step = {0.0f, -1.0f};
    const bool tab = in->getKeyRepeat(Key::Tab);
    const bool activate = in->getKeyDown(Key::Return) || in->getKeyDown(Key::Space);
    const bool anyKey = tab || activate || step != glm::vec2(0.0f);
    if (!anyKey && !focused_.get()) {  // nothing to do this frame: no need to look at the screen
        placeFrame(world, nullptr);
        return;
    }

    const std::vector<Control> all = controls(world);
    const int at = indexOf(all, focused_.get());
    if (at < 0) focused_ = {};

    if (!anyKey || all.empty()) {
        placeFrame(world, at >= 0 ? &all[static_cast<size_t>(at)] : nullptr);
        return;
    }
    if (at < 0) {
        moveFocus(world, all, startingControl(all));  // the first press only shows where the focus is
        return;
    }
    if (activate) {
        GameObject& target = *all[static_cast<size_t>(at)].object;
        // The focus stays for a control still there next frame (a switch flipped again and again);
        // a click that closed its screen drops it then.
        if (ui) ui->click(target);
        return;
    }
    int next = at;
    if (tab)
        next = (at + 1) % static_cast<int>(all.size());
    else if (const int n = nearestInDirection(all, all[static_cast<size_t>(at)].centre, step); n >= 0)
        next = n;
    moveFocus(world, all, next);
}

void UiKeyNavigation::moveFocus(World& world, const std::vector<Control>& all, int index) {
    focused_ = all[static_cast<size_t>(index)].object->ref();
    placeFrame(world, &all[static_cast<size_t>(index)]);
}

void UiKeyNavigation::placeFrame(World& world, const Control* on) {
    GameObject* frame = frame_.get();
    if (!on) {
        if (frame) frame->SetActive(false);
        return;
    }
    if (!frame) {
        if (auto* atlas = world.system<SpriteAtlas>(); atlas && !atlas->has(kFrameSprite)) {
            atlas->registerSprite(kFrameSprite, frameImage, glm::vec4(16.0f));
        }
        frame = &world.createObject("UiKeyFocus");
        frame->addComponent<UiKeyIgnore>();
        auto& sprite = frame->addComponent<Sprite>();
        sprite.spriteName = kFrameSprite;
        sprite.type = Sprite::Type::Sliced;
        sprite.color = kFrameColour;
        sprite.depth = kFrameDepth;
        frame_ = frame->ref();
    }
    frame->SetActive(true);
    frame->transform().setPosition(glm::vec3(on->centre, 0.0f));
    frame->getComponent<Sprite>()->size = on->size + glm::vec2(2.0f * kFrameMargin);
}

}  // namespace engine
