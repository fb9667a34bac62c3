#pragma once
// The world cup's three dialogs, each an overlay with a message, an OK button and a close cross:
//   wcLooseAlert       "SubMenus/wcLooseDialog"  replay the lost match for coinsToRestartwcMatch
//   wcLossMenuListener "SubMenus/wcLossMenu"     out of the cup: reset it
//   wcFinalDialogue    "SubMenus/wcFinalDialog"  the final's runner-up (or cup) prize, paid once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

namespace engine {
class World;
}

inline constexpr const char* kWcLooseDialogPath = "SubMenus/wcLooseDialog";
inline constexpr const char* kWcLossMenuPath = "SubMenus/wcLossMenu";
inline constexpr const char* kWcFinalDialogPath = "SubMenus/wcFinalDialog";

// The common part: the message label and closing.
class wcDialog : public engine::Component {
public:
    engine::Ref<engine::Label> messageLabel;
    void destory();
};

class wcLooseAlert : public wcDialog {
public:
    void Start() override;
    void okButtonClicked();
    void closeButtonClicked();
};

class wcLossMenuListener : public wcDialog {
public:
    void Start() override;
    void okButtonClicked();
    void closeButtonClicked();
};

class wcFinalDialogue : public wcDialog {
public:
    void Start() override;
    void okButtonClicked();
    void closeButtonClicked();
};

void registerWcDialogs(engine::World& world);
