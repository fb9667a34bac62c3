/*
 * Stacks all the tutorial pages in one place and shows them in turn by switching their objects on
 * and off. The builder fills the page list and the button handle, which Start needs to hide the
 * later pages and set the button moving. Each click then advances indexOfTutorialItem, until a
 * click on the last page reports the tutorial as viewed and hides the overlay.
 */
#include "menus/screens/tutorial_menu.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menus/dialogs/dialog_layout.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

struct Page {
    const char* title;
    const char* text;
};

// The pages, in order.
const Page kPages[] = {
    {"移动", "用左边的摇杆移动你的球员。\n靠近篮筐更容易得分。"},
    {"进攻", "按传球把球传给队友，\n按投篮或扣篮得分。"},
    {"防守", "靠近持球的对手，\n按盖帽抢下篮板和球。"},
};

}  // namespace

void TutorialManager::Start() {
    // Begins at 1 because page 0 is the one to see first, matching the initial
    // indexOfTutorialItem.
    for (int i = 1; i < static_cast<int>(arrayOfTutorialItems.size()); ++i) showPage(i, false);
    GameObject* next = nextButton.get();
    if (!next) return;
    auto& nudge = next->addComponent<engine::PositionTween>();
    const glm::vec3 home = next->transform().localPosition();
    // kNudgeFromX is a position, not an offset: the button slides from x = 30 to its own x, which
    // is 0 inside its holder. Placing the button elsewhere in the holder would change the length
    // of the slide. Taking y and z from home keeps the movement horizontal.
    nudge.from = {kNudgeFromX, home.y, home.z};
    nudge.to = home;
    nudge.duration = kNudgeSeconds;
    nudge.ease = "";
    nudge.loopStyle = engine::LoopType::Loop;
}

void TutorialManager::showPage(int index, bool on) {
    // An index outside the list is ignored, as is a page whose handle is empty.
    if (index < 0 || index >= static_cast<int>(arrayOfTutorialItems.size())) return;
    if (GameObject* page = arrayOfTutorialItems[static_cast<size_t>(index)].get()) page->SetActive(on);
}

void TutorialManager::nextButtonClicked() {
    // With three pages last is 2, so two clicks turn pages and the third finishes. The size is
    // cast before subtracting, so an empty list gives -1 and the first click finishes at once.
    const int last = static_cast<int>(arrayOfTutorialItems.size()) - 1;
    if (indexOfTutorialItem < last) {
        // Both calls use the old index, so the increment has to come after them.
        showPage(indexOfTutorialItem + 1, true);
        showPage(indexOfTutorialItem, false);
        ++indexOfTutorialItem;
        return;
    }
    GameContext::of(world()).controller.userHasViewedTutorial();
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildTutorialMenu(engine::World& w) {
    GameObject& root = dialog_layout::dimmedRoot(w, "TutorialMenu", dialog_layout::kOverlayDepth + 10);
    auto& tutorial = root.addComponent<TutorialManager>();
    GameObject& body = dialog_layout::body(w, root, {1100.0f, 640.0f});
    int n = 0;
    for (const Page& p : kPages) {
        GameObject& page = ui_kit::uiObject(w, "Page" + std::to_string(++n), &body, {0.0f, 40.0f});
        ui_kit::childLabel(w, "Title", page, {0.0f, 200.0f}, p.title, 56);
        engine::Label& text = ui_kit::childLabel(w, "Text", page, {0.0f, 0.0f}, p.text, 44);
        text.width = 960.0f;
        // The order of insertion is the order of display; the object named Page1 sits at index 0.
        tutorial.arrayOfTutorialItems.push_back(page.ref());
    }
    // The button nudges about its own place inside this holder.
    GameObject& holder = ui_kit::uiObject(w, "NextButtonHolder", &body, {360.0f, -230.0f});
    // The handle is to the button's object, not the button component, because Start adds the tween
    // to that object and reads its transform.
    tutorial.nextButton = &ui_kit::textButton(w, holder, "nextButton", {0.0f, 0.0f}, {260.0f, 96.0f}, "下一步",
                                              dialog_layout::kConfirmColour, "nextButtonClicked",
                                              ui_kit::call(tutorial, &TutorialManager::nextButtonClicked))
                               .gameObject();
    return root;
}

void registerTutorialMenu(engine::World& world) { world.registerResource(kTutorialMenuPath, buildTutorialMenu); }
