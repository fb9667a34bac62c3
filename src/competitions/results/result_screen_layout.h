#pragma once
// The look the competitions' result screens share: a dimmed backdrop over the paused match, a
// window with the title, both teams' flags and names, the score, the coins counting up, and a
// row of buttons. Each screen adds its own component and binds its own handlers.
#include <functional>
#include <string>
#include <vector>

#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

namespace result_screen {

// The fields every result screen's component has (its component derives from this).
struct Fields {
    engine::Ref<engine::Label> goalsLabel, team1Label, team2Label, coinsEarn, menuTitleLabel;
    engine::Ref<engine::Sprite> team1Sprite, team2Sprite;
};

// The backdrop on `root`, the window and its widgets into `fields`; answers the window.
engine::GameObject& build(engine::World& w, engine::GameObject& root, Fields& fields, const std::string& title);

struct ButtonSpec {
    const char* name;
    const char* caption;
    glm::vec4 color;
    const char* handlerName;
    std::function<void()> handler;
};
// The buttons in one row along the window's foot, left to right; answers their objects.
std::vector<engine::GameObject*> buttonRow(engine::World& w, engine::GameObject& window,
                                           std::vector<ButtonSpec> buttons);

// The buttons of a competition match's result: restart, quit and next match in the row, and a
// share button at the window's top right. Answers the restart and next buttons.
struct MatchButtons {
    engine::GameObject* restart = nullptr;
    engine::GameObject* next = nullptr;
};
struct MatchHandlers {
    std::function<void()> restart, quit, next, share;
};
MatchButtons matchButtons(engine::World& w, engine::GameObject& window, const char* restartName,
                          const char* quitCaption, MatchHandlers handlers);

// A new top-level object for a result screen.
engine::GameObject& newScreenRoot(engine::World& w, const char* name);

// A competition match's whole result screen: a new root named `objectName` with the screen's
// component `M` (a Fields with restartButtonClicked, QuitMatchButtonClicked, nextMatchButtonClicked
// and tellFriendButtonClicked), the window and the match buttons bound to it. The restart button
// goes to `M::*restartField`, the next button to `M::nextMatchButton`.
template <class M>
engine::GameObject& buildMatchResult(engine::World& w, const char* objectName, const std::string& title,
                                     const char* restartName, const char* quitCaption,
                                     engine::Ref<engine::GameObject> M::*restartField) {
    engine::GameObject& root = newScreenRoot(w, objectName);
    auto& m = root.addComponent<M>();
    engine::GameObject& window = build(w, root, m, title);
    const MatchButtons buttons =
        matchButtons(w, window, restartName, quitCaption,
                     {ui_kit::call(m, &M::restartButtonClicked), ui_kit::call(m, &M::QuitMatchButtonClicked),
                      ui_kit::call(m, &M::nextMatchButtonClicked), ui_kit::call(m, &M::tellFriendButtonClicked)});
    m.*restartField = buttons.restart;
    m.nextMatchButton = buttons.next;
    return root;
}

// Shows the two teams (flags and names) and the score.
void showMatch(const Fields& widgets, const std::string& team1, const std::string& team2, const std::string& score);
// The coins label counts up from 0 to `coins`.
void countCoinsTo(engine::Label* coinsEarn, int coins);
// The button's caption bounces down from 73 units above its place, again and again, on real
// time (the result screens pause the game).
void bounceCaption(engine::GameObject* button);

inline const glm::vec4 kNextColour{0.15f, 0.62f, 0.3f, 1.0f};
inline const glm::vec4 kRestartColour{0.95f, 0.55f, 0.1f, 1.0f};
inline const glm::vec4 kQuitColour{0.45f, 0.45f, 0.5f, 1.0f};
inline const glm::vec4 kShareColour{0.2f, 0.45f, 0.85f, 1.0f};

}  // namespace result_screen
