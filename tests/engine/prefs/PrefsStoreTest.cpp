/*
 * These tests cover the normal life of a PrefsStore: typed values are set in memory, written by
 * Save and read back by a second store on the same path. Closing one store and opening another is
 * how they tell what reached the disk from what was only in memory. They also pin down the JSON
 * layout, exact float round trips, refused values, the backup and the default path. Reported
 * messages collect in the fixture, where an empty list means that nothing went wrong.
 */
#include "engine/prefs/PrefsStore.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/prefs/TempFolder.h"

namespace uf {
namespace {

using test::TempFolder;
using test::WithSuffix;
using test::WriteText;
using ::testing::HasSubstr;

class PrefsStoreTest : public ::testing::Test {
protected:
    // Uses the value that file has at the time of the call, so tests that need another location
    // assign file first. Each call loads from disk again, even while an earlier store is still
    // open.
    PrefsStore Open() {
        return PrefsStore(file, [this](const std::string& message) { errors.push_back(message); });
    }

    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    std::vector<std::string> errors;
};

// Without a file the store opens empty and reports nothing, and a getter hands back its second
// argument, or 0 for GetInt when there is none.
TEST_F(PrefsStoreTest, MissingKeysGiveTheDefault) {
    PrefsStore store = Open();
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("Coins", 600), 600);
    EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Name", "none"), "none");
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_TRUE(errors.empty());
}

// The values are chosen for their edges: both ends of the 32-bit range, a string with non-ASCII
// text, quotes and a line break that JSON must escape, and an empty key, which is as valid as any
// other.
TEST_F(PrefsStoreTest, ValuesSurviveAReload) {
    {
        PrefsStore store = Open();
        store.SetInt("Coins", 1500);
        store.SetInt("Lowest", std::numeric_limits<std::int32_t>::min());
        store.SetInt("Highest", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("Gun4FireRateUpgrade", 0.6f);
        store.SetString("Name", "Zoë \"the\" survivor\n");
        store.SetString("", "empty key");
        EXPECT_EQ(store.GetInt("Coins"), 1500);  // visible before any save
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store = Open();
    EXPECT_EQ(store.GetInt("Coins"), 1500);
    EXPECT_EQ(store.GetInt("Lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("Highest"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("Gun4FireRateUpgrade"), 0.6f);
    EXPECT_EQ(store.GetString("Name"), "Zoë \"the\" survivor\n");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_TRUE(errors.empty());
}

// The first store ends with 2 in memory and 1 on disk. Reading 1 afterwards shows that destroying
// a store does not save it.
TEST_F(PrefsStoreTest, UnsavedWritesAreNotDurable) {
    {
        PrefsStore store = Open();
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("Coins", 2);
    }
    EXPECT_EQ(Open().GetInt("Coins"), 1);
}

// A key lives in one table at a time. Weapon goes from int 4 to float 2.5 to a string and back to
// int 3, and after each change the getter of the earlier type gives its default. A key left in two
// tables would make the saved file count as damaged.
TEST_F(PrefsStoreTest, WritingAnotherTypeReplacesTheKey) {
    PrefsStore store = Open();
    store.SetInt("Weapon", 4);
    store.SetFloat("Weapon", 2.5f);
    EXPECT_EQ(store.GetInt("Weapon", -1), -1);
    EXPECT_EQ(store.GetFloat("Weapon"), 2.5f);
    store.SetString("Weapon", "shotgun");
    EXPECT_EQ(store.GetFloat("Weapon", -1.0f), -1.0f);
    store.SetInt("Weapon", 3);
    EXPECT_EQ(store.GetString("Weapon", "gone"), "gone");
    EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"format":1,"int":{"Weapon":3},"float":{},"string":{}})"));
}

// The list takes in neighbours of round numbers, both zeros, denormals and the largest floats,
// where a lossy text form or a careless range check would show.
TEST_F(PrefsStoreTest, FloatsKeepTheirExactBits) {
    const std::vector<float> values = {0.6f,
                                       0.70000005f,
                                       0.8000001f,
                                       1.0000001f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       1.0f,
                                       0.0f,
                                       -0.0f,
                                       std::nextafter(1.0f, 0.0f),
                                       std::numeric_limits<float>::denorm_min(),
                                       1e-40f,
                                       -3e-42f,
                                       FLT_MIN,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       3.4e38f,
                                       1e30f,
                                       16777216.0f,
                                       123456.789f,
                                       -7.25f};
    {
        PrefsStore store = Open();
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("F" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store = Open();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The default of 42 is not among the values, so a key that was lost cannot pass for one
        // that was loaded.
        float loaded = store.GetFloat("F" + std::to_string(i), 42.0f);
        // Bits are compared because == calls 0.0f and -0.0f equal, which would hide a lost sign in
        // F8.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i << ": saved " << values[i] << ", loaded " << loaded;
    }
    // This is 0.6f written with the digits of its double value, so reading it as a double and
    // narrowing it gives the same float.
    EXPECT_THAT(test::ReadText(file), HasSubstr("0.6000000238418579"));
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    PrefsStore store = Open();
    store.SetInt("Coins", 5);
    // Coins holds an int here. An accepted float would take over the key, so the refusal has to
    // come before the old value is removed.
    store.SetFloat("Coins", std::numeric_limits<float>::infinity());
    store.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Slow", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_FALSE(store.HasKey("Speed"));
    EXPECT_FALSE(store.HasKey("Slow"));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("\"Coins\""));
    EXPECT_THAT(errors[0], HasSubstr(file.string()));
    // A refused value does not block saving: Coins is still 5 and can be written.
    EXPECT_TRUE(store.Save());
}

// The byte ff never occurs in UTF-8, and c3 needs a continuation byte where a space follows.
// Values and keys are both checked on setting, because a file with such text would be rejected
// when loaded.
TEST_F(PrefsStoreTest, TextThatIsNotUtf8IsRefused) {
    PrefsStore store = Open();
    store.SetString("Name", "ok");
    store.SetString("Name", "bad \xff byte");
    store.SetInt("bad \xc3 key", 1);
    EXPECT_EQ(store.GetString("Name"), "ok");
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(store.Save());
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    {
        PrefsStore store = Open();
        store.SetInt("Coins", 1);
        store.SetFloat("Volume", 0.5f);
        store.SetString("Name", "a");
        ASSERT_TRUE(store.Save());
        // From here on the deletions happen in memory only, after the save, so the next store must
        // still find the keys.
        store.DeleteKey("Volume");
        EXPECT_FALSE(store.HasKey("Volume"));
        EXPECT_TRUE(store.HasKey("Coins"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_FALSE(store.HasKey("Name"));
    }
    {
        PrefsStore store = Open();  // the deletions were never saved
        EXPECT_TRUE(store.HasKey("Volume"));
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store = Open();
    EXPECT_FALSE(store.HasKey("Coins"));
    // All three tables stay in the layout even when they are empty.
    EXPECT_EQ(store.ToJson(), nlohmann::json::parse(R"({"format":1,"int":{},"float":{},"string":{}})"));
}

// Someone may edit the file by hand, so the reader accepts more than Save writes: the string table
// may be missing, and a float may be written as the integer 2. As a double, 3.4028235e38 lies
// slightly above FLT_MAX but rounds to it, so the range has to be judged after rounding to float.
TEST_F(PrefsStoreTest, HandWrittenFileIsReadAsIfSaved) {
    WriteText(file, R"({
        "format": 1,
        "int": {"Coins": 2147483647, "Debt": -2147483648, "Weapon4": 1},
        "float": {"Gun4FireRateUpgrade": 0.6000000238418579, "Speed": 2, "Rough": 0.6,
                  "Max": 3.4028235e38}
    })");
    PrefsStore store = Open();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store.GetInt("Coins"), 2147483647);
    EXPECT_EQ(store.GetInt("Debt"), -2147483648);
    EXPECT_EQ(store.GetInt("Weapon4"), 1);
    EXPECT_EQ(store.GetFloat("Gun4FireRateUpgrade"), 0.6f);
    EXPECT_EQ(store.GetFloat("Speed"), 2.0f);
    EXPECT_EQ(store.GetFloat("Rough"), 0.6f);  // nearest float
    EXPECT_EQ(store.GetFloat("Max"), FLT_MAX);
    EXPECT_EQ(store.ToJson()["string"], nlohmann::json::object());
}

TEST_F(PrefsStoreTest, ToJsonShowsUnsavedValuesInTheFileLayout) {
    PrefsStore store = Open();
    store.SetInt("Coins", 600);
    store.SetFloat("Volume", 0.5f);
    EXPECT_EQ(store.ToJson(),
              nlohmann::json::parse(R"({"format":1,"int":{"Coins":600},"float":{"Volume":0.5},"string":{}})"));
    ASSERT_TRUE(store.Save());
    // Compared as parsed JSON, so the spacing and key order of the file do not matter.
    EXPECT_EQ(nlohmann::json::parse(test::ReadText(file)), store.ToJson());
}

// The first save writes 1 and the second writes 2, moving the file with 1 to the backup name. The
// temporary file must be gone by then.
TEST_F(PrefsStoreTest, SaveKeepsThePreviousFileAsBackup) {
    PrefsStore store = Open();
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(test::ReadText(WithSuffix(file, ".bak")))["int"]["Coins"], 1);
    EXPECT_EQ(nlohmann::json::parse(test::ReadText(file))["int"]["Coins"], 2);
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".tmp")));
}

// A run that changes nothing leaves the save file alone; a changed value, a value set back and a
// save restored from its backup are all written.
TEST_F(PrefsStoreTest, ASaveOfUnchangedValuesLeavesTheFileAlone) {
    // This text lacks the float and string tables that a save would write, so any rewrite shows up
    // in the text comparison below.
    WriteText(file, R"({"format": 1, "int": {"Coins": 5}})");
    {
        PrefsStore store = Open();
        store.SetInt("Coins", 5);  // the same value again
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(test::ReadText(file), R"({"format": 1, "int": {"Coins": 5}})");
        // A skipped save must not touch the backup either, or an older good copy would be replaced
        // for nothing.
        EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".bak")));
        store.SetInt("Coins", 6);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Open().GetInt("Coins"), 6);
        // The value is 5 again, as it was at load, but the disk now holds 6. Save therefore has to
        // compare with what was last written, not with what was first loaded.
        store.SetInt("Coins", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Open().GetInt("Coins"), 5);
    }
    std::filesystem::rename(file, WithSuffix(file, ".bak"));  // a save cut short: only the backup
    {
        PrefsStore store = Open();
        // No value was set, yet this save must write: the values came from the backup and the main
        // file does not exist.
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Open().GetInt("Coins"), 5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsStoreTest, SaveCreatesMissingFolders) {
    // Neither a nor b exists yet. Opening there is no error, and the save makes both folders.
    file = folder / "a" / "b" / "prefs.json";
    PrefsStore store = Open();
    store.SetInt("Coins", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Open().GetInt("Coins"), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsStoreTest, UnwritableLocationReportsFailureAndKeepsValues) {
    // A regular file stands where a folder is needed, so creating the path fails for every user,
    // root included, which removing permissions would not achieve.
    WriteText(folder / "blocker", "a file where a folder should be");
    file = folder / "blocker" / "sub" / "prefs.json";
    PrefsStore store = Open();
    // A path that cannot exist counts as a missing file on opening; only the save reports it, with
    // a single message.
    EXPECT_TRUE(errors.empty());
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file.string()));
    EXPECT_EQ(store.GetInt("Coins"), 3);
}

TEST_F(PrefsStoreTest, DefaultPathFollowsTheDataHome) {
    // Puts one environment variable back when the test ends, even after a failed check, so later
    // tests in this process see the old environment. A variable that was not set is removed again.
    struct Restore {
        std::string name;
        std::optional<std::string> old;
        ~Restore() { old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str()); }
    };
    auto save = [](const char* name) {
        // The text is copied into the returned object because the pointer from getenv may not
        // survive the setenv calls below.
        const char* value = std::getenv(name);
        return Restore{name, value ? std::optional<std::string>(value) : std::nullopt};
    };
    // Both must be saved before the first setenv, or the test's own values would be put back.
    Restore dataHome = save("XDG_DATA_HOME"), home = save("HOME");

    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(PrefsStore::DefaultPrefsPath(), "/data/undeadfront/prefs.json");
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // A relative data home is ignored and the path falls back to HOME, just as it does when the
    // variable is unset.
    EXPECT_EQ(PrefsStore::DefaultPrefsPath(), "/home/p/.local/share/undeadfront/prefs.json");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PrefsStore::DefaultPrefsPath(), "/home/p/.local/share/undeadfront/prefs.json");
    ::unsetenv("HOME");
    // With neither variable set, the path is relative to the working directory.
    EXPECT_EQ(PrefsStore::DefaultPrefsPath(), "undeadfront/prefs.json");
}

}  // namespace
}  // namespace uf
