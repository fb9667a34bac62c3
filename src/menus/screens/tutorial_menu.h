#pragma once
// The tutorial pages "SubMenus/TutorialMenu": one page at a time with a next button; after the
// last page the tutorial counts as viewed and the overlay hides itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kTutorialMenuPath = "SubMenus/TutorialMenu";

class TutorialManager : public engine::Component {
public:
    static constexpr float kNudgeSeconds = 1.0f;
    static constexpr float kNudgeFromX = 30.0f;

    int indexOfTutorialItem = 0;
    std::vector<engine::Ref<engine::GameObject>> arrayOfTutorialItems;
    engine::Ref<engine::GameObject> nextButton;

    void Start() override;
    void nextButtonClicked();

private:
    void showPage(int index, bool on);
};

engine::GameObject& buildTutorialMenu(engine::World& world);
void registerTutorialMenu(engine::World& world);
