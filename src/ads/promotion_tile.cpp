/*
 * Blanks a tile's texture path, image and caption on waking, skipping references that are unset.
 */
#include "ads/promotion_tile.h"

void UILoadTexture::Awake() {
    if (engine::UiTexture* t = crossPromoTexture.get()) {
        t->texturePath.clear();
        t->image.reset();
    }
}

void LoadTexture::Awake() {
    UILoadTexture::Awake();
    if (engine::Label* l = playText.get()) l->text.clear();
}
