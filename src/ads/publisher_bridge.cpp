/*
 * Registers an element with the host on each enabling and hides it when the registration fails or
 * the answer is "-1". Awake binds the handler under the same method name that OnEnable passes to
 * the host, so it must run first for an answer to arrive. Subclasses supply the operation names
 * and extend what follows a registration or an answer.
 */
#include "ads/publisher_bridge.h"

#include "ads/host_bridge.h"
#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

void PublisherElement::Awake() {
    onMessage(answerMethod(), [this](const engine::MessageArg& arg) { answer(engine::messageText(arg)); });
}

void PublisherElement::OnEnable() {
    if (!ShowAD(registration(), gameObject().name(), answerMethod(), registrationValue())) {
        hide();
        return;
    }
    registered();
}

void PublisherElement::ShowAD(const std::string& operation) {
    if (HostBridge* host = world().service<HostBridge>()) host->callHost(operation);
}

bool PublisherElement::ShowAD(const std::string& operation, const std::string& objectName, const std::string& method,
                              const std::string& value) {
    HostBridge* host = world().service<HostBridge>();
    // A missing host and a failed call give the same false, which makes OnEnable hide the element.
    return host && host->callHost(operation, {objectName, method, value});
}

void PublisherElement::answer(const std::string& value) {
    if (value != "-1") return;
    engine::logInfo("隐藏" + gameObject().name());
    hide();
}

void PublisherElement::hide() { gameObject().SetActive(false); }

void NClearPackageData::showPop() {
    if (engine::GameObject* p = pop.get()) p->SetActive(true);
}

void NClearPackageData::ClearData() {
    ShowAD("CleanPackageData");
    // The pop-up closes whether or not the host took the request.
    closePop();
}

void NClearPackageData::closePop() {
    if (engine::GameObject* p = pop.get()) p->SetActive(false);
}

void NEmailManager::registered() {
    // The address is shown, not pressed.
    if (auto* button = gameObject().getComponent<engine::Button>()) button->isEnabled = false;
}

void NEmailManager::answer(const std::string& value) {
    PublisherElement::answer(value);
    // The base has already hidden the element, so the label keeps its old text.
    if (value == "-1") return;
    // The label found is kept, so later answers search again only if it is gone.
    if (!label.get()) label = engine::Ref<engine::Label>(gameObject().getComponentInChildren<engine::Label>());
    if (engine::Label* l = label.get()) l->text = std::string(kCaption) + value + kMailDomain;
}

void NMoreGameManager::registered() {
    // This runs after every accepted registration; the flag limits the binding to the first one.
    if (FirstEnable) return;
    FirstEnable = true;
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->bind("MoreGame", [ref = engine::Ref<NMoreGameManager>(this)] {
            if (NMoreGameManager* m = ref.get()) m->MoreGame();
        });
}

void NPolicyManager::registered() {
    if (FirstEnable) return;
    FirstEnable = true;
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->bind("Policy", [ref = engine::Ref<NPolicyManager>(this)] {
            if (NPolicyManager* m = ref.get()) m->Policy();
        });
}

void NPolicyManager::answer(const std::string& value) {
    // Logged before the base acts, so a "-1" leaves a line too.
    engine::logInfo("收到回调" + value);
    PublisherElement::answer(value);
}
