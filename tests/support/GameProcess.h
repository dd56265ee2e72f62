#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace uf::test {

struct GameResult {
    int code;         // the exit code, -1 when it did not exit normally
    std::string out;  // standard output and standard error together
};

// Runs the game binary from the source folder, as tools and CI do. `args` are already quoted.
inline GameResult RunGame(const std::string& args) {
    const std::string cmd = std::string("cd ") + UF_SOURCE_DIR + " && " + UF_GAME_EXE + " " + args + " 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace uf::test
