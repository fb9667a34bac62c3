#pragma once
// The toast "SubMenus/Toast": a short message that scales in, stays three seconds and closes
// itself. Openers set ToastDialogManager::message first (or call open). Its button opens the
// achievements screen.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

namespace engine {
class World;
}

inline constexpr const char* kToastPath = "SubMenus/Toast";

class ToastDialogManager : public engine::Component {
public:
    static constexpr float kScaleInSeconds = 1.0f;
    static constexpr float kHoldSeconds = 3.0f;

    // The text the next toast shows.
    inline static std::string message;

    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Label> messageLabel;

    void Start() override;

    // Closes the toast after kHoldSeconds.
    void Hold();
    void CloseDialog();
    void OpenAchievementMenu();

    // Sets the message, then instantiates the toast.
    static engine::Ref<engine::GameObject> open(engine::World& world, const std::string& text);
};

engine::GameObject& buildToast(engine::World& world);
