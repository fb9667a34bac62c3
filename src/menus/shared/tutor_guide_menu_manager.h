#pragma once
// TutorGuideMenuManager: the menu guide for a new player. It walks them through changing the
// team, choosing a quick match and buying team upgrades, one step at a time: a message, an arrow
// at the one control of the step, and every other control of the scene disabled. The menus move
// it on through the hooks of tutor_guide_hooks.h.
//
// The steps are a table (tutorGuideSteps()): a step names its controls by object name, with
// fallbacks used when none of them is on screen, and may name a screen whose appearance moves
// the guide to it. A step whose controls are nowhere restricts nothing, and the guide's own
// "skip" button is always there, so a screen is never left with nothing to press.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "menus/shared/tutor_guide_hooks.h"

namespace engine {
class World;
}

struct TutorGuideStep {
    TutorGuideStep(TutorGuideState s, std::string text, std::vector<std::string> keep, std::vector<std::string> orKeep,
                   bool withArrow = true, std::string shown = {}, TutorGuideState after = TutorGuideState::FINISHED)
        : state(s),
          message(std::move(text)),
          controls(std::move(keep)),
          fallbacks(std::move(orKeep)),
          arrow(withArrow),
          whenShown(std::move(shown)),
          from(after) {}
    TutorGuideState state;
    std::string message;                 // empty: the message stays as it is
    std::vector<std::string> controls;   // kept enabled; the first found gets the arrow
    std::vector<std::string> fallbacks;  // kept when none of `controls` is on screen
    bool arrow = true;
    // Seen while the guide is at `from`, a screen root of this name moves it to this step.
    std::string whenShown;
    TutorGuideState from = TutorGuideState::FINISHED;
};
const std::vector<TutorGuideStep>& tutorGuideSteps();

class TutorGuideMenuManager : public engine::Component {
public:
    engine::Ref<engine::Label> message;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> messageWidget;
    std::vector<engine::Ref<engine::GameObject>> obj;  // the controls found by the last restriction
    bool shouldCheckBoxCollider = false;
    std::string boxColliderObject;  // the control kept enabled (the arrow's)
    TutorGuideState state = TutorGuideState::CHANGE_TEAM;

    // Screen roots whose controls all stay enabled (the team selection).
    static const std::vector<std::string>& freeScreens();

    static TutorGuideMenuManager* find(engine::World& world);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void setState(TutorGuideState s, bool recheck = true);
    // Disables every control of the scene but the step's (only while shouldCheckBoxCollider).
    void disableOtherBoxColliders();
    void enableAllBoxColliders();
    // The guide is done (or skipped): remembered, every control back, the guide gone.
    void finishGuide();

private:
    const TutorGuideStep* step() const;
    void applyStep();
    void followScreens();
    void placeArrow(engine::GameObject* at);
    int screensSeen_ = -1;
};

// Puts the guide into the menu scene when a new player is due for it: the training has been
// played ("HowToPlay") and the guide has not ("TutorialGuide").
void addTutorGuideIfDue(engine::World& world);
