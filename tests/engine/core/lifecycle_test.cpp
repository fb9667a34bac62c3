// Frame order and lifecycle of components: where a wrong order or a dangling reference would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Attaches a component that writes each callback it receives as "id.Callback" into a journal,
// ticks the world, then checks the journal for order and counts. The order shown is Awake and
// OnEnable as soon as the component is active, then within a frame the fixed steps, Start, Update
// and LateUpdate, with destruction at the end. Small components declared inside the tests add or
// destroy things during Update, the moment when a mistake in the order would matter most.
constexpr float kFrame = 1.0f / 60.0f;

// Records every callback it receives into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so it must outlive the component, including its last
    // OnDestroy.
    Recorder(std::vector<std::string>& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* what) { journal_.push_back(id_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string id_;
};

// Compares whole entries, so "a.Update" does not count "a.LateUpdate".
int countOf(const std::vector<std::string>& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}
// Gives the first position, or -1 when the entry is missing. As -1 is below every real index, a
// "comes before" check needs a count beside it.
int indexOf(const std::vector<std::string>& j, const std::string& entry) {
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

}  // namespace

TEST(WorldLifecycle, StartRunsBeforeFirstUpdateAndOnlyOnce) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    world.createObject("a").addComponent<Recorder>(j, "a");
    // Both callbacks run inside addComponent, before any tick.
    EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.tick(kFrame);
    world.tick(kFrame);
    // Stops the test if Start is missing or repeated, so the order check below compares real
    // positions.
    ASSERT_EQ(countOf(j, "a.Start"), 1);
    EXPECT_LT(indexOf(j, "a.Start"), indexOf(j, "a.Update"));
    EXPECT_EQ(countOf(j, "a.Update"), 2);
    EXPECT_LT(indexOf(j, "a.Update"), indexOf(j, "a.LateUpdate"));
}

TEST(WorldLifecycle, ComponentAddedDuringFrameStartsNextFrame) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    struct Spawner : Component {
        std::vector<std::string>* j;
        bool done = false;
        void Update() override {
            // Without this guard, every later frame would add another recorder and the counts of 1
            // below would fail.
            if (done) return;
            done = true;
            gameObject().addComponent<Recorder>(*j, "late");
        }
    };
    auto& sp = world.createObject("s").addComponent<Spawner>();
    // Has to be set before the tick, since Update follows this pointer.
    sp.j = &j;
    world.tick(kFrame);  // spawns during Update
    EXPECT_EQ(countOf(j, "late.Start"), 0);
    EXPECT_EQ(countOf(j, "late.Update"), 0);
    // LateUpdate comes after the Update that added the component, yet it must still leave the
    // newcomer out.
    EXPECT_EQ(countOf(j, "late.LateUpdate"), 0) << "a component added this frame must wait";
    world.tick(kFrame);
    EXPECT_EQ(countOf(j, "late.Start"), 1);
    EXPECT_EQ(countOf(j, "late.Update"), 1);
}

TEST(WorldLifecycle, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    world.createObject("a").addComponent<Recorder>(j, "a");
    world.tick(0.02f);  // Start; the step it pays for is spent before the component started
    j.clear();
    // 0.1 s of frames at scale 1 -> five 0.02 s steps.
    for (int i = 0; i < 10; ++i) world.tick(0.01f);
    EXPECT_EQ(countOf(j, "a.FixedUpdate"), 5);
    j.clear();
    world.setTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) world.tick(0.01f);
    // The 0.01 s left after two steps is kept for later. At scale 0 nothing is added to it, so the
    // next block sees no step.
    EXPECT_EQ(countOf(j, "a.FixedUpdate"), 2) << "half speed: 0.05 s of game time, two whole steps";
    j.clear();
    world.setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.tick(0.01f);
    EXPECT_EQ(countOf(j, "a.FixedUpdate"), 0);
    EXPECT_EQ(countOf(j, "a.Update"), 100) << "frames still run while frozen";
}

TEST(WorldLifecycle, FixedStepRunsBeforeUpdateWithinAFrame) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    world.createObject("a").addComponent<Recorder>(j, "a");
    // Uses up Start, and at about 0.0167 s is too short for a 0.02 s step. The next tick brings
    // the total to about 0.0367 s, enough for exactly one.
    world.tick(kFrame);
    j.clear();
    world.tick(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(WorldLifecycle, DestroyIsDeferredToFrameEndAndHandlesThenReadEmpty) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    GameObject& victim = world.createObject("victim");
    GameObject& child = world.createObject("child", &victim.transform());
    // The recorder sits on the child, although only the parent is destroyed, so its entries prove
    // that the whole subtree is torn down.
    child.addComponent<Recorder>(j, "child");
    Ref<GameObject> victimRef = victim.ref();
    Ref<GameObject> childRef = child.ref();
    Ref<Recorder> recRef = child.getComponent<Recorder>();

    struct Killer : Component {
        Ref<GameObject> target;
        bool seenAliveAfterDestroy = false;
        void Update() override {
            // An empty handle reads as false, which covers both a target not yet set and one
            // already gone.
            if (!target) return;
            world().destroy(*target);
            // Read right after the destroy call in the same Update, to show that the object is
            // only marked at this point.
            seenAliveAfterDestroy = target.alive();
        }
    };
    auto& killer = world.createObject("killer").addComponent<Killer>();
    killer.target = victimRef;
    world.tick(kFrame);
    EXPECT_TRUE(killer.seenAliveAfterDestroy) << "still there for the rest of the frame";
    EXPECT_FALSE(victimRef.alive());
    EXPECT_FALSE(childRef.alive()) << "the subtree goes with its root";
    EXPECT_FALSE(recRef.alive());
    // Teardown sends each callback once, so the destroy must not visit the child a second time.
    EXPECT_EQ(countOf(j, "child.OnDisable"), 1);
    EXPECT_EQ(countOf(j, "child.OnDestroy"), 1);
    EXPECT_EQ(world.find("child"), nullptr);
}

TEST(WorldLifecycle, SetActiveCallsDisableEnableAndSkipsUpdates) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    GameObject& parent = world.createObject("p");
    world.createObject("c", &parent.transform()).addComponent<Recorder>(j, "c");
    // Gets Start out of the way, so it cannot appear in the later checks.
    world.tick(kFrame);
    parent.SetActive(false);
    // Cleared after SetActive, which drops the OnDisable entry and leaves only what the tick adds.
    j.clear();
    world.tick(kFrame);
    EXPECT_TRUE(j.empty()) << "an object under an inactive parent does not update";
    parent.SetActive(true);
    // Switching the parent on reaches the child at once, and Awake does not run a second time.
    EXPECT_EQ(j, (std::vector<std::string>{"c.OnEnable"}));
}

TEST(WorldLifecycle, InactiveObjectStartsWhenActivated) {
    std::vector<std::string> j;  // outlives the world: OnDestroy writes to it
    World world;
    GameObject& g = world.createObject("g");
    // Switched off before the component is added, so that addComponent itself calls nothing.
    g.SetActive(false);
    g.addComponent<Recorder>(j, "g");
    world.tick(kFrame);
    EXPECT_TRUE(j.empty()) << "Awake waits until the object is active";
    g.SetActive(true);
    world.tick(kFrame);
    // The two ticks add up to about 0.033 s, enough for a fixed step, but there is no FixedUpdate
    // here: the step runs before Start in that frame.
    EXPECT_EQ(j, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.Start", "g.Update", "g.LateUpdate"}));
}
