#pragma once
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace uf {

// Where a desktop run's log goes: with --log, every entry to the file (or "-": standard output);
// without, warnings and errors to standard error, so a player starting the game from a terminal
// sees what went wrong.
class DesktopLog {
public:
    // False when the file cannot be written.
    bool Open(const std::optional<std::string>& target);
    ~DesktopLog();

private:
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    bool everything_ = false;
    int sink_ = 0;
};

}  // namespace uf
