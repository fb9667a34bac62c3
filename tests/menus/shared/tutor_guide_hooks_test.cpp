// The menus' hooks into the menu guide: the settings buttons of the main menu and of the header
// bar move a running guide on to changing the team, and do nothing when no guide runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "menus/menu_fixture.h"
#include "menus/shared/tutor_guide_hooks.h"

namespace {

// Stands in for the guide: remembers what the menus tell it.
class GuideRecorder : public engine::Component {
public:
    std::vector<int> states;
    int rechecks = 0;
    void Awake() override {
        onMessage(kSetTutorGuideStateMessage, [this](const engine::MessageArg& a) {
            const int* state = std::get_if<int>(&a);
            states.push_back(state ? *state : -1);
        });
        onMessage(kCheckTutorGuideControlsMessage, [this](const engine::MessageArg&) { ++rechecks; });
    }
};

struct GuideScene : menu_test::MenuScene {
    GuideScene() { enterMenuScene(); }
    GuideRecorder& addGuide() {
        engine::GameObject& g = world.createObject("TutorGuideMenu");
        g.setTag(kTutorGuideTag);
        return g.addComponent<GuideRecorder>();
    }
};

const char* const kSettingsButtons[] = {"SettingButton", "HeaderSettingsButton"};

TEST(TutorGuideHooks, BothSettingsButtonsMoveARunningGuideOnToChangingTheTeam) {
    for (const char* button : kSettingsButtons) {
        SCOPED_TRACE(button);
        GuideScene s;
        GuideRecorder& guide = s.addGuide();
        s.tick();
        ASSERT_TRUE(s.click(button));
        EXPECT_TRUE(s.shown("SettingsMenu"));
        EXPECT_EQ(guide.states, std::vector<int>{static_cast<int>(TutorGuideState::CHANGE_TEAM)});
        EXPECT_EQ(guide.rechecks, 1) << "the guide restricts the controls again";
    }
}

TEST(TutorGuideHooks, WithoutAGuideTheSettingsButtonsOnlyOpenTheSettings) {
    for (const char* button : kSettingsButtons) {
        SCOPED_TRACE(button);
        GuideScene s;
        engine::LogCapture log;
        EXPECT_FALSE(tutorGuideExists(s.world));
        ASSERT_TRUE(s.click(button));
        EXPECT_TRUE(s.shown("SettingsMenu"));
        EXPECT_FALSE(log.contains("Menu guide"));
    }
}

TEST(TutorGuideHooks, OnlyAnActiveGuideHearsAndRecheckIsOptional) {
    GuideScene s;
    GuideRecorder& guide = s.addGuide();
    s.tick();
    EXPECT_TRUE(tutorGuideExists(s.world));
    setTutorGuideState(s.world, TutorGuideState::FINISHED, /*recheck=*/false);
    EXPECT_EQ(guide.states, std::vector<int>{11});
    EXPECT_EQ(guide.rechecks, 0);

    guide.gameObject().SetActive(false);  // a hidden guide is not running
    EXPECT_FALSE(tutorGuideExists(s.world));
    setTutorGuideState(s.world, TutorGuideState::SETTINGS);
    EXPECT_EQ(guide.states.size(), 1u);
}

TEST(TutorGuideHooks, AGuideThatDoesNotAnswerIsReportedAndNothingBreaks) {
    GuideScene s;
    s.world.createObject("Mute").setTag(kTutorGuideTag);
    engine::LogCapture log;
    setTutorGuideState(s.world, TutorGuideState::QUICK_MATCH);
    EXPECT_TRUE(log.contains("does not answer SetTutorGuideState (state 6)"));
}

}  // namespace
