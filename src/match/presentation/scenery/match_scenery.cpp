#include "match/presentation/scenery/match_scenery.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/prop_textures.h"
#include "content/rig_part_meshes.h"
#include "content/texture_paint.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "match/basket_match_scene.h"
#include "match/presentation/scenery/seen_box_faces.h"

namespace match_scenery {

namespace {

namespace bm = basket_match;
namespace shapes = engine::shapes;
using engine::GameObject;

constexpr float kFloorHalfWidth = 0.5f * bm::kCourtWidth + 3.0f;  // the painted floor's edges
constexpr float kFloorHalfLength = 0.5f * bm::kCourtLength + 3.0f;
constexpr float kBackdropRadius = 34.0f;  // inside it: the stands and the masts
constexpr float kBackdropHeight = 32.0f;

// The order the large opaque surfaces are drawn in, near to far (engine::MeshRenderer::drawOrder):
// the players, the ball, the hoops and the effects (order 0) first, then the stands and boards, the
// painted floor, the ground round it and last the backdrop, so that each covers the next before
// it is drawn and the covered pixels are never shaded.
constexpr int kStandsOrder = 1, kFloorOrder = 2, kGroundOrder = 3, kBackdropOrder = 4;

glm::vec4 colour(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Static pieces collected into one mesh: one draw for the whole lot.
class Batch {
public:
    void add(engine::MeshRef mesh, const glm::vec3& at, const glm::vec4& c, const glm::mat4& turn = glm::mat4(1.0f)) {
        parts_.push_back({mesh.get(), glm::translate(glm::mat4(1.0f), at) * turn, c});
        keep_.push_back(std::move(mesh));
    }
    void box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& c) { add(shapes::box(size), centre, c); }
    engine::MeshRef merged() const { return shapes::merge(parts_); }

private:
    std::vector<shapes::MeshPart> parts_;
    std::vector<engine::MeshRef> keep_;
};

engine::MaterialRef material(const std::string& name, const std::string& shader, const glm::vec4& c,
                             const std::string& texture = {}) {
    auto m = engine::makeMaterial(shader, c, texture);
    m->name = name;
    return m;
}

engine::MeshRenderer& drawn(engine::World& w, const std::string& name, engine::MeshRef mesh, engine::MaterialRef m,
                            const glm::vec3& at = glm::vec3(0.0f)) {
    GameObject& g = w.createObject(name);
    g.transform().setPosition(at);
    return g.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(m));
}

// An open ring of quads facing its axis, for the background: u goes round `repeats` times.
engine::MeshRef inwardRing(float radius, float height, int segments, float repeats) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "BackgroundRing";
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
        const float u = repeats * static_cast<float>(i) / static_cast<float>(segments);
        for (float v : {0.0f, 1.0f}) {
            m->positions.push_back(out * radius + glm::vec3(0.0f, v * height, 0.0f));
            m->normals.push_back(-out);
            m->uvs.emplace_back(u, v);
        }
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(2 * i);
        // Wound to face the centre.
        m->indices.insert(m->indices.end(), {b, b + 3, b + 2, b, b + 1, b + 3});
    }
    m->markChanged();
    return m;
}

// A net hanging from the rim: an open, narrowing tube seen from both sides.
engine::MeshRef netMesh() {
    constexpr int kSegments = 16;
    constexpr float kTop = 0.23f, kBottom = 0.14f, kDepth = 0.42f;
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Net";
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kSegments;
        const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
        const float u = 4.0f * static_cast<float>(i) / kSegments;
        m->positions.push_back(out * kTop);
        m->positions.push_back(out * kBottom - glm::vec3(0.0f, kDepth, 0.0f));
        m->normals.insert(m->normals.end(), {out, out});
        m->uvs.emplace_back(u, 2.0f);
        m->uvs.emplace_back(u, 0.0f);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto b = static_cast<std::uint32_t>(2 * i);
        m->indices.insert(m->indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});  // outside
        m->indices.insert(m->indices.end(), {b, b + 3, b + 1, b, b + 2, b + 3});  // inside
    }
    m->markChanged();
    return m;
}

void setUpCamera(engine::World& w) {
    GameObject* cam = w.findWithTag("MainCamera");
    if (!cam) {
        engine::logWarning("Basket_Match: no main camera to set up");
        return;
    }
    engine::Camera* c = cam->getComponent<engine::Camera>();
    if (!c) c = &cam->addComponent<engine::Camera>();
    c->fieldOfView = kCameraFieldOfView;
    c->farClipPlane = 200.0f;
    c->clearColor = {0.55f, 0.75f, 0.93f, 1.0f};
}

void addSun(engine::World& w) {
    GameObject& sun = w.createObject("Directional Light");
    sun.transform().LookAt(glm::vec3(0.45f, -0.85f, 0.3f));
    auto& light = sun.addComponent<engine::Light>();
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 0.75f;
    light.ambient = {0.5f, 0.52f, 0.58f};
}

// The ground from the painted floor out to the background, in four pieces round the floor: the
// floor is never drawn over (software renderers pay for every covered pixel).
engine::MeshRef surroundingsMesh() {
    const float outer = kBackdropRadius + 1.0f;
    const float hw = kFloorHalfWidth, hl = kFloorHalfLength;
    Batch b;
    const glm::vec4 white(1.0f);
    b.add(shapes::plane({2.0f * outer, outer - hl}), {0.0f, 0.0f, 0.5f * (outer + hl)}, white);
    b.add(shapes::plane({2.0f * outer, outer - hl}), {0.0f, 0.0f, -0.5f * (outer + hl)}, white);
    b.add(shapes::plane({outer - hw, 2.0f * hl}), {0.5f * (outer + hw), 0.0f, 0.0f}, white);
    b.add(shapes::plane({outer - hw, 2.0f * hl}), {-0.5f * (outer + hw), 0.0f, 0.0f}, white);
    return b.merged();
}

void addBackground(engine::World& w) {
    drawn(w, kBackgroundName, inwardRing(kBackdropRadius, kBackdropHeight, 48, 4.0f),
          material(kBackgroundName, "Unlit", glm::vec4(1.0f), "Textures/1"), {0.0f, -1.0f, 0.0f})
        .drawOrder = kBackdropOrder;
    drawn(w, "Surroundings", surroundingsMesh(), material("Surroundings", "Diffuse", colour(104, 128, 92)),
          {0.0f, -0.02f, 0.0f})
        .drawOrder = kGroundOrder;
}

// Tiered benches along one side with a spectator on most seats. `along` is the unit direction of
// the rows, `away` points from the court to the back rows.
void addStand(Batch& b, const glm::vec3& front, const glm::vec3& along, const glm::vec3& away, float length,
              std::uint32_t seed) {
    constexpr int kTiers = 5;
    constexpr float kDepth = 0.9f, kRise = 0.55f, kSeat = 0.8f;
    const glm::vec3 lengthWise = glm::abs(along) * length;
    for (int t = 0; t < kTiers; ++t) {
        const float height = kRise * static_cast<float>(t + 1);
        const glm::vec3 centre =
            front + away * (kDepth * (static_cast<float>(t) + 0.5f)) + glm::vec3(0, 0.5f * height, 0);
        b.add(seen_box_faces::standTier(lengthWise + glm::abs(away) * kDepth + glm::vec3(0, height, 0), away, kRise,
                                        t == kTiers - 1),
              centre, t % 2 ? colour(150, 154, 166) : colour(128, 132, 146));
        const int seats = static_cast<int>(length / kSeat);
        for (int s = 0; s < seats; ++s) {
            if (texture_paint::hash01(s, t, seed) < 0.2f) continue;  // an empty seat
            const float x = (static_cast<float>(s) + 0.5f) * kSeat - 0.5f * length;
            const glm::vec3 seat =
                front + along * x + away * (kDepth * (static_cast<float>(t) + 0.6f)) + glm::vec3(0, height, 0);
            const engine::Rgba8 shirt =
                texture_paint::fromHsv(texture_paint::hash01(s, t, seed + 1) * 360.0f, 0.65f, 0.9f);
            b.add(seen_box_faces::boxFacing({0.3f, 0.5f, 0.26f}, away), seat + glm::vec3(0, 0.25f, 0),
                  glm::vec4(shirt) / 255.0f);
            b.add(seen_box_faces::boxFacing({0.18f, 0.2f, 0.18f}, away), seat + glm::vec3(0, 0.6f, 0),
                  colour(222, 180, 140));
        }
    }
}

// Advertising boards round the painted floor, in alternating colours.
void addBoards(Batch& b) {
    const glm::vec4 colours[] = {colour(200, 40, 40), colour(30, 80, 180), colour(240, 200, 30), colour(30, 150, 80)};
    int n = 0;
    auto row = [&](bool alongZ, float at, float half) {
        for (float p = -half; p < half - 0.01f; p += 3.0f, ++n) {
            const float len = std::min(3.0f, half - p) - 0.05f;
            const glm::vec3 centre =
                alongZ ? glm::vec3(at, 0.45f, p + 0.5f * len) : glm::vec3(p + 0.5f * len, 0.45f, at);
            const glm::vec3 size = alongZ ? glm::vec3(0.12f, 0.9f, len) : glm::vec3(len, 0.9f, 0.12f);
            b.box(centre, size, colours[n % 4]);
        }
    };
    row(true, kFloorHalfWidth + 0.1f, kFloorHalfLength);
    row(true, -(kFloorHalfWidth + 0.1f), kFloorHalfLength);
    row(false, kFloorHalfLength + 0.1f, kFloorHalfWidth);
    row(false, -(kFloorHalfLength + 0.1f), kFloorHalfWidth);
}

void addFloodlights(Batch& b) {
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            const glm::vec3 foot{x * (kFloorHalfWidth + 2.5f), 0.0f, z * (kFloorHalfLength + 2.5f)};
            b.add(shapes::cylinder(0.18f, 14.0f, 8), foot + glm::vec3(0, 7.0f, 0), colour(170, 174, 180));
            b.box(foot + glm::vec3(0, 14.2f, 0), {2.2f, 1.0f, 0.4f}, colour(235, 235, 220));
        }
    }
}

// What the hoop's collider pieces do not show: the arms from the post to the board, the post's
// pad, the board's border and the square above the rim, and the bracket that holds the rim.
void addHoopDressing(Batch& b, float s) {
    const float boardFace = s * (bm::kRingZ + bm::kBoardGap);
    const float post = s * (bm::kRingZ + 1.6f);
    const float boardBack = boardFace + s * 0.05f;
    const float armLength = std::fabs(post - boardBack);
    const glm::vec4 metal = colour(60, 64, 72), white = colour(250, 250, 250), red = colour(210, 40, 40);
    for (float y : {4.0f, 5.0f}) b.box({0.0f, y, 0.5f * (post + boardBack)}, {0.14f, 0.14f, armLength}, metal);
    b.box({0.0f, 0.9f, post}, {0.55f, 1.8f, 0.55f}, colour(30, 80, 180));

    // The border of the glass and the shooter's square, just in front of the board's face.
    const float face = boardFace - s * 0.012f;
    const float w = bm::kBoardWidth, bottom = bm::kBoardBottom, top = bm::kBoardTop;
    const float midY = 0.5f * (bottom + top);
    constexpr float kStrip = 0.06f, kThin = 0.01f;
    b.box({0.0f, top - 0.5f * kStrip, face}, {w, kStrip, kThin}, white);
    b.box({0.0f, bottom + 0.5f * kStrip, face}, {w, kStrip, kThin}, white);
    b.box({-0.5f * (w - kStrip), midY, face}, {kStrip, top - bottom, kThin}, white);
    b.box({0.5f * (w - kStrip), midY, face}, {kStrip, top - bottom, kThin}, white);
    const float squareBottom = bm::kRingHeight + 0.15f, squareTop = squareBottom + 0.45f;
    b.box({0.0f, squareTop, face}, {0.59f, 0.05f, kThin}, red);
    b.box({-0.27f, 0.5f * (squareBottom + squareTop), face}, {0.05f, 0.45f, kThin}, red);
    b.box({0.27f, 0.5f * (squareBottom + squareTop), face}, {0.05f, 0.45f, kThin}, red);
    b.box({0.0f, squareBottom, face}, {0.59f, 0.05f, kThin}, red);

    // The bracket from the board to the back of the rim.
    const float rimBack = s * (bm::kRingZ + 0.23f);
    b.box({0.0f, bm::kRingHeight, 0.5f * (rimBack + boardFace)}, {0.12f, 0.05f, std::fabs(boardFace - rimBack)},
          colour(230, 90, 25));
}

void addNets(engine::World& w) {
    engine::MeshRef mesh = netMesh();
    auto net = material("Net", "Transparent/Diffuse", colour(255, 255, 255, 0.95f), prop_textures::kNetPath);
    for (float s : {-1.0f, 1.0f})
        drawn(w, s > 0 ? "NetFar" : "NetNear", mesh, net, {0.0f, bm::kRingHeight, s * bm::kRingZ});
}

void addScenery(engine::World& w) {
    Batch b;
    addBoards(b);
    addFloodlights(b);
    const float standLength = 2.0f * kFloorHalfLength - 2.0f;
    // The far side only: the camera looks across the court from the near side.
    addStand(b, {kFloorHalfWidth + 1.5f, 0.0f, 0.0f}, {0, 0, 1}, {1, 0, 0}, standLength, 7);
    for (float s : {-1.0f, 1.0f}) {
        addStand(b, {0.0f, 0.0f, s * (kFloorHalfLength + 1.5f)}, {1, 0, 0}, {0, 0, s}, 2.0f * kFloorHalfWidth - 2.0f,
                 s > 0 ? 8u : 9u);
        addHoopDressing(b, s);
    }
    drawn(w, "Scenery", b.merged(), material("Scenery", "Diffuse", glm::vec4(1.0f))).drawOrder = kStandsOrder;
}

// The painted floor's renderer comes from its rig part; it is drawn after what stands on it.
void orderFloor(engine::World& w) {
    GameObject* floor = w.find(bm::kFloorName);
    engine::MeshRenderer* r = floor ? floor->getComponent<engine::MeshRenderer>() : nullptr;
    if (r) r->drawOrder = kFloorOrder;
}

// The ball's leather and seams (its material is its own: nothing else shares it).
void dressBall(engine::World& w) {
    GameObject* ball = w.findWithTag("Ball");
    engine::MeshRenderer* r = ball ? ball->getComponent<engine::MeshRenderer>() : nullptr;
    if (!r || !r->material) return;
    r->material->mainTexture = prop_textures::kBallPath;
    r->material->color = glm::vec4(1.0f);
}

}  // namespace

void dressMatchScene(engine::World& w) {
    setUpCamera(w);
    addSun(w);
    addBackground(w);
    addScenery(w);
    addNets(w);
    rig_part_meshes::addRigPartRenderers(w);
    orderFloor(w);
    dressBall(w);
}

}  // namespace match_scenery
