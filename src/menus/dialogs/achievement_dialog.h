#pragma once
// The achievement pop-up: scales in over two seconds and closes itself when it has. Its button
// opens the achievements screen. Any screen may open it with AchievementDialogManager::open; a
// screen that names itself as the one under the pop-up is closed when the button leaves for the
// achievements screen, so the player never has two screens at once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kAchievementDialogPath = "SubMenus/AchievementDialog";

class AchievementDialogManager : public engine::Component {
public:
    static constexpr float kScaleInSeconds = 2.0f;
    inline static const char* const kCaption = "成就已解锁";

    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> openedOver;  // the screen under the pop-up; may be empty

    void Start() override;

    void CloseDialog();
    void OpenAchievementMenu();

    static engine::Ref<engine::GameObject> open(engine::World& world, engine::GameObject* over = nullptr);
};

engine::GameObject& buildAchievementDialog(engine::World& world);
