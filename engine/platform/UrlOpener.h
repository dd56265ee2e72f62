#pragma once
#include <string>

namespace uf {

// Opens a web address in the system's browser. Only plain http and https addresses are taken;
// the address goes to the opener program as its one argument through a direct process start
// (no shell ever sees it). Without a display (headless runs, tests) the address is only logged.
class UrlOpener {
public:
    // Process-wide. Starts true so that tests and tools never start a browser; the desktop
    // window clears it once it has a display, the headless runner sets it.
    static void SetHeadless(bool headless);
    static bool Headless();

    // True for "http://" or "https://" (scheme in any case), a host, and nothing but the
    // characters a URL may hold (RFC 3986 unreserved, reserved and '%'): no spaces, quotes,
    // control or non-ASCII characters.
    static bool IsWebAddress(const std::string& url);

    // Logs "Open URL: <url>" and, with a display, starts the opener on it. False (and an error
    // in the log) when the address is refused or the opener cannot be started.
    static bool Open(const std::string& url);

    // The program given the address ("xdg-open" unless changed, looked up on PATH).
    static void SetOpenerProgram(const std::string& program);
    // Waits for every opener started so far to end (tests; they are reaped as they end anyway).
    static void WaitForOpeners();
};

}  // namespace uf
