#pragma once
// Publisher elements that the host activity decides about at run time: an account-data reset
// button with a yes / no pop-up, a customer-service e-mail label, a more-games button and a
// privacy-policy button. Each time its object becomes active an element registers with the host
// (object name, answer method, test value); the host answers on that method with one string,
// and "-1" hides the element. Where no host takes the registration (a desktop run) the element
// hides at once: its button would lead nowhere.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

class PublisherElement : public engine::Component {
public:
    std::string TestValue = "-1";

    void Awake() override;
    void OnEnable() override;

    // Sends an action operation (no arguments) to the host; failures are ignored.
    void ShowAD(const std::string& operation);
    // Sends a registration; false when no host took it.
    bool ShowAD(const std::string& operation, const std::string& objectName, const std::string& method,
                const std::string& value);

protected:
    virtual const char* registration() const = 0;  // host operation
    virtual const char* answerMethod() const = 0;
    virtual std::string registrationValue() const { return TestValue; }
    virtual void registered() {}
    // The host's answer; "-1" hides the element.
    virtual void answer(const std::string& value);
    void hide();
};

class NClearPackageData : public PublisherElement {
public:
    engine::Ref<engine::GameObject> pop;  // the yes / no pop-up, hidden until the button is pressed
    void setClearData(const std::string& value) { answer(value); }
    void showPop();
    void ClearData();  // yes
    void closePop();   // no

protected:
    const char* registration() const override { return "SetZhuxiao"; }
    const char* answerMethod() const override { return "setClearData"; }
    std::string registrationValue() const override { return "-1"; }
};

class NEmailManager : public PublisherElement {
public:
    static constexpr const char* kCaption = "客服邮箱：";
    static constexpr const char* kMailDomain = "@opencourt.example";
    engine::Ref<engine::Label> label;  // the first label under the object when not set
    void setEmail(const std::string& value) { answer(value); }

protected:
    const char* registration() const override { return "SetEmail"; }
    const char* answerMethod() const override { return "setEmail"; }
    void registered() override;
    void answer(const std::string& value) override;
};

class NMoreGameManager : public PublisherElement {
public:
    bool FirstEnable = false;
    void setMoreGame(const std::string& value) { answer(value); }
    void MoreGame() { ShowAD("MoreGame"); }

protected:
    const char* registration() const override { return "SetMoreGame"; }
    const char* answerMethod() const override { return "setMoreGame"; }
    void registered() override;
};

class NPolicyManager : public PublisherElement {
public:
    bool FirstEnable = false;
    void setPolicy(const std::string& value) { answer(value); }
    void Policy() { ShowAD("Policy"); }

protected:
    const char* registration() const override { return "SetPolicy"; }
    const char* answerMethod() const override { return "setPolicy"; }
    void registered() override;
    void answer(const std::string& value) override;
};
