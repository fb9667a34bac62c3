/*
 * Lays out a row of buttons and a label under the given parent and gives each its host component
 * from the publisher bridge. The row stays inactive while it is filled, and switching it on is the
 * last step, so anything a component needs at activation must be in place before that.
 */
#include "menus/screens/publisher_row.h"

#include "ads/publisher_bridge.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"

using engine::GameObject;

namespace {

const glm::vec4 kLinkColour{0.2f, 0.24f, 0.34f, 0.95f};

// A small button whose click the element attaches itself (on its first activation).
GameObject& linkButton(engine::World& w, GameObject& row, const char* name, glm::vec2 at, const char* caption) {
    // Panel and click area share one size. No handler is bound here, so a button is not complete
    // until its component is added.
    GameObject& g = ui_kit::uiObject(w, name, &row, at);
    ui_kit::panel(g, {250.0f, 56.0f}, kLinkColour);
    ui_kit::clickable(g, {250.0f, 56.0f});
    ui_kit::childLabel(w, std::string(name) + "Label", g, glm::vec2(0.0f), caption, 30);
    return g;
}

}  // namespace

void buildPublisherRow(engine::World& w, GameObject& parent, glm::vec2 at) {
    GameObject& row = ui_kit::uiObject(w, "PublisherRow", &parent, at);
    // Built inactive, so that each element registers with the host once it is complete.
    row.SetActive(false);
    linkButton(w, row, "MoreGameManager", {-450.0f, 0.0f}, "更多游戏").addComponent<NMoreGameManager>();
    linkButton(w, row, "PolicyManager", {-180.0f, 0.0f}, "隐私政策").addComponent<NPolicyManager>();

    GameObject& email = ui_kit::uiObject(w, "EmailManager", &row, {120.0f, 0.0f});
    ui_kit::childLabel(w, "EmailLabel", email, glm::vec2(0.0f), "", 28);
    email.addComponent<NEmailManager>();

    GameObject& reset = linkButton(w, row, "ClearPackageData", {430.0f, 0.0f}, "注销账号");
    auto& clear = reset.addComponent<NClearPackageData>();
    // A child of the reset button, which sits at x = 430, so the offset of -430 brings the pop-up
    // back to the middle of the row, 330 above it. Moving the button moves the pop-up.
    GameObject& pop = ui_kit::uiObject(w, "pop", &reset, {-430.0f, 330.0f});
    ui_kit::panel(pop, {620.0f, 300.0f}, {0.07f, 0.1f, 0.2f, 0.98f}).depth = 10;
    ui_kit::childLabel(w, "Question", pop, {0.0f, 60.0f}, "删除所有账号数据？", 40);
    // Yes, the answer that clears the data, takes the cancel colour, and no takes the confirm
    // colour.
    ui_kit::textButton(w, pop, "yes", {-140.0f, -70.0f}, {220.0f, 80.0f}, "是", dialog_layout::kCancelColour,
                       "ClearData", ui_kit::call(clear, &NClearPackageData::ClearData));
    ui_kit::textButton(w, pop, "no", {140.0f, -70.0f}, {220.0f, 80.0f}, "否", dialog_layout::kConfirmColour, "closePop",
                       ui_kit::call(clear, &NClearPackageData::closePop));
    // Hidden before the row is switched on, so the question does not appear with it.
    pop.SetActive(false);
    clear.pop = &pop;
    // The Button comes from linkButton, so the lookup finds one. This click is bound here, unlike
    // those of the other link buttons.
    reset.getComponent<engine::Button>()->bind("showPop", ui_kit::call(clear, &NClearPackageData::showPop));
    row.SetActive(true);
}
