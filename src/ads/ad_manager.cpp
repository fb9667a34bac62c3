#include "ads/ad_manager.h"

#include <array>

#include "ads/ad_placement.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {
constexpr std::array<const char*, 10> kNames{"None",       "AddMoneyVideo", "QuickStartAD",   "CareerAD",    "TrainAD",
                                             "DressingAD", "PauseAD",       "SwitchCameraAD", "GameStartAD", "AutoAD"};
}  // namespace

std::string ADManager::nameOf(ADName adName) {
    const auto i = static_cast<size_t>(adName);
    return i < kNames.size() ? kNames[i] : "None";
}

ADManager& ADManager::CreateInstance(engine::World& world) {
    engine::GameObject& g = world.createObject("ADManager");
    world.dontDestroyOnLoad(g);
    ADManager& manager = g.addComponent<ADManager>();
    world.claimSingleton(manager);
    manager.InitCallBacks();
    return manager;
}

ADManager& ADManager::Instance(engine::World& world) {
    if (ADManager* m = world.singleton<ADManager>()) return *m;
    return CreateInstance(world);
}

void ADManager::Awake() {
    if (!world().claimSingleton(*this)) {
        world().destroy(gameObject());
        return;
    }
    onMessage("Video_CallBack", [this](const engine::MessageArg&) { Video_CallBack(); });
}

void ADManager::Start() {
    // A manager made on demand already holds the reward of the request that made it; starting
    // a frame later must not drop it, or the run's first rewarded video would pay nothing.
    if (callBackDictionary.empty()) InitCallBacks();
    world().dontDestroyOnLoad(gameObject());
}

void ADManager::InitCallBacks() {
    callBackDictionary.clear();
    for (size_t i = 0; i < kNames.size(); ++i) callBackDictionary[static_cast<ADName>(i)] = {};
}

void ADManager::SetCallBack(ADName adName, CallBack callBack) { callBackDictionary[adName] = std::move(callBack); }

void ADManager::ShowAD(engine::World& world, ADName adName, CallBack callBack) {
    if (adName == ADName::None) return;
    ADManager& manager = Instance(world);
    manager.currentAD = adName;
    manager.SetCallBack(adName, std::move(callBack));
    ShowAD(world, nameOf(adName));
}

void ADManager::ShowAD(engine::World& world, const std::string& adName) { requestAdPlacement(world, adName); }

void ADManager::Video_CallBack() {
    engine::logInfo("视频回调");
    auto it = callBackDictionary.find(currentAD);
    if (it == callBackDictionary.end() || !it->second) return;
    // A reward pays once per request: a second answer for the same video pays nothing.
    CallBack reward = std::move(it->second);
    it->second = {};
    reward();
}
