/*
 * Shows the title picture with its name and subtitle, and once the component starts, a timer of
 * kSplashSeconds moves the world on to another scene.
 */
#include "menus/screens/splash.h"

#include "content/title_art.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_texture.h"

void Splash::Start() {
    invoke("LoadScene", kSplashSeconds, [this] { LoadScene(); });
}

// The target is counted from the active scene, not named, so the build order alone decides what
// follows; moving this scene in that order changes where it leads.
void Splash::LoadScene() { world().loadScene(world().activeSceneIndex() + 1); }

engine::GameObject& buildSplash(engine::World& world) {
    engine::GameObject& root = world.createObject("Splash");
    root.addComponent<Splash>();
    auto& art = ui_kit::uiObject(world, "TitleArt", &root, glm::vec2(0.0f)).addComponent<engine::UiTexture>();
    art.texturePath = title_art::kTitleArtPath;
    art.size = {1920.0f, 1080.0f};
    engine::Label& title =
        ui_kit::childLabel(world, "Title", root, {0.0f, 420.0f}, "OPEN COURT", 170, {1.0f, 0.82f, 0.25f, 1.0f});
    title.effect = engine::Label::Effect::Outline;
    title.effectColor = {0.2f, 0.08f, 0.02f, 1.0f};
    title.effectDistance = {5.0f, 5.0f};
    ui_kit::childLabel(world, "Subtitle", root, {0.0f, 300.0f}, "街头篮球", 64);
    return root;
}
