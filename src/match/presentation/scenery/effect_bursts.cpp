/*
 * Builds short bursts of flying pieces from a table of looks. Registration ties each look's path
 * to a builder, which makes a root, its pieces and, for some looks, a glow. From then on each
 * piece runs by itself: BurstPiece moves, shrinks and fades it, while separate components take the
 * objects away after their time. The random launch draws come from the world's cosmetic generator.
 */
#include "match/presentation/scenery/effect_bursts.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/ui/widget.h"
#include "match/presentation/scenery/destroy_itself.h"
#include "match/presentation/scenery/zir_randomize_transform.h"
#include "match/presentation/scenery/zir_remove_after_time.h"

using engine::GameObject;

namespace {

struct BurstLook {
    const char* path;
    int pieces;
    float pieceSize;  // metres
    float speedMin, speedMax;
    float lifetime;  // seconds each piece lasts
    bool flash;      // a glow named "Light" at the centre
    std::vector<glm::vec4> colours;
};

// Built once and kept until the program ends, since the registered builders hold references to its
// entries. Changing the vector afterwards could leave those references dangling.
const std::vector<BurstLook>& burstLooks() {
    static const std::vector<BurstLook> looks{
        {"Prefabs/ExplosionBolt",
         14,
         0.16f,
         4.0f,
         8.0f,
         0.9f,
         true,
         {{1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 1.0f, 0.8f, 1.0f}}},
        {"Prefabs/BlockExplosion",
         10,
         0.14f,
         3.0f,
         5.0f,
         0.7f,
         false,
         {{0.3f, 0.8f, 1.0f, 1.0f}, {0.85f, 0.95f, 1.0f, 1.0f}, {0.4f, 0.5f, 1.0f, 1.0f}}},
        {"Prefabs/BlockExplosive",
         8,
         0.14f,
         3.0f,
         5.0f,
         0.7f,
         false,
         {{1.0f, 0.3f, 0.2f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.9f, 0.4f, 1.0f}}},
    };
    return looks;
}

// Outward and mostly upward, at a speed in the look's range.
glm::vec3 launchVelocity(engine::Random& random, const BurstLook& look) {
    // The yaw goes all the way round, while the climb stays between 15 and 75 degrees, so no piece
    // starts level or straight up. The direction has length 1, so the drawn speed is the true
    // speed: at a climb of 30 degrees and 4 m/s a piece rises at 2 m/s.
    const float yaw = glm::radians(random.Range(0.0f, 360.0f));
    const float climb = glm::radians(random.Range(15.0f, 75.0f));
    const glm::vec3 dir{std::cos(climb) * std::cos(yaw), std::sin(climb), std::cos(climb) * std::sin(yaw)};
    return dir * random.Range(look.speedMin, look.speedMax);
}

void addPiece(engine::World& w, GameObject& root, const BurstLook& look, const engine::MeshRef& mesh) {
    GameObject& piece = w.createObject("Piece", &root.transform());
    piece.addComponent<engine::MeshRenderer>(mesh, engine::makeMaterial("Unlit", look.colours.front()));
    auto& randomize = piece.addComponent<ZIRRandomizeTransform>();
    randomize.colorList = look.colours;
    auto& flight = piece.addComponent<BurstPiece>();
    flight.velocity = launchVelocity(w.cosmeticRandom(), look);
    flight.lifetime = look.lifetime;
    // The same time as the flight's lifetime, so the piece goes when it has finished shrinking.
    piece.addComponent<ZIRRemoveAfterTime>().removeAfter = look.lifetime;
}

void addFlash(engine::World& w, GameObject& root, const BurstLook& look) {
    GameObject& light = w.createObject("Light", &root.transform());
    glm::vec4 glow = look.colours.front();
    glow.a = 0.6f;
    light.addComponent<engine::MeshRenderer>(engine::shapes::sphere(0.5f, 12, 8),
                                             engine::makeMaterial("Transparent/Diffuse", glow));
    auto& fade = light.addComponent<BurstPiece>();
    // With no gravity and the default zero velocity the glow stays at the centre. It fades out in
    // 0.4 s, well before DestroyItself takes the object away.
    fade.gravity = 0.0f;
    fade.lifetime = 0.4f;
    light.addComponent<DestroyItself>();
}

GameObject& buildBurst(engine::World& w, const BurstLook& look) {
    const std::string path = look.path;
    // Names the root by the part after the first slash: "Prefabs/ExplosionBolt" gives
    // "ExplosionBolt". A path without a slash is used whole, because npos + 1 wraps to 0.
    GameObject& root = w.createObject(path.substr(path.find('/') + 1));
    const engine::MeshRef mesh = engine::shapes::box(glm::vec3(look.pieceSize));
    for (int i = 0; i < look.pieces; ++i) addPiece(w, root, look, mesh);
    if (look.flash) addFlash(w, root, look);
    root.addComponent<DestroyItself>();
    return root;
}

}  // namespace

void BurstPiece::Update() {
    engine::Transform& t = transform();
    // Read here and not at creation, so that the randomized size is the one that shrinks. While
    // time stands still the age stays 0 and this runs again, harmlessly for a positive lifetime,
    // as the scale factor is then 1.
    if (age_ == 0.0f) startScale_ = t.localScale();  // as ZIRRandomizeTransform left it
    const float dt = ignoreTimeScale ? world().time().unscaledDeltaTime : world().time().deltaTime;
    age_ += dt;
    velocity.y -= gravity * dt;
    t.setLocalPosition(t.localPosition() + velocity * dt);
    // Shrinks away (and fades, where the material blends) over its lifetime.
    const float left = lifetime > 0.0f ? glm::clamp(1.0f - age_ / lifetime, 0.0f, 1.0f) : 0.0f;
    // Goes from full size down to 0.3 of it, not to nothing: halfway through its life a piece has
    // 0.3 + 0.7 * 0.5 = 0.65 of its starting size.
    t.setLocalScale(startScale_ * (0.3f + 0.7f * left));
    if (auto* r = gameObject().getComponent<engine::MeshRenderer>();
        r && r->material && r->material->shader == "Transparent/Diffuse") {
        engine::Material& m = r->materialInstance();
        // A negative value means not read yet. The alpha must be read only once, because the line
        // below overwrites it and the fade would otherwise compound. A start of 0.6 gives 0.3 at
        // half life.
        if (startAlpha_ < 0.0f) startAlpha_ = m.color.a;
        m.color.a = startAlpha_ * left;
    } else if (auto* widget = gameObject().getComponent<engine::Widget>()) {
        if (startAlpha_ < 0.0f) startAlpha_ = widget->color.a;
        widget->color.a = startAlpha_ * left;
    }
}

void registerEffectBursts(engine::World& world) {
    for (const BurstLook& look : burstLooks()) {
        // Captures the look by reference, which holds because the table is static.
        world.registerResource(look.path, [&look](engine::World& w) -> GameObject& { return buildBurst(w, look); });
    }
}
