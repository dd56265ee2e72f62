/*
 * Drives touches and the mouse through small screens built in each test and checks which widget
 * gets the pointer. Input is set in the callback given to Step, and the results are read from the
 * debug log for button clicks, from PointerProbe's log for raw events and from CurrentState for a
 * button's look. Both logs keep growing within a test, so tests with several stages clear them in
 * between or check the running total. Touches use the same units as the boxes: a box at {200, 0}
 * sized {100, 100} is hit at {250, 50}.
 */
#include "UiFixture.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uf {

// A widget whose press changes the screen at once.
class PressAction : public Behaviour, public IPointerDownHandler {
    UF_OBJECT(PressAction)
public:
    // Set after the component is added, so it can still be empty when a press comes; calling an
    // empty std::function would throw.
    std::function<void()> action;
    void OnPointerDown(const PointerEventData&) override {
        if (action) action();
    }
};
UF_REGISTER(PressAction, Behaviour) {}

namespace {

// The finger stays down over the following frames until TouchEnd is called with the same id.
void Press(InputState& s, int finger, glm::vec2 at) { s.TouchBegin(finger, at); }

}  // namespace

TEST_F(UiTest, TopmostWidgetTakesThePointer) {
    GameObject* canvas = MakeCanvas();
    MakeButton("A", canvas, {100, 100}, {200, 200});
    MakeButton("B", canvas, {200, 200}, {200, 200});  // the later sibling draws over A
    struct Case {
        glm::vec2 at;
        std::vector<std::string> clicked;
    };
    // A spans 100 to 300 and B 200 to 400 on both axes, so {250, 250} lies in both, {150, 150}
    // only in A and {350, 350} only in B. {300, 300} is A's far corner but well inside B.
    const Case cases[] = {
        {{250, 250}, {"B clicked"}}, {{150, 150}, {"A clicked"}}, {{350, 350}, {"B clicked"}}, {{600, 600}, {}},
        {{300, 300}, {"B clicked"}},  // a shared edge goes to the top one
    };
    for (const Case& c : cases) {
        Debug::Clear();
        Tap(1, c.at);
        EXPECT_EQ(Logged(), c.clicked) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(ui().Raycast({250, 250})->name, "B");
    EXPECT_EQ(ui().Raycast({600, 600}), nullptr);
}

TEST_F(UiTest, CanvasesStackBySortOrderThenHierarchy) {
    // Front is made first, so only its higher sort order can put it on top here; once the orders
    // tie, hierarchy order decides the other way.
    GameObject* front = MakeCanvas("Front", 1);
    GameObject* back = MakeCanvas("Back", 0);
    MakeButton("FrontButton", front, {0, 0}, {100, 100});
    MakeButton("BackButton", back, {0, 0}, {100, 100});
    Tap(1, {50, 50});
    EXPECT_EQ(Logged(), Lines({"FrontButton clicked"}));

    front->GetComponent<Canvas>()->sortOrder = 0;  // a tie: the later canvas in the hierarchy is on top
    Debug::Clear();
    Tap(1, {50, 50});
    EXPECT_EQ(Logged(), Lines({"BackButton clicked"}));
    ASSERT_EQ(ui().Canvases().size(), 2u);
    // The list runs from bottom to top, so the canvas that takes the tap is the last one.
    EXPECT_EQ(ui().Canvases().back()->name(), "Back");

    back->GetComponent<Canvas>()->SetEnabled(false);  // a switched-off canvas shows and takes nothing
    Debug::Clear();
    Tap(1, {50, 50});
    EXPECT_EQ(Logged(), Lines({"FrontButton clicked"}));
    for (const UiDrawItem& item : ui().DrawList()) EXPECT_EQ(item.canvas->name(), "Front");
}

TEST_F(UiTest, WhatACoverLetsThrough) {
    GameObject* canvas = MakeCanvas();
    struct Case {
        const char* what;
        std::function<void(GameObject* cover)> make;
        bool buttonClicked;
    };
    // Each row says how to build a cover over a fresh button and whether a tap still reaches that
    // button.
    const Case cases[] = {
        {"an image covers", [](GameObject* c) { c->AddComponent<Image>(); }, false},
        {"a label covers", [](GameObject* c) { c->AddComponent<Text>(); }, false},
        {"no raycast target", [](GameObject* c) { c->AddComponent<Image>()->raycastTarget = false; }, true},
        {"a target inside a panel that is none",
         [this](GameObject* c) {
             // The flag counts for this image alone: its child is still a target, and so the
             // button stays covered.
             c->AddComponent<Image>()->raycastTarget = false;
             Box("Inner", c, {0, 0}, {100, 100})->AddComponent<Image>();
         },
         false},
        {"a target that stopped being one",
         [this](GameObject* c) {
             Image* image = Box("Inner", c, {0, 0}, {100, 100})->AddComponent<Image>();
             // Runs a frame while the image is still a target, so the change has to undo something
             // already in effect.
             Step();
             image->raycastTarget = false;
         },
         true},
        {"switched-off image", [](GameObject* c) { c->AddComponent<Image>()->SetEnabled(false); }, true},
        {"inactive cover",
         [](GameObject* c) {
             c->AddComponent<Image>();
             c->SetActive(false);
         },
         true},
        {"group lets pointers through",
         [](GameObject* c) {
             c->AddComponent<Image>();
             c->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"switched-off group",
         [](GameObject* c) {
             c->AddComponent<Image>();
             auto* g = c->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             // A disabled group has no say, so its blocksRaycasts = false is ignored and the image
             // covers again.
             g->SetEnabled(false);
         },
         false},
    };
    float x = 0;
    for (const Case& c : cases) {
        MakeButton(c.what, canvas, {x, 0}, {100, 100});
        // The cover is made after the button, which makes it the later sibling and so the one on
        // top.
        c.make(Box(std::string(c.what) + " cover", canvas, {x, 0}, {100, 100}));
        Debug::Clear();
        Tap(1, {x + 50, 50});
        EXPECT_EQ(Logged().size(), c.buttonClicked ? 1u : 0u) << c.what;
        // Earlier rows stay on the canvas. Steps of 150 with boxes 100 wide leave gaps of 50, so
        // the taps at 50, 200, 350 and so on each meet only their own pair.
        x += 150;
    }
}

TEST_F(UiTest, NonInteractableButtonsTakeNoClickAndNoPressTint) {
    GameObject* canvas = MakeCanvas();
    Button* off = MakeButton("Off", canvas, {0, 0}, {100, 100});
    off->interactable = false;
    GameObject* locked = Box("Locked", canvas, {200, 0}, {300, 100});
    locked->AddComponent<CanvasGroup>()->interactable = false;
    // Its own interactable flag is left alone; it is disabled only through the group on its
    // parent.
    Button* inGroup = MakeButton("InGroup", locked, {0, 0}, {100, 100});
    Button* on = MakeButton("On", canvas, {600, 0}, {100, 100});

    // All three fingers go down in the same frame, so a refused press must not disturb the one
    // that is accepted.
    Step([](InputState& s) {
        Press(s, 1, {50, 50});
        Press(s, 2, {250, 50});
        Press(s, 3, {650, 50});
    });
    EXPECT_EQ(off->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(inGroup->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(on->CurrentState(), SelectionState::Pressed);
    // The tint must have reached the pressed colour within the frame of the press.
    EXPECT_EQ(on->GetComponent<Image>()->CurrentTint(), on->pressedColor);
    EXPECT_EQ(off->GetComponent<Image>()->CurrentTint(), off->disabledColor);
    Step([](InputState& s) {
        s.TouchEnd(1);
        s.TouchEnd(2);
        s.TouchEnd(3);
    });
    EXPECT_EQ(Logged(), Lines({"On clicked"}));
    // A lifted finger leaves no hover behind, so the button goes to Normal; after a mouse click it
    // would be Highlighted.
    EXPECT_EQ(on->CurrentState(), SelectionState::Normal);
}

TEST_F(UiTest, ClickOnlyWhenReleasedOverTheWidgetThatWasPressed) {
    GameObject* canvas = MakeCanvas();
    MakeButton("A", canvas, {0, 0}, {100, 100});
    MakeButton("B", canvas, {200, 0}, {100, 100});
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;  // down at the first point, moves, up at the last
        std::vector<std::string> clicked;
    };
    // The last row crosses B and empty space before coming back to {60, 60} inside A: what counts
    // is where the press began and where it ends, not the way between.
    const Case cases[] = {
        {"released where pressed", {{50, 50}, {52, 50}}, {"A clicked"}},
        {"slid onto another button", {{50, 50}, {250, 50}}, {}},
        {"slid off to nothing", {{50, 50}, {500, 500}}, {}},
        {"slid off and back", {{50, 50}, {250, 50}, {500, 500}, {60, 60}}, {"A clicked"}},
    };
    for (const Case& c : cases) {
        Debug::Clear();
        Step([&](InputState& s) { s.TouchBegin(1, c.path.front()); });
        // Each point gets its own frame, so the widgets in between really are entered and left.
        for (std::size_t i = 1; i < c.path.size(); ++i) Step([&](InputState& s) { s.TouchMove(1, c.path[i]); });
        Step([](InputState& s) { s.TouchEnd(1); });
        EXPECT_EQ(Logged(), c.clicked) << c.what;
    }
}

TEST_F(UiTest, EventsGoInConventionalOrderAndUpGoesToThePress) {
    GameObject* canvas = MakeCanvas();
    GameObject* a = Panel("A", canvas, {0, 0}, {100, 100});
    Panel("Inner", a, {0, 0}, {50, 50});
    Panel("B", canvas, {200, 0}, {100, 100});
    // {45, 45} lies in both Inner and A. Both hear the enter, the child first, but only Inner gets
    // the press. The lines carry no "#id" because finger 0 is pointer 0.
    Step([](InputState& s) { s.TouchBegin(0, {45, 45}); });
    EXPECT_EQ(PointerProbe::log, Lines({"Inner:enter", "A:enter", "Inner:down"}));
    PointerProbe::log.clear();
    Step([](InputState& s) { s.TouchMove(0, {51, 51}); });  // leaves Inner, still inside A; under the drag threshold
    EXPECT_EQ(PointerProbe::log, Lines({"Inner:exit"}));
    PointerProbe::log.clear();
    // The hover changes are reported before the drag begins. The drag belongs to Inner, where the
    // press was, although the pointer is now over B.
    Step([](InputState& s) { s.TouchMove(0, {250, 50}); });
    EXPECT_EQ(PointerProbe::log, Lines({"A:exit", "B:enter", "Inner:begindrag", "Inner:drag"}));
    PointerProbe::log.clear();
    Step([](InputState& s) { s.TouchEnd(0); });
    // The up goes to the pressed widget before its drag ends, and B is left last, since a lifted
    // finger is over nothing. There is no click, because the release was not over Inner.
    EXPECT_EQ(PointerProbe::log, Lines({"Inner:up", "Inner:enddrag", "B:exit"}));
}

TEST_F(UiTest, TwoFingersWorkTwoWidgetsIndependently) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton("A", canvas, {0, 0}, {100, 100});
    Button* b = MakeButton("B", canvas, {200, 0}, {100, 100});
    // The ids are neither consecutive nor start at 0, so nothing here can rest on a finger's
    // number being an index.
    Step([](InputState& s) {
        Press(s, 3, {50, 50});
        Press(s, 7, {250, 50});
    });
    EXPECT_EQ(a->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    // One finger lifts and the other moves in the same frame: A must click although B's press is
    // still going on.
    Step([](InputState& s) {
        s.TouchEnd(3);
        s.TouchMove(7, {500, 500});  // finger 7 slides off B: B is no longer pressed-looking
    });
    EXPECT_EQ(Logged(), Lines({"A clicked"}));
    EXPECT_EQ(b->CurrentState(), SelectionState::Normal);
    // Finger 7 never lifted, so coming back over B shows it pressed again and the release there
    // still clicks.
    Step([](InputState& s) { s.TouchMove(7, {260, 40}); });
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    Step([](InputState& s) { s.TouchEnd(7); });
    EXPECT_EQ(Logged(), Lines({"A clicked", "B clicked"}));
}

TEST_F(UiTest, MouseIsPointerZeroUnlessAFingerZeroIsDown) {
    GameObject* canvas = MakeCanvas();
    Button* a = MakeButton("A", canvas, {0, 0}, {100, 100});
    MakeButton("B", canvas, {200, 0}, {100, 100});
    Step([](InputState& s) { s.SetMousePosition({50, 50}); });
    EXPECT_EQ(a->CurrentState(), SelectionState::Highlighted);  // a moving mouse hovers
    Step([](InputState& s) { s.SetMouseButton(0, true); });
    EXPECT_EQ(a->CurrentState(), SelectionState::Pressed);
    Step([](InputState& s) { s.SetMouseButton(0, false); });
    EXPECT_EQ(Logged(), Lines({"A clicked"}));
    // Unlike a finger, the mouse is still there after the release, so the button returns to
    // Highlighted.
    EXPECT_EQ(a->CurrentState(), SelectionState::Highlighted);

    // A touch screen reporting finger 0 as the mouse as well: the finger alone counts.
    Debug::Clear();
    // The mouse still rests at {50, 50} over A while finger 0 presses B. If the mouse counted as
    // well, A would log a click too.
    Step([](InputState& s) {
        s.TouchBegin(0, {250, 50});
        s.SetMouseButton(0, true);
    });
    Step([](InputState& s) {
        s.TouchEnd(0);
        s.SetMouseButton(0, false);
    });
    // One more frame with nothing held down gives a late mouse click the chance to show.
    Step();
    EXPECT_EQ(Logged(), Lines({"B clicked"}));
}

TEST_F(UiTest, PressesBubbleUpToTheNearestHandler) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = Panel("Outer", canvas, {0, 0}, {400, 400});
    Button* button = MakeButton("Button", outer, {0, 0}, {200, 100});
    // The label is a raycast target itself, so the tap lands on it and has to climb to its parent
    // to find a handler.
    Box("Label", button->gameObject(), {20, 20}, {160, 60})->AddComponent<Text>()->text = "Play";
    Box("Art", outer, {300, 300}, {50, 50})->AddComponent<Image>();
    Tap(1, {100, 50});  // on the label: the button takes it, the outer panel hears no press
    EXPECT_EQ(Logged(), Lines({"Button clicked"}));
    EXPECT_TRUE(PointerProbe::Only("down").empty());
    Tap(1, {320, 320});  // on art without handlers: the outer panel takes it
    // Both presses are made with finger 1, hence the "#1" in the lines.
    EXPECT_EQ(PointerProbe::Only("down"), Lines({"Outer#1:down"}));
    EXPECT_EQ(PointerProbe::Only("click"), Lines({"Outer#1:click"}));
}

TEST_F(UiTest, ADragTakesThePointerFromAButtonInsideADraggablePanel) {
    GameObject* canvas = MakeCanvas();
    GameObject* list = Panel("List", canvas, {0, 0}, {400, 400});
    MakeButton("Item", list, {0, 0}, {400, 100});
    Step([](InputState& s) { s.TouchBegin(1, {50, 50}); });
    // A move of 6 from the press point is not yet a drag; the next one makes it 30 and is.
    Step([](InputState& s) { s.TouchMove(1, {50, 56}); });  // under the threshold: still a press
    EXPECT_TRUE(PointerProbe::Only("begindrag").empty());
    Step([](InputState& s) { s.TouchMove(1, {50, 80}); });
    Step([](InputState& s) { s.TouchEnd(1); });
    // The finger is still over the button when it lifts, so it is the drag alone that cancels the
    // click.
    EXPECT_TRUE(Logged().empty());
    EXPECT_EQ(PointerProbe::Only("begindrag").size(), 1u);
    EXPECT_EQ(PointerProbe::Only("enddrag").size(), 1u);

    list->GetComponent<PointerProbe>()->immediateDrag = true;  // as a joystick asks
    PointerProbe::log.clear();
    Step([](InputState& s) { s.TouchBegin(1, {50, 50}); });
    // One unit is far below the distance that was not enough above, so a drag here proves that the
    // probe's request to skip the threshold was followed.
    Step([](InputState& s) { s.TouchMove(1, {51, 50}); });
    EXPECT_EQ(PointerProbe::Only("begindrag").size(), 1u);
    Step([](InputState& s) { s.TouchEnd(1); });
    // The debug log was not cleared in between, so this covers the releases of both halves.
    EXPECT_TRUE(Logged().empty());
}

TEST_F(UiTest, WidgetsThatGoAwayWhilePressedHearNothingMore) {
    GameObject* canvas = MakeCanvas();
    Button* hidden = MakeButton("Hidden", canvas, {0, 0}, {100, 100});
    Button* gone = MakeButton("Gone", canvas, {200, 0}, {100, 100});
    Step([](InputState& s) {
        Press(s, 1, {50, 50});
        Press(s, 2, {250, 50});
    });
    hidden->gameObject()->SetActive(false);
    Object::Destroy(gone->gameObject());
    // The destroyed button goes away in this frame, so gone must not be used from here on. The
    // fingers lift only afterwards, when neither button is there to hear them.
    Step();
    Step([](InputState& s) {
        s.TouchEnd(1);
        s.TouchEnd(2);
    });
    hidden->gameObject()->SetActive(true);
    EXPECT_TRUE(Logged().empty());
    // Coming back must not bring the old press with it, even though the button was hidden while it
    // looked pressed.
    EXPECT_EQ(hidden->CurrentState(), SelectionState::Normal);
}

// The fingers of one frame are routed one after another: a finger comes down on what the
// fingers before it made of the screen.
TEST_F(UiTest, AFingerFindsWhatAnEarlierFingerOfTheFrameChanged) {
    struct Case {
        const char* what;
        // Two stages: the outer function runs before any finger is down and builds the start of
        // the case; the function it returns runs inside the first finger's press.
        std::function<std::function<void()>(GameObject* canvas)> setUp;  // makes the widgets, gives the press's action
        const char* hit;                                                 // the widget the second finger comes down on
    };
    const Case cases[] = {
        {"a hidden cover shows",
         [this](GameObject* canvas) {
             GameObject* cover = Panel("Cover", canvas, {200, 0}, {100, 100});
             cover->SetActive(false);
             return [cover] { cover->SetActive(true); };
         },
         "Cover"},
        {"a cover goes",
         [this](GameObject* canvas) {
             Panel("Below", canvas, {200, 0}, {100, 100});
             GameObject* cover = Panel("Cover", canvas, {200, 0}, {100, 100});
             // Cover is the later sibling and would take the second finger; hiding it leaves Below
             // as the hit.
             return [cover] { cover->SetActive(false); };
         },
         "Below"},
        {"a widget slides under it",
         [this](GameObject* canvas) {
             GameObject* mover = Panel("Mover", canvas, {600, 0}, {100, 100});
             return [mover] { RT(mover)->anchoredPosition = {200, 0}; };
         },
         "Mover"},
        {"a widget is made there",
         [this](GameObject* canvas) { return [this, canvas] {
                                          // Here the widget does not exist until the first press
                                          // is being handled, so the second finger must find an
                                          // object created within the same frame.
                                          Panel("Made", canvas, {200, 0}, {100, 100});
                                      }; },
         "Made"},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas();
        GameObject* opener = Box("Opener", canvas, {0, 0}, {100, 100});
        opener->AddComponent<Image>();
        opener->AddComponent<PressAction>()->action = c.setUp(canvas);
        PointerProbe::log.clear();
        // Both presses must be in one Step: with a frame in between, the second finger would meet
        // a settled screen and the case would prove nothing.
        Step([](InputState& s) {
            Press(s, 1, {50, 50});
            Press(s, 2, {250, 50});
        });
        EXPECT_EQ(PointerProbe::Only("down"), Lines({(std::string(c.hit) + "#2:down").c_str()})) << c.what;
        Step([](InputState& s) {
            s.TouchEnd(1);
            s.TouchEnd(2);
        });
        // Every case uses the same two points, so the old canvas has to be gone, after one frame,
        // before the next case builds its own.
        Object::Destroy(canvas);
        Step();
    }
}

}  // namespace uf
