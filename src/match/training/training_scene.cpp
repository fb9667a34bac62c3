/*
 * Builds the training tutorial's objects in a match world and hands them to one TrainingPopUps
 * component. The instruction and error labels are made here, while the four buttons are looked up
 * in the HUD that is already in the world. The dunk marking is placed around the object tagged as
 * the ring. Both lookups happen once, during the call, so the HUD and the ring have to exist
 * before it.
 */
#include "match/training/training_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "match/training/training_match_settings.h"
#include "match/training/training_pop_ups.h"

using engine::GameObject;

namespace {

// Within this distance of the ring the dunk button appears (ball to ring, as the HUD measures it).
constexpr float kDunkReach = 9.0f;

// A missing HUD and a missing child both end in the same warning and an empty Ref, so callers get
// no error and the match scene still builds.
engine::Ref<GameObject> hudButton(engine::World& w, const char* name) {
    GameObject* hud = w.findWithTag("HUD");
    engine::Transform* t = hud ? hud->transform().find(name) : nullptr;  // hidden ones too
    GameObject* b = t ? &t->gameObject() : nullptr;
    if (!b) engine::logWarning(std::string("Training: the HUD has no ") + name + "; its tutorial step shows nothing");
    return b;
}

// A line on the floor around the attacked ring, and a faint fill inside it.
GameObject& buildDunkArea(engine::World& w) {
    GameObject* ring = w.findWithTag("OponentRing");
    // Without a ring the marking falls back to a fixed floor spot at z 12.8.
    glm::vec3 at = ring ? ring->transform().position() : glm::vec3(0.0f, 0.0f, 12.8f);
    // The ball is carried about 1.6 below the ring: the reach on the floor is a little shorter.
    const float height = at.y - 1.4f;
    // The reach is the slanted side of a right triangle and the height its upright, so the floor
    // radius is the remaining side. A ring at y 3.0 gives height 1.6 and sqrt(81 - 2.56), about
    // 8.86. The max keeps the root from going negative when the height exceeds the reach.
    const float radius = std::sqrt(std::max(0.0f, kDunkReach * kDunkReach - height * height));
    at.y = 0.0f;

    GameObject& area = w.createObject("dunkArea");
    area.transform().setPosition(at + glm::vec3(0.0f, 0.02f, 0.0f));
    auto line = std::make_shared<engine::Material>();
    line->name = "DunkLine";
    line->color = {1.0f, 0.85f, 0.2f, 1.0f};
    area.addComponent<engine::MeshRenderer>(engine::shapes::torus(radius, 0.07f, 64, 4), line);

    GameObject& fill = w.createObject("dunkAreaFill", &area.transform());
    // The parent sits at 0.02, so the fill lies at 0.01: above the floor plane and below the line,
    // which keeps the surfaces from coinciding.
    fill.transform().setLocalPosition(glm::vec3(0.0f, -0.01f, 0.0f));
    auto faint = std::make_shared<engine::Material>();
    faint->name = "DunkFill";
    faint->color = {1.0f, 0.85f, 0.2f, 0.18f};
    faint->shader = "Transparent/Diffuse";
    fill.addComponent<engine::MeshRenderer>(engine::shapes::cylinder(radius, 0.005f, 48), faint);
    // The marking starts hidden, and the fill goes with it as its child.
    area.SetActive(false);
    return area;
}

}  // namespace

void addTrainingToMatch(engine::World& w) {
    w.createObject("TrainingMatchSettings").addComponent<TrainingMatchSettings>();

    GameObject& root = ui_kit::uiObject(w, "TrainingPopUps", nullptr, {0.0f, 0.0f});
    GameObject& popUp = ui_kit::uiObject(w, "PopUp", &root, {0.0f, 400.0f});
    ui_kit::panel(popUp, {1100.0f, 120.0f});
    engine::Label& message = ui_kit::childLabel(w, "message", popUp, {0.0f, 0.0f}, "", 46);
    message.width = 1050.0f;
    GameObject& errorRow = ui_kit::uiObject(w, "ErrorRow", &root, {0.0f, 300.0f});
    engine::Label& errors = ui_kit::childLabel(w, "errors", errorRow, {0.0f, 0.0f}, "", 52, {1.0f, 0.3f, 0.25f, 1.0f});
    errors.effect = engine::Label::Effect::Outline;

    auto& tutorial = root.addComponent<TrainingPopUps>();
    tutorial.message = &message;
    tutorial.errors = &errors;
    tutorial.passBtn = hudButton(w, "passButton");
    tutorial.shootBtn = hudButton(w, "shootButton");
    tutorial.dunkBtn = hudButton(w, "dunkButton");
    tutorial.cameraBtn = hudButton(w, "cameraButton");
    tutorial.dunkArea = &buildDunkArea(w);
}
