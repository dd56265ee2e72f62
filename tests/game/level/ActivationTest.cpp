// Zombie releasers, random activators, doors and the eased values that slide them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/Door.h"
#include "game/level/DoorManager.h"
#include "game/level/OTween.h"
#include "game/level/ZombieActivator.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class ActivationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("level/activation.json", 2);
        Frames(1);
    }
    // Reads each child's own switch in child order, whatever the state of its parents.
    static std::vector<bool> ChildrenOn(const std::string& path) {
        std::vector<bool> on;
        for (const Transform* child : Object(path)->transform()->Children())
            on.push_back(child->gameObject()->activeSelf());
        return on;
    }
    static glm::vec3 At(const std::string& path) { return Object(path)->transform()->localPosition(); }
    static void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }
};

// With three zombies the first two calls each let one out. The third and fourth change nothing,
// yet Count still goes up: it counts calls, not zombies, and ends at 4 with two of them out.
TEST_F(ActivationTest, TheReleaserLetsOutAllButTheLastZombieOnePerCall) {
    auto* releaser = Find<ZombieActivator>("/Releaser");
    const std::vector<std::vector<bool>> afterCall{
        {true, false, false}, {true, true, false}, {true, true, false}, {true, true, false}};
    for (std::size_t call = 0; call < afterCall.size(); ++call) {
        releaser->ActivateZombie();
        EXPECT_EQ(ChildrenOn("/Zombies"), afterCall[call]) << "call " << call + 1;
        EXPECT_EQ(releaser->Count, static_cast<int>(call) + 1);
    }
}

TEST_F(ActivationTest, RandomActivatorsNeverPickTheLastChild) {
    std::vector<int> timesOn(6, 0);
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Seeded before the load, because the activators have already chosen by the time LoadScene
        // returns: no frame is stepped before the children are read.
        Random::InitState(seed);
        LoadScene("level/activation.json", 2);
        // A lone child is the exception to the rule in the test's name: it is the last one, and it
        // is still switched on.
        EXPECT_EQ(ChildrenOn("/RandomOne"), std::vector<bool>{true});
        EXPECT_EQ(ChildrenOn("/RandomTwo"), (std::vector<bool>{true, false}));
        const std::vector<bool> six = ChildrenOn("/RandomSix");
        const int on = static_cast<int>(std::count(six.begin(), six.end(), true));
        EXPECT_GE(on, 1);
        EXPECT_LE(on, 5);
        for (int i = 0; i < 6; ++i) timesOn[i] += six[i];
    }
    EXPECT_EQ(timesOn[5], 0);
    // At 67 % a child is expected on in about 134 of the 200 loads, so 100 leaves ample room, and
    // the fixed seeds give the same counts on each run.
    for (int i = 0; i < 5; ++i) EXPECT_GT(timesOn[i], 100) << "child " << i;  // 1 - (4/5)^5 = 67 %
}

TEST_F(ActivationTest, ADoorSlidesAlongItsNegativeXAxisWaitsAndSlidesBack) {
    // The door is turned 90 degrees about y: its x axis points along world -z.
    const glm::vec3 start{1, 0, 0}, open{1, 0, 2};
    // Called directly with no collider, so the doors must open without asking who entered. Two
    // tweens follow, one for each door.
    Find<DoorManager>("/DoorTrigger")->OnTriggerEnter(nullptr);
    EXPECT_TRUE(Find<AudioSource>("/Door")->isPlaying());
    EXPECT_EQ(OTween::tweens.size(), 2u);
    Frames(1);  // the tween begins
    // Thirty frames are 0.5 s, half of the one-second slide, so the door has covered 1 of its 2
    // units.
    Frames(30);
    ExpectNear(At("/Door"), {1, 0, 1}, "halfway, linear");
    Frames(30);
    ExpectNear(At("/Door"), open, "open");
    ExpectNear(Find<Door>("/Door")->endlocalPos, open, "remembered");
    EXPECT_EQ(Object("/Door")->GetComponent<OTween>(), nullptr) << "the tween removes itself";
    Seconds(2);
    ExpectNear(At("/Door"), open, "still open during the wait");
    // Covers the one-second slide back with 0.1 s to spare. The check just above shows that the
    // door had not started back after 2 s of waiting.
    Seconds(1.1);
    ExpectNear(At("/Door"), start, "closed again");
    EXPECT_TRUE(OTween::tweens.empty());
    ExpectNear(At("/Door2"), {-1, 0, 0}, "the second door is back too");
}

// Two clocks are at work: the slide runs on real time and finishes under a time scale of 0, while
// the wait runs on game time and does not advance for the 10 paused seconds.
TEST_F(ActivationTest, APauseHoldsAnOpenDoorButNotARunningSlide) {
    Find<Door>("/Door")->OpenDoor();
    Seconds(0.5);
    Time::SetTimeScale(0);
    Seconds(0.6);
    ExpectNear(At("/Door"), {1, 0, 2}, "the slide ran on in real time");
    Seconds(10);
    ExpectNear(At("/Door"), {1, 0, 2}, "held open while paused");
    Time::SetTimeScale(1);
    Seconds(2);
    Seconds(1.1);
    ExpectNear(At("/Door"), {1, 0, 0}, "closed after the rest of the wait");
}

TEST_F(ActivationTest, AnEntryDuringASlideOpensAgainFromTheStartPosition) {
    auto* door = Find<Door>("/Door");
    door->OpenDoor();
    Seconds(0.5);
    door->OpenDoor();
    Frames(2);
    // The first of the two frames begins the new tween and the second moves it 1/60 s at 2 units
    // per second, giving 2/60. The door therefore jumps back from about z = 1, and the newer
    // tween's value is the one that shows.
    ExpectNear(At("/Door"), {1, 0, 0.0f + 2.0f / 60.0f}, "both tweens measure from the start");
    Seconds(1.1);
    ExpectNear(At("/Door"), {1, 0, 2}, "open");
}

TEST_F(ActivationTest, AnythingWalkingIntoTheTriggerOpensTheDoorsEveryTime) {
    GameObject* walker = Object("/Walker");
    walker->transform()->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_EQ(OTween::tweens.size(), 2u) << "both doors, whatever the tag";
    Seconds(1.1);
    ExpectNear(At("/Door"), {1, 0, 2}, "open");
    // The walker has to leave and be seen outside for two frames, or its return would not be a new
    // entry. The first slides are over by now, so the two tweens counted below belong to the
    // second entry.
    walker->transform()->SetPosition({0, 0, 0});
    Frames(2);
    walker->transform()->SetPosition({0, 0, 5});
    Frames(2);
    EXPECT_EQ(OTween::tweens.size(), 2u) << "a new entry opens again";
}

TEST_F(ActivationTest, ADoorManagerWithoutDoorsAndUnknownCallbacksDoNothing) {
    Find<DoorManager>("/NoDoors")->OnTriggerEnter(nullptr);
    // None of the three callback names has a receiver on this object. The tween must still run out
    // and leave the list, without logging an error.
    OTween::ValueTo(Object("/Releaser"), OTween::EaseType::Linear, 0.0f, 1.0f, 0.1f, 0.0f, "Nope", "Nothing", "Never");
    Seconds(0.5);
    EXPECT_TRUE(OTween::tweens.empty());
    for (const auto& e : Debug::Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

// A receiver of vector tweens, as a component other than the door would be.
class VectorProbe : public Behaviour, public OTweenVectorReceiver {
    UF_OBJECT(VectorProbe)
public:
    std::vector<glm::vec3> values;
    void OnTweenVector(const std::string& method, glm::vec3 value) override {
        // Other method names are ignored, so values holds just the "Move" calls in the order they
        // came.
        if (method == "Move") values.push_back(value);
    }
};

}  // namespace

// Registered at uf scope, between two unnamed namespaces, where VectorProbe can still be named.
UF_REGISTER(VectorProbe, Behaviour) {}

namespace {

TEST_F(ActivationTest, VectorTweensReachTheirReceiverAndEndExactly) {
    GameObject* probe = GameObject::Create("Probe");
    auto* receiver = probe->AddComponent<VectorProbe>();
    // The two times add up to 0.35 s, so the tween is over well within the second stepped below.
    // The last value is compared exactly, so the end value itself must be delivered, not a rounded
    // result of the curve.
    OTween::ValueTo(probe, OTween::EaseType::CubicOut, glm::vec3(0, 1, 2), glm::vec3(3, 1, -2), 0.25f, 0.1f, "", "Move",
                    "");
    // A vec2 start with a vec3 end must be refused with one log entry. Had it run, its "Move"
    // values would have come after the first tween's and spoiled the check of the last value.
    OTween::ValueTo(probe, OTween::EaseType::Linear, glm::vec2(0, 0), glm::vec3(1, 1, 1), 1.0f, 0.0f, "", "Move", "");
    Seconds(1);
    ASSERT_GE(receiver->values.size(), 5u);
    EXPECT_EQ(receiver->values.back(), glm::vec3(3, 1, -2));
    EXPECT_EQ(CountLog("OTween.ValueTo: the start and end values are of different kinds"), 1);
}

// Reference values of the Penner curves at a few points, worked out by hand from the published
// equations on 0..1 and scaled here to the start 2, end 6 and duration 2.
TEST(OTweenEase, TheCurvesMatchTheirReferenceValues) {
    struct Case {
        OTween::EaseType type;
        float t01;
        // The curve's value on the 0..1 scale. It may leave that range: the elastic curves reach
        // 1.25 and -0.25.
        float f;
    };
    using E = OTween::EaseType;
    const std::vector<Case> cases{
        {E::Linear, 0.3f, 0.3f},           {E::CubicIn, 0.5f, 0.125f},         {E::CubicOut, 0.5f, 0.875f},
        {E::CubicOut, 0.2f, 0.488f},       {E::BounceOut, 0.25f, 0.47265625f}, {E::BounceOut, 0.5f, 0.765625f},
        {E::BounceOut, 0.9f, 0.988125f},   {E::BounceOut, 0.95f, 0.98453125f}, {E::BounceIn, 0.5f, 0.234375f},
        {E::BounceIn, 0.75f, 0.52734375f}, {E::ElasticOut, 0.5f, 1.015625f},   {E::ElasticIn, 0.5f, -0.015625f},
        {E::ElasticOut, 0.1f, 1.25f},      {E::ElasticIn, 0.9f, -0.25f},
    };
    // CubicIn at 0.5, for example, is asked for time 1 of 2 and must give 2 + 4 * 0.125 = 2.5.
    // ElasticOut at 0.1 gives 7, beyond the end value of 6.
    for (const Case& c : cases)
        EXPECT_NEAR(OTween::Ease(c.type, c.t01 * 2.0f, 2.0f, 6.0f, 2.0f), 2.0f + 4.0f * c.f, 2e-4f)
            << static_cast<int>(c.type) << " at " << c.t01;
    // The ends are checked more tightly because the elastic formula alone misses them: at full
    // time its remaining swing is about 0.0005, or 0.002 on this scale, far more than the 1e-5
    // allowed.
    for (E type : {E::Linear, E::CubicIn, E::CubicOut, E::BounceIn, E::BounceOut, E::ElasticIn, E::ElasticOut}) {
        EXPECT_NEAR(OTween::Ease(type, 0.0f, 2.0f, 6.0f, 2.0f), 2.0f, 1e-5f) << static_cast<int>(type);
        EXPECT_NEAR(OTween::Ease(type, 2.0f, 2.0f, 6.0f, 2.0f), 6.0f, 1e-5f) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace uf
