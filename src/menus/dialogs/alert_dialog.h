#pragma once
// The confirm dialog "SubMenus/AlertDialog": a message, an OK button, an optional close button
// and, over the competition selection, a prize line. Openers set the class-level fields, then
// instantiate it; OK answers through the confirm event.
//
//   auto& fields = AlertDialogManager::fields(world);
//   fields.AlertDialogConfirmButtonClicked.subscribe(*this, ui_kit::call(*this, &Me::onConfirm));
//   AlertDialogManager::open(world, "你将失去所有的进步 ?", /*enableCloseButton=*/true);
//   ...and in OnDestroy (or once onConfirm ran): fields.AlertDialogConfirmButtonClicked.unsubscribe(*this);
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "profile/dialog_fields.h"

namespace engine {
class World;
}

inline constexpr const char* kAlertDialogPath = "SubMenus/AlertDialog";

class AlertDialogManager : public engine::Component {
public:
    using OnClickEvent = ::OnClickEvent;
    // Seconds the panel takes to scale in (on unscaled time: it animates over a paused match).
    static constexpr float kScaleInSeconds = 0.6f;

    engine::Ref<engine::GameObject> winningAmountWidget;  // the prize line
    engine::Ref<engine::Label> descriptionLabel;
    engine::Ref<engine::Label> totalCoinsLabel;
    engine::Ref<engine::Label> totalWinningAmount;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> alertBoxBody;

    void Start() override;

    void okButtonClicked();
    void closeButtonClicked();
    // Closes without any event.
    void destory();

    // The class-level fields (descriptionText, enableCloseButton, prizeValue, the events).
    static AlertDialogFields& fields(engine::World& world);
    // Sets the message, the close-button flag and the prize, then instantiates the dialog.
    static engine::Ref<engine::GameObject> open(engine::World& world, const std::string& descriptionText,
                                                bool enableCloseButton, int prizeValue = 0);

private:
    void showPrizeLine(bool on);
};

engine::GameObject& buildAlertDialog(engine::World& world);
void registerAlertDialog(engine::World& world);
