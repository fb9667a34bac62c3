#pragma once
// The header bar "Menus/HeaderMenu" (tagged "HeaderMenu") above the menus: the team flag, the
// editable player name, the coin count (refreshed every frame), home and settings.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kHeaderMenuPath = "Menus/HeaderMenu";

class HeaderBarListener : public engine::Component {
public:
    static constexpr int kNameMaxLength = 16;

    engine::Ref<engine::Sprite> teamFlag;
    engine::Ref<engine::Label> coinsLabel;
    engine::Ref<engine::Label> levelLabel;
    engine::Ref<engine::Label> NameLabel;
    engine::Ref<engine::Label> achievementsLabel;
    engine::Ref<engine::Sprite> saveName;  // "Tick" while editing, "MOre" at rest

    void Awake() override;
    void Start() override;
    void Update() override;

    void Starter();
    void homeButtonClicked();
    void SettingsButtonClicked();
    void RateUsButtonClicked();
    void FacebookButtonClicked();
    void edittingMyName();
    void UpdateMyName();
    void updateTeam();

    // The name is being typed, or its edit ended this frame (the back key that ends an edit
    // must not also leave the menu).
    bool isEditingName() const;
    // The name field stopped editing (submitted or left).
    void nameEditEnded();

private:
    std::int64_t nameEditEndedFrame_ = -1;
    void showCoins();
};

engine::GameObject& buildHeaderMenu(engine::World& world);
void registerHeaderMenu(engine::World& world);
