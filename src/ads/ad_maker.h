#pragma once
// ADMaker: a placement put on a screen object. It asks the ad manager for its placement when the
// component starts, each time its object is enabled, or when its button is clicked. Placements
// made this way carry no reward.
//
// Built in code, the settings go through the constructor: the engine enables a component the
// moment it is added, before any field could be set afterwards.
//
//   pauseWindow.addComponent<ADMaker>(ADMaker::ADShowPoint::OnEnable, ADManager::ADName::PauseAD);
#include <cstdint>

#include "ads/ad_manager.h"
#include "engine/core/component.h"

class ADMaker : public engine::Component {
public:
    enum class ADShowPoint : std::int32_t {
        OnStart = 0,   // once, when the component starts
        OnEnable = 1,  // each time its object becomes active
        OnClick = 2,   // each click of the button on its object
    };

    explicit ADMaker(ADShowPoint showTime = ADShowPoint::OnEnable, ADManager::ADName ad = ADManager::ADName::None)
        : ShowTime(showTime), AD(ad) {}

    ADShowPoint ShowTime;
    ADManager::ADName AD;

    void OnEnable() override;
    void Start() override;

private:
    void request();
    void addClickAction();
};
