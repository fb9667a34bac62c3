// Scenes, objects kept across loads, single instances, lookup, messages and resources.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A run-long component: the first instance keeps its object across loads, later ones go.
struct MusicLike : Component {
    // One counter serves all instances in all worlds and outlives each World, so a test has to set
    // it to 0 before it counts.
    static inline int destroyedDuplicates = 0;
    void Awake() override {
        // A refused claim means another instance already holds the place. The whole object goes,
        // not just this component, and the early return keeps the duplicate from being marked to
        // survive loads.
        if (!world().claimSingleton(*this)) {
            ++destroyedDuplicates;
            world().destroy(gameObject());
            return;
        }
        world().dontDestroyOnLoad(gameObject());
    }
};

// Builds a new Music object on each load of the menu, so loading it twice is what produces a
// duplicate.
void buildMenu(World& w) {
    w.createObject("MenuThing").setTag("Menu");
    w.createObject("Music").addComponent<MusicLike>();
}
}  // namespace

TEST(Scenes, LoadReplacesObjectsButKeepsRunLongOnesAndDropsDuplicates) {
    World world;
    MusicLike::destroyedDuplicates = 0;
    world.registerScene("Menu", 1, buildMenu);
    world.registerScene("Match", 2, [](World& w) { w.createObject("Court"); });
    ASSERT_TRUE(world.loadScene("Menu"));
    EXPECT_EQ(world.find("MenuThing"), nullptr) << "a load happens at the end of the frame";
    world.tick(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    // Held as a Ref because a load may destroy the object, and alive() can still be asked
    // afterwards where a raw pointer could dangle.
    Ref<GameObject> music = world.find("Music")->ref();

    world.loadScene("Match");
    world.tick(kFrame);
    EXPECT_EQ(world.find("MenuThing"), nullptr);
    ASSERT_NE(world.find("Court"), nullptr);
    EXPECT_TRUE(music.alive()) << "kept across the load";

    // Index 1 is the number "Menu" was registered with above, so this returns to the first scene
    // and builds a second Music object.
    world.loadScene(1);  // by build index
    world.tick(kFrame);
    // The tick before this one performs the load, during which the new Music object asks for its
    // own destruction. One more frame runs before the survivors are counted.
    world.tick(kFrame);
    EXPECT_EQ(world.findGameObjectsWithTag("Menu").size(), 1u);
    EXPECT_TRUE(music.alive());
    EXPECT_EQ(MusicLike::destroyedDuplicates, 1);
    int musicObjects = 0;
    // The comparison adds 1 for a match and 0 otherwise. The kept object is still among the roots,
    // so a total of 1 means the duplicate has gone.
    for (GameObject* g : world.rootObjects()) musicObjects += g->name() == "Music";
    EXPECT_EQ(musicObjects, 1);
}

// The request is followed by one full frame with "a" still present; the second tick swaps it for
// "b". A plain loadScene needs one tick.
TEST(Scenes, AsyncLoadCompletesAFrameLater) {
    World world;
    world.registerScene("A", 0, [](World& w) { w.createObject("a"); });
    world.registerScene("B", 1, [](World& w) { w.createObject("b"); });
    world.loadScene("A");
    world.tick(kFrame);
    world.loadSceneAsync("B");
    world.tick(kFrame);
    EXPECT_NE(world.find("a"), nullptr) << "the overlay frame still shows the old scene";
    world.tick(kFrame);
    EXPECT_NE(world.find("b"), nullptr);
    EXPECT_EQ(world.find("a"), nullptr);
}

TEST(Scenes, UnknownSceneAndResourceLogAndChangeNothing) {
    World world;
    // Has to exist before the failing calls, since their log lines are what the test reads.
    LogCapture log;
    EXPECT_FALSE(world.loadScene("Nowhere"));
    EXPECT_FALSE(world.instantiate("Menus/Nowhere"));
    EXPECT_TRUE(log.contains("Scene \"Nowhere\" is not registered"));
    EXPECT_TRUE(log.contains("Resource \"Menus/Nowhere\" is unknown"));
    // A load takes effect at the end of a frame, so the count means something only after a tick: a
    // wrongly queued load would show up here.
    world.tick(kFrame);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Scenes, ResourcesAreBuiltByPathUnderAParent) {
    World world;
    // The builder creates its root without a parent and returns it; instantiate then hangs it
    // under the given transform. "Ok" comes along as a child of that root.
    world.registerResource("SubMenus/AlertDialog", [](World& w) -> GameObject& {
        GameObject& root = w.createObject("AlertDialog");
        w.createObject("Ok", &root.transform());
        return root;
    });
    GameObject& canvas = world.createObject("Canvas");
    Ref<GameObject> dialog = world.instantiate("SubMenus/AlertDialog", &canvas.transform());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->transform().parent(), &canvas.transform());
    EXPECT_NE(world.find("Canvas/AlertDialog/Ok"), nullptr);
}

TEST(Lookup, FindByTagIsInCreationOrderAndActiveOnly) {
    World world;
    std::vector<Ref<GameObject>> made;
    for (const char* n : {"p0", "p1", "p2", "p3"}) {
        GameObject& g = world.createObject(n);
        g.setTag("PlayerTeam");
        made.push_back(g.ref());
    }
    // With p0 inactive the search yields p1, p2, p3, so index 2 is p3 and the single lookup gives
    // p1.
    made[0]->SetActive(false);
    auto team = world.findGameObjectsWithTag("PlayerTeam");
    ASSERT_EQ(team.size(), 3u);
    EXPECT_EQ(team[0]->name(), "p1");
    EXPECT_EQ(team[2]->name(), "p3");
    EXPECT_EQ(world.findWithTag("PlayerTeam")->name(), "p1");
    EXPECT_EQ(world.findWithTag("Nobody"), nullptr);
}

TEST(Messages, NamedMessagesReachEveryAnsweringComponent) {
    World world;
    GameObject& ad = world.createObject("ADManager");
    struct Listener : Component {
        std::vector<std::string> got;
        void Awake() override {
            // The handler captures this, so each component fills its own list even when two of
            // them share an object.
            onMessage("Video_CallBack", [this](const MessageArg& a) { got.push_back("video:" + messageText(a)); });
        }
    };
    auto& a = ad.addComponent<Listener>();
    auto& b = ad.addComponent<Listener>();
    EXPECT_TRUE(world.sendMessageTo("ADManager", "Video_CallBack", std::string("ok")));
    EXPECT_EQ(a.got, (std::vector<std::string>{"video:ok"}));
    EXPECT_EQ(b.got.size(), 1u);
    // Starts after the successful send. The two failures below differ, one an object with no
    // handler for the name and one a missing object, and each logs one line.
    LogCapture log;
    EXPECT_FALSE(world.sendMessageTo("ADManager", "Other"));
    EXPECT_FALSE(world.sendMessageTo("Nobody", "Video_CallBack"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(RandomSource, OneSeedOneSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    Random r(7);
    bool sawMin = false, sawMax = false;
    // Enough draws that missing either end of twelve even values is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(1, 13);  // 1..12
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 12);
        sawMin |= v == 1;
        sawMax |= v == 12;
        // The float bounds are both allowed, unlike the integer form, whose upper bound is left
        // out.
        const float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty integer range gives back its lower bound, the one case where the result equals the
    // upper bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}
