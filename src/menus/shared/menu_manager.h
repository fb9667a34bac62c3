#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

// Opens the one menu that the menu state names each time the menu scene starts, then the music;
// also the menu scene's add-coins video.
class MenuManager : public engine::Component {
public:
    static constexpr float kGrowInSeconds = 0.7f;
    static constexpr int kAddMoneyVideoCoins = 200;

    void Start() override;

    // Asks for the rewarded video "AddMoneyVideo"; its reward (200 coins) is paid only when the
    // host reports the video watched.
    void AddMoney();

    // Grows a group of items sideways into view: from scale (0, 1, 1) to its own scale.
    static void setVisibleAnimated(engine::GameObject& itemsWidget);

private:
    // Made on the first request and reused by later ones.
    std::function<void()> addMoneyReward_;
};
