// How many enemies a level asks for, by environment rule and level, over many seeds.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/level/UIController.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// StreetsCity is the Streets rule with the City flag added, and None leaves every rule flag off.
enum class Rule { Soldiers, Area51, Streets, StreetsCity, None };

struct Case {
    Rule rule;
    int level;  // the menu's level, or for Streets the stored cleared count (-1: absent)
    int n;      // the base count the rule gives
};

class EnemySelectionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.BeginStaging("level", "", 2);
        engine.CommitStaging();
        GameObject* hud = GameObject::Create("HUD");
        ui = hud->AddComponent<UIController>();
        ui->LevelNumber = AddLabel(hud, "LevelNumber");
        ui->ZombieCount = AddLabel(hud, "ZombieCount");
    }
    static Text* AddLabel(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go->AddComponent<Text>();
    }

    // One level set-up under `seed` with 40 switched-off candidates.
    GameControllerScript* SetUpLevel(const Case& c, std::uint64_t seed) {
        // The controller's fields, the prefs and the seed must be in place before the single frame
        // at the end, because that frame runs the level's set-up and draws the enemies.
        GameObject* go = GameObject::Create("GameController");
        std::vector<Ref<GameObject>> candidates;
        for (int i = 0; i < 40; ++i) {
            GameObject* enemy = GameObject::Create("Enemy");
            enemy->SetActive(false);
            candidates.push_back(enemy);
            made.push_back(enemy);
        }
        made.push_back(go);
        auto* gc = go->AddComponent<GameControllerScript>();
        gc->UIC = ui;
        gc->SoldierGame = c.rule == Rule::Soldiers;
        gc->Area51 = c.rule == Rule::Area51;
        gc->Streets = c.rule == Rule::Streets || c.rule == Rule::StreetsCity;
        gc->City = c.rule == Rule::StreetsCity;
        (gc->SoldierGame ? gc->SoldierAvailable : gc->ZombiesAvailable) = candidates;
        // 99 is a marker for the street rules: they take their level from the stored cleared count
        // and write it over SelectedLevel, so a 99 left behind would show that the rule never ran.
        MainMenuControllerScript::SelectedLevel = gc->Streets ? 99 : c.level;
        PlayerPrefs::DeleteAll();
        // A level of -1 leaves the key absent, which is a different case from a stored 0: the
        // cases expect a base count of 1 for the absent key and 0 for the stored zero.
        if (gc->Streets && c.level >= 0) PlayerPrefs::SetInt("Env0LevelCleared", c.level);
        Random::InitState(seed);
        // From here on the log holds only what this level's set-up writes, so the tests can count
        // its lines exactly.
        Debug::Clear();
        Frames(1);
        return gc;
    }
    // Removes the level's controller and candidates, then runs a frame so that they are gone
    // before the next case is set up in the same scene. The HUD stays, as it is shared by all
    // cases of a test.
    void Clean() {
        for (auto& go : made)
            if (go) Object::Destroy(go.get());
        made.clear();
        Frames(1);
    }

    UIController* ui = nullptr;
    // Held as Ref, which turns false once its object is destroyed, so Clean can skip anything
    // already gone.
    std::vector<Ref<GameObject>> made;
};

TEST_F(EnemySelectionTest, EachRuleDrawsTheCountUniformlyFromItsRange) {
    const std::vector<Case> cases{
        {Rule::Soldiers, 0, 8},    {Rule::Soldiers, 8, 8},    {Rule::Soldiers, 9, 9},  {Rule::Soldiers, 10, 10},
        {Rule::Soldiers, 11, 15},  {Rule::Soldiers, 30, 15},  {Rule::Area51, 0, 8},    {Rule::Area51, 5, 8},
        {Rule::Area51, 6, 9},      {Rule::Area51, 12, 15},    {Rule::Area51, 20, 23},  {Rule::Streets, -1, 1},
        {Rule::Streets, 0, 0},     {Rule::Streets, 2, 2},     {Rule::Streets, 3, 3},   {Rule::Streets, 4, 4},
        {Rule::Streets, 13, 13},   {Rule::Streets, 15, 15},   {Rule::Streets, 40, 15}, {Rule::StreetsCity, 0, 1},
        {Rule::StreetsCity, 1, 2}, {Rule::StreetsCity, 2, 2},
    };
    for (const Case& c : cases) {
        // The highest count the draw may give. A base of 8 gives 12 - 1 = 11, so 8 to 11; a base
        // of 9 gives 13.5, cut to 13, less 1 = 12. For small bases the formula falls below the
        // base (1 gives 0, and 0 gives -1), and max keeps the range at that one value. The largest
        // base, 23, reaches 33, which the 40 candidates still cover.
        const int top = std::max(c.n, static_cast<int>(1.5f * c.n) - 1);
        std::set<int> seen;
        // The seeds are fixed, so the outcome repeats from run to run. There have to be enough of
        // them for every count to turn up, and the widest range, 23 to 33, has 11.
        for (std::uint64_t seed = 1; seed <= 120; ++seed) {
            GameControllerScript* gc = SetUpLevel(c, seed);
            const int k = static_cast<int>(gc->EnemiesSelected.size());
            ASSERT_GE(k, c.n) << "rule " << static_cast<int>(c.rule) << " level " << c.level;
            ASSERT_LE(k, top) << "rule " << static_cast<int>(c.rule) << " level " << c.level;
            EXPECT_EQ(gc->TotalEnemies, k);
            seen.insert(k);
            Clean();
        }
        // Every count seen lies between n and top, so a set as large as the range means that each
        // count in it was drawn at least once. For a base of 8 that is 11 - 8 + 1 = 4 different
        // counts.
        EXPECT_EQ(static_cast<int>(seen.size()), top - c.n + 1)
            << "rule " << static_cast<int>(c.rule) << " level " << c.level;
    }
}

TEST_F(EnemySelectionTest, TheRuleDecidesTheLogAndTheLevelLabel) {
    struct Expect {
        Case c;
        std::vector<std::string> log;
        std::string label;
    };
    // The label shows SelectedLevel + 1. With no stored count the street rule selects level 1,
    // hence "Level: 2", while a stored 6 gives "Level: 7".
    const std::vector<Expect> cases{
        {{Rule::Soldiers, 3, 8}, {"1", "EnemiesToActivate "}, "Level: 4"},
        {{Rule::Area51, 7, 10}, {"1", "EnemiesToActivate "}, "Level: 8"},
        {{Rule::Streets, -1, 1}, {"2"}, "Level: 2"},
        {{Rule::Streets, 6, 6}, {"2"}, "Level: 7"},
        {{Rule::None, 4, 0}, {"3"}, "Level: 5"},
    };
    for (const Expect& e : cases) {
        GameControllerScript* gc = SetUpLevel(e.c, 7);
        std::vector<std::string> log = LogTexts();
        // The activation lines are dropped so that only the lines written by the rule itself are
        // compared.
        std::erase(log, "Zombie Got Activated");
        ASSERT_EQ(log.size(), e.log.size());
        // rfind with position 0 finds the text only at the very start, so this is a prefix test.
        // It is needed because "EnemiesToActivate " is followed by the drawn count, which is
        // checked separately below.
        for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].rfind(e.log[i], 0), 0u) << log[i];
        if (log.size() == 2) {
            EXPECT_EQ(log[1], "EnemiesToActivate " + std::to_string(gc->EnemiesSelected.size()));
        }
        EXPECT_EQ(ui->LevelNumber->text, e.label);
        if (e.c.rule == Rule::Streets) {
            EXPECT_EQ(MainMenuControllerScript::SelectedLevel, e.c.level < 0 ? 1 : e.c.level);
        }
        if (e.c.rule == Rule::None) {
            EXPECT_FALSE(gc->HasEnemiesSelected());
        }
        Clean();
    }
}

TEST_F(EnemySelectionTest, SoldiersComeOnAtOnceZombiesOnePerFrame) {
    GameControllerScript* soldiers = SetUpLevel({Rule::Soldiers, 0, 8}, 3);
    for (const auto& s : soldiers->EnemiesSelected) EXPECT_TRUE(s->activeSelf());
    Clean();

    GameControllerScript* zombies = SetUpLevel({Rule::Area51, 0, 8}, 3);
    const auto& chosen = zombies->EnemiesSelected;
    ASSERT_GE(chosen.size(), 8u);
    // SetUpLevel has already run one frame, so the count starts at 1 with the first zombie on.
    // After frame k exactly the first k of the chosen are active, in their order in the list; with
    // 8 chosen, the last comes on in frame 8.
    for (std::size_t frame = 1; frame <= chosen.size(); ++frame) {
        for (std::size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(chosen[i]->activeSelf(), i < frame) << frame;
        EXPECT_EQ(CountLog("Zombie Got Activated"), static_cast<int>(frame));
        Frames(1);
    }
}

}  // namespace
}  // namespace uf
