#pragma once
// The rating prompt "SubMenus/RateUsDialog" the round summary offers: a message, "rate now" (the
// game's store page, and the prompt never comes back) and "later".
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kRateUsDialogPath = "SubMenus/RateUsDialog";

class RateUsMenuListener : public engine::Component {
public:
    static constexpr float kScaleInSeconds = 0.6f;

    engine::Ref<engine::GameObject> alertBoxBody;

    void Start() override;

    // Opens the store page, marks the game as rated and closes.
    void RateNowButtonClicked();
    void LaterButtonClicked();

private:
    void close();
};

engine::GameObject& buildRateUsDialog(engine::World& world);
void registerRateUsDialog(engine::World& world);
