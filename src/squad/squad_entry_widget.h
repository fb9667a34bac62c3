#pragma once
// One squad player on screen: a line-up entry, a substitute entry or the player card. The entry's
// object is named after the player's squad index; the parts it does not have stay empty.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "profile/team_management.h"

class SquadEntryWidget : public engine::Component {
public:
    engine::Ref<engine::Sprite> logo;        // the team's shield
    engine::Ref<engine::Sprite> status;      // "alert" (tired) or "battery"
    engine::Ref<engine::GameObject> marker;  // "substitute me"
    engine::Ref<engine::Slider> skillBar;    // average skill / 100
    engine::Ref<engine::Sprite> skillFill;   // average skill / 100
    engine::Ref<engine::Label> numberLabel;
    engine::Ref<engine::Label> nameLabel;
    engine::Ref<engine::Label> skillLabel;  // "57%"
    engine::Ref<engine::Label> teamLabel;

    // Logo, bars and labels for `p` of `team`.
    void show(const TeamManagement& p, const std::string& team);
    // The tired look (status sprite and marker) of a line-up entry.
    void showTired(bool tired, bool withMarker);
    float skillBarValue() const;
};

// The squad index an entry's object name stands for; -1 (with a log line) when it is not one.
int squadIndexOf(const engine::GameObject& entry);
