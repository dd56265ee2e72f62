/*
 * Drives a real engine in steps of 1/60 s around one object that holds a canvas group and an
 * element subscribed to the show/hide events. The tests raise an event, run frames and read back
 * the group's alpha, the event's listener count or the error log. Events, time scale and log are
 * reached through static calls rather than through the fixture, so SetUp resets the scale and the
 * log before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/display/DisplayElement.h"
#include "kits/display/GameEvents.h"

namespace uf {

// An element that follows the four show/hide events, as the HUD's elements do.
class ProbeElement : public DisplayElement {
    UF_OBJECT(ProbeElement)
protected:
    void Subscribe() override { SubscribeShowHide(); }
    void Unsubscribe() override { UnsubscribeShowHide(); }
};
UF_REGISTER(ProbeElement, DisplayElement) {}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetTimeScale(1.0f);
        Debug::Clear();
        go = GameObject::Create("Hud");
        group = go->AddComponent<CanvasGroup>();
        element = go->AddComponent<ProbeElement>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Counts only exact matches at error level; each comparison adds 0 or 1.
    static int Errors(const std::string& text) {
        int n = 0;
        for (const auto& e : Debug::Entries()) n += e.level == LogLevel::Error && e.text == text;
        return n;
    }
    Engine engine;
    GameObject* go = nullptr;
    CanvasGroup* group = nullptr;
    ProbeElement* element = nullptr;
};

TEST_F(DisplayTest, PauseFadesOutOnRealTimeAndResumeFadesBackIn) {
    Frames(1);
    EXPECT_EQ(GameEvents::GamePaused.Count(), 1);
    Time::SetTimeScale(0.0f);  // a paused game still fades its HUD
    GameEvents::GamePaused.Raise();
    // Six frames are 0.1 s, so the fade must be under way but unfinished; by frame 16, about 0.27
    // s, it must be over. The scale stays 0 through the resume too.
    Frames(6);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    GameEvents::GameResumed.Raise();
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
}

TEST_F(DisplayTest, DisabledElementHearsNothingAndDuplicateIsReportedOnce) {
    Frames(1);
    go->SetActive(false);
    EXPECT_EQ(GameEvents::PlayerDied.Count(), 0);
    GameEvents::PlayerDied.Raise();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    go->SetActive(true);
    int calls = 0;
    // Owner and name match the element's own subscription, and that makes it a duplicate even
    // though the callback differs.
    GameEvents::PlayerDied.Add(element, "Hide", [&] { ++calls; });  // already there
    EXPECT_EQ(Errors("Event duplicate subscription detected: PlayerDied"), 1);
    GameEvents::PlayerDied.Raise();
    EXPECT_EQ(calls, 0);  // the first subscription stays, the second is refused
    EXPECT_FALSE(element->isShown());
}

TEST_F(DisplayTest, DestroyedOwnersAreDroppedAndDelayedActionRunsOnGameTime) {
    GameObject* other = GameObject::Create("Other");
    auto* owner = other->AddComponent<ProbeElement>();
    int fired = 0;
    GameEvents::SceneLoaded.Add(owner, "Count", [&] { ++fired; });
    owner->DelayedAction(0.5f, [&] { fired += 10; });
    // 29 frames are about 0.483 s, just short of the 0.5 s delay; the thirtieth reaches it.
    Frames(29);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 10);
    Object::Destroy(other);
    Frames(1);
    // A listener that outlived its owner would make this 11.
    GameEvents::SceneLoaded.Raise();
    EXPECT_EQ(fired, 10);
}

}  // namespace uf
