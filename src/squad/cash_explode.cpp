#include "squad/cash_explode.h"

#include <cmath>

#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "match/presentation/scenery/effect_bursts.h"

using engine::GameObject;

namespace {

constexpr const char* kCoinSprite = "HudCircle";
const glm::vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};
const glm::vec4 kPaleGold{1.0f, 0.93f, 0.55f, 1.0f};
constexpr float kCoinSize = 60.0f;                       // UI units
constexpr float kSpeedMin = 520.0f, kSpeedMax = 980.0f;  // UI units a second
constexpr float kGravity = 2000.0f;                      // pulls the coins back down within the second
constexpr float kCoinLifetime = 1.1f;

// Up and out: a fan from 20 to 160 degrees above the horizontal.
glm::vec3 coinVelocity(engine::Random& random) {
    const float angle = glm::radians(random.Range(20.0f, 160.0f));
    return glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * random.Range(kSpeedMin, kSpeedMax);
}

void addCoin(engine::World& w, GameObject& root, int i) {
    engine::Random& random = w.cosmeticRandom();
    GameObject& coin = ui_kit::uiObject(w, "Coin", &root, glm::vec2(0.0f));
    // A coin seen edge-on now and then: narrower ones read as spinning.
    coin.transform().setLocalScale({random.Range(0.45f, 1.0f), 1.0f, 1.0f});
    ui_kit::addSprite(coin, kCoinSprite, glm::vec2(kCoinSize), i % 3 == 0 ? kPaleGold : kGold).depth =
        CashExplode::kDepth;
    auto& flight = coin.addComponent<BurstPiece>();
    flight.velocity = coinVelocity(random);
    flight.gravity = kGravity;
    flight.lifetime = random.Range(0.8f, kCoinLifetime);
    flight.ignoreTimeScale = true;
}

// A quick pale flash behind the coins where they spring from.
void addFlash(engine::World& w, GameObject& root) {
    GameObject& flash = ui_kit::uiObject(w, "Flash", &root, glm::vec2(0.0f));
    ui_kit::addSprite(flash, kCoinSprite, glm::vec2(170.0f), {1.0f, 0.95f, 0.6f, 0.7f}).depth = CashExplode::kDepth - 1;
    auto& fade = flash.addComponent<BurstPiece>();
    fade.gravity = 0.0f;
    fade.lifetime = 0.35f;
    fade.ignoreTimeScale = true;
}

GameObject& buildCashExplode(engine::World& w) {
    GameObject& root = w.createObject("CashExplode");
    addFlash(w, root);
    for (int i = 0; i < CashExplode::kCoins; ++i) addCoin(w, root, i);
    root.addComponent<CashExplode>();
    return root;
}

}  // namespace

void CashExplode::Start() {
    invoke(
        "Remove", lifetime, [this] { world().destroy(gameObject()); }, /*unscaled=*/true);
}

void registerCashExplode(engine::World& world) { world.registerResource(kCashExplodePath, buildCashExplode); }
