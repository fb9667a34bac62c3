#pragma once
// ADManager: the one run-long object that asks the host for ads at the game's placements and
// runs the reward of the last placement asked for when the host reports a watched video.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}

class ADManager : public engine::Component {
public:
    // Each value's name is the host operation requested.
    enum class ADName : std::int32_t {
        None = 0,
        AddMoneyVideo = 1,
        QuickStartAD = 2,
        CareerAD = 3,
        TrainAD = 4,
        DressingAD = 5,
        PauseAD = 6,
        SwitchCameraAD = 7,
        GameStartAD = 8,
        AutoAD = 9,
    };
    using CallBack = std::function<void()>;

    static std::string nameOf(ADName adName);
    // The run's manager, made (a scene object "ADManager" kept across loads) when there is none.
    static ADManager& Instance(engine::World& world);

    ADName currentAD = ADName::None;
    std::map<ADName, CallBack> callBackDictionary;

    void Awake() override;
    void Start() override;

    // Requests `adName` with an optional reward; None does nothing at all.
    static void ShowAD(engine::World& world, ADName adName, CallBack callBack = {});
    // Sends the host operation `adName` with no arguments; a failing host is ignored.
    static void ShowAD(engine::World& world, const std::string& adName);
    void SetCallBack(ADName adName, CallBack callBack);
    // The host's "video watched": runs the reward of the last placement requested.
    void Video_CallBack();
    void InitCallBacks();

private:
    static ADManager& CreateInstance(engine::World& world);
};
