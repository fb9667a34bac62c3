#include "menus/screens/splash.h"

#include "engine/core/world.h"

void Splash::Start() { invoke("LoadScene", kSplashSeconds, [this] { LoadScene(); }); }

void Splash::LoadScene() { world().loadScene(world().activeSceneIndex() + 1); }
