#pragma once
// A level map: numbered level markers on a path, each locked until the level before it is
// completed, with the stars earned. A tap on an open marker raises "level selected"; with the
// confirmation mode on, a play button then confirms, otherwise the level is reached at once
// ("level reached"). Listeners subscribe with their component and unsubscribe when disabled.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

class LevelsMap : public engine::Component {
public:
    using Handler = std::function<void(int level)>;

    // Level n's marker is named "Level" + n and has "Lock" and "Stars" children.
    std::vector<engine::Ref<engine::GameObject>> markers;
    engine::Ref<engine::GameObject> confirmPanel;  // shown while a selection waits for its play button
    bool confirmation = true;
    int selectedLevel = 0;

    void Start() override;
    bool isConfirmationEnabled() const { return confirmation; }

    void subscribeLevelSelected(engine::Component& owner, Handler handler);
    void subscribeLevelReached(engine::Component& owner, Handler handler);
    void unsubscribe(const engine::Component& owner);

    // A tap on level `level`'s marker; a locked level does nothing.
    void selectLevel(int level);
    // The confirmation's play button.
    void confirmSelected();
    // Shows every marker's lock and stars from the saved progress.
    void refresh();

private:
    struct Subscription {
        engine::Ref<engine::Component> owner;
        Handler handler;
    };
    std::vector<Subscription> selected_;
    std::vector<Subscription> reached_;
    static void raise(std::vector<Subscription>& list, int level);
};

// Builds the map's markers along a winding path under `parent` and returns the map component.
LevelsMap& buildLevelsMap(engine::World& w, engine::GameObject& parent);
