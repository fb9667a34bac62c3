#pragma once
// The not-enough-coins dialog "SubMenus/CoinsAlertDialog": the item, its price, how many coins
// are missing, and a button that plays a rewarded video for 20 coins. Openers set the item name
// and cost (class-level fields), then instantiate it:
//
//   CoinsAlertMenuListener::open(world, "比赛模式", GameConstants::coinsToUnlockTournament);
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "profile/dialog_fields.h"

namespace engine {
class World;
}

inline constexpr const char* kCoinsAlertDialogPath = "SubMenus/CoinsAlertDialog";

class CoinsAlertMenuListener : public engine::Component {
public:
    static constexpr float kScaleInSeconds = 0.6f;
    static constexpr int kVideoRewardCoins = 20;

    engine::Ref<engine::Label> itemNameLabel;
    engine::Ref<engine::Label> itemCostLabel;
    engine::Ref<engine::Label> descriptionLabel;
    engine::Ref<engine::GameObject> alertBoxBody;

    void Awake() override;  // answers the host's "Video_CallBack"
    void Start() override;

    void Starter();
    void OKButtonClicked();
    void WatchVideoAdsClicked();
    void CancelButtonClicked();
    // The host reports a completed video: the reward.
    void Video_CallBack();

    // The class-level fields (itemName, itemCost).
    static CoinsAlertFields& fields(engine::World& world);
    // Sets the item name and cost, then instantiates the dialog.
    static engine::Ref<engine::GameObject> open(engine::World& world, const std::string& itemName, int itemCost);
    // The message under the price for `neededCoins` missing coins.
    static std::string neededCoinsMessage(int neededCoins);
};

engine::GameObject& buildCoinsAlertDialog(engine::World& world);
void registerCoinsAlertDialog(engine::World& world);
