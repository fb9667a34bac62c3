/*
 * Puts a player's figures into whichever display parts a widget has been given, and turns an
 * entry's object name back into a squad index. Parts are tested before use, so the same code
 * serves widgets with different sets of parts.
 */
#include "squad/squad_entry_widget.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "squad/squad_rules.h"

void SquadEntryWidget::show(const TeamManagement& p, const std::string& team) {
    // The bars run from 0 to 1: skills 50, 60, 60 and 58 average 57, which gives 0.57 here and
    // "57%" in the label.
    const float bar = squad::averageSkill(p) / 100.0f;
    if (engine::Sprite* s = logo.get()) s->spriteName = team;
    if (engine::Slider* s = skillBar.get()) s->setValue(bar);
    if (engine::Sprite* s = skillFill.get()) s->fillAmount = bar;
    if (engine::Label* l = numberLabel.get()) l->text = p.ShirtNumber;
    if (engine::Label* l = nameLabel.get()) l->text = p.PlayerName;
    if (engine::Label* l = skillLabel.get()) {
        l->text = std::to_string(static_cast<int>(std::lround(squad::averageSkill(p)))) + "%";
    }
    if (engine::Label* l = teamLabel.get()) l->text = team;
}

void SquadEntryWidget::showTired(bool tired, bool withMarker) {
    if (engine::Sprite* s = status.get()) s->spriteName = tired ? "alert" : "battery";
    if (engine::GameObject* m = marker.get()) m->SetActive(tired && withMarker);
}

float SquadEntryWidget::skillBarValue() const {
    const engine::Slider* s = skillBar.get();
    return s ? s->value() : 0.0f;
}

int squadIndexOf(const engine::GameObject& entry) {
    const std::string& name = entry.name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to be a number: "7" gives 7, while "7a" leaves a character unread and
    // "-1" is negative, so both end in -1.
    if (error != std::errc() || end != name.data() + name.size() || index < 0) {
        engine::logWarning("Squad: entry \"" + name + "\" is not named by a squad index");
        return -1;
    }
    return index;
}
