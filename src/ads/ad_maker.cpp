/*
 * Routes three triggers (enable, start and click) into one request, which hands the component's
 * world and placement to the ad manager without a reward callback.
 */
#include "ads/ad_maker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

void ADMaker::OnEnable() {
    if (ShowTime == ADShowPoint::OnEnable) request();
}

void ADMaker::Start() {
    if (ShowTime == ADShowPoint::OnStart) request();
    if (ShowTime == ADShowPoint::OnClick) addClickAction();
}

void ADMaker::request() { ADManager::ShowAD(world(), AD); }

void ADMaker::addClickAction() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        engine::logWarning("ADMaker on " + gameObject().name() + ": no button to request " + ADManager::nameOf(AD) +
                           " on click");
        return;
    }
    // Pushed rather than bound: the button keeps the name of the handler it was made for.
    engine::Ref<ADMaker> self(this);
    // The reference is resolved at click time, so a click after this component is gone requests
    // nothing.
    button->onClick.push_back([self] {
        if (ADMaker* maker = self.get()) maker->request();
    });
}
