#include "match/presentation/scenery/match_effects.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/ui/label.h"
#include "match/presentation/scenery/court_dancers.h"
#include "match/presentation/scenery/ground_textures.h"
#include "match/presentation/scenery/praise_pop.h"
#include "match/presentation/scenery/set_shield.h"

using engine::GameObject;

namespace {

constexpr float kShieldSize = 2.4f;
constexpr float kShieldX = 9.6f;  // beside the dancers, past the far side boards
constexpr float kShieldZ = 6.5f;  // the player's side at -z (its own ring), the visitors' at +z
constexpr float kShieldY = 1.6f;

// A shield standing on the far side, facing the cameras (-x).
void buildShield(engine::World& w, const std::string& key, float z) {
    GameObject& g = w.createObject("Shield" + key);
    g.transform().setPosition({kShieldX, kShieldY, z});
    g.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    g.addComponent<engine::MeshRenderer>(engine::shapes::quad(glm::vec2(kShieldSize)),
                                         engine::makeMaterial("Transparent/Diffuse"));
    g.addComponent<SetShield>().localOrVisiting = key;
}

// The praise sits in the upper middle of the screen, large, gold with a dark outline.
void stylePraise(engine::World& w) {
    GameObject* g = w.find("ScoreStatus");
    engine::Label* label = g ? g->getComponent<engine::Label>() : nullptr;
    if (!label) {
        engine::logWarning("Basket_Match: no ScoreStatus label; baskets show no praise");
        return;
    }
    g->transform().setLocalPosition({0.0f, 260.0f, 0.0f});
    label->fontSize = 120;
    label->color = {1.0f, 0.84f, 0.2f, 1.0f};
    label->effect = engine::Label::Effect::Outline;
    label->effectColor = {0.25f, 0.1f, 0.0f, 1.0f};
    label->effectDistance = {4.0f, 4.0f};
    label->depth = 5;
    g->addComponent<PraisePop>();
}

}  // namespace

void addMatchEffects(engine::World& w) {
    buildCourtDancers(w);
    buildShield(w, SetShield::kLocalKey, -kShieldZ);
    buildShield(w, SetShield::kVisitingKey, kShieldZ);
    w.createObject("GroundTextures").addComponent<GroundTextures>();
    stylePraise(w);
}
