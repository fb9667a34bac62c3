#pragma once
// Promotion tiles: a place on a screen for another game's icon. A tile clears its picture (and
// its caption) when it wakes and shows nothing else; the promotion list does not reach it yet.
// LoadTexture has a caption, UILoadTexture only the picture.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_texture.h"

class UILoadTexture : public engine::Component {
public:
    engine::Ref<engine::UiTexture> crossPromoTexture;
    void Awake() override;
    void openUrl() {}
    bool checkPackageAppIsPresent() const { return false; }
};

class LoadTexture : public UILoadTexture {
public:
    engine::Ref<engine::Label> playText;
    int value = 0;
    int count = 0;
    void Awake() override;
};
