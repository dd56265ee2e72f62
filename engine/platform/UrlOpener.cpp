/*
 * Checks that a string is a web address, logs it and hands it to a browser: through window.open in
 * an Emscripten build, otherwise by spawning the opener program. Open is the entry point, and it
 * launches nothing that IsWebAddress refused. Spawned processes are remembered by pid in one
 * process-wide list, which Open prunes and WaitForOpeners drains. The list and the settings are
 * unsynchronised globals, so calls must not overlap across threads.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace uf {

namespace {

bool headless = true;
std::string opener = "xdg-open";
std::vector<pid_t> running;  // openers started and not yet reaped

bool IsUrlCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address as it can be shown in a log line: printable ASCII only, not too long.
std::string Printable(const std::string& url) {
    std::string out;
    for (char c : url.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return url.size() > 200 ? out + "..." : out;
}

void ReapFinished() {
    // waitpid gives 0 while the child still runs, its pid once it has ended and been reaped, and
    // -1 when there is no such child; the last two leave the list.
    std::erase_if(running, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens the address in a new tab; the address was checked above.
EM_JS(void, uf_open_in_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

bool Launch(const std::string& url) {
    uf_open_in_tab(url.c_str());
    return true;
}
#else
bool Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno. Success means only
    // that the process started, not that a page opened.
    const int error = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Debug::LogError("Open URL: cannot start " + opener + ": " + std::strerror(error));
        return false;
    }
    running.push_back(pid);
    return true;
}
#endif

}  // namespace

void UrlOpener::SetHeadless(bool value) { headless = value; }
bool UrlOpener::Headless() { return headless; }
void UrlOpener::SetOpenerProgram(const std::string& program) { opener = program; }

bool UrlOpener::IsWebAddress(const std::string& url) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else return false;
    if (url.size() == hostStart || std::string_view("/?#").find(url[hostStart]) != std::string_view::npos) return false;
    return std::all_of(url.begin(), url.end(), IsUrlCharacter);
}

bool UrlOpener::Open(const std::string& url) {
    ReapFinished();
    if (!IsWebAddress(url)) {
        Debug::LogError("Open URL: refused \"" + Printable(url) + "\": not an http or https address");
        return false;
    }
    Debug::Log("Open URL: " + url);
    // Headless counts as success without starting anything.
    return headless || Launch(url);
}

void UrlOpener::WaitForOpeners() {
    for (pid_t pid : running)
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    running.clear();
}

}  // namespace uf
