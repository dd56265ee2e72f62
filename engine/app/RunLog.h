#pragma once
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace uf {

// Where a run's log goes: with --log, every entry as it is written to the file (or "-": standard
// output), so a crash still leaves the lines; without, a desktop run sends warnings and errors to
// standard error (a player starting the game from a terminal sees what went wrong) and a headless
// run writes nothing.
class RunLog {
public:
    // False when the file cannot be written.
    bool Open(const std::optional<std::string>& target, bool problemsWithoutTarget);
    ~RunLog();

private:
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    bool everything_ = false;
    int sink_ = 0;
};

}  // namespace uf
