/*
 * Loads scene files written as text and checks the objects they become, or the exact place and
 * reason when they are refused. Everything offers scene files a wide range of field and call types
 * and notes its calls in a shared log, which is how the tests see order. Good scenes are checked
 * through fields, references, events and prefab overrides. Bad ones come from a table and must
 * leave the running scene alone. Pair, at the end, shows a component that refuses values which are
 * wrong only together.
 */
#include <unistd.h>

#include "tests/engine/scene/SceneFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// The values leave a gap, so reading a name's position in the list instead of its value would give
// 1 for Angry and be caught.
enum class Mood { Calm = 0, Angry = 3 };
// The names scene files use. An unknown name is refused with these listed in this order.
UF_ENUM(Mood, {"Calm", static_cast<int>(Mood::Calm)}, {"Angry", static_cast<int>(Mood::Angry)});

// A plain record, not a component: it has no identity of its own and is read as an element of the
// waves list.
struct Wave {
    UF_RECORD(Wave)
    int count = 0;
    float delay = 0;
};
UF_REGISTER_RECORD(Wave) {
    t.Field("count", &Wave::count);
    t.Field("delay", &Wave::delay);
}

// A component with one field of every kind scene files can set.
class Everything : public Behaviour {
    UF_OBJECT(Everything)
public:
    // Static, so calls on different objects land in one list in the order they happen. It also
    // outlives each test and has to be cleared.
    static std::vector<std::string> log;
    bool flag = false;
    int number = 0;
    float amount = 0;
    std::string text;
    glm::vec3 offset{0};
    Color tint;
    Mood mood = Mood::Calm;
    // The three single references differ in what they hold: an object, its transform, or a
    // component of a given type.
    Ref<GameObject> other;
    Ref<Transform> spot;
    Ref<Everything> peer;
    std::vector<Ref<GameObject>> crowd;
    std::vector<Wave> waves;
    CustomEvents onDone;

    void Awake() override { log.push_back(name() + ".Awake"); }
    void Start() override { log.push_back(name() + ".Start"); }
    // Targets for event lists, one for each kind of argument: text, whole number, float, none and
    // object. Each writes its object's name and its argument to the log.
    void Shout(const std::string& s) { log.push_back(name() + ".Shout " + s); }
    void Count(int n) { log.push_back(name() + ".Count " + std::to_string(n)); }
    // std::to_string prints six decimals, so 2 is logged as "2.000000".
    void Scale(float f) { log.push_back(name() + ".Scale " + std::to_string(f)); }
    void Poke() { log.push_back(name() + ".Poke"); }
    void Meet(GameObject* go) { log.push_back(name() + ".Meet " + (go ? go->name : "null")); }
};
std::vector<std::string> Everything::log;
// Only names registered here can be used in a scene file; others are refused as an unknown field
// or operation. A field can also be the target of an event call, which then sets it, as kGoodScene
// does with "text".
UF_REGISTER(Everything, Behaviour) {
    t.Field("flag", &Everything::flag);
    t.Field("number", &Everything::number);
    t.Field("amount", &Everything::amount);
    t.Field("text", &Everything::text);
    t.Field("offset", &Everything::offset);
    t.Field("tint", &Everything::tint);
    t.Field("mood", &Everything::mood);
    t.Field("other", &Everything::other);
    t.Field("spot", &Everything::spot);
    t.Field("peer", &Everything::peer);
    t.Field("crowd", &Everything::crowd);
    t.Field("waves", &Everything::waves);
    t.Field("onDone", &Everything::onDone);
    t.Method("Shout", &Everything::Shout);
    t.Method("Count", &Everything::Count);
    t.Method("Scale", &Everything::Scale);
    t.Method("Poke", &Everything::Poke);
    t.Method("Meet", &Everything::Meet);
}

class SceneLoadTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Removes what an earlier test in the same process logged.
        Everything::log.clear();
    }
};

// A refers to "@b" before b appears, so references can be resolved only once all objects are
// known. "@b/Hand:Everything" reads as the object with id b, its child Hand, and the component
// Everything on it. A text that begins with @ is written with two, so "@@home" means "@home".
const char* kGoodScene = R"({
  "format": 1,
  "objects": [
    {"id": "a", "name": "A", "tag": "Player", "layer": "KrelZombie", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Everything", "flag": true, "number": -7, "amount": 0.25, "text": "@@home",
                     "offset": [1, 0, -1], "tint": "#ff000080", "mood": "Angry",
                     "other": "@b", "spot": "@b/Hand", "peer": "@b/Hand:Everything", "crowd": ["@a", "@b"],
                     "waves": [{"count": 3, "delay": 1.5}],
                     "onDone": [{"target": "@b/Hand:Everything", "call": "Shout", "arg": "hi"},
                                {"target": "@b/Hand:Everything", "call": "Count", "arg": 4},
                                {"target": "@b/Hand:Everything", "call": "Scale", "arg": 2},
                                {"target": "@b/Hand:Everything", "call": "Meet", "arg": "@a"},
                                {"target": "@b/Hand:Everything", "call": "text", "arg": "set"},
                                {"target": "@b", "call": "SetActive", "arg": false},
                                {"target": "@b/Hand:Everything", "call": "Poke"}]}]},
    {"id": "b", "name": "B", "children": [
      {"name": "Hand", "active": true, "components": [{"type": "Everything", "enabled": false}]}]}
  ]
})";

// Checks the loaded fields first and runs the event list last, because that list switches B off
// and changes Hand's text.
TEST_F(SceneLoadTest, EveryFieldKindIsReadAndEventListsCallInOrder) {
    ASSERT_EQ(Load("good.json", kGoodScene), std::vector<std::string>{});
    GameObject* a = engine.FindByPath("/A");
    GameObject* hand = engine.FindByPath("/B/Hand");
    ASSERT_TRUE(a && hand);
    auto* e = a->GetComponent<Everything>();
    EXPECT_EQ(a->tag, "Player");
    // KrelZombie is the name the fixture gives to layer 8.
    EXPECT_EQ(a->layer, 8);
    // A turn of 90 degrees about y swings forward from +z to +x. The tolerance allows for rounding
    // in the rotation.
    EXPECT_NEAR(a->transform()->forward().x, 1.0f, 1e-5f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->number, -7);
    EXPECT_EQ(e->amount, 0.25f);
    EXPECT_EQ(e->text, "@home");
    // The last two digits are the alpha: hex 80 is 128, so 128 / 255.
    EXPECT_EQ(e->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(e->mood, Mood::Angry);
    // References to objects, transforms and components must be the very instances in the scene, so
    // pointers are compared.
    EXPECT_EQ(e->other.get(), engine.FindByPath("/B"));
    EXPECT_EQ(e->spot.get(), hand->transform());
    EXPECT_EQ(e->peer.get(), hand->GetComponent<Everything>());
    ASSERT_EQ(e->crowd.size(), 2u);
    ASSERT_EQ(e->waves.size(), 1u);
    EXPECT_EQ(e->waves[0].count, 3);
    // Hand's component is disabled from the file, yet the event calls below still reach it.
    EXPECT_FALSE(hand->GetComponent<Everything>()->enabled());

    // Drops the Awake entries from loading, leaving only what Invoke causes.
    Everything::log.clear();
    e->onDone.Invoke();
    // Seven calls leave five entries, since setting text and SetActive do not write to the log.
    // Poke comes after B was switched off and still runs: an inactive target does not stop a call.
    EXPECT_EQ(Everything::log, (std::vector<std::string>{"Hand.Shout hi", "Hand.Count 4", "Hand.Scale 2.000000",
                                                         "Hand.Meet A", "Hand.Poke"}));
    EXPECT_EQ(hand->GetComponent<Everything>()->text, "set");
    // Hand's own flag is on; it is inactive because its parent B was switched off.
    EXPECT_FALSE(hand->activeInHierarchy());
}

// All seven entries aim at B or at Hand below it, so destroying B takes away every target. Invoke
// must pass over them without a call or a crash.
TEST_F(SceneLoadTest, EventWithDestroyedTargetIsSkipped) {
    ASSERT_EQ(Load("good.json", kGoodScene), std::vector<std::string>{});
    Object::Destroy(engine.FindByPath("/B"));
    engine.Frame(1.0 / 60);
    // Cleared after the frame, because that frame logs A's Start.
    Everything::log.clear();
    engine.FindByPath("/A")->GetComponent<Everything>()->onDone.Invoke();
    EXPECT_TRUE(Everything::log.empty());
}

// Hand's disabled component shows the difference: Awake runs at load even for a disabled
// component, while Start waits for the first frame and is left out for it.
TEST_F(SceneLoadTest, AwakeInFileOrderAtLoadStartsBeforeTheFirstUpdate) {
    ASSERT_EQ(Load("good.json", kGoodScene), std::vector<std::string>{});
    EXPECT_EQ(Everything::log, (std::vector<std::string>{"A.Awake", "Hand.Awake"}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Everything::log, (std::vector<std::string>{"A.Awake", "Hand.Awake", "A.Start"}));
}

// Two instances of one prefab, the first with changes and the second without, show that an
// override reaches only the instance that states it.
TEST_F(SceneLoadTest, PrefabInstancesTakeOverridesAndAddedParts) {
    // "@z/Head" is meant within the prefab. Each instance resolves it to its own Head, and using
    // the prefab twice does not count as a duplicate id.
    Write("zombie.json", R"({"format": 1, "objects": [{"id": "z", "name": "Zombie", "tag": "KrelZombie",
        "components": [{"type": "Everything", "number": 1, "other": "@z/Head"}],
        "children": [{"name": "Head", "components": [{"type": "Everything", "number": 2}]}]}]})");
    // A key in "set" is a child path, a colon, the component type and the field. An empty path
    // means the root of the instance, as in ":Everything.number". The value belongs to the level
    // file, so "@target" finds an id there and not in the prefab.
    ASSERT_EQ(Load("level.json", R"({"format": 1, "objects": [
        {"id": "target", "name": "Target"},
        {"prefab": "zombie.json", "name": "Z1", "position": [5, 0, 0],
         "set": {":Everything.number": 10, "Head:Everything.other": "@target", "Head:Transform.localPosition": [0, 2, 0]},
         "children": [{"name": "Hat"}]},
        {"prefab": "zombie.json", "name": "Z2"}]})"),
              std::vector<std::string>{});
    GameObject* z1 = engine.FindByPath("/Z1");
    ASSERT_TRUE(z1);
    EXPECT_EQ(z1->tag, "KrelZombie");
    EXPECT_EQ(z1->transform()->position().x, 5.0f);
    EXPECT_EQ(z1->GetComponent<Everything>()->number, 10);
    // Not overridden, so it still follows the prefab's reference, but to the Head of this
    // instance.
    EXPECT_EQ(z1->GetComponent<Everything>()->other.get(), engine.FindByPath("/Z1/Head"));
    EXPECT_EQ(engine.FindByPath("/Z1/Head")->GetComponent<Everything>()->other.get(), engine.FindByPath("/Target"));
    // The root stands at y = 0 and the override lifts Head by 2 locally, so its world height is 2.
    EXPECT_EQ(engine.FindByPath("/Z1/Head")->transform()->position().y, 2.0f);
    EXPECT_TRUE(engine.FindByPath("/Z1/Hat"));
    // Still the prefab's value: the 10 given to Z1 was not written into the shared prefab.
    EXPECT_EQ(engine.FindByPath("/Z2")->GetComponent<Everything>()->number, 1);
    EXPECT_EQ(engine.FindByPath("/Z2")->GetComponent<Everything>()->other.get(), engine.FindByPath("/Z2/Head"));
}

// One row of the table below. The description also becomes the name of the test.
struct BadScene {
    const char* what;
    const char* text;
    const char* expected;  // how the first problem begins after "file:"
};

class MalformedSceneTest : public SceneFixture, public ::testing::WithParamInterface<BadScene> {};

// Loads a good scene at index 0 and a bad one at index 1. The refusal must show in the problems,
// and index 0 must be left as the only scene loaded.
TEST_P(MalformedSceneTest, IsRefusedWithPlaceAndReasonAndLeavesTheRunningSceneAlone) {
    ASSERT_EQ(Load("running.json", R"({"format": 1, "objects": [{"name": "Running"}]})"), std::vector<std::string>{});
    Write("p.json", R"({"format": 1, "objects": [{"name": "P"}]})");  // for the rows with a prefab
    const std::string file = Write("bad.json", GetParam().text);
    const std::vector<std::string> problems = SceneLoader::Load(engine, file, 1);
    ASSERT_FALSE(problems.empty()) << GetParam().what;
    // Compares only the beginning: the length of the file name, one for the colon, and the length
    // of the expected text. Rows can so leave out a long tail, such as the path and reason after
    // "unreadable prefab". A message shorter than expected still fails.
    EXPECT_EQ(problems[0].substr(0, file.size() + 1 + std::string(GetParam().expected).size()),
              file + ":" + GetParam().expected)
        << GetParam().what << "\n"
        << problems[0];
    EXPECT_TRUE(engine.FindByPath("/Running"));
    EXPECT_EQ(engine.LoadedScenes().size(), 1u);
}

// The expected text begins with the JSON path of the fault, or with ": " when the text could not
// be parsed and there is no path. Columns point at the offending character: 26 characters precede
// the stray brace in the first row, so it is at 27. Numeric rows sit beyond a limit: 4294967296 is
// 2^32, too large for int32; 3.5e38 is just above the largest float; 1e400 is beyond a double and
// fails in the parser. An object without a name is reported as GameObject.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedSceneTest,
    ::testing::Values(
        BadScene{"bad json", R"({"format": 1, "objects": [})",
                 ": invalid JSON at line 1, column 27: syntax error while parsing value - unexpected '}'"},
        BadScene{"no format", R"({"objects": []})", "/format: expected \"format\": 1"},
        BadScene{"unknown top key", R"({"format": 1, "objects": [], "extra": 1})", "/extra: unknown key \"extra\""},
        BadScene{"unknown type", R"({"format": 1, "objects": [{"components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0/type: unknown component type \"Nope\""},
        BadScene{"unknown field", R"({"format": 1, "objects": [{"components": [{"type": "Everything", "nope": 1}]}]})",
                 "/objects/0/components/0/nope: unknown field \"nope\" of Everything"},
        BadScene{"wrong value type",
                 R"({"format": 1, "objects": [{"components": [{"type": "Everything", "number": "x"}]}]})",
                 "/objects/0/components/0/number: expected an integer, got a string"},
        BadScene{"float for int",
                 R"({"format": 1, "objects": [{"components": [{"type": "Everything", "number": 1.5}]}]})",
                 "/objects/0/components/0/number: expected an integer, got a number"},
        BadScene{"int out of range",
                 R"({"format": 1, "objects": [{"components": [{"type": "Everything", "number": 4294967296}]}]})",
                 "/objects/0/components/0/number: integer out of range for int32"},
        BadScene{"bad enum", R"({"format": 1, "objects": [{"components": [{"type": "Everything", "mood": "Sad"}]}]})",
                 "/objects/0/components/0/mood: unknown value \"Sad\" (expected one of: Calm, Angry)"},
        BadScene{"dangling ref",
                 R"({"format": 1, "objects": [{"components": [{"type": "Everything", "other": "@ghost"}]}]})",
                 "/objects/0/components/0/other: dangling reference \"@ghost\": no object has id \"ghost\""},
        BadScene{"missing child",
                 R"({"format": 1, "objects": [{"id": "a", "components": [{"type": "Everything", "spot": "@a/Arm"}]}]})",
                 "/objects/0/components/0/spot: dangling reference \"@a/Arm\": no child \"Arm\" under @a"},
        BadScene{"missing component",
                 R"({"format": 1, "objects": [{"id": "a"}, {"components": [{"type": "Everything", "peer": "@a"}]}]})",
                 "/objects/1/components/0/peer: dangling reference \"@a\": /GameObject has no Everything"},
        BadScene{"duplicate id", R"({"format": 1, "objects": [{"id": "a"}, {"id": "a"}]})",
                 "/objects/1/id: duplicate id \"a\""},
        BadScene{"unknown tag", R"({"format": 1, "objects": [{"tag": "Boss"}]})",
                 "/objects/0/tag: unknown tag \"Boss\""},
        BadScene{"unknown layer", R"({"format": 1, "objects": [{"layer": "Water2"}]})",
                 "/objects/0/layer: unknown layer \"Water2\""},
        BadScene{"layer out of range", R"({"format": 1, "objects": [{"layer": 32}]})",
                 "/objects/0/layer: unknown layer 32"},
        BadScene{
            "unknown operation",
            R"({"format": 1, "objects": [{"id": "a", "components": [{"type": "Everything", "onDone": [{"target": "@a:Everything", "call": "Fly"}]}]}]})",
            "/objects/0/components/0/onDone/0/call: unknown operation \"Fly\" of Everything"},
        BadScene{
            "wrong arg type",
            R"({"format": 1, "objects": [{"id": "a", "components": [{"type": "Everything", "onDone": [{"target": "@a:Everything", "call": "Count", "arg": "x"}]}]}]})",
            "/objects/0/components/0/onDone/0/arg: argument must be int, got a string"},
        BadScene{
            "missing arg",
            R"({"format": 1, "objects": [{"id": "a", "components": [{"type": "Everything", "onDone": [{"target": "@a:Everything", "call": "Count"}]}]}]})",
            "/objects/0/components/0/onDone/0/call: operation takes an argument (int) but none is given"},
        BadScene{"unreadable prefab", R"({"format": 1, "objects": [{"prefab": "missing.json"}]})",
                 "/objects/0/prefab: unreadable prefab \""},
        BadScene{"bad vector", R"({"format": 1, "objects": [{"position": [1, 2]}]})",
                 "/objects/0/position: expected an array of 3 numbers"},
        BadScene{"position beyond float", R"({"format": 1, "objects": [{"position": [1e39, 0, 0]}]})",
                 "/objects/0/position/0: number out of range for a float"},
        BadScene{"rotation beyond float", R"({"format": 1, "objects": [{"rotation": [0, -1e39, 0]}]})",
                 "/objects/0/rotation/1: number out of range for a float"},
        BadScene{"scale beyond float", R"({"format": 1, "objects": [{"scale": [1, 1, 3.5e38]}]})",
                 "/objects/0/scale/2: number out of range for a float"},
        BadScene{"text in position", R"({"format": 1, "objects": [{"position": [0, "up", 0]}]})",
                 "/objects/0/position/1: expected a number, got a string"},
        BadScene{"prefab position beyond float",
                 R"({"format": 1, "objects": [{"prefab": "p.json", "position": [0, 0, 1e300]}]})",
                 "/objects/0/position/2: number out of range for a float"},
        BadScene{"number beyond double", R"({"format": 1, "objects": [{"position": [1e400, 0, 0]}]})",
                 ": number out of range at line 1, column 41: 1e400"},
        BadScene{"layer as array", R"({"format": 1, "objects": [{"layer": [[1]]}]})",
                 "/objects/0/layer: expected a layer name or number, got an array"},
        BadScene{"unknown object key", R"({"format": 1, "objects": [{"colour": 1}]})",
                 "/objects/0/colour: unknown object key \"colour\""},
        BadScene{"enabled on non-behaviour",
                 R"({"format": 1, "objects": [{"components": [{"type": "Transform", "enabled": false}]}]})",
                 "/objects/0/components/0/enabled: Transform cannot be switched off"}),
    [](const ::testing::TestParamInfo<BadScene>& info) {
        // Test names may hold only letters, digits and underscores, so "bad json" becomes
        // "bad_json". Descriptions must still differ after this, since names have to be unique.
        std::string name = info.param.what;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// One problem does not hide the next. The five are format 2, the tag Boss, the type Nope, the text
// given for number, and the reference to ghost.
TEST_F(SceneLoadTest, EveryProblemOfAFileIsReported) {
    const std::string file = Write("bad.json", R"({"format": 2, "objects": [{"tag": "Boss", "components": [
        {"type": "Nope"}, {"type": "Everything", "number": "x", "other": "@ghost"}]}]})");
    EXPECT_EQ(SceneLoader::Check(engine, file).size(), 5u);
}

// The scene uses loop.json, which uses itself, so expanding it would never end.
TEST_F(SceneLoadTest, PrefabThatIncludesItselfIsRefused) {
    Write("loop.json", R"({"format": 1, "objects": [{"prefab": "loop.json"}]})");
    const auto problems = Load("scene.json", R"({"format": 1, "objects": [{"prefab": "loop.json"}]})");
    // Exactly one problem: the loop is reported once and not again for each round. The check also
    // has to come before problems[0] is read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("includes itself"), std::string::npos);
}

}  // namespace uf

namespace uf {

// Refuses a scene whose two fields disagree: what CheckFields is for.
class Pair : public Behaviour {
    UF_OBJECT(Pair)
public:
    int low = 0, high = 0;
    // Looks at both fields at once, which the reading of a single field cannot do. Equal values
    // pass. The context adds the file and place to the message.
    void CheckFields(ReadContext& ctx) const override {
        if (low > high) ctx.Error("low is above high");
    }
};
// The names "low" and "high" serve both as keys in a component and in an override such as
// ":Pair.low".
UF_REGISTER(Pair, Behaviour) {
    t.Field("low", &Pair::low);
    t.Field("high", &Pair::high);
}

// The prefab is valid by itself with 1 and 2, and so is the first instance. The second sets low to
// 5 above a high of 2, which can be noticed only if the check runs after the override is applied.
TEST_F(SceneLoadTest, ComponentsCheckTheirFieldsTogetherAfterOverrides) {
    Write("pair.json", R"({"format": 1, "objects": [{"components": [{"type": "Pair", "low": 1, "high": 2}]}]})");
    const std::string file = Write("s.json", R"({"format": 1, "objects": [
        {"prefab": "pair.json"}, {"prefab": "pair.json", "set": {":Pair.low": 5}}]})");
    // The whole list is compared, so the good instance must add nothing. The place given is the
    // component in pair.json, not the override in s.json.
    EXPECT_EQ(SceneLoader::Check(engine, file),
              std::vector<std::string>{(dir / "pair.json").string() + ":/objects/0/components/0: low is above high"});
}

}  // namespace uf
