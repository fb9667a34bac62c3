// The menu guide: one control of the step pressable and the rest held back, the step following
// the screens it names, no dead screen when the step's control is not there, and its end.
#include <gtest/gtest.h>

#include "../screen_fixture.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "menus/shared/tutor_guide_menu_manager.h"
#include "profile/keys.h"

using namespace screen_test;
using TGS = TutorGuideState;

namespace {

struct GuideWorld : ScreenWorld {
    engine::GameObject& ui = world.createObject("UIRoot");
    explicit GuideWorld(bool trainingPlayed = true) {
        ui.setTag("UI");
        if (trainingPlayed) store.setInt(keys::HowToPlay, 1);
        addTutorGuideIfDue(world);
    }
    // A screen under the UI root with buttons of these names.
    engine::GameObject& screen(const std::string& name, std::initializer_list<const char*> buttons) {
        engine::GameObject& root = ui_kit::uiObject(world, name, &ui, glm::vec2(0.0f));
        float x = -600.0f;
        for (const char* b : buttons) {
            ui_kit::textButton(world, root, b, {x, 0.0f}, {100.0f, 80.0f}, b, ui_kit::kWhite, b, [] {});
            x += 200.0f;
        }
        return root;
    }
    TutorGuideMenuManager* guide() { return TutorGuideMenuManager::find(world); }
};

}  // namespace

TEST(TutorGuide, OnlyANewPlayerWhoHasTrainedGetsIt) {
    EXPECT_FALSE(GuideWorld(false).guide());
    GuideWorld done;
    EXPECT_TRUE(done.guide());
    GuideWorld finished(true);
    finished.store.setInt(keys::TutorialGuide, 1);
    engine::World& w = finished.world;
    w.destroy(*w.findWithTag(kTutorGuideTag));
    finished.tick();
    addTutorGuideIfDue(w);
    EXPECT_FALSE(finished.guide());
}

TEST(TutorGuide, KeepsOnlyTheStepsControlPressableAndFollowsTheScreensItNames) {
    GuideWorld g;
    g.screen("MainMenu", {"QuickMatchButton", "CareerButton", "SettingButton"});
    g.tick(3);
    ASSERT_TRUE(g.guide());
    EXPECT_EQ(g.guide()->state, TGS::CHANGE_TEAM);
    // No team button on the main menu: the way to it, the settings, is the one control.
    EXPECT_EQ(g.guide()->boxColliderObject, "SettingButton");
    EXPECT_EQ(g.text("Message"), "Change your team");
    EXPECT_FALSE(g.click("CareerButton"));
    EXPECT_FALSE(g.click("QuickMatchButton"));
    EXPECT_TRUE(g.object("Arrow")->activeSelf());

    setTutorGuideState(g.world, TGS::QUICK_MATCH);
    g.tick(2);
    EXPECT_EQ(g.text("Message"), "Play Quick match");
    EXPECT_TRUE(g.click("QuickMatchButton"));
    EXPECT_FALSE(g.click("SettingButton"));

    // The pre-match screen appearing moves the guide to its "+".
    g.screen("VersusMenu", {"AddWidget", "StartMatchButton", "btnPlay"});
    g.tick(2);
    EXPECT_EQ(g.guide()->state, TGS::EDIT_PLAYER);
    EXPECT_FALSE(g.click("StartMatchButton"));
    EXPECT_FALSE(g.click("btnPlay"));
    EXPECT_TRUE(g.click("AddWidget"));
}

TEST(TutorGuide, AStepWhoseControlIsNowhereHoldsNothingBackAndSkipEndsTheGuide) {
    GuideWorld g;
    g.screen("SomeMenu", {"OneButton", "OtherButton"});
    setTutorGuideState(g.world, TGS::SELECT_COUNTRY);  // its team flags are not on this screen
    g.tick(3);
    EXPECT_TRUE(g.click("OneButton"));
    EXPECT_TRUE(g.click("OtherButton"));

    setTutorGuideState(g.world, TGS::ACCURACY);
    g.screen("TeamUpgradationMenu", {"AddAccuracy", "AddQuickness", "Ok"});
    g.tick(3);
    EXPECT_FALSE(g.click("OneButton"));
    EXPECT_FALSE(g.click("Ok"));
    EXPECT_TRUE(g.click("SkipGuide")) << "the guide's own skip is always there";
    g.tick();
    EXPECT_FALSE(g.guide());
    EXPECT_EQ(g.store.getInt(keys::TutorialGuide, 0), 1);
    EXPECT_TRUE(g.click("Ok"));
    EXPECT_TRUE(g.click("OneButton"));
}

TEST(TutorGuide, OnTheTeamScreenTheArrowPointsAtTheFlagsAndTheScreenStaysFree) {
    GuideWorld g;
    g.screen("HeaderMenu", {"HomeButton"});
    g.screen("TeamSelectMenu", {"RCK", "BUL", "nextButton"});
    g.tick();  // the guide's first frame starts it at CHANGE_TEAM
    setTutorGuideState(g.world, TGS::SELECT_COUNTRY);
    g.tick(3);
    engine::GameObject* arrow = g.guide()->arrow.get();
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_GT(arrow->transform().position().x, g.world.find("UIRoot/TeamSelectMenu/RCK")->transform().position().x);
    EXPECT_FALSE(g.click("HomeButton"));
    EXPECT_TRUE(g.click("BUL")) << "every control of the team screen stays pressable";
    EXPECT_TRUE(g.click("nextButton"));
}

TEST(TutorGuide, ASecondGuideDestroysItself) {
    GuideWorld g;
    engine::LogCapture log;
    engine::GameObject& extra = g.world.createObject("Extra");
    extra.addComponent<TutorGuideMenuManager>();
    engine::Ref<engine::GameObject> ref(&extra);
    g.tick();
    EXPECT_TRUE(log.contains("DESTROY"));
    EXPECT_FALSE(ref);
}
