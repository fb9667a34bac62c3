// The menus by keyboard: arrows and Tab move the focus frame between controls, Return or Space
// clicks the one in focus, and a dialog keeps the focus to itself.
#include <gtest/gtest.h>

#include "engine/ui/text_input.h"
#include "engine/ui/ui_key_navigation.h"
#include "ui_test_fixture.h"

using namespace engine;

namespace {

// Adds keyboard navigation to the pointer fixture, so one test can mix keys and taps. Each `key`
// call runs two frames, one with the key down and one with it up, so a key that acted on both
// would show up as a double move or click.
class KeyNavigation : public uitest::UiFixture {
protected:
    // The base constructor has already added input, feeder and event system, so navigation joins
    // the world after them. The world owns it; `nav` only points to it.
    KeyNavigation() { nav = &world.addSystem(std::make_unique<UiKeyNavigation>()); }

    // The name serves twice: it is what `focusedName` returns and what lands in `clicks` when the
    // button fires.
    GameObject& control(const std::string& name, glm::vec2 at, Transform* parent = nullptr) {
        GameObject& o = box(name, at, {200, 100}, parent);
        button(o);
        return o;
    }
    std::string focusedName() const { return nav->focused() ? nav->focused()->name() : "(none)"; }
    // The frame while it shows; find skips it once hidden.
    GameObject* frame() { return world.find("UiKeyFocus"); }

    UiKeyNavigation* nav = nullptr;
};

TEST_F(KeyNavigation, ArrowsMoveToTheNearestControlTabWrapsAndReturnClicks) {
    Transform& menu = world.createObject("Menu").transform();
    control("TopLeft", {-300, 200}, &menu);
    control("TopRight", {300, 200}, &menu);
    control("BottomLeft", {-300, -200}, &menu);
    control("BottomRight", {300, -200}, &menu);
    world.tick(uitest::kFrame);

    key(Key::Right);
    EXPECT_EQ(focusedName(), "TopLeft") << "the first press only shows the focus";
    // Fatal on failure, because the next lines dereference the frame.
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->activeInHierarchy());
    EXPECT_EQ(glm::vec2(frame()->transform().position()), glm::vec2(-300, 200));

    struct Step {
        Key key;
        const char* lands;
    };
    // The steps form one walk, each starting where the one before it landed, so their order
    // matters. Tab goes left to right and then down: TopLeft, TopRight, BottomLeft, BottomRight
    // and back to the start.
    const Step steps[] = {
        {Key::Right, "TopRight"},   {Key::Right, "TopRight"},  // nothing further right: stays
        {Key::Down, "BottomRight"}, {Key::Left, "BottomLeft"}, {Key::Up, "TopLeft"},  {Key::Tab, "TopRight"},
        {Key::Tab, "BottomLeft"},   {Key::Tab, "BottomRight"}, {Key::Tab, "TopLeft"},  // wraps round in reading order
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focusedName(), s.lands);
    }
    EXPECT_TRUE(clicks.empty()) << "moving never clicks";
    key(Key::Return);
    key(Key::Space);
    // The walk ended on TopLeft, so Return and Space each add one click there.
    EXPECT_EQ(clicks, (std::vector<std::string>{"TopLeft", "TopLeft"}));
}

TEST_F(KeyNavigation, AnArrowPrefersAControlInLineOverANearerOneOffToTheSide) {
    // The pre-match screen's bottom row: the line-up button, and far to its right the start
    // button; the difficulty buttons sit nearer, but a row higher.
    Transform& menu = world.createObject("Menu").transform();
    // Normal is 300 across and 140 up from here, about 331 away, while Start is 1000 away on the
    // same row. Choosing by plain distance would pick Normal.
    control("LineUp", {-300, -400}, &menu);
    control("Normal", {0, -260}, &menu);
    control("Start", {700, -400}, &menu);
    world.tick(uitest::kFrame);
    // Places the focus directly, so the first arrow already moves instead of only showing the
    // focus.
    ASSERT_TRUE(nav->focus(world, *world.find("Menu/LineUp")));
    key(Key::Right);
    EXPECT_EQ(focusedName(), "Start");
    key(Key::Left);
    key(Key::Up);
    EXPECT_EQ(focusedName(), "Normal") << "nothing in line above: the nearest off to the side";
}

TEST_F(KeyNavigation, ADialogOverTheScreenKeepsTheFocusUntilItCloses) {
    control("MenuButton", {0, 300});
    // The backdrop covers the whole UI with its collider but has no button, so it shuts off what
    // lies behind without being a control itself. OkButton, as its child, stays on top of it.
    GameObject& dialog = box("Dialog", {0, 0}, {1920, 1080});  // the dimmed backdrop blocks clicks
    control("OkButton", {0, -100}, &dialog.transform());
    world.tick(uitest::kFrame);

    key(Key::Down);
    EXPECT_EQ(focusedName(), "OkButton");
    key(Key::Up);
    EXPECT_EQ(focusedName(), "OkButton") << "the menu behind the dialog is out of reach";

    world.destroy(dialog);
    // Navigation needs this frame to notice that its control is gone and to hide the frame.
    world.tick(uitest::kFrame);
    EXPECT_EQ(focusedName(), "(none)");
    EXPECT_EQ(frame(), nullptr) << "no frame round a control that is gone";
    key(Key::Down);
    EXPECT_EQ(focusedName(), "MenuButton");
}

TEST_F(KeyNavigation, TheFocusStartsOnTheScreenDrawnLastButNeverOnABar) {
    GameObject& menus = world.createObject("Menus");
    GameObject& menu = world.createObject("Menu", &menus.transform());
    control("PlayButton", {0, 100}, &menu.transform());
    control("QuitButton", {0, -100}, &menu.transform());
    GameObject& header = world.createObject("Header");  // drawn over the menus
    header.addComponent<UiKeyBar>();
    control("HomeButton", {-800, 480}, &header.transform());
    // Still empty, but its place after Header is fixed now, so the popup added to it later is
    // drawn above everything else.
    GameObject& later = world.createObject("Later");
    world.tick(uitest::kFrame);

    key(Key::Down);
    EXPECT_EQ(focusedName(), "PlayButton") << "the menu's first control, not the header bar's";
    key(Key::Up);
    // HomeButton is the only control higher than PlayButton, so a second Up finds nothing further
    // and the focus stays.
    key(Key::Up);
    EXPECT_EQ(focusedName(), "HomeButton") << "the header bar stays in reach";

    control("Popup", {600, -300}, &later.transform());
    world.tick(uitest::kFrame);
    key(Key::Return);
    EXPECT_EQ(focusedName(), "HomeButton") << "the focus stays on a control that is still there";
    // The point misses every control, so the touch clicks nothing and only ends the keyboard
    // focus. The next arrow then chooses a starting place afresh, which is how Popup gets its
    // turn.
    tap({0, -500});  // the pointer takes over
    key(Key::Down);
    EXPECT_EQ(focusedName(), "Popup") << "a screen drawn later wins";
}

TEST_F(KeyNavigation, SkipsWhatTheKeysMustNotReach) {
    GameObject& hud = world.createObject("HUD");
    hud.addComponent<UiKeyIgnore>();
    control("PassButton", {-300, 0}, &hud.transform());
    // Disabled sits in the same world as Only but outside the HUD, so it is skipped for its
    // button's state and not because of the ignore mark.
    control("Disabled", {0, 300}).getComponent<Button>()->isEnabled = false;
    control("Only", {300, 0});
    world.tick(uitest::kFrame);

    key(Key::Tab);
    EXPECT_EQ(focusedName(), "Only");
    key(Key::Tab);
    EXPECT_EQ(focusedName(), "Only") << "the play buttons and a disabled button never take the focus";
}

TEST_F(KeyNavigation, TypingAndThePointerTakeOver) {
    Transform& menu = world.createObject("Menu").transform();
    control("Button", {0, 200}, &menu);
    GameObject& field = box("Name", {0, -200}, {200, 100}, &menu);
    field.addComponent<TextInput>();
    world.tick(uitest::kFrame);

    key(Key::Down);
    ASSERT_EQ(focusedName(), "Button");
    // The tap lands in the text field's box and selects it, which also takes the keys away from
    // navigation.
    tap({0, -200});  // start editing the name
    EXPECT_EQ(focusedName(), "(none)") << "a touch ends the keyboard focus";
    key(Key::Up);
    // Had the keys still reached navigation, Up would have shown the focus again and Space would
    // have clicked a control.
    key(Key::Space);
    EXPECT_EQ(focusedName(), "(none)") << "keys go to the text being typed";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyNavigation, ReturnStartsAndEndsANameEditWithoutStartingItAgain) {
    Transform& menu = world.createObject("Menu").transform();
    GameObject& field = box("Name", {0, 200}, {200, 100}, &menu);
    auto& input = field.addComponent<TextInput>();
    std::vector<std::string> submitted;
    input.onSubmit.push_back([&submitted](const std::string& text) { submitted.push_back(text); });
    control("Play", {0, -200}, &menu);
    world.tick(uitest::kFrame);

    key(Key::Up);
    ASSERT_EQ(focusedName(), "Name");
    key(Key::Return);
    ASSERT_TRUE(input.isSelected()) << "Return on the field starts the edit";
    type("Ann");
    key(Key::Return);
    // Return both submits the text and activates the focused control, and the field still has the
    // focus. If one press did both jobs, the edit would open again at once.
    EXPECT_FALSE(input.isSelected()) << "the Return that ends the edit does not start it again";
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ann"}));
    key(Key::Down);
    // Landing on Play at the first press shows that the focus was still on Name; with no focus,
    // this key would only have shown it on a first control.
    EXPECT_EQ(focusedName(), "Play") << "the arrows work again";
}

}  // namespace
