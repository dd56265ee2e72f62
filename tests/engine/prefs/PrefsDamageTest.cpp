#include "engine/prefs/PrefsStore.h"

#include <vector>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/prefs/TempFolder.h"

namespace uf {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;
using test::WithSuffix;
using test::WriteText;
using ::testing::HasSubstr;

const char* const kGoodBackup = R"({"format": 1, "int": {"Coins": 7}, "float": {}, "string": {}})";

class PrefsDamageTest : public ::testing::Test {
protected:
    PrefsStore Open() {
        return PrefsStore(file, [this](const std::string& message) { errors.push_back(message); });
    }
    fs::path Backup() const { return WithSuffix(file, ".bak"); }
    fs::path Damaged(const fs::path& of, int n) const {
        return WithSuffix(of, ".damaged-" + std::to_string(n));
    }
    std::string AllErrors() const {
        std::string all;
        for (const std::string& error : errors) all += error + "\n";
        return all;
    }

    TempFolder folder;
    fs::path file = folder / "prefs.json";
    std::vector<std::string> errors;
};

struct DamagedCase {
    const char* name;
    std::string text;
    const char* reason;  // part of the reported error
};

void PrintTo(const DamagedCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public PrefsDamageTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheBackupIsUsed) {
    const DamagedCase& damage = GetParam();
    WriteText(file, damage.text);
    WriteText(Backup(), kGoodBackup);
    {
        PrefsStore store = Open();
        EXPECT_EQ(store.GetInt("Coins"), 7);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(Damaged(file, 1)), damage.text);
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors[0], HasSubstr(file.string()));
        EXPECT_THAT(errors[0], HasSubstr(damage.reason));
        EXPECT_THAT(AllErrors(), HasSubstr(Backup().string()));
        store.SetInt("Coins", 8);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadText(Damaged(file, 1)), damage.text);  // a save does not touch it
    errors.clear();
    EXPECT_EQ(Open().GetInt("Coins"), 8);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"Empty", "", "not valid JSON"},
        DamagedCase{"BadJson", "{not json", "not valid JSON"},
        DamagedCase{"Truncated", R"({"format": 1, "int": {"Coins": 15)", "not valid JSON"},
        DamagedCase{"TrailingText", R"({"format": 1} x)", "not valid JSON"},
        DamagedCase{"NotUtf8", "{\"format\": 1, \"string\": {\"N\": \"\xff\"}}", "not valid JSON"},
        DamagedCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        DamagedCase{"NoFormat", R"({"int": {}})", "\"format\""},
        DamagedCase{"WrongFormat", R"({"format": 2, "int": {}})", "\"format\""},
        DamagedCase{"FormatAsText", R"({"format": "1"})", "\"format\""},
        DamagedCase{"UnknownMember", R"({"format": 1, "ints": {}})", "unknown member"},
        DamagedCase{"TableNotObject", R"({"format": 1, "int": [1]})", "\"int\" is not an object"},
        DamagedCase{"FractionInInt", R"({"format": 1, "int": {"Coins": 1.5}})", "Coins"},
        DamagedCase{"TextInInt", R"({"format": 1, "int": {"Coins": "7"}})", "Coins"},
        DamagedCase{"IntAboveRange", R"({"format": 1, "int": {"Coins": 2147483648}})", "Coins"},
        DamagedCase{"IntBelowRange", R"({"format": 1, "int": {"Coins": -2147483649}})", "Coins"},
        DamagedCase{"HugeInt", R"({"format": 1, "int": {"Coins": 99999999999999999999}})", "Coins"},
        DamagedCase{"TextInFloat", R"({"format": 1, "float": {"Speed": "fast"}})", "Speed"},
        DamagedCase{"FloatOutOfRange", R"({"format": 1, "float": {"Speed": 1e39}})", "Speed"},
        DamagedCase{"NullInFloat", R"({"format": 1, "float": {"Speed": null}})", "Speed"},
        DamagedCase{"NumberInString", R"({"format": 1, "string": {"Name": 3}})", "Name"},
        DamagedCase{"KeyInTwoTables", R"({"format": 1, "int": {"A": 1}, "float": {"A": 1.0}})",
                    "more than one table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsDamageTest, DamagedBackupIsKeptAsideToo) {
    WriteText(file, "garbage");
    WriteText(Backup(), R"({"format": 1, "int": {"Coins": "many"}})");
    PrefsStore store = Open();
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_EQ(ReadText(Damaged(file, 1)), "garbage");
    EXPECT_EQ(ReadText(Damaged(Backup(), 1)), R"({"format": 1, "int": {"Coins": "many"}})");
    EXPECT_THAT(AllErrors(), HasSubstr(Backup().string()));
    EXPECT_THAT(AllErrors(), HasSubstr("start empty"));
}

TEST_F(PrefsDamageTest, AsideCopiesTakeTheFirstFreeNumber) {
    WriteText(Damaged(file, 1), "older damage");
    WriteText(Damaged(file, 3), "other");
    WriteText(file, "new damage");
    Open();
    EXPECT_EQ(ReadText(Damaged(file, 1)), "older damage");
    EXPECT_EQ(ReadText(Damaged(file, 2)), "new damage");
}

TEST_F(PrefsDamageTest, OversizedOrNonRegularFilesAreDamaged) {
    WriteText(file, "{}");
    fs::resize_file(file, 17u << 20);
    ASSERT_EQ(::mkfifo(Backup().c_str(), 0644), 0);  // opening it for reading must not block
    PrefsStore store = Open();
    EXPECT_TRUE(fs::exists(Damaged(file, 1)));
    EXPECT_TRUE(fs::is_fifo(Damaged(Backup(), 1)));
    EXPECT_THAT(AllErrors(), HasSubstr("larger than"));
    EXPECT_THAT(AllErrors(), HasSubstr("not a regular file"));
    EXPECT_TRUE(store.Save());
}

TEST_F(PrefsDamageTest, MissingFileFallsBackToTheBackupQuietly) {
    WriteText(Backup(), kGoodBackup);
    EXPECT_EQ(Open().GetInt("Coins"), 7);
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

TEST_F(PrefsDamageTest, LeftoverTempFileIsIgnoredAndRemoved) {
    WriteText(file, kGoodBackup);
    WriteText(WithSuffix(file, ".tmp"), R"({"format": 1, "int": {"Co)");
    EXPECT_EQ(Open().GetInt("Coins"), 7);
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".tmp")));
    EXPECT_TRUE(errors.empty()) << AllErrors();
}

}  // namespace
}  // namespace uf
