/*
 * Fills the two team-name labels once at the start, outside training, and then polls for pause
 * requests every frame. The keys, the pad and a lost focus all lead to PauseButtonClicked, which
 * holds the checks that keep a second menu from opening.
 */
#include "match/presentation/hud/hud_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "profile/game_context.h"

namespace {

void setLabelText(engine::World& w, const std::string& objectName, const std::string& text) {
    engine::GameObject* g = w.find(objectName);
    engine::Label* label = g ? g->getComponent<engine::Label>() : nullptr;
    if (!label) {
        engine::logWarning("HudScript: no label named " + objectName);
        return;
    }
    label->text = text;
}

}  // namespace

void HudScript::Start() {
    if (GameContext::of(world()).modes.mode != GameMode::TRAINING) fillTeamLabels();
}

void HudScript::fillTeamLabels() {
    GameContext& ctx = GameContext::of(world());
    setLabelText(world(), "Team1Name", shortTeamName(ctx.constants.mySelectedTeam));
    setLabelText(world(), "Team2Name", upperCased(ctx.controller.team2Name));
}

void HudScript::Update() {
    const engine::InputState* in = world().system<engine::InputState>();
    if (!in) return;
    const bool pauseKey = in->getKeyDown(engine::Key::Escape) || in->getKeyDown(engine::Key::P);
    if (pauseKey || in->getPadButtonDown(engine::PadButton::Pause) || in->focusLost()) PauseButtonClicked();
}

void HudScript::PauseButtonClicked() {
    if (world().timeScale() <= 0.0f || openMenu_) return;
    // The pause menu asks for its own ad when it opens.
    openMenu_ = world().instantiate(kPauseMenuPath);
}

std::string HudScript::shortTeamName(const std::string& name) {
    std::string out;
    std::size_t pos = 0;
    // next() moves pos past one whole code point, so n counts characters rather than bytes:
    // "Lions" gives "LIO", and a two-character name ends the loop through the size check.
    for (int n = 0; n < 3 && pos < name.size(); ++n) engine::utf8::append(out, engine::utf8::next(name, pos));
    return upperCased(std::move(out));
}

std::string HudScript::upperCased(std::string name) {
    for (char& c : name) {
        // Bytes of a multi-byte UTF-8 character lie outside a to z, so they pass through
        // unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}
