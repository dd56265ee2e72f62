// The menu's two web pages and the browser opener behind them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/UrlOpener.h"
#include "tests/game/menu/MenuFixture.h"

namespace uf {
namespace {

namespace fs = std::filesystem;

// Checks which addresses the opener accepts, what it logs when headless, how it starts an outside
// program, and which addresses two menu buttons send to it. The opener's program and headless flag
// are static and outlive a test, so the test that changes them sets both again before it ends. The
// log is shared too, and is cleared before entries are read by position.
TEST(UrlOpener, TakesOnlyPlainHttpAndHttpsAddresses) {
    const struct {
        std::string url;
        bool taken;
    } cases[] = {
        {"https://example.com", true},
        {"http://example.com/privacy", true},
        {"HTTPS://Example.com/a?b=c&d=e#f", true},
        {"https://example.com/a;b?x=$(id)'", true},  // legal URL characters; no shell ever sees them
        {"https://example.com/%20space", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\n", false},
        {"https://exämple.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.taken) << c.url;
}

TEST(UrlOpener, HeadlessRunsLogTheAddressAndRefusalsAreErrors) {
    // Asserted first because the next call would otherwise start a real browser.
    ASSERT_TRUE(UrlOpener::Headless());
    Debug::Clear();
    EXPECT_TRUE(UrlOpener::Open("https://example.com/store"));
    EXPECT_FALSE(UrlOpener::Open("javascript:alert(1)"));
    // An assertion, since the indexing below needs both entries to exist.
    ASSERT_EQ(Debug::Entries().size(), 2u);
    EXPECT_EQ(Debug::Entries()[0].text, "Open URL: https://example.com/store");
    EXPECT_EQ(Debug::Entries()[1].text, "Open URL: refused \"javascript:alert(1)\": not an http or https address");
    EXPECT_EQ(Debug::Entries()[1].level, LogLevel::Error);
}

// With a display the opener is started directly with the address as its only argument: a
// script standing in for xdg-open records what it was given.
TEST(UrlOpener, WithADisplayTheOpenerGetsTheAddressAsItsOneArgument) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("uf-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "opener.sh";
    const fs::path record = dir / "args.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is run. It records the argument count, then the first argument.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    // A shell would split this at the semicolon and create the file "owned"; its absence below
    // shows that none took part.
    const std::string url = "https://example.com/a;touch$IFS" + (dir / "owned").string() + "?q=$(id)&x='1'";
    UrlOpener::SetOpenerProgram(script.string());
    UrlOpener::SetHeadless(false);
    const bool started = UrlOpener::Open(url);
    // The script runs as its own process, so the record is read only after it has ended.
    UrlOpener::WaitForOpeners();
    UrlOpener::SetHeadless(true);
    EXPECT_TRUE(started);
    std::ifstream in(record);
    std::stringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "owned"));

    // Nothing creates this path, so the start itself fails and Open has to return false.
    UrlOpener::SetOpenerProgram((dir / "missing-opener").string());
    UrlOpener::SetHeadless(false);
    EXPECT_FALSE(UrlOpener::Open("https://example.com"));
    UrlOpener::SetHeadless(true);
    UrlOpener::SetOpenerProgram("xdg-open");
    EXPECT_NE(Debug::Entries().back().text.find("Open URL: cannot start"), std::string::npos);
    fs::remove_all(dir);
}

class MenuPagesTest : public MenuFixture {};

TEST_F(MenuPagesTest, RateUsAndPrivacyOpenTheMenusAddresses) {
    LoadShop();
    Debug::Clear();
    menu->OnClickRateUs();
    menu->OnClickPrivacyPolicy();
    // The whole list is compared, so an extra entry or a swapped order fails as well.
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Open URL: https://example.com/store?id=undead.front",
                                                    "Open URL: http://example.com/privacy"}));
}

}  // namespace
}  // namespace uf
