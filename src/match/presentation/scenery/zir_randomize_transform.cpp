/*
 * Start() makes all the draws once, in a fixed order: rotation, scale, then colour.
 */
#include "match/presentation/scenery/zir_randomize_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {
float draw(engine::Random& random, const glm::vec2& range) { return random.Range(range.x, range.y); }
}  // namespace

void ZIRRandomizeTransform::Start() {
    engine::Random& random = world().cosmeticRandom();
    // Values in braces are evaluated left to right, so x, y and z draw in that order.
    transform().setLocalEulerAngles(
        {draw(random, rotationRangeX), draw(random, rotationRangeY), draw(random, rotationRangeZ)});

    // This overwrites the y and z ranges themselves, so values set for them are lost.
    if (uniformScale) {
        scaleRangeY = scaleRangeX;
        scaleRangeZ = scaleRangeX;
    }
    transform().setLocalScale({draw(random, scaleRangeX), draw(random, scaleRangeY), draw(random, scaleRangeZ)});

    if (colorList.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three colours give index 0, 1 or 2.
    const glm::vec4 colour = colorList[static_cast<size_t>(random.Range(0, static_cast<int>(colorList.size())))];
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
        r->materialInstance().color = colour;
    }
}
