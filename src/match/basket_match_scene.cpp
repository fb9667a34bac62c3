#include "match/basket_match_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/match_sounds.h"
#include "content/player_clips.h"
#include "content/player_rig.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "match/menus/pause_menu.h"
#include "match/presentation/camera/camera_game.h"
#include "match/presentation/hud/match_hud.h"
#include "match/presentation/replay/replay_scene.h"
#include "match/presentation/scenery/effect_bursts.h"
#include "match/presentation/scenery/match_effects.h"
#include "match/presentation/scenery/match_scenery.h"
#include "match/presentation/sound/sound_detection.h"
#include "match/presentation/sound/sound_effect_manager.h"
#include "match/rules/animation_controller.h"
#include "match/rules/area.h"
#include "match/rules/ball_detection.h"
#include "match/rules/in_game_state.h"
#include "match/rules/plane_trigger.h"
#include "match/rules/player.h"
#include "match/rules/ring.h"
#include "match/rules/scorer_time_hud.h"
#include "match/rules/side.h"
#include "match/rules/sphere.h"
#include "match/training/training_scene.h"
#include "profile/game_context.h"

using engine::GameObject;
using engine::Ref;
namespace bm = basket_match;

namespace {

constexpr float kLineHeight = 6.0f;  // line triggers catch a ball flying over them
constexpr float kLineThickness = 0.2f;
constexpr float kWallOffset = 1.0f;  // the solid boards stand this far outside the lines
constexpr float kWallHeight = 1.2f;
constexpr float kBallMass = 0.6f;
// The ball barely bounces: a lively ball would spring off the board and away from the ring.
constexpr float kBallBounciness = 0.1f;

engine::MaterialRef material(const std::string& name, const glm::vec4& colour, const std::string& texture = {}) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = colour;
    m->mainTexture = texture;
    return m;
}

void piece(GameObject& g, const std::string& mesh, const glm::vec3& size, engine::MaterialRef m) {
    RigPart& p = g.addComponent<RigPart>();
    p.mesh = mesh;
    p.size = size;
    p.material = std::move(m);
}

GameObject& object(engine::World& w, const std::string& name, const glm::vec3& at, GameObject* parent = nullptr,
                   const std::string& tag = {}) {
    GameObject& g = w.createObject(name, parent ? &parent->transform() : nullptr);
    g.transform().setPosition(at);
    if (!tag.empty()) g.setTag(tag);
    return g;
}

engine::BoxCollider& box(GameObject& g, const glm::vec3& size, bool trigger,
                         const glm::vec3& centre = glm::vec3(0.0f)) {
    auto& b = g.addComponent<engine::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    b.center = centre;
    return b;
}

// The ring's collider: a disc the size of the hoop that meets the board and drops a little
// toward the court, so that a ball coming down anywhere over the hoop touches it, and one left on
// it rolls off instead of resting there. `towardBoard` is +1 when the board is at +z.
std::pair<std::vector<glm::vec3>, std::vector<std::uint32_t>> ringDisc(float towardBoard) {
    constexpr int kSegments = 24;
    const float slope = std::tan(glm::radians(bm::kRingTiltDegrees));
    std::vector<glm::vec3> v{glm::vec3(0.0f)};
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kSegments;
        const float x = bm::kRingRadius * std::cos(a);
        const float z = bm::kRingRadius * std::sin(a);
        v.emplace_back(x, z * towardBoard * slope, z);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = static_cast<std::uint32_t>(1 + i);
        const auto b = static_cast<std::uint32_t>(1 + (i + 1) % kSegments);
        idx.insert(idx.end(), {0u, a, b});
    }
    return {std::move(v), std::move(idx)};
}

struct Hoop {
    GameObject* ring = nullptr;
    GameObject* target = nullptr;
};

// One end of the court: stand, hoop (tagged "GoalRings"), ring, board, dunk target, key area.
Hoop buildHoop(engine::World& w, bool positiveZ, const std::string& ringTag, const std::string& targetTag,
               const engine::MaterialRef& metal, const engine::MaterialRef& glass) {
    const float s = positiveZ ? 1.0f : -1.0f;
    const std::string side = positiveZ ? "Far" : "Near";
    const glm::vec3 ringAt{0.0f, bm::kRingHeight, s * bm::kRingZ};

    GameObject& stand = object(w, "Stand" + side, {0.0f, 0.0f, s * (bm::kRingZ + 1.6f)});
    piece(stand, "Stand", {0.2f, bm::kBoardTop, 0.2f}, metal);

    GameObject& hoop = object(w, "Hoop" + side, ringAt, nullptr, "GoalRings");
    piece(hoop, "Rim", {0.46f, 0.02f, 0.46f}, metal);

    Hoop out;
    GameObject& ring = object(w, "Ring" + side, ringAt, nullptr, ringTag);
    auto& mesh = ring.addComponent<engine::MeshCollider>();
    auto [verts, tris] = ringDisc(s);
    mesh.setMesh(std::move(verts), std::move(tris));
    ring.addComponent<Ring>();
    out.ring = &ring;

    const float boardFace = s * (bm::kRingZ + bm::kBoardGap);
    const float boardDepth = 0.05f;
    GameObject& board =
        object(w, "Board", {0.0f, 0.5f * (bm::kBoardBottom + bm::kBoardTop), boardFace + s * 0.5f * boardDepth});
    box(board, {bm::kBoardWidth, bm::kBoardTop - bm::kBoardBottom, boardDepth}, false);
    piece(board, "Board", {bm::kBoardWidth, bm::kBoardTop - bm::kBoardBottom, boardDepth}, glass);
    board.addComponent<engine::AudioSource>();
    board.addComponent<SoundDetection>().hitSoundClip = match_sounds::clip("board");

    out.target = &object(w, targetTag, bm::aimPoint(positiveZ), nullptr, targetTag);

    // The key: 4.9 wide, from the end line 5.8 into the court.
    GameObject& key = object(w, "Area" + side, {0.0f, 1.5f, s * (0.5f * bm::kCourtLength - 2.9f)});
    box(key, {4.9f, 3.0f, 5.8f}, true);
    key.addComponent<Area>();
    return out;
}

// A court line: the trigger on the line, and the solid board standing outside it.
void buildLine(engine::World& w, bool baseLine, float sign) {
    const float halfL = 0.5f * bm::kCourtLength;
    const float halfW = 0.5f * bm::kCourtWidth;
    const std::string kind = baseLine ? "Baseline" : "Sideline";
    const glm::vec3 along = baseLine ? glm::vec3(bm::kCourtWidth + 2.0f * kWallOffset, 0, 0)
                                     : glm::vec3(0, 0, bm::kCourtLength + 2.0f * kWallOffset);
    const glm::vec3 across = baseLine ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const float at = baseLine ? halfL : halfW;

    const glm::vec3 triggerSize = along + across * kLineThickness + glm::vec3(0, kLineHeight, 0);
    GameObject& trigger = object(w, kind + "_Trigger", across * (sign * at) + glm::vec3(0, 0.5f * kLineHeight, 0));
    box(trigger, triggerSize, true);
    trigger.addComponent<Side>().baseLine = baseLine;

    const glm::vec3 wallSize = along + across * kLineThickness + glm::vec3(0, kWallHeight, 0);
    GameObject& wall =
        object(w, kind + "_Wall", across * (sign * (at + kWallOffset)) + glm::vec3(0, 0.5f * kWallHeight, 0));
    box(wall, wallSize, false);
    wall.addComponent<Side>().baseLine = baseLine;
}

struct TeamSpot {
    glm::vec3 at;
    Player::TypePlayer type;
};

// Home spots of the human team (own half, z < 0, facing +z); the computer team mirrors them.
const TeamSpot kSpots[] = {
    {{0.0f, 0.0f, -1.5f}, Player::TypePlayer::CENTER},       {{-4.0f, 0.0f, -3.5f}, Player::TypePlayer::POWERFORWARD},
    {{4.0f, 0.0f, -3.5f}, Player::TypePlayer::SMALLFORWARD}, {{-2.5f, 0.0f, -7.5f}, Player::TypePlayer::SHOOTINGGUARD},
    {{2.5f, 0.0f, -7.5f}, Player::TypePlayer::POINTGUARD},
};

GameObject& buildCourtPlayer(engine::World& w, GameObject& parent, const std::string& name, const std::string& tag,
                             const glm::vec3& at, float yaw, Player::TypePlayer type, const PlayerRigLook& look,
                             GameObject& dunkTarget) {
    GameObject& p = w.createObject(name, &parent.transform());
    p.setTag(tag);
    p.setLayer(bm::kLayerPlayers);
    p.transform().setPosition(at);
    p.transform().setEulerAngles({0.0f, yaw, 0.0f});
    p.transform().setLocalScale(glm::vec3(player_rig::kPlayerScale));

    buildPlayerRig(p, look);

    auto& body = p.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    body.useGravity = false;
    auto& capsule = p.addComponent<engine::CapsuleCollider>();
    capsule.height = player_rig::kCapsuleHeight;
    capsule.radius = player_rig::kCapsuleRadius;
    capsule.center = glm::vec3(0.0f, 0.5f * player_rig::kCapsuleHeight, 0.0f);

    auto& anim = p.addComponent<engine::Animation>();
    addPlayerClips(anim);

    Player& player = p.addComponent<Player>();
    player.type = type;
    player.dunkTransformation = &dunkTarget;
    return p;
}

}  // namespace

void buildBasketMatchScene(engine::World& w) {
    GameContext& ctx = GameContext::of(w);

    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::of(w)) {
        // Only the ball reaches the out-of-court detectors.
        for (int layer = 0; layer < 32; ++layer) {
            if (layer != bm::kLayerBall) physics->ignoreLayerCollision(bm::kLayerBallOnly, layer);
        }
        // The players are kinematic and kept on the ground by code, and none of their contacts
        // with the floor means anything: testing their capsules against it every step was the
        // largest single cost of the collision pass.
        physics->ignoreLayerCollision(bm::kLayerPlayers, bm::kLayerFloor);
    } else {
        engine::logWarning("Basket_Match: no physics in this world; the ball will not fly");
    }

    auto metal = material("Metal", {0.9f, 0.35f, 0.1f, 1.0f});
    auto glass = material("Board", {1.0f, 1.0f, 1.0f, 0.6f});
    glass->shader = "Transparent/Diffuse";
    auto floor = material("CourtFloor", glm::vec4(1.0f), "Textures/ground_1");
    auto visit = material("VisitUniform", glm::vec4(1.0f), "Textures/Uniform/2");
    auto home =
        material("HomeUniform", glm::vec4(1.0f), "Textures/Uniform/" + std::to_string(ctx.constants.getMyUniform()));
    auto skin = material("Skin", {0.76f, 0.57f, 0.45f, 1.0f});
    auto shoes = material("Shoes", {0.95f, 0.95f, 0.95f, 1.0f});

    // ---- the ball, with its sensor looking ahead. Made first, so that of every pair it is in the
    // ball hears of a contact first (the ring may switch its collider off on hearing of it).
    GameObject& ball = object(w, "Ball", {0.0f, 3.0f, 0.0f}, nullptr, "Ball");
    ball.setLayer(bm::kLayerBall);
    auto& ballBody = ball.addComponent<engine::Rigidbody>();
    ballBody.mass = kBallMass;
    ballBody.drag = 0.05f;
    ballBody.angularDrag = 0.5f;
    ballBody.setContinuousCollision(true);
    auto& ballShape = ball.addComponent<engine::SphereCollider>();
    ballShape.radius = bm::kBallRadius;
    ballShape.bounciness = kBallBounciness;
    ballShape.friction = 0.5f;
    piece(ball, "Ball", glm::vec3(2.0f * bm::kBallRadius), material("Ball", {0.9f, 0.45f, 0.1f, 1.0f}));
    Sphere& sphere = ball.addComponent<Sphere>();
    GameObject& sensor = object(w, "BallSensor", ball.transform().position(), &ball);
    sensor.addComponent<AnimationController>().sphere = &sphere;

    // ---- court
    GameObject& plane = object(w, bm::kFloorName, glm::vec3(0.0f));
    plane.setLayer(bm::kLayerFloor);
    plane.addComponent<engine::PlaneCollider>().friction = 0.8f;
    piece(plane, "Court", {bm::kCourtWidth + 6.0f, 0.0f, bm::kCourtLength + 6.0f}, floor);  // long axis z
    GameObject& under = object(w, "PlaneTrigger", {0.0f, -1.0f, 0.0f});
    box(under, {60.0f, 1.0f, 60.0f}, true);
    under.addComponent<PlaneTrigger>();
    GameObject& center = object(w, "center", glm::vec3(0.0f));

    for (float sign : {-1.0f, 1.0f}) {
        buildLine(w, true, sign);
        buildLine(w, false, sign);
        // Beyond the end boards: a ball that gets out there is taken in under the nearer ring.
        GameObject& detector = object(w, "BallDetection", {0.0f, 4.0f, sign * (0.5f * bm::kCourtLength + 3.5f)});
        detector.setLayer(bm::kLayerBallOnly);
        box(detector, {bm::kCourtWidth + 10.0f, 8.0f, 3.0f}, true);
        detector.addComponent<BallDetection>().baseLine = true;
    }

    // ---- hoops: the human team defends -z ("PlayerRing") and attacks +z ("OponentRing")
    const Hoop own = buildHoop(w, false, "PlayerRing", "dunkOpponent", metal, glass);
    const Hoop attacked = buildHoop(w, true, "OponentRing", "dunkPlayer", metal, glass);
    GameObject& throwPlayer = object(w, "throwPlayer", {0.0f, 0.0f, -(bm::kRingZ + bm::kBoardGap)});
    GameObject& throwOponent = object(w, "throwOponent", {0.0f, 0.0f, bm::kRingZ + bm::kBoardGap});

    // ---- HUD and the on-screen stick
    const MatchHud hud = buildMatchHud(w);
    GameObject& marker = object(w, "PlayerSelected", {0.0f, 0.3f, 0.0f}, nullptr, "PlayerSelected");
    piece(marker, "Marker", {0.8f, 0.01f, 0.8f}, material("Marker", {1.0f, 0.9f, 0.1f, 0.8f}));

    // ---- training: a wall behind the two human players keeps them in the half they attack
    GameObject& trainingWall = object(w, "TrainingWall", glm::vec3(0.0f));
    GameObject& boundary = object(w, "1", {0.0f, 1.5f, -9.8f}, &trainingWall);
    box(boundary, {bm::kCourtWidth, 3.0f, 0.2f}, false);
    trainingWall.SetActive(false);

    // ---- sounds
    GameObject& sounds = object(w, "SoundEffectManager", glm::vec3(0.0f));
    auto& fx = sounds.addComponent<SoundEffectManager>();
    fx.goalSoundClip = {match_sounds::clip("goal_1"), match_sounds::clip("goal_2"), match_sounds::clip("goal_3")};
    fx.whistleSoundClip = match_sounds::clip("whistle");
    fx.playerTackleSound = match_sounds::clip("tackle");
    for (auto [name, clipName, slot] : {std::tuple{"InMatchCrowd", "crowd", &fx.InMatchCrowdSoundPlayer},
                                        std::tuple{"QuickModeCrowd", "crowd_quick", &fx.QuickModeSoundPlayer}}) {
        GameObject& g = object(w, name, glm::vec3(0.0f), &sounds);
        auto& src = g.addComponent<engine::AudioSource>();
        src.clip = match_sounds::clip(clipName);
        src.loop = true;
        src.volume = 0.6f;
        *slot = &src;
    }

    // ---- teams
    GameObject& playerParent = object(w, "PlayerTeamParent", glm::vec3(0.0f));
    GameObject& opponentParent = object(w, "OponentTeamParent", glm::vec3(0.0f));
    const PlayerRigLook homeLook{home, skin, shoes};
    const PlayerRigLook visitLook{visit, skin, shoes};
    std::vector<Player*> all;
    int n = 1;
    for (const TeamSpot& spot : kSpots) {
        const std::string i = std::to_string(n++);
        GameObject& h = buildCourtPlayer(w, playerParent, "Player" + i, "PlayerTeam", spot.at, 0.0f, spot.type,
                                         homeLook, *attacked.target);
        GameObject& c =
            buildCourtPlayer(w, opponentParent, "Oponent" + i, "OponentTeam", {-spot.at.x, spot.at.y, -spot.at.z},
                             180.0f, spot.type, visitLook, *own.target);
        all.push_back(h.getComponent<Player>());
        all.push_back(c.getComponent<Player>());
    }

    // ---- the main camera carries the match controller
    GameObject& cam = object(w, "Main Camera", {-18.0f, 17.0f, 0.0f}, nullptr, "MainCamera");
    cam.transform().LookAt(glm::vec3(0.0f));
    InGameState& game = cam.addComponent<InGameState>();
    cam.addComponent<Camera_Game>();  // after the players and the controller: it frames where they moved
    game.sphere = &sphere;
    game.scorerTime = hud.clock;
    game.roundCounterLabelObject = hud.roundCounter;
    game.extraTimeWidget = hud.extraTime;
    game.blockButton = hud.blockButton;
    game.playerBucket = own.ring;
    game.opponentBucket = attacked.ring;
    game.playerParent = &playerParent;
    game.opponentParent = &opponentParent;
    game.throwPlayer = &throwPlayer;
    game.throwOponent = &throwOponent;
    game.center = &center;
    game.trainingWall = &trainingWall;
    game.visitMaterial = visit;
    game.courtFloorMaterial = floor;

    sphere.inGame = &game;
    for (Player* p : all) {
        p->sphere = &sphere;
        p->inGame = &game;
        p->blockButton = hud.blockButton;
    }
    for (const Hoop* h : {&own, &attacked}) {
        Ring* r = h->ring->getComponent<Ring>();
        r->sphere = &sphere;
        r->inGame = &game;
        r->scoreStatus = hud.scoreStatus;
        r->replayButton = hud.replayButton;
    }
    hud.replayButton->SetActive(false);

    addMatchEffects(w);
    // Last: it gives every body piece made so far (players and dancers) its mesh.
    match_scenery::dressMatchScene(w);
    addTrainingToMatch(w);
    addReplaysToMatch(w);
}

void registerBasketMatchScene(engine::World& world) {
    world.registerScene(bm::kSceneName, bm::kBuildIndex, buildBasketMatchScene);
    registerPauseMenu(world);
    registerEffectBursts(world);
}
