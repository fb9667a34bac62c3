#pragma once
// The achievements screen "Menus/PlayerAchievementsMenu": a tick or a cross for each of the ten
// achievements, the player level and the count earned, the matches played and won, and a bar
// that fills up to the win ratio with a ticking sound. Opening it with 1000 coins or more earns
// EARN1000COINS.
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"

namespace engine {
class AudioClip;
class World;
}  // namespace engine

inline constexpr const char* kAchievementsMenuPath = "Menus/PlayerAchievementsMenu";

class AchievementsMenuListener : public engine::Component {
public:
    static constexpr int kAchievementCount = 10;
    static constexpr int kCoinsForCoinsAchievement = 1000;
    // The bar rises by this much each frame.
    static constexpr float kSliderStep = 0.005f;
    static constexpr double kStepPercent = 0.5;  // the same step in percent, exact
    inline static const char* const kTickSprite = "IconTick";
    inline static const char* const kCrossSprite = "IconCross";
    inline static const char* const kProgressHelpText =
        "Progress tracker lets you find out your over all progress. * 1 Star rewarded when your win percentage is "
        "30%. ** 2 Stars are rewarded for 50%.  *** 3 Stars for 100%";

    engine::Ref<engine::Label> percentageSliderLabel;
    engine::Ref<engine::ProgressBar> progressSlider;
    std::shared_ptr<const engine::AudioClip> progressIncreaseSound;
    std::array<engine::Ref<engine::Sprite>, kAchievementCount> achievementsStatusArrary;
    engine::Ref<engine::Label> achievementsLabel;
    engine::Ref<engine::Label> levelLabel;
    engine::Ref<engine::Label> totalMatchesPlayed;
    engine::Ref<engine::Label> totalMatchesWon;
    engine::Ref<engine::Label> increaseLevel;
    float winPercentage = 0.0f;
    bool isSoundEnabled = false;
    engine::Ref<engine::GameObject> menuItemsWidget;

    void Start() override;
    void Update() override;

    void CheckEarnCoinsAchievementStatus();
    void CheckLevelIncreaseMessageStatus();
    void achievementsStatus();

    void backButtonClicked();
    void progressBarHelpButton();

    // Whole steps the bar has risen; the bar shows steps × kSliderStep.
    int sliderSteps() const { return sliderSteps_; }

private:
    void showWinRatio();
    int sliderSteps_ = 0;
};

// Records the current menu state as the previous one, opens the achievements screen; the
// pop-ups' "view" button.
engine::Ref<engine::GameObject> openAchievementsFromPopUp(engine::World& world);

engine::GameObject& buildAchievementsMenu(engine::World& world);
