// The presentation around play: self-removing effect objects and their timings, the random look
// of an effect piece, the random background and floor, the team shields, the flag hand-over and
// the praise that pops on a basket.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/label.h"
#include "match/presentation/scenery/destroy_itself.h"
#include "match/presentation/scenery/flag_script.h"
#include "match/presentation/scenery/ground_textures.h"
#include "match/presentation/scenery/praise_pop.h"
#include "match/presentation/scenery/set_shield.h"
#include "match/presentation/scenery/zir_randomize_transform.h"
#include "match/presentation/scenery/zir_remove_after_distance.h"
#include "match/presentation/scenery/zir_remove_after_time.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {

// The tests step at a fixed 60 frames a second, so a duration is a known number of frames.
constexpr float kFrame = 1.0f / 60.0f;

struct Stage {
    // The order of these members matters: ctx is built from store and from the world's random
    // source, and members are constructed in the order they are declared.
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx{store, world.random()};

    // The fixed default seed makes random draws repeat from run to run; tests that need variety
    // pass their own seeds.
    explicit Stage(std::uint64_t seed = 5) : world(seed) {
        world.setService<GameContext>(&ctx);
        world.addSystem(std::make_unique<engine::TweenSystem>());
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    // Rounding rather than truncating keeps a quotient that lands just under a whole number from
    // losing a frame: 0.45 s is 27 frames.
    void tickSeconds(float s) { tick(static_cast<int>(std::lround(s / kFrame))); }
    engine::MeshRenderer& renderer(engine::GameObject& g, const std::string& materialName = {}) {
        // Each call makes a new material, so changing one object's look cannot show up on another.
        // The name is what GroundTextures later finds the background and the floor by.
        auto m = engine::makeMaterial("Diffuse");
        m->name = materialName;
        return g.addComponent<engine::MeshRenderer>(engine::shapes::box(), m);
    }
};

// ---- self-removing objects

struct Lifetime {
    const char* objectName;
    float seconds;
};

TEST(DestroyItself, GoesThreeSecondsAfterItsFirstFrameWhenNamedLightElseFive) {
    // The name is matched exactly, case included: "light" in lower case gets the general five
    // seconds.
    for (const Lifetime& c : {Lifetime{"Light", 3.0f}, Lifetime{"Spark", 5.0f}, Lifetime{"light", 5.0f}}) {
        SCOPED_TRACE(c.objectName);
        Stage s;
        s.tickSeconds(1.0f);  // the clock runs before the object exists: its own first frame counts
        // The reference can still be asked alive() after the object is destroyed, which a plain
        // pointer could not answer.
        engine::Ref<engine::GameObject> g = &s.world.createObject(c.objectName);
        g->addComponent<DestroyItself>();
        s.tick(1);  // first frame
        // After the first frame the wait stops 0.05 s short of the limit and then goes 0.05 s past
        // it. For a light that is 177 frames, then 6 more, so the removal must fall between 2.95 s
        // and 3.05 s.
        s.tickSeconds(c.seconds - 0.05f);
        EXPECT_TRUE(g.alive()) << "gone early";
        s.tickSeconds(0.1f);
        EXPECT_FALSE(g.alive()) << "still there";
    }
}

TEST(ZIRRemoveAfterTime, CountsDownGameTimeAndRemovesAtZero) {
    Stage s;
    engine::Ref<engine::GameObject> g = &s.world.createObject("Piece");
    g->addComponent<ZIRRemoveAfterTime>().removeAfter = 0.5f;
    // 27 frames take 0.45 off 0.5 and leave 0.05. Had the first frame been skipped, about 0.067
    // would be left, well outside the tolerance.
    s.tickSeconds(0.45f);
    ASSERT_TRUE(g.alive());
    EXPECT_NEAR(g->getComponent<ZIRRemoveAfterTime>()->removeAfter, 0.05f, 1e-3f)
        << "every frame counts, its first too";
    // Sixty frames pass at time scale 0, far more than the 0.05 s remaining, so a countdown on
    // real time would remove the piece here. Once time runs again, 0.1 s is enough to finish it.
    s.world.setTimeScale(0.0f);
    s.tickSeconds(1.0f);
    EXPECT_TRUE(g.alive()) << "a paused match holds it";
    s.world.setTimeScale(1.0f);
    s.tickSeconds(0.1f);
    EXPECT_FALSE(g.alive());
}

TEST(ZIRRemoveAfterTime, ZeroOrLessGoesOnTheFirstFrame) {
    // A time that is already used up must not cost an extra frame, and a negative value must not
    // be taken for "keep for good".
    for (float after : {0.0f, -1.0f}) {
        Stage s;
        engine::Ref<engine::GameObject> g = &s.world.createObject("Piece");
        g->addComponent<ZIRRemoveAfterTime>().removeAfter = after;
        s.tick(1);
        EXPECT_FALSE(g.alive()) << after;
    }
}

TEST(ZIRRemoveAfterDistance, GoesOnceLeftBehindTheCameraAlongX) {
    Stage s;
    engine::GameObject& cam = s.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({5.0f, 3.0f, 0.0f});
    engine::Ref<engine::GameObject> g = &s.world.createObject("Piece");
    g->transform().setPosition({-4.9f, 0.0f, 40.0f});  // far off in z and y: only x counts
    g->addComponent<ZIRRemoveAfterDistance>();
    s.tick(3);
    ASSERT_TRUE(g.alive()) << "exactly at camera x - 9.9";
    // The limit follows the camera: at x = 5.0 it lies at -4.9, where the piece stands, and at 5.2
    // it moves up to -4.7 and leaves the piece behind. The piece itself never moves.
    cam.transform().setPosition({5.2f, 3.0f, 0.0f});
    s.tick(1);
    EXPECT_FALSE(g.alive());
}

TEST(ZIRRemoveAfterDistance, WithoutACameraStays) {
    Stage s;
    engine::Ref<engine::GameObject> g = &s.world.createObject("Piece");
    // At x = -500 this piece would be far behind a camera near the origin, so its survival shows
    // that a missing camera switches the check off.
    g->transform().setPosition({-500.0f, 0.0f, 0.0f});
    g->addComponent<ZIRRemoveAfterDistance>();
    s.tick(3);
    EXPECT_TRUE(g.alive());
}

// ---- the random look of an effect piece

TEST(ZIRRandomizeTransform, AnglesAndScalesStayInTheirRanges) {
    Stage s;
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& g = s.world.createObject("Piece");
        auto& r = g.addComponent<ZIRRandomizeTransform>();
        // The ranges of the three axes do not overlap, so a value drawn from another axis's range
        // fails as surely as one out of bounds. The same goes for the scales below.
        r.rotationRangeX = {10.0f, 20.0f};
        r.rotationRangeY = {30.0f, 40.0f};
        r.rotationRangeZ = {50.0f, 60.0f};
        // This has to be switched off here: in uniform mode the y and z ranges are replaced by
        // that of x.
        r.uniformScale = false;
        r.scaleRangeX = {1.0f, 1.1f};
        r.scaleRangeY = {2.0f, 2.5f};
        r.scaleRangeZ = {3.0f, 3.5f};
        pieces.push_back(&g);
    }
    s.tick(1);
    for (engine::GameObject* g : pieces) {
        const glm::vec3 e = g->transform().localEulerAngles();
        const glm::vec3 sc = g->transform().localScale();
        // The angles are allowed a small rounding error, while the scales must lie strictly within
        // their limits.
        EXPECT_TRUE(e.x >= 10.0f - 1e-3f && e.x <= 20.0f + 1e-3f) << e.x;
        EXPECT_TRUE(e.y >= 30.0f - 1e-3f && e.y <= 40.0f + 1e-3f) << e.y;
        EXPECT_TRUE(e.z >= 50.0f - 1e-3f && e.z <= 60.0f + 1e-3f) << e.z;
        EXPECT_TRUE(sc.x >= 1.0f && sc.x <= 1.1f) << sc.x;
        EXPECT_TRUE(sc.y >= 2.0f && sc.y <= 2.5f) << sc.y;
        EXPECT_TRUE(sc.z >= 3.0f && sc.z <= 3.5f) << sc.z;
    }
}

TEST(ZIRRandomizeTransform, UniformScaleSharesTheRangeOfXNotTheValue) {
    Stage s;
    engine::GameObject& g = s.world.createObject("Piece");
    // uniformScale is left at its default, which is on. The ranges of 7 to 8 for y and z are there
    // to be overridden: a scale above 3 would mean they were still in use.
    auto& r = g.addComponent<ZIRRandomizeTransform>();
    r.scaleRangeX = {2.0f, 3.0f};
    r.scaleRangeY = {7.0f, 8.0f};
    r.scaleRangeZ = {7.0f, 8.0f};
    s.tick(1);
    const glm::vec3 sc = g.transform().localScale();
    for (float v : {sc.x, sc.y, sc.z}) EXPECT_TRUE(v >= 2.0f && v <= 3.0f) << v;
    EXPECT_FALSE(sc.x == sc.y && sc.y == sc.z) << "each axis draws its own value";
    // The component's own fields are overwritten, not just ignored, so whoever reads the y and z
    // ranges after the first frame sees those of x.
    EXPECT_EQ(r.scaleRangeY, r.scaleRangeX);
    EXPECT_EQ(r.scaleRangeZ, r.scaleRangeX);
}

TEST(ZIRRandomizeTransform, OneColourOfTheListOnEveryRendererBelow) {
    const std::vector<glm::vec4> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    Stage s;
    std::set<int> seen;
    // Root and child share one material on purpose. The colour has to go onto a copy of each
    // renderer's own; written to the shared one, it would recolour all the earlier pieces too.
    auto shared = engine::makeMaterial("Unlit", glm::vec4(0.5f));
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& g = s.world.createObject("Piece");
        engine::GameObject& child = s.world.createObject("Child", &g.transform());
        g.addComponent<engine::MeshRenderer>(engine::shapes::box(), shared);
        child.addComponent<engine::MeshRenderer>(engine::shapes::box(), shared);
        // The list is filled after the component is added and before the first tick, which works
        // because the draw happens on the first frame and not on creation.
        g.addComponent<ZIRRandomizeTransform>().colorList = colours;
        s.tick(1);
        const glm::vec4 a = g.getComponent<engine::MeshRenderer>()->material->color;
        const glm::vec4 b = child.getComponent<engine::MeshRenderer>()->material->color;
        EXPECT_EQ(a, b);
        // The index stays at -1 when no entry matches. Exact comparison is fine here because a
        // colour is taken over from the list unchanged, with no blending.
        int index = -1;
        for (size_t k = 0; k < colours.size(); ++k) {
            if (colours[k] == a) index = static_cast<int>(k);
        }
        ASSERT_GE(index, 0) << "a colour from the list";
        seen.insert(index);
    }
    // Sixty draws from three colours miss a given one with a chance of about (2/3) to the power of
    // 60, and the fixed seed makes the outcome repeatable anyway.
    EXPECT_EQ(seen.size(), colours.size()) << "every colour can be drawn";
    EXPECT_EQ(shared->color, glm::vec4(0.5f)) << "the shared material is left alone";
}

TEST(ZIRRandomizeTransform, EmptyColourListKeepsTheColours) {
    Stage s;
    engine::GameObject& g = s.world.createObject("Piece");
    engine::MeshRenderer& r = s.renderer(g);
    r.material->color = {0.2f, 0.3f, 0.4f, 1.0f};
    // With nothing to choose from, the colour step must be skipped altogether, since there is no
    // index to draw from an empty list.
    g.addComponent<ZIRRandomizeTransform>();
    s.tick(1);
    EXPECT_EQ(r.material->color, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
}

// ---- background and floor

TEST(GroundTextures, DrawsOneLookInOneToFiveForBackgroundAndFloor) {
    std::set<int> seen;
    // One stage gives one draw, so the test needs many seeds to see each of the five looks at
    // least once.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Stage s(seed);
        engine::MeshRenderer& bg = s.renderer(s.world.createObject("Background"), "Background");
        engine::GameObject& court = s.world.createObject("Court");
        // The floor hangs below another object, so the search for its material has to reach
        // children as well as top-level objects.
        engine::MeshRenderer& floor = s.renderer(s.world.createObject("Floor", &court.transform()), "CourtFloor");
        s.world.createObject("GroundTextures").addComponent<GroundTextures>();
        s.tick(1);
        // TexturesNumber is static and is overwritten by each new stage, so it is read right after
        // the tick that set it. Both surfaces use the same number: a draw of 3 gives Textures/3
        // and Textures/g3.
        const int n = GroundTextures::TexturesNumber;
        ASSERT_TRUE(n >= 1 && n <= 5) << n;
        EXPECT_EQ(bg.material->mainTexture, "Textures/" + std::to_string(n));
        EXPECT_EQ(floor.material->mainTexture, "Textures/g" + std::to_string(n));
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(GroundTextures, ASceneWithoutTheMaterialsSaysSoAndGoesOn) {
    Stage s;
    engine::LogCapture log;
    s.world.createObject("GroundTextures").addComponent<GroundTextures>();
    // The second frame checks that the component still runs after the failed lookup of the first.
    s.tick(2);
    EXPECT_TRUE(log.contains("no material named Background"));
    EXPECT_TRUE(log.contains("no material named CourtFloor"));
}

TEST(GroundTextures, UsesTheMaterialsItWasGiven) {
    Stage s;
    auto bg = engine::makeMaterial("Unlit");
    auto ground = engine::makeMaterial("Diffuse");
    auto& g = s.world.createObject("GroundTextures").addComponent<GroundTextures>();
    // Neither material has a name and no renderer exists, so the textures can arrive only through
    // these two fields, without a search of the scene.
    g.bg = bg;
    g.ground = ground;
    s.tick(1);
    EXPECT_EQ(bg->mainTexture, "Textures/" + std::to_string(GroundTextures::TexturesNumber));
    EXPECT_EQ(ground->mainTexture, "Textures/g" + std::to_string(GroundTextures::TexturesNumber));
}

// The scene pieces the look of a court reaches: background, floor, the ground round it, camera.
struct CourtScene {
    // These pointers own nothing. The objects belong to the stage's world, so a CourtScene must
    // not be used after its Stage is gone.
    engine::MeshRenderer* bg;
    engine::MeshRenderer* floor;
    engine::MeshRenderer* surroundings;
    engine::Camera* camera;
};
// Nothing has been given its look when this returns; that happens on the next tick. A test
// therefore stores its choice of court first, calls this, then ticks and compares.
CourtScene courtScene(Stage& s) {
    CourtScene c{};
    c.bg = &s.renderer(s.world.createObject("Background"), "Background");
    c.floor = &s.renderer(s.world.createObject("Floor"), "CourtFloor");
    c.surroundings = &s.renderer(s.world.createObject("Surroundings"), "Surroundings");
    engine::GameObject& cam = s.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    c.camera = &cam.addComponent<engine::Camera>();
    // A known sky colour gives the tests a baseline: a chosen court has to replace it, and the
    // city courts have to leave it as it is.
    c.camera->clearColor = {0.55f, 0.75f, 0.93f, 1.0f};
    s.world.createObject("GroundTextures").addComponent<GroundTextures>();
    return c;
}

TEST(GroundTextures, AChosenCourtAlwaysTakesItsOwnBackgroundFloorAndTints) {
    struct Case {
        int stadium;
        const char* background;
        const char* floor;
        bool dark;  // the night court's sky
    };
    for (const Case& c :
         {Case{1, "Textures/5", "Textures/stadium_1", false}, Case{2, "Textures/4", "Textures/stadium_2", true}}) {
        // Different seeds would give different looks under the random rotation, so equal textures
        // for all three show that the chosen court overrides the draw.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("court " + std::to_string(c.stadium) + " seed " + std::to_string(seed));
            Stage s(seed);
            s.store.setInt(keys::SelectedStadium, c.stadium);
            const CourtScene scene = courtScene(s);
            s.tick(1);
            EXPECT_EQ(scene.bg->material->mainTexture, c.background);
            EXPECT_EQ(scene.floor->material->mainTexture, c.floor);
            EXPECT_NE(scene.bg->material->color, glm::vec4(1.0f)) << "the background is tinted";
            EXPECT_NE(scene.surroundings->material->color, glm::vec4(1.0f));
            // Both sides are truth values. The sky starts with a blue of 0.93: court 2 must bring
            // it below 0.2, while court 1 must change the colour but stay at 0.2 or above.
            EXPECT_EQ(scene.camera->clearColor.b < 0.2f, c.dark);
            EXPECT_NE(scene.camera->clearColor, glm::vec4(0.55f, 0.75f, 0.93f, 1.0f));
        }
    }
}

TEST(GroundTextures, TheCityCourtsAndAnUnknownCourtKeepTheRotationAndTheScenesColours) {
    struct Case {
        std::optional<int> stored;
        bool logged;
    };
    // An unset choice and 0 both mean the rotation and pass silently. Numbers that match no court,
    // above or below the known ones, fall back to the same rotation but leave a message in the
    // log.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{9, true}, Case{-2, true}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "unset");
        Stage s;
        if (c.stored) s.store.setInt(keys::SelectedStadium, *c.stored);
        const CourtScene scene = courtScene(s);
        // The capture starts before the first tick because that is when the stored number is read
        // and a bad one reported.
        engine::LogCapture log;
        s.tick(1);
        const int n = GroundTextures::TexturesNumber;
        EXPECT_EQ(scene.bg->material->mainTexture, "Textures/" + std::to_string(n));
        EXPECT_EQ(scene.floor->material->mainTexture, "Textures/g" + std::to_string(n));
        // White is the untouched tint, so the fallback must not leave the background half changed.
        EXPECT_EQ(scene.bg->material->color, glm::vec4(1.0f));
        EXPECT_EQ(scene.camera->clearColor, glm::vec4(0.55f, 0.75f, 0.93f, 1.0f));
        EXPECT_EQ(log.contains("is not a court of this game"), c.logged);
    }
}

TEST(GroundTextures, TheChoiceOfCourtLeavesTheCosmeticDrawsAsTheyWere) {
    std::vector<int> next;
    for (int stadium : {0, 1, 2}) {
        // The same seed is used for each court, so the next cosmetic number is the same only if
        // each choice has used up equally many draws. A chosen court that skipped the rotation's
        // draw would shift every later cosmetic result.
        Stage s(11);
        s.store.setInt(keys::SelectedStadium, stadium);
        courtScene(s);
        s.tick(1);
        next.push_back(s.world.cosmeticRandom().Range(0, 1000000));
    }
    EXPECT_EQ(next[1], next[0]);
    EXPECT_EQ(next[2], next[0]);
}

// ---- shields and flags

TEST(SetShield, ShowsTheTeamStoredUnderItsKey) {
    struct Case {
        const char* key;
        const char* stored;  // nullptr: never written
        const char* texture;
    };
    for (const Case& c :
         {Case{"Local", "BUL", "Textures/Shield_BUL"}, Case{"Visiting", "ARG", "Textures/Shield_ARG"},
          Case{"Local", nullptr, "Textures/Shield_Blue"}, Case{"Visiting", nullptr, "Textures/Shield_Green"},
          Case{"Local", "", "Textures/Shield_Blue"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? c.stored : "(unset)"));
        Stage s;
        if (c.stored) s.store.setString(c.key, c.stored);
        // The other side's key holds a different team, so a shield that read the wrong key would
        // show Shield_OTHER instead of its own team or its fallback.
        s.store.setString(std::string(c.key) == "Local" ? "Visiting" : "Local", "OTHER");
        engine::GameObject& g = s.world.createObject("Shield");
        // The material is kept at hand to check it afterwards: the texture must go onto a copy, or
        // two shields sharing this material would show the same team.
        auto shared = engine::makeMaterial("Transparent/Diffuse");
        g.addComponent<engine::MeshRenderer>(engine::shapes::quad(glm::vec2(1.0f)), shared);
        g.addComponent<SetShield>().localOrVisiting = c.key;
        s.tick(1);
        EXPECT_EQ(g.getComponent<engine::MeshRenderer>()->material->mainTexture, c.texture);
        EXPECT_EQ(shared->mainTexture, "") << "only this shield's own material changes";
    }
}

TEST(FlagScript, HandsThePlayersTeamToTeam1WhenCreatedAndWhenEnabled) {
    Stage s;
    s.ctx.constants.mySelectedTeam = "Dragons";
    // team1Name starts with another value so that the hand-over can be seen. No tick runs before
    // the check, so it has to happen as the component is added.
    s.ctx.controller.team1Name = "ARG";
    engine::GameObject& a = s.world.createObject("FlagA");
    auto& first = a.addComponent<FlagScript>();
    EXPECT_EQ(s.ctx.controller.team1Name, "Dragons");
    EXPECT_EQ(FlagScript::share.get(), &first);

    engine::GameObject& b = s.world.createObject("FlagB");
    b.addComponent<FlagScript>();
    // The name is spoilt and the selected team changed after both flags exist, so "Tigers" can
    // come only from the re-enabling below and not from a value remembered at creation.
    s.ctx.controller.team1Name = "ARG";
    s.ctx.constants.mySelectedTeam = "Tigers";
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(s.ctx.controller.team1Name, "Tigers");
    EXPECT_EQ(FlagScript::share.get(), &first) << "the last one enabled";
    // Both flags go, so no other flag could take over as the shared one. The tick lets the
    // destruction finish before the reference is checked.
    s.world.destroy(a);
    s.world.destroy(b);
    s.tick(1);
    EXPECT_FALSE(FlagScript::share.alive()) << "reads as empty once its flag is gone";
}

// ---- the praise on a basket

struct Praise {
    Stage s;
    engine::GameObject* g = nullptr;
    engine::Label* label = nullptr;
    PraisePop* pop = nullptr;
    // The resting place is set before PraisePop is added. The tests measure the rise from it and
    // expect the label back on it after a hide.
    const glm::vec3 rest{0.0f, 260.0f, 0.0f};

    Praise() {
        g = &s.world.createObject("ScoreStatus");
        g->transform().setLocalPosition(rest);
        label = &g->addComponent<engine::Label>();
        pop = &g->addComponent<PraisePop>();
        // Two frames with an empty label let the component settle, so that the text set by show()
        // counts as a new praise and not as the starting state.
        s.tick(2);
    }
    // What the ring does to show a praise.
    void show(const std::string& text) {
        label->text = text;
        // Full scale is the sign that the praise is visible. The pop takes it as the size to end
        // at and then drives the scale itself.
        g->transform().setLocalScale(glm::vec3(1.0f));
    }
    float scale() const { return g->transform().localScale().x; }
};

TEST(PraisePop, ANewPraiseBouncesInFadesInAndRises) {
    Praise p;
    p.show("真棒");
    p.s.tick(1);
    EXPECT_TRUE(p.pop->popping());
    EXPECT_LT(p.scale(), 0.5f) << "starts small";
    EXPECT_LT(p.label->color.a, 1.0f);
    // The extra 0.05 s, three frames, makes sure that the last step of the animation has been
    // applied before the final size and opacity are compared.
    p.s.tickSeconds(p.pop->popTime + 0.05f);
    EXPECT_FLOAT_EQ(p.scale(), 1.0f) << "ends at the size the ring set";
    EXPECT_FLOAT_EQ(p.label->color.a, 1.0f);
    EXPECT_GT(p.g->transform().localPosition().y, p.rest.y + 10.0f) << "floats up";
    EXPECT_EQ(p.label->text, "真棒");
}

TEST(PraisePop, TheRingsHideWinsOverARunningPop) {
    Praise p;
    p.show("三分");
    p.s.tick(5);
    ASSERT_TRUE(p.pop->popping());
    // From here two writers compete for the scale. The pop has to notice a zero it did not write
    // and stop, instead of setting its next step on top.
    p.g->transform().setLocalScale(glm::vec3(0.0f));  // the ring hides it mid-bounce
    p.s.tick(3);
    EXPECT_EQ(p.scale(), 0.0f) << "the bounce must not bring a hidden praise back";
    EXPECT_FALSE(p.pop->popping());
    // The rise is undone as well. Otherwise each interrupted praise would leave the label a little
    // higher than the one before.
    EXPECT_EQ(p.g->transform().localPosition(), p.rest);

    // The ring's last step: cleared and ready. The next praise, even the same text, pops again.
    p.label->text.clear();
    // Full scale with an empty text must not start a pop. These frames also let the component see
    // the empty label, which is what makes the same words count as new afterwards.
    p.g->transform().setLocalScale(glm::vec3(1.0f));
    p.s.tick(2);
    EXPECT_FALSE(p.pop->popping());
    p.show("三分");
    p.s.tick(1);
    EXPECT_TRUE(p.pop->popping());
}

}  // namespace
