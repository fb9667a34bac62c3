/*
 * Builds a player's skeleton from one table of bones. Each row becomes an object under its parent
 * bone, with a RigPart where the row gives the body piece a size, and lengths in metres are scaled
 * to the player's local units on the way. A disabled collider on the left forearm and a ball node
 * under the player complete the rig. The animation clips address bones by these names, so renaming
 * one here means renaming it in the clips too.
 */
#include "content/player_rig.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

using engine::GameObject;
using player_rig::kLocalPerMetre;

namespace {

// Picks which of the player's materials a body piece wears; None marks bare joints, which have no
// piece.
enum class Look { Uniform, Skin, Shoes, None };

// One row of the table. Rows are built from top to bottom, so a parent's row must stand before
// those of its children.
struct BoneSpec {
    const char* name;
    const char* parent;      // nullptr: the rig root hangs under the player
    glm::vec3 offsetMetres;  // from the parent bone
    glm::vec3 partMetres;    // size of the body piece on this bone (zero: none)
    // Measured from this bone, not from its parent. An upper arm 0.3 long has its centre at -0.15,
    // so it hangs from the shoulder and ends at the elbow, where the forearm's offset of -0.3
    // begins.
    glm::vec3 partCentreMetres;
    Look look;
    const char* mesh = "Box";  // how the renderer draws the piece (see rig_part_meshes.h)
};

// A simple biped, standing, arms down, facing +z (its left is -x). Metres.
const BoneSpec kBones[] = {
    {"Bip001", nullptr, {0.0f, 0.95f, 0.0f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 Pelvis", "Bip001", {0.0f, 0.0f, 0.0f}, {0.34f, 0.18f, 0.2f}, {0, 0, 0}, Look::Uniform, "Shorts"},
    {"Bip001 Spine", "Bip001 Pelvis", {0.0f, 0.12f, 0.0f}, {0.36f, 0.25f, 0.2f}, {0, 0.12f, 0}, Look::Uniform, "Shirt"},
    {"Bip001 Spine1",
     "Bip001 Spine",
     {0.0f, 0.25f, 0.0f},
     {0.42f, 0.28f, 0.22f},
     {0, 0.14f, 0},
     Look::Uniform,
     "Shirt"},
    {"Bip001 Neck", "Bip001 Spine1", {0.0f, 0.28f, 0.0f}, {0.1f, 0.1f, 0.1f}, {0, 0.05f, 0}, Look::Skin, "Limb"},
    {"Bip001 Head", "Bip001 Neck", {0.0f, 0.1f, 0.0f}, {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0.01f}, Look::Skin, "Head"},
    {"Bip001 L Clavicle", "Bip001 Spine1", {-0.05f, 0.24f, 0.0f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 L UpperArm",
     "Bip001 L Clavicle",
     {-0.16f, 0.0f, 0.0f},
     {0.1f, 0.3f, 0.1f},
     {0, -0.15f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 L Forearm",
     "Bip001 L UpperArm",
     {0.0f, -0.3f, 0.0f},
     {0.09f, 0.27f, 0.09f},
     {0, -0.135f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 L Hand", "Bip001 L Forearm", {0.0f, -0.27f, 0.0f}, {0.08f, 0.1f, 0.04f}, {0, -0.05f, 0}, Look::Skin},
    {"Bip001 L Finger0", "Bip001 L Hand", {0.0f, -0.08f, 0.03f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 R Clavicle", "Bip001 Spine1", {0.05f, 0.24f, 0.0f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 R UpperArm",
     "Bip001 R Clavicle",
     {0.16f, 0.0f, 0.0f},
     {0.1f, 0.3f, 0.1f},
     {0, -0.15f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 R Forearm",
     "Bip001 R UpperArm",
     {0.0f, -0.3f, 0.0f},
     {0.09f, 0.27f, 0.09f},
     {0, -0.135f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 R Hand", "Bip001 R Forearm", {0.0f, -0.27f, 0.0f}, {0.08f, 0.1f, 0.04f}, {0, -0.05f, 0}, Look::Skin},
    {"Bip001 R Finger0", "Bip001 R Hand", {0.0f, -0.08f, 0.03f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 L Thigh",
     "Bip001 Pelvis",
     {-0.11f, -0.05f, 0.0f},
     {0.15f, 0.44f, 0.15f},
     {0, -0.22f, 0},
     Look::Uniform,
     "Shorts"},
    {"Bip001 L Calf",
     "Bip001 L Thigh",
     {0.0f, -0.44f, 0.0f},
     {0.12f, 0.42f, 0.12f},
     {0, -0.21f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 L Foot", "Bip001 L Calf", {0.0f, -0.42f, 0.0f}, {0.11f, 0.08f, 0.26f}, {0, -0.03f, 0.06f}, Look::Shoes},
    {"Bip001 L Toe0", "Bip001 L Foot", {0.0f, -0.04f, 0.14f}, {0, 0, 0}, {0, 0, 0}, Look::None},
    {"Bip001 R Thigh",
     "Bip001 Pelvis",
     {0.11f, -0.05f, 0.0f},
     {0.15f, 0.44f, 0.15f},
     {0, -0.22f, 0},
     Look::Uniform,
     "Shorts"},
    {"Bip001 R Calf",
     "Bip001 R Thigh",
     {0.0f, -0.44f, 0.0f},
     {0.12f, 0.42f, 0.12f},
     {0, -0.21f, 0},
     Look::Skin,
     "Limb"},
    {"Bip001 R Foot", "Bip001 R Calf", {0.0f, -0.42f, 0.0f}, {0.11f, 0.08f, 0.26f}, {0, -0.03f, 0.06f}, Look::Shoes},
    {"Bip001 R Toe0", "Bip001 R Foot", {0.0f, -0.04f, 0.14f}, {0, 0, 0}, {0, 0, 0}, Look::None},
};

engine::MaterialRef materialFor(Look look, const PlayerRigLook& l) {
    switch (look) {
        case Look::Uniform: return l.uniform;
        case Look::Skin: return l.skin;
        case Look::Shoes: return l.shoes;
        case Look::None: break;
    }
    // Reached for Look::None. The table gives those rows no body piece, so the build loop does not
    // ask for their material.
    return nullptr;
}

}  // namespace

const std::vector<std::string>& playerBoneNames() {
    // Read once from the table the rig is built from, so the names and their order cannot drift
    // apart from it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const BoneSpec& b : kBones) n.emplace_back(b.name);
        return n;
    }();
    return names;
}

// Creates the bones, then the forearm collider and the ball node, and answers the root bone.
// Nothing here looks for an existing rig, so call it once for each player.
GameObject& buildPlayerRig(GameObject& player, const PlayerRigLook& look) {
    engine::World& w = player.world();
    // The bones made so far, by name; find searches only these, which keeps the lookup within this
    // player even when others have bones of the same names.
    std::vector<std::pair<const char*, GameObject*>> made;
    auto find = [&made](const char* name) -> GameObject* {
        for (auto& [n, o] : made) {
            // Compares the text; comparing the two char pointers would depend on the compiler
            // merging equal literals.
            if (std::string_view(n) == name) return o;
        }
        return nullptr;
    };
    for (const BoneSpec& b : kBones) {
        // A parent that is misspelt or listed later gives null here, and the next line
        // dereferences it.
        GameObject* parent = b.parent ? find(b.parent) : &player;
        GameObject& bone = w.createObject(b.name, &parent->transform());
        // Offsets add up along the chain: 0.95 - 0.05 - 0.44 - 0.42 puts the ankle 0.04 m above
        // the player's origin.
        bone.transform().setLocalPosition(b.offsetMetres * kLocalPerMetre);
        // Takes the layer the player has at this moment, so set the player's layer before building
        // the rig.
        bone.setLayer(player.layer());
        if (b.partMetres != glm::vec3(0.0f)) {
            RigPart& part = bone.addComponent<RigPart>();
            part.size = b.partMetres * kLocalPerMetre;
            part.offset = b.partCentreMetres * kLocalPerMetre;
            part.material = materialFor(b.look, look);
            part.mesh = b.mesh;
        }
        made.emplace_back(b.name, &bone);
    }

    // The blocking arm: its box is switched on only while a block plays.
    GameObject* forearm = find("Bip001 L Forearm");
    auto& box = forearm->addComponent<engine::BoxCollider>();
    // Reaches from the elbow to 0.3 m down the arm, just past the wrist at 0.27.
    box.size = glm::vec3(0.12f, 0.3f, 0.12f) * kLocalPerMetre;
    box.center = glm::vec3(0.0f, -0.15f, 0.0f) * kLocalPerMetre;
    box.setEnabled(false);

    // Hangs under the player, not under a bone, because the clips key its position in the player's
    // frame; under the hips it would also pick up their jumps and turns. It starts at the carry
    // position and is not among playerBoneNames.
    GameObject& node = w.createObject("nodeAnimationBall", &player.transform());
    node.transform().setLocalPosition(player_rig::kCarryNodeMetres * kLocalPerMetre);
    return *find("Bip001");
}
