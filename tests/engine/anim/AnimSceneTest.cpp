/*
 * Loads whole scenes from JSON and checks that the parts work together: an event list starts an
 * animator state, a clip and a particle burst, and poses move the transforms. The fixture owns the
 * engine and keeps pointers to the components under test, which Load fills, so a test calls Load
 * before it touches them. Time moves only through Frames, and the first test is one long sequence
 * in which each step starts from the state the last one left. The second test loads a faulty scene
 * and compares the problems reported with a list, in order.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {

// A trigger zone's relay: its event list hits the dog, as the game's relays do.
class AnimRelay : public Behaviour {
    UF_OBJECT(AnimRelay)
public:
    CustomEvents onHit;
    AnimationCurve bob;
    void Hit() { onHit.Invoke(); }
};
// The names given here are the ones scene data uses. They also turn up in error places, such as
// "2/bob/keys/1" in the faulty scene.
UF_REGISTER(AnimRelay, Behaviour) {
    t.Field("onHit", &AnimRelay::onHit);
    t.Field("bob", &AnimRelay::bob);
}

namespace {

// The same string opens each message expected for the faulty scene, because a problem is reported
// as file, colon and place.
std::string ScenePath(const char* file) { return std::string(UF_SOURCE_DIR) + "/tests/scenes/anim/" + file; }

// Writing fields needs a way to name referenced objects; here they are written as engine paths.
struct PathsOnly : WriteContext {
    std::string PathOf(const Object* object) override { return Engine::PathOf(object); }
};

class AnimScene : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so eight frames make exactly 1.0, which the check
    // on "stateTime" relies on.
    static constexpr float kDt = 0.125f;
    // Called by the test and not by SetUp, so that the faulty scene goes into an engine without
    // the dog scene.
    void Load() {
        const auto problems = SceneLoader::Load(engine, ScenePath("dog.json"), 0);
        ASSERT_TRUE(problems.empty()) << problems.front();
        dog = GameObject::Find("Dog")->GetComponent<Animator>();
        body = GameObject::Find("Dog/Body")->transform();
        knife = GameObject::Find("Knife")->GetComponent<Animation>();
        blood = GameObject::Find("Blood")->GetComponent<ParticleSystem>();
        relay = GameObject::Find("HitZone")->GetComponent<AnimRelay>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    Engine engine;
    // Borrowed pointers into the loaded scene, null until Load has run; the fixture never deletes
    // them.
    Animator* dog = nullptr;
    Transform* body = nullptr;
    Animation* knife = nullptr;
    ParticleSystem* blood = nullptr;
    AnimRelay* relay = nullptr;
};

TEST_F(AnimScene, ASceneWiresAnimatorClipsParticlesAndCurves) {
    Load();
    EXPECT_FLOAT_EQ(relay->bob.Evaluate(0.25f), 0.75f);
    Frames(1);
    EXPECT_TRUE(dog->IsInState("idle"));
    EXPECT_FLOAT_EQ(dog->GetFloat("speed"), 1.5f);
    EXPECT_FALSE(blood->isPlaying());

    // One invocation has to reach three objects: after a single frame the dog flinches, the knife
    // plays and the blood emits.
    relay->Hit();
    Frames(1);
    EXPECT_TRUE(dog->IsInState("hit0"));
    EXPECT_TRUE(knife->IsPlaying("Slash"));
    EXPECT_TRUE(blood->isEmitting());
    // Five frames, 0.625 s, have now passed since the hit, enough for both the flinch and the
    // slash to end.
    Frames(4);
    EXPECT_TRUE(dog->IsInState("run")) << "the flinch has played; the run bool holds";
    EXPECT_FALSE(knife->isPlaying());

    // The start values are crossed on purpose: the body's height stays between 0 and 1, so the
    // first sample replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        lowest = std::min(lowest, body->localPosition().y);
        highest = std::max(highest, body->localPosition().y);
    }
    // The tolerance leaves room for eight samples a second missing the exact top and bottom of the
    // bob.
    EXPECT_NEAR(highest - lowest, 0.16f, 0.02f) << "the body bobs around its rest height";
    EXPECT_EQ(dog->transform()->localPosition(), glm::vec3(0, 0, 4)) << "only the body moves";

    // Looked up by name and given a string value, so the call goes through reflection and not
    // straight to the method.
    const Operation play = Operation::Find(Animator::StaticType(), "Play");
    play.Call(dog, Value::String("death"));
    Frames(8);
    // A quarter turn backwards reads as 270 degrees, not -90.
    EXPECT_NEAR(dog->transform()->localEulerAngles().x, 270, 1e-3f);
    EXPECT_EQ(body->localPosition(), glm::vec3(0, 0.4f, 0)) << "the run's bob came off";

    PathsOnly paths;
    const nlohmann::json dump = WriteFields(Animator::StaticType(), dog, paths);
    EXPECT_EQ(dump["currentState"], "death");
    EXPECT_DOUBLE_EQ(dump["stateTime"].get<double>(), 1.0);
    EXPECT_EQ(dump["parameters"][4], nlohmann::json::parse(R"({"name": "speed", "type": "Float", "default": 1.5})"));
    EXPECT_EQ(dump["states"][5]["pose"]["type"], "fall");
    EXPECT_EQ(dump["parameters"][0]["default"], false);
}

TEST_F(AnimScene, FaultsInAnimationDataAreRefusedWithTheirPlace) {
    const auto problems = SceneLoader::Load(engine, ScenePath("faulty.json"), 0);
    const std::string at = ScenePath("faulty.json") + ":/objects/0/components/";
    // Places count from 0 in the order of the file, and the problems must come in this order too.
    // One load reports them all and does not stop at the first.
    const std::vector<std::string> expected = {
        at + "0/parameters/0/default: expected a bool, got an integer",
        at + "0/parameters/1: a parameter needs a \"name\"",
        at + "0/states/0/length: length must be greater than 0 seconds",
        at + "0/states/1/pose/type: unknown value \"wobble\"",
        at + "0/states/2/pose/frequency: frequency must not be negative",
        at + "0/transitions/0/conditions/0/mode: unknown value \"Bigger\"",
        at + "0/transitions/0: a transition needs \"to\"",
        at + "0/transitions/1/exitTime: exitTime must not be negative",
        at + "1/clips/0: a clip needs a \"name\"",
        at + "1/clips/1/length: length must be greater than 0 seconds",
        at + "2/bob/keys/1: key times must increase",
    };
    ASSERT_EQ(problems.size(), expected.size());
    // Only the start of each message is compared, so a message may go on after the expected text.
    // The size check above keeps the index inside both lists.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(problems[i].rfind(expected[i], 0), 0u) << problems[i] << "\n  expected: " << expected[i];
    EXPECT_EQ(GameObject::Find("Soldier"), nullptr) << "nothing of a refused scene is loaded";
}

}  // namespace
}  // namespace uf
