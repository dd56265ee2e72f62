/*
 * Drives pointers from code with the verbs tap, press and release, and checks what the widgets
 * hear. Each test gives an action to a widget, runs frames with Step, then compares the button log
 * or the probe's record with exact lines. How many frames run between two actions matters, because
 * a tap is spread over two of them.
 */
#include "UiFixture.h"

namespace uf {

TEST_F(UiTest, ScriptedTapPressesThisFrameAndReleasesTheNext) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton("Pause", canvas, {1180, 620}, {80, 80});
    // Given during the frame's input step, the tap presses in this same frame. The click waits for
    // the release one frame later, so the log is still empty here.
    Step([&](InputState&) { ui().ScriptPointer("tap", button->gameObject()); });
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_TRUE(Logged().empty());
    Step();
    EXPECT_EQ(Logged(), Lines({"Pause clicked"}));
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
}

TEST_F(UiTest, ScriptedPressHoldsUntilReleasedWithItsOwnPointer) {
    GameObject* canvas = MakeCanvas();
    GameObject* fire = Panel("Fire", canvas, {1000, 100}, {150, 150});
    ui().ScriptPointer("press", fire);
    // Holding for five frames must still give a single enter and a single down.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(PointerProbe::log, Lines({"Fire#1000:enter", "Fire#1000:down"}));
    // The point is the middle of Fire, which covers 1000..1150 by 100..250. The finger's click
    // must not end the scripted press, recorded under pointer 1000.
    Tap(0, {1075, 175});  // a finger on the same widget meanwhile is a pointer of its own
    EXPECT_EQ(PointerProbe::Only("click"), Lines({"Fire:click"}));
    ui().ScriptPointer("release", fire);
    Step();
    EXPECT_EQ(PointerProbe::Only("click"), Lines({"Fire:click", "Fire#1000:click"}));
}

TEST_F(UiTest, ScriptedPressesGoThroughTheSameRouting) {
    GameObject* canvas = MakeCanvas();
    Button* covered = MakeButton("Covered", canvas, {0, 0}, {100, 100});
    Panel("Cover", canvas, {0, 0}, {100, 100});
    Button* locked = MakeButton("Locked", canvas, {200, 0}, {100, 100});
    locked->interactable = false;
    // Naming a widget does not guarantee it the press: Cover has the same box, was added later and
    // takes the tap instead. Locked is hit but must not click.
    ui().ScriptPointer("tap", covered->gameObject());
    ui().ScriptPointer("tap", locked->gameObject());
    Step();
    Step();
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(PointerProbe::Only("click"), Lines({"Cover#1000:click"}));
}

TEST_F(UiTest, ScriptedPressesOnWidgetsThatCannotTakeThemAreErrors) {
    GameObject* canvas = MakeCanvas();
    Button* held = MakeButton("Held", canvas, {0, 0}, {100, 100});
    Button* hidden = MakeButton("Hidden", canvas, {200, 0}, {100, 100});
    hidden->gameObject()->SetActive(false);
    GameObject* loose = GameObject::Create("Loose");
    // Held stays pressed through the whole table, which the "already pressed" row needs. The
    // single click at the end shows that the failed calls left this press alone.
    ui().ScriptPointer("press", held->gameObject());
    struct Case {
        const char* verb;
        GameObject* widget;
        const char* error;
    };
    const Case cases[] = {
        {"tap", hidden->gameObject(), "tap: /Canvas/Hidden has no widget rectangle"},
        {"press", loose, "press: /Loose has no widget rectangle"},
        {"release", hidden->gameObject(), "release: /Canvas/Hidden is not pressed"},
        {"press", held->gameObject(), "press: /Canvas/Held is already pressed"},
        {"tap", nullptr, "tap: no widget given"},
        {"poke", held->gameObject(), "pointer: unknown action \"poke\" (tap, press or release)"},
    };
    for (const Case& c : cases) {
        Debug::Clear();
        ui().ScriptPointer(c.verb, c.widget);
        EXPECT_EQ(Errors(), Lines({c.error}));
    }
    Step();
    ui().ScriptPointer("release", held->gameObject());
    Step();
    EXPECT_EQ(Logged(), Lines({"Held clicked"}));
}

}  // namespace uf
