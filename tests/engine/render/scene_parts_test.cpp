// Headless parts of rendering: texture registry, camera choice and projection, materials.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_registry.h"

using namespace engine;

// The builder counts its own calls, which separates the three stages: registering and has() leave
// builds at 0, the first image() raises it to 1, and later lookups reuse the stored result.
TEST(RenderTextures, BuildersRunOnceAtFirstUseAndRunTimeImagesReplacePixels) {
    TextureRegistry textures;
    int builds = 0;
    textures.registerTexture("Textures/ground_2", [&] {
        ++builds;
        return Image(4, 2, Rgba8(0, 128, 0, 255));
    });
    EXPECT_TRUE(textures.has("Textures/ground_2"));
    EXPECT_EQ(builds, 0) << "nothing is built before it is used";
    EXPECT_EQ(textures.image("Textures/ground_2").width(), 4);
    EXPECT_EQ(textures.image("Textures/ground_2").pixel(0, 0), Rgba8(0, 128, 0, 255));
    EXPECT_EQ(builds, 1);

    // The path is already built here, so the new pixels must win over the stored image without
    // running the builder again; builds stays at 1.
    textures.setImage("Textures/ground_2", Image(1, 1, Rgba8(1, 2, 3, 255)));
    EXPECT_EQ(textures.image("Textures/ground_2").pixel(0, 0), Rgba8(1, 2, 3, 255));
    EXPECT_EQ(builds, 1);
}

// Three ways to have no usable picture: a path never registered, a builder that returns an empty
// image, and one that throws. An exception must not escape image().
TEST(RenderTextures, UnknownPathsAndBrokenBuildersLogOncePerPathAndGiveTheChecker) {
    TextureRegistry textures;
    textures.registerTexture("Textures/empty", [] { return Image(); });
    textures.registerTexture("Textures/throws", []() -> Image { throw std::runtime_error("disk on fire"); });
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        for (const char* path : {"Textures/Shield_NOPE", "Textures/empty", "Textures/throws"}) {
            // Addresses are compared, not pixels: each failure returns the one shared fallback
            // image. Three passes over three paths make nine lookups, yet each path may log only
            // once.
            EXPECT_EQ(&textures.image(path), &TextureRegistry::fallbackImage()) << path;
        }
    }
    EXPECT_EQ(log.count("Textures/Shield_NOPE"), 1);
    EXPECT_EQ(log.count("Textures/empty"), 1);
    // Counts the exception's text instead of the path, so the message from what() has to reach the
    // log.
    EXPECT_EQ(log.count("disk on fire"), 1);
    const Image& checker = TextureRegistry::fallbackImage();
    EXPECT_EQ(checker.pixel(0, 0), Rgba8(255, 0, 255, 255));
    // Moving 8 pixels in x changes the colour, and moving 8 more in y changes it back, which is
    // what makes the pattern a checker and not stripes.
    EXPECT_EQ(checker.pixel(8, 0), Rgba8(40, 40, 40, 255));
    EXPECT_EQ(checker.pixel(8, 8), Rgba8(255, 0, 255, 255));
}

// The steps build on each other: main() is asked again after each change and must answer from the
// world's present state, with nullptr when no camera is usable.
TEST(RenderCamera, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto& first = world.createObject("Overview").addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &first) << "without a tagged camera, the first one";
    GameObject& mainObject = world.createObject("Main Camera");
    mainObject.setTag("MainCamera");
    auto& tagged = mainObject.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &tagged);
    // Switches off the whole object, while the later setEnabled(false) switches off just the
    // component; either must take a camera out of the choice.
    mainObject.SetActive(false);
    EXPECT_EQ(Camera::main(world), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST(RenderCamera, ViewportPointsFollowTheEngineAxes) {
    World world;
    GameObject& o = world.createObject("cam");
    auto& cam = o.addComponent<Camera>();
    o.transform().setPosition({0, 1, 0});
    struct Case {
        glm::vec3 world;
        bool right, up;
    };
    // Looking along +z: +x is to the right and +y is up, as on the court.
    const Case cases[] = {{{2, 1.5f, 10}, true, true}, {{-2, 1.5f, 10}, false, true}, {{2, 0, 10}, true, false}};
    // The centre of the view is 0.5 on both axes. With the camera at height 1, a point at y 1.5
    // lands above it and one at y 0 below; z is the distance along the view, 10 for all three.
    for (const Case& c : cases) {
        const glm::vec3 v = cam.worldToViewportPoint(c.world, 16.0f / 9.0f);
        EXPECT_EQ(v.x > 0.5f, c.right) << c.world.x;
        EXPECT_EQ(v.y > 0.5f, c.up) << c.world.y;
        EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    }
    // A positive yaw turns the view toward +x: what was on the right comes to the centre.
    o.transform().setEulerAngles({0, 90, 0});
    // The point is at the camera's own height and straight along +x, so after the turn it must
    // land on the centre in both axes.
    const glm::vec3 ahead = cam.worldToViewportPoint({10, 1, 0}, 1.0f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    // Nonsense settings still give a finite projection.
    cam.nearClipPlane = -1;
    cam.farClipPlane = NAN;
    cam.fieldOfView = 0;
    // The aspect of 0 is a fourth bad input. A plain perspective formula divides by the aspect and
    // by the tangent of half the field of view, so each matrix entry is checked.
    const glm::mat4 p = cam.projectionMatrix(0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST(RenderMaterial, InstanceIsCopiedOnceAndLeavesOtherRenderersAlone) {
    World world;
    MaterialRef shared = makeMaterial("Diffuse", glm::vec4(1, 0, 0, 1));
    auto& a = world.createObject("a").addComponent<MeshRenderer>(shapes::box(), shared);
    auto& b = world.createObject("b").addComponent<MeshRenderer>(shapes::box(), shared);
    // Edits through this reference must reach only a's copy; b and shared still hold the original,
    // opaque Diffuse material.
    Material& mine = a.materialInstance();
    mine.shader = "Transparent/Diffuse";
    mine.color.a = 0.3f;
    EXPECT_EQ(&a.materialInstance(), &mine) << "the copy is made only once";
    EXPECT_EQ(b.material->shader, "Diffuse");
    EXPECT_EQ(shared->color.a, 1.0f);
    // A new shared material assigned later is copied again rather than edited in place.
    a.material = shared;
    // a and b share one material again at this point, so remembering that a copy was once made is
    // not enough: without a fresh copy, blue would overwrite the red in shared.
    a.materialInstance().color = glm::vec4(0, 0, 1, 1);
    EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
    // No material at all: one is made.
    auto& bare = world.createObject("bare").addComponent<MeshRenderer>();
    bare.materialInstance().color = glm::vec4(0.5f);
    // The new material must be stored in the renderer, not merely returned.
    EXPECT_TRUE(bare.material);
}

TEST(RenderMaterial, ShaderNamesResolveAndUnknownOnesLogOnce) {
    EXPECT_EQ(shaderKind("Diffuse"), ShaderKind::Diffuse);
    EXPECT_EQ(shaderKind("Transparent/Diffuse"), ShaderKind::TransparentDiffuse);
    EXPECT_EQ(shaderKind("Unlit/Texture"), ShaderKind::Unlit);
    EXPECT_EQ(shaderKind("Unlit"), ShaderKind::Unlit);
    LogCapture log;
    // An unknown name falls back to Diffuse. shaderKind takes nothing but the name, so its record
    // of logged names outlives the call; using this same name earlier in the process would make
    // the count below 0, hence the unusual text.
    EXPECT_EQ(shaderKind("Legacy/Bumped Specular (headless test)"), ShaderKind::Diffuse);
    EXPECT_EQ(shaderKind("Legacy/Bumped Specular (headless test)"), ShaderKind::Diffuse);
    EXPECT_EQ(log.count("unknown shader \"Legacy/Bumped Specular (headless test)\""), 1);
}
