// Pointer input on UI trees: which object a touch hits, when a click happens, and the
// programmatic click automation uses.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "ui_test_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using HitTest = UiFixture;

// Each box is centred on its point, so Back reaches 300 units from the origin, Front 150 and Child
// 50. The origin therefore lies in all three boxes and the answer there depends on drawing order
// alone, while (250, 250) lies only in Back.
TEST_F(HitTest, TopmostWins) {
    // Later siblings draw on top; children draw over their parent.
    GameObject& back = box("Back", {0, 0}, {600, 600});
    GameObject& front = box("Front", {0, 0}, {300, 300});
    GameObject& child = box("Child", {0, 0}, {100, 100}, &back.transform());
    EXPECT_EQ(events->hitTest(world, {0, 0}), &front) << "a later root is above an earlier root's children";
    EXPECT_EQ(events->hitTest(world, {250, 250}), &back);
    EXPECT_EQ(events->hitTest(world, {1000, 0}), nullptr);

    // Depth raises an object, and with it its subtree, above lower depths.
    back.getComponent<Sprite>()->depth = 5;
    EXPECT_EQ(events->hitTest(world, {0, 0}), &child);
    // This point is inside Front and Back but beyond Child's 50 units, so the raised depth has to
    // lift Back itself, not just its child.
    EXPECT_EQ(events->hitTest(world, {120, 120}), &back);
}

// Two equal boxes cover the same spot, and Above, created later, takes the tap for as long as it
// can be hit. Each tap adds one name to `clicks`, so the list shows in order who received each of
// the three.
TEST_F(HitTest, DisabledColliderOrInactiveParentIsNotHit) {
    GameObject& below = box("Below", {0, 0}, {400, 400});
    GameObject& panel = world.createObject("Panel");
    GameObject& above = box("Above", {0, 0}, {400, 400}, &panel.transform());
    button(below);
    button(above);

    tap({0, 0});
    above.getComponent<UiCollider>()->setEnabled(false);
    tap({0, 0});
    above.getComponent<UiCollider>()->setEnabled(true);
    // The collider is switched on again first, so the inactive parent is the only reason left for
    // the third tap to reach Below.
    panel.SetActive(false);
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below", "Below"}));
}

TEST_F(HitTest, BoxFollowsScaleAndCentreAndVanishesAtScaleZero) {
    GameObject& o = box("Scaled", {100, 0}, {100, 100});
    o.getComponent<UiCollider>()->center = {50, 0};
    o.transform().setLocalScale({2, 2, 1});
    // Centre at 100 + 2 * 50 = 200, half width 100.
    EXPECT_EQ(events->hitTest(world, {290, 90}), &o);
    // The left edge is at 200 - 100 = 100. Were the collider's centre offset ignored, the box
    // would span 0 to 200 and this point would hit.
    EXPECT_EQ(events->hitTest(world, {95, 0}), nullptr);
    o.transform().setLocalScale({0, 0, 0});  // a dialog scaling in from nothing
    // At scale zero the offset shrinks too, so the box collapses onto exactly this point: 100 + 0
    // * 50. A bounds test that includes its edges would still report a hit here.
    EXPECT_EQ(events->hitTest(world, {100, 0}), nullptr);
}

using Clicks = UiFixture;

// The default box is 200 x 100, so A covers x from -400 to -200 and B from 200 to 400, with a gap
// around the origin that belongs to neither.
TEST_F(Clicks, NeedPressAndReleaseOnTheSameObject) {
    GameObject& a = box("A", {-300, 0});
    GameObject& b = box("B", {300, 0});
    button(a);
    button(b);

    // Down on A, slide to B, up on B: nobody is clicked.
    touch(1, {-300, 0}, Touch::Began);
    touch(1, {300, 0}, Touch::Moved);
    touch(1, {300, 0}, Touch::Ended);
    noTouch();
    EXPECT_TRUE(clicks.empty());

    // Down on A, wander off and back, up on A: A is clicked once.
    touch(1, {-300, 0}, Touch::Began);
    touch(1, {0, 0}, Touch::Moved);
    // Ten units up is still inside A, whose half height is 50: the release need not be at the
    // exact point of the press.
    touch(1, {-300, 10}, Touch::Moved);
    touch(1, {-300, 10}, Touch::Ended);
    noTouch();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    // A cancelled touch, or one that vanishes without ending, is no click.
    touch(1, {-300, 0}, Touch::Began);
    touch(1, {-300, 0}, Touch::Canceled);
    // Touch 2 begins on A and the next frame carries an empty touch list, so the press is dropped
    // without an Ended phase ever arriving.
    touch(2, {-300, 0}, Touch::Began);
    noTouch();
    // `clicks` is never emptied during the test, so the one entry is still the click from the
    // second gesture.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Clicks, PressAndReleaseHandlersFramePressOnly) {
    GameObject& a = box("A", {0, 0});
    Button& b = button(a);
    std::vector<std::string> journal;
    // The handlers hold the local journal by reference, so they must not run after the test body
    // ends, even though the button lives on in the fixture's world a little longer.
    b.onPress.push_back([&] { journal.push_back("press"); });
    b.onRelease.push_back([&] { journal.push_back("release"); });
    b.onClick.push_back([&] { journal.push_back("click"); });

    touch(1, {0, 0}, Touch::Began);
    EXPECT_EQ(b.state(), Button::State::Pressed);
    touch(1, {500, 0}, Touch::Moved);
    touch(1, {500, 0}, Touch::Ended);  // released off the button
    noTouch();
    // The release handler runs even though the finger left the button, so code that starts
    // something on press can rely on it to stop. Only the click depends on where the finger ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(b.state(), Button::State::Normal);
}

TEST_F(Clicks, DisabledButtonSwallowsTheTouchWithoutClicking) {
    box("Below", {0, 0}, {400, 400});
    button(*world.find("Below"));
    GameObject& top = box("Top", {0, 0});
    Button& b = button(top);
    // This flag leaves the collider alone, so Top is still the object that is hit. Switching the
    // collider off instead would let the touch through to Below.
    b.isEnabled = false;
    tap({0, 0});
    EXPECT_TRUE(clicks.empty()) << "neither the disabled button nor the one under it";
    b.isEnabled = true;
    tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top"}));
}

TEST_F(Clicks, MessagesReachComponentsThatAnswerByName) {
    GameObject& a = box("A", {0, 0});
    std::vector<std::string> journal;
    // A bare component is enough to receive messages by name; this object has no Button at all.
    struct Listener : Component {};
    Listener& l = a.addComponent<Listener>();
    l.onMessage("OnPress", [&](const MessageArg& arg) { journal.push_back("press " + messageText(arg)); });
    l.onMessage("OnClick", [&](const MessageArg&) { journal.push_back("click"); });
    tap({0, 0});
    // OnPress is sent twice, with 1 on the way down and 0 on the way up, and OnClick comes only
    // after the release message.
    EXPECT_EQ(journal, (std::vector<std::string>{"press 1", "press 0", "click"}));
}

TEST_F(Clicks, PointerOverUiAndHover) {
    GameObject& a = box("A", {0, 0});
    Button& b = button(a);
    touch(1, {0, 0}, Touch::Began);
    EXPECT_TRUE(events->pointerOverUi());
    EXPECT_EQ(events->hovered(), &a);
    // The point is on the screen but outside the only box, which ends at x 100 and y 50. Hover
    // follows the finger during a press instead of staying with the object first touched.
    touch(1, {800, 400}, Touch::Moved);
    EXPECT_FALSE(events->pointerOverUi());
    EXPECT_EQ(events->hovered(), nullptr);
    touch(1, {800, 400}, Touch::Ended);
    noTouch();
    EXPECT_EQ(b.state(), Button::State::Normal);
}

using ProgrammaticClick = UiFixture;

TEST_F(ProgrammaticClick, RunsHandlersInOrder) {
    GameObject& a = box("A", {0, 0});
    // The button is added directly, not through the fixture's helper, which would bind a recording
    // handler of its own and take the first handler name.
    Button& b = a.addComponent<Button>();
    std::vector<int> order;
    b.bind("OpenQuickGame", [&] { order.push_back(1); });
    b.bind("Second", [&] { order.push_back(2); });
    b.onClick.push_back([&] { order.push_back(3); });
    // The click runs its handlers before it returns, with no touch and no tick in between.
    EXPECT_TRUE(events->click(a));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Binding a second handler adds to the list but keeps the first name.
    EXPECT_EQ(b.handlerName, "OpenQuickGame");
}

TEST_F(ProgrammaticClick, RefusesWhatAPersonCouldNotClick) {
    struct Case {
        const char* what;
        // Receives the finished object and its button and breaks one condition, so each case
        // differs from a clickable object in a single way.
        std::function<void(GameObject&, Button&)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"disabled collider", [](GameObject& o, Button&) { o.getComponent<UiCollider>()->setEnabled(false); },
         "has no enabled UiCollider"},
        {"disabled button", [](GameObject&, Button& b) { b.isEnabled = false; }, "its button is disabled"},
        {"inactive parent", [](GameObject& o, Button&) { o.transform().parent()->gameObject().SetActive(false); },
         "is not active"},
    };
    for (const Case& c : cases) {
        // Every case gets its own parent and object, so switching one parent off cannot affect the
        // next case.
        GameObject& parent = world.createObject(std::string("Parent ") + c.what);
        GameObject& o = box(c.what, {0, 0}, {100, 100}, &parent.transform());
        Button& b = button(o);
        c.spoil(o, b);
        // Opened inside the loop and just before the click, so a line logged for an earlier case
        // cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(events->click(o)) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_TRUE(log.contains(std::string("Parent ") + c.what + "/" + c.what)) << "names the object's path";
    }
    EXPECT_TRUE(clicks.empty());
}

TEST(ButtonSprites, ShowStateAndGiveBackTheGamesOwnName) {
    World world;
    world.addSystem(std::make_unique<InputState>());
    auto& events = world.addSystem(std::make_unique<UiEventSystem>());
    GameObject& o = world.createObject("Save");
    Sprite& sprite = o.addComponent<Sprite>();
    sprite.spriteName = "MOre";
    o.addComponent<UiCollider>();
    Button& b = o.addComponent<Button>();
    b.pressedSprite = "BtnPressed";
    b.disabledSprite = "BtnOff";
    world.tick(uitest::kFrame);

    // The handlers are called directly and the sprite is read without a tick between, so the
    // picture has to change within the call itself.
    b.OnPointerDown({});
    EXPECT_EQ(sprite.spriteName, "BtnPressed");
    b.OnPointerUp({});
    EXPECT_EQ(sprite.spriteName, "MOre") << "no normal sprite set: the game's name comes back";

    sprite.spriteName = "Tick";  // the game changes the picture
    b.isEnabled = false;
    // Here the state changes through a plain field, so a frame has to pass before the sprite is
    // checked.
    world.tick(uitest::kFrame);
    EXPECT_EQ(sprite.spriteName, "BtnOff");
    b.isEnabled = true;
    world.tick(uitest::kFrame);
    // The name that comes back is the one the game set last, not the "MOre" from the start, so a
    // picture changed while the button was up is not lost.
    EXPECT_EQ(sprite.spriteName, "Tick");
    EXPECT_TRUE(events.click(o));
}

using Widgets = UiFixture;

// The track is 400 wide around x = 100, so it runs from -100 to 300. A touch at 100 gives (100 +
// 100) / 400 = 0.5, and a touch at 400 is held to 1.
TEST_F(Widgets, SliderFollowsTheDragAndReportsChanges) {
    GameObject& o = box("Volume", {100, 0}, {400, 50});
    Slider& slider = o.addComponent<Slider>();
    GameObject& fill = world.createObject("Fill", &o.transform());
    slider.foreground = &fill.addComponent<Sprite>();
    std::vector<float> changes;
    slider.onChange.push_back([&](float v) { changes.push_back(v); });

    touch(1, {100, 0}, Touch::Began);  // the middle
    EXPECT_NEAR(slider.value(), 0.5f, 1e-4);
    touch(1, {400, 0}, Touch::Moved);  // beyond the right end
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    touch(1, {400, 0}, Touch::Ended);
    noTouch();
    EXPECT_FLOAT_EQ(slider.foreground->fillAmount, 1.0f);
    // One report for the press and one for the drag; lifting the finger leaves the value alone and
    // adds none.
    ASSERT_EQ(changes.size(), 2u);

    slider.setValue(1.0f);  // unchanged: no report
    // A value that is not a number becomes 0, which differs from 1 and so counts as a change.
    slider.setValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 0.0f);
    slider.numberOfSteps = 3;
    // Three steps allow 0, 0.5 and 1, and 0.7 is nearest to 0.5. With the report for 0 before it,
    // that brings the total to four.
    slider.setValue(0.7f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(Widgets, TextInputTakesTypedTextWhileSelected) {
    GameObject& o = box("Name", {0, 0}, {400, 60});
    TextInput& field = o.addComponent<TextInput>();
    // The limit counts characters, not bytes: the four characters typed below take eight bytes in
    // UTF-8 and still fit.
    field.maxLength = 4;
    field.label = &o.addComponent<Label>();
    std::vector<std::string> submitted;
    std::vector<bool> selections;
    field.onSubmit.push_back([&](const std::string& s) { submitted.push_back(s); });
    field.onSelect.push_back([&](bool on) { selections.push_back(on); });

    type("ignored");  // not selected yet
    EXPECT_EQ(field.text(), "");

    tap({0, 0});
    ASSERT_TRUE(field.isSelected());
    type("球员ab");
    type("cd");  // past the limit of 4 characters
    EXPECT_EQ(field.text(), "球员ab");
    key(Key::Backspace);
    EXPECT_EQ(field.text(), "球员a");
    EXPECT_EQ(field.label->text, "球员a");
    key(Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"球员a"}));
    EXPECT_FALSE(field.isSelected());
    EXPECT_EQ(selections, (std::vector<bool>{true, false}));

    // Pressing elsewhere ends an edit without submitting.
    tap({0, 0});
    // No box lies at this point, so the edit has to end on a press that hits nothing.
    tap({800, 400});
    EXPECT_FALSE(field.isSelected());
    EXPECT_EQ(submitted.size(), 1u);
}

TEST(TextInput, BadUtf8IsDroppedAndBackspaceRemovesWholeCharacters) {
    World world;
    GameObject& o = world.createObject("Field");
    TextInput& field = o.addComponent<TextInput>();
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // letter b is one. The first two bytes can never occur in UTF-8; the last two begin a
    // three-byte character whose final byte is absent.
    field.insertText(
        "a\xff\xfe"
        "b\xe4\xb8");  // stray bytes and a cut-off character
    EXPECT_EQ(field.text(), "ab");
    field.insertText("中");
    // The character just inserted is three bytes long, so removing a single byte would leave
    // broken text behind.
    field.backspace();
    EXPECT_EQ(field.text(), "ab");
    field.backspace();
    field.backspace();
    field.backspace();  // on empty text: nothing
    EXPECT_EQ(field.text(), "");
}

}  // namespace
